/*
 * Holds one owned bitmap handle and writes it as a .bmp file. write builds the 14-byte file header
 * and the 40-byte info header with its colour table, has GetDIBits convert the pixels to the
 * wanted depth, and hands the three pieces to write_file. write_file writes through a
 * Replaced_file, so a failed write leaves any old file as it was. save shows open and write
 * failures in a message box itself, while memory and pixel failures are shown inside write.
 */
#include "window/bcl_bmp.h"

#include <cerrno>
#include <climits>
#include <memory>
#include <new>

#include <fcntl.h>
#include <unistd.h>

#include "foundation/replaced_file.h"

namespace {

void error_box(const char* text, const char* caption)
{
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

void put16(unsigned char* p, unsigned v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// Loops because write may store fewer bytes than asked. An interrupted call is retried, and any
// other zero or negative count is a failure.
bool write_all(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Piece {
    const unsigned char* data;
    std::size_t size;
};

// Writes the pieces as the file at `path` so that the file is either
// complete or not touched at all (a device is written directly, every
// write checked).
Bcl_bmp::Written write_file(const Bcl_str& path, const Piece* pieces, int count)
{
    Replaced_file out;
    if (!out.open(path, Replaced_file::Devices::written_directly)) {
        return Bcl_bmp::Written::not_opened;
    }
    // The replacement is opened again through its native path with plain POSIX calls, and
    // O_CLOEXEC keeps the descriptor out of child processes.
    int fd = ::open(out.get_native_path().c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return Bcl_bmp::Written::not_opened;
    }
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        ok = write_all(fd, pieces[i].data, pieces[i].size);
    }
    // A failed close also counts, and replace runs only when every write and the close succeeded.
    ok = (::close(fd) == 0) && ok;
    return ok && out.replace() ? Bcl_bmp::Written::done : Bcl_bmp::Written::not_written;
}

}  // namespace

Bcl_bmp::Bcl_bmp() = default;

Bcl_bmp::~Bcl_bmp()
{
    if (bitmap_) {
        DeleteObject(bitmap_);
    }
}

void Bcl_bmp::attach(HBITMAP bitmap)
{
    // Attaching the handle already held does not delete it.
    if (bitmap_ && bitmap_ != bitmap) {
        DeleteObject(bitmap_);
    }
    bitmap_ = bitmap;
    desc_ = BITMAP{};
    depth_ = 0;
    if (GetObjectA(bitmap, sizeof desc_, &desc_) != static_cast<int>(sizeof desc_)) {
        desc_ = BITMAP{};
        error_box("ビットマップ情報が読めませんでした", "エラー");
        return;
    }
    // The depth is planes times bits per pixel, so 1 plane of 32 bits gives 32.
    depth_ = static_cast<std::uint16_t>(desc_.bmPlanes * desc_.bmBitsPixel);
}

bool Bcl_bmp::save(const Bcl_str& path)
{
    return save(path, depth_);
}

bool Bcl_bmp::save(const Bcl_str& path, std::uint16_t depth)
{
    Written written = write(path, depth);
    if (written == Written::not_opened || written == Written::not_written) {
        Bcl_str text = "ファイル(" + path + ")に書き込めませんでした";
        error_box(text.c_str(), "エラー");
    }
    return written == Written::done;
}

Bcl_bmp::Written Bcl_bmp::write(const Bcl_str& path)
{
    return write(path, depth_);
}

Bcl_bmp::Written Bcl_bmp::write(const Bcl_str& path, std::uint16_t depth)
{
    const unsigned d = depth;
    // Depths up to 8 have a colour table of 2^d entries of 4 bytes each, and higher depths have
    // none. For example, 8 bits gives 4 << 8 = 1024 bytes, so info is 1064 bytes.
    const std::size_t table = d <= 8 ? 4u << d : 0;
    const std::size_t info_size = 40 + table;
    std::unique_ptr<unsigned char[]> info(new (std::nothrow) unsigned char[info_size]());
    if (!info) {
        error_box("infoのローカルメモリー確保に失敗しました", "エラー!");
        return Written::failed_shown;
    }
    const long long width = desc_.bmWidth;
    const long long height = desc_.bmHeight;
    // Each row is padded to a multiple of 4 bytes. A 24-bit row 10 pixels wide holds 240 bits, and
    // (240 + 31) / 32 * 4 = 28 bytes. A negative (top-down) height counts by its size.
    const long long image = (static_cast<long long>(d) * width + 31) / 32 * 4 * (height < 0 ? -height : height);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.get());
    header->biSize = 40;
    header->biWidth = static_cast<LONG>(width);
    header->biHeight = static_cast<LONG>(height);
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(d);
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(image);

    std::unique_ptr<unsigned char[]> file_header(new (std::nothrow) unsigned char[14]());
    if (!file_header) {
        error_box("fhederのローカルメモリー確保に失敗しました", "エラー!");
        return Written::failed_shown;
    }
    // The pixels start after the 14-byte file header, the 40-byte info header and the colour
    // table.
    const std::uint32_t off_bits = static_cast<std::uint32_t>(54 + table);
    file_header[0] = 'B';
    file_header[1] = 'M';
    put32(&file_header[2], static_cast<std::uint32_t>(off_bits + image));
    put16(&file_header[6], 0);
    put16(&file_header[8], 0);
    put32(&file_header[10], off_bits);

    // A picture whose file would pass the format's 4 GiB is refused as memory
    // that cannot be had.
    std::unique_ptr<unsigned char[]> pixels;
    if (image >= 0 && off_bits + image <= UINT32_MAX && image <= (1LL << 31)) {
        pixels.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(image) + 1]);
    }
    if (!pixels) {
        error_box("グローバルメモリーが確保できませんでした", "エラー");
        return Written::failed_shown;
    }

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap_);
    // GetDIBits reads the depth from the info header and fills the colour table and the pixels at
    // that depth. A null bitmap skips the call, which leaves rows at 0.
    int rows = bitmap_ ? GetDIBits(memory, bitmap_, 0, static_cast<UINT>(desc_.bmHeight), pixels.get(),
                   reinterpret_cast<BITMAPINFO*>(info.get()), DIB_RGB_COLORS)
                       : 0;
    // The old object goes back into the DC before the DC is deleted.
    if (old) {
        SelectObject(memory, old);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (rows == 0) {
        error_box("色数変更に失敗しました", "エラー");
        return Written::failed_shown;
    }

    const Piece pieces[3]
        = {{file_header.get(), 14}, {info.get(), off_bits - 14}, {pixels.get(), static_cast<std::size_t>(image)}};
    return write_file(path, pieces, 3);
}
