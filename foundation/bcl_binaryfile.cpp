/*
 * Wraps one C stream, which open replaces, and reads and writes it one byte at a time with getc
 * and putc. The integer and string methods are built on the byte ones. When fstat finds the open
 * file to be regular, its size is kept, and read_string checks stored lengths against it before
 * reading.
 */
#include "foundation/bcl_binaryfile.h"

#include <string>
#include <sys/stat.h>

#include "foundation/cp932.h"

Bcl_binaryfile::Bcl_binaryfile() = default;

Bcl_binaryfile::~Bcl_binaryfile()
{
    close();
}

bool Bcl_binaryfile::open(const Bcl_str& path, const char* mode)
{
    // Any file already open is closed first, so one object can be reused.
    close();
    // Only a regular file is read: a pipe nobody writes would block the
    // opening, and a device may never end.
    stream_ = mode[0] == 'r' ? cp932_fopen_regular(path.c_str()) : cp932_fopen(path.c_str(), mode);
    read_size_ = -1;
    struct stat st {};
    if (stream_ && fstat(fileno(stream_), &st) == 0 && S_ISREG(st.st_mode)) {
        read_size_ = st.st_size;
    }
    return stream_ != nullptr;
}

bool Bcl_binaryfile::open_write(const Bcl_str& path)
{
    return open(path, "wb");
}

bool Bcl_binaryfile::open_read(const Bcl_str& path)
{
    return open(path, "rb");
}

bool Bcl_binaryfile::close()
{
    return close_stream(stream_);
}

bool Bcl_binaryfile::write_int(int32_t value, int n)
{
    if (!stream_) {
        return false;
    }
    // n is clamped to 1 to 4; value 0x1234 with n = 2 writes 0x12 then 0x34.
    int bytes = n >= 4 ? 4 : n <= 1 ? 1 : n;
    auto v = static_cast<uint32_t>(value);
    bool ok = true;
    for (int i = bytes - 1; i >= 0; --i) {
        // write_byte comes before the && so every byte is still tried after one fails.
        ok = write_byte(static_cast<int>((v >> (8 * i)) & 0xFF)) && ok;
    }
    return ok;
}

bool Bcl_binaryfile::write_string(const Bcl_str& text, int n)
{
    if (!stream_) {
        return false;
    }
    // A length that does not fit its width would read back as another text.
    long long len = text.length();
    // With n = 1, lengths up to 255 pass and 256 is refused; widths of 4 or more are not checked.
    if (n <= 0 || (n < 4 && len >= (1LL << (8 * n)))) {
        return false;
    }
    bool ok = write_int(static_cast<int32_t>(len), n);
    const char* p = text.data();
    for (long long i = 0; i < len; ++i) {
        ok = write_byte(static_cast<unsigned char>(p[i])) && ok;
    }
    return ok;
}

bool Bcl_binaryfile::write_byte(int byte)
{
    if (!stream_) {
        return false;
    }
    // Once a write has failed, bytes are lost: every later write reports it too.
    return std::putc(byte & 0xFF, stream_) != EOF && !std::ferror(stream_);
}

bool Bcl_binaryfile::read_int(int n, int32_t& value)
{
    if (!stream_) {
        return false;
    }
    uint32_t v = 0;
    value = 0;
    for (int i = 0; i < n; ++i) {
        v <<= 8;
        // Each byte shifts the earlier ones up, so bytes 0x01, 0x02 give 0x0102. A short read
        // leaves the bytes read so far in value.
        int c = std::getc(stream_);
        if (c == EOF) {
            value = static_cast<int32_t>(v);
            return false;
        }
        v += static_cast<uint32_t>(c);
    }
    value = static_cast<int32_t>(v);
    return true;
}

bool Bcl_binaryfile::read_string(Bcl_str& text, int n)
{
    if (!stream_) {
        return false;
    }
    int32_t len = 0;
    if (!read_int(n, len)) {
        return false;
    }
    text = "";
    if (len == 0) {
        return true;
    }
    if (len < 0) {
        return false;
    }
    // The length comes from the file: never believe more than it still holds.
    if (read_size_ >= 0) {
        long pos = std::ftell(stream_);
        // At offset 10 of a 100-byte file, lengths above 90 are refused.
        if (pos < 0 || len > read_size_ - pos) {
            return false;
        }
    }
    std::string buf;
    // The reservation is capped, so a length read from a file of unknown size does not allocate
    // the whole amount before the bytes arrive.
    buf.reserve(static_cast<std::size_t>(len < 65536 ? len : 65536));
    for (int32_t i = 0; i < len; ++i) {
        int c = std::getc(stream_);
        if (c == EOF) {
            return false;
        }
        buf += static_cast<char>(c);
    }
    text = buf.c_str();
    return true;
}

bool Bcl_binaryfile::read_byte(char& byte)
{
    if (!stream_) {
        return false;
    }
    int c = std::getc(stream_);
    if (c == EOF) {
        return false;
    }
    byte = static_cast<char>(c);
    return true;
}
