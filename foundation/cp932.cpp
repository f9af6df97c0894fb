/*
 * Converts text between code page 932 and UTF-8 through iconv, and opens files named by code page
 * 932 paths after converting them to UTF-8. A conversion grows its buffer when iconv reports it
 * full and refuses the whole text on any other error. Both open functions reject a directory; the
 * regular-file one also rejects devices and pipes without blocking.
 */
#include "foundation/cp932.h"

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool convert(const char* to, const char* from, const std::string& in, std::string& out)
{
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    // Twice the input plus some slack holds most results; when it does not, E2BIG doubles the
    // buffer and the loop resumes.
    std::string result(in.size() * 2 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    std::size_t used = 0;
    bool ok = true;
    while (src_left > 0) {
        // Recomputed from used on each pass, because a resize may move the buffer and leave an old
        // pointer dangling.
        char* dst = result.data() + used;
        std::size_t dst_left = result.size() - used;
        std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        used = static_cast<std::size_t>(dst - result.data());
        if (r != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            result.resize(result.size() * 2);
            continue;
        }
        ok = false;  // EILSEQ or a truncated sequence at the end (EINVAL)
        break;
    }
    iconv_close(cd);
    if (!ok) {
        return false;
    }
    result.resize(used);
    out = std::move(result);
    return true;
}

}  // namespace

bool cp932_to_utf8(const std::string& cp932, std::string& out)
{
    return convert("UTF-8", "CP932", cp932, out);
}

bool utf8_to_cp932(const std::string& utf8, std::string& out)
{
    return convert("CP932", "UTF-8", utf8, out);
}

std::FILE* cp932_fopen(const char* path, const char* mode)
{
    std::string native;
    // An empty converted path would name no file, so it is refused like a failed conversion.
    if (!path || !cp932_to_utf8(path, native) || native.empty()) {
        return nullptr;
    }
    std::FILE* f = std::fopen(native.c_str(), mode);
    if (!f) {
        return nullptr;
    }
    // fopen opens a directory for reading here; as a file it is unusable.
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    return f;
}

std::FILE* cp932_fopen_regular(const char* path)
{
    std::string native;
    if (!path || !cp932_to_utf8(path, native) || native.empty()) {
        return nullptr;
    }
    // Not blocking while the type is checked: a pipe would wait for a writer.
    int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    // Blocking is turned back on once the file proves regular, so later reads behave as normal.
    int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
    }
    return f;
}

bool close_stream(std::FILE*& stream)
{
    if (!stream) {
        return true;
    }
    bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
    // fclose runs even after a failed flush, so the stream is released in every case; the flush
    // result is kept alongside.
    ok = std::fclose(stream) == 0 && ok;
    stream = nullptr;
    return ok;
}
