#pragma once
// One device-dependent bitmap, owned, and the writer of Windows bitmap
// files (.bmp) at a chosen colour depth.
#include <cstdint>

#include "foundation/bcl_str.h"
#include "platform/w32.h"

class Bcl_bmp {
public:
    Bcl_bmp();
    ~Bcl_bmp();
    Bcl_bmp(const Bcl_bmp&) = delete;
    Bcl_bmp& operator=(const Bcl_bmp&) = delete;

    // Deletes the bitmap held so far and takes ownership of this one.
    void attach(HBITMAP bitmap);
    HBITMAP get_handle() const { return bitmap_; }
    int get_width() const { return desc_.bmWidth; }
    int get_height() const { return desc_.bmHeight; }

    // Writes the file at the bitmap's own depth, or at `depth` (1, 4, 8, 16,
    // 24 or 32 bits). Failures are shown in a message box and leave no file
    // (an existing file keeps its old contents); false then.
    bool save(const Bcl_str& path);
    bool save(const Bcl_str& path, std::uint16_t depth);

    // What became of a write.
    enum class Written {
        done,
        // Memory or the pixels failed; the writer has shown it.
        failed_shown,
        // The file could not be created, or not all of it reached the disk.
        not_opened,
        not_written,
    };
    // As save at the bitmap's own depth, but a file that cannot be opened or
    // written is only answered, for the caller to report its own way.
    Written write(const Bcl_str& path);

private:
    Written write(const Bcl_str& path, std::uint16_t depth);

    HBITMAP bitmap_ = nullptr;
    BITMAP desc_{};
    std::uint16_t depth_ = 0;
};
