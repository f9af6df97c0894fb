#pragma once
// The program's string: bytes in code page 932 (Shift_JIS), held by value,
// with a read position for reading a multi-line text line by line.
// A character is one byte, or two when the first is a lead byte (0x81-0x9F,
// 0xE0-0xFC); one byte is one display column.
#include <cstdint>
#include <string>

class Bcl_str {
public:
    Bcl_str();
    Bcl_str(const char* text);
    Bcl_str(char byte);
    // The value written in the number kind: 0 binary, 1 octal, 2 signed
    // decimal, 3 unsigned decimal, 4 hexadecimal; other kinds give "".
    Bcl_str(uint32_t value, int kind);
    Bcl_str(const Bcl_str& other);
    Bcl_str(Bcl_str&& other) noexcept;
    ~Bcl_str();

    // Assignment replaces the text only: the read position stays.
    Bcl_str& operator=(const Bcl_str& other);
    Bcl_str& operator=(Bcl_str&& other) noexcept;
    Bcl_str& operator=(const char* text);

    const char* c_str() const { return text_.c_str(); }
    const char* data() const { return text_.c_str(); }
    int length() const { return static_cast<int>(text_.size()); }
    int mbs_length() const;
    // The byte as 0..255; the position equal to the length gives 0.
    unsigned char operator[](int position) const;
    char& at(int position);

    // printf-style; the text replaces this string's text.
    Bcl_str& format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    Bcl_str& operator+=(const Bcl_str& other);
    Bcl_str& operator+=(const char* text);
    Bcl_str& operator+=(char byte);
    Bcl_str operator+(const Bcl_str& other) const;
    Bcl_str operator+(const char* text) const;
    friend Bcl_str operator+(const char* text, const Bcl_str& str);

    Bcl_str to_upper() const;
    int to_int(int kind) const;

    // Cutting by display columns; a double-byte character is never split.
    Bcl_str mid(int start, int width) const;
    Bcl_str left(int width) const;
    Bcl_str right(int width) const;
    // Cutting by characters.
    Bcl_str mbs_substr(int skip, int take) const;

    bool operator==(const Bcl_str& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const Bcl_str& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    // Byte order as unsigned bytes; a prefix is smaller than the longer text.
    bool operator>=(const char* text) const;
    bool operator<=(const char* text) const;

    // Position of the first match at or after start, counted from start; -1 if none.
    int find(const Bcl_str& what, unsigned start) const;

    bool has_line() const;
    // The next line without its line end (CR, LF or CR LF).
    Bcl_str get_line();

private:
    // Size of the character at the position: 1 or 2, or 0 at the end of
    // the text (the first byte 0, or a lone lead byte before it).
    int char_size(std::size_t position) const;
    int compare(const char* text) const;

    std::string text_;
    int32_t read_pos_ = 0;
};
