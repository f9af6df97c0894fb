#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Builds a data file byte by byte: big-endian integers and strings prefixed
// by their length in one or two bytes (texts are code page 932, as every
// literal of the program). Every field carries a label, so that a failing
// test can print the file field by field (layout()).
class Data_bytes {
public:
    Data_bytes& u8(int value, const char* label) { return put(value, 1, label); }
    // Two's complement, as the zone hours are stored.
    Data_bytes& i8(int value, const char* label) { return put(value & 0xFF, 1, label); }
    Data_bytes& u16(int value, const char* label) { return put(value, 2, label); }
    Data_bytes& u32(uint32_t value, const char* label) { return put(value, 4, label); }
    Data_bytes& str8(const std::string& text, const char* label)
    {
        put(text.size(), 1, label);
        return raw(text, "  text");
    }
    Data_bytes& str16(const std::string& text, const char* label)
    {
        put(text.size(), 2, label);
        return raw(text, "  text");
    }
    Data_bytes& raw(const std::string& bytes, const char* label)
    {
        fields_.push_back({data_.size(), bytes.size(), label});
        data_ += bytes;
        return *this;
    }
    // Magic, format version, minimum program version (times 100).
    Data_bytes& header(const char* magic, int version, int min_program = 110)
    {
        raw(magic, "magic");
        u16(version, "format version");
        return u16(min_program, "minimum program version");
    }

    const std::string& bytes() const { return data_; }
    std::size_t size() const { return data_.size(); }

    // One line a field: offset, bytes in hex, label.
    std::string layout() const
    {
        std::string out;
        for (const Field& f : fields_) {
            char line[32];
            std::snprintf(line, sizeof line, "%5zu:", f.offset);
            out += line;
            for (std::size_t i = 0; i < f.size && i < 16; ++i) {
                std::snprintf(line, sizeof line, " %02X", static_cast<unsigned char>(data_[f.offset + i]));
                out += line;
            }
            out += std::string(f.size > 16 ? " ..." : "") + "  " + f.label + "\n";
        }
        return out;
    }

private:
    struct Field {
        std::size_t offset;
        std::size_t size;
        const char* label;
    };

    Data_bytes& put(uint64_t value, int width, const char* label)
    {
        std::string bytes;
        for (int i = width - 1; i >= 0; --i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return raw(bytes, label);
    }

    std::string data_;
    std::vector<Field> fields_;
};
