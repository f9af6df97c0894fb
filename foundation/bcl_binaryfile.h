#pragma once
// A binary file read and written byte by byte, with big-endian integers of
// one to four bytes and strings prefixed by their length. Failures are
// returned as false; nothing is raised or shown.
#include <cstdint>
#include <cstdio>

#include "foundation/bcl_str.h"

class Bcl_binaryfile {
public:
    Bcl_binaryfile();
    // Closes the file when it is open (without reporting: call close to know).
    ~Bcl_binaryfile();
    Bcl_binaryfile(const Bcl_binaryfile&) = delete;
    Bcl_binaryfile& operator=(const Bcl_binaryfile&) = delete;

    // The path is code page 932. Creates or empties the file.
    bool open_write(const Bcl_str& path);
    // Only a regular file: false at once for a pipe, a device or a folder.
    bool open_read(const Bcl_str& path);
    // False when written bytes did not all reach the file (a full disk, a
    // lost device); true on a closed object.
    bool close();

    // The low-order bytes, most significant first: 4 bytes when n >= 4, one when n <= 1.
    bool write_int(int32_t value, int n);
    // The length in n bytes, then the bytes. False, with nothing written,
    // when the length does not fit in n bytes.
    bool write_string(const Bcl_str& text, int n);
    bool write_byte(int byte);

    // Widths 1-3 give unsigned values, 4 a signed one; n <= 0 reads nothing.
    bool read_int(int n, int32_t& value);
    // False, with the text empty, when the length is negative or more than
    // the file still holds.
    bool read_string(Bcl_str& text, int n);
    bool read_byte(char& byte);

private:
    bool open(const Bcl_str& path, const char* mode);

    std::FILE* stream_ = nullptr;
    // Size of the file opened for reading, or -1 when it is open for writing.
    long long read_size_ = -1;
};
