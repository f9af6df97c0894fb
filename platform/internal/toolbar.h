#pragma once
// The toolbar control's pictures and procedure, below the API line.
#include <array>

#include "platform/internal/user.h"

namespace w32i {

constexpr int picture_size = 16;
constexpr int std_picture_count = 15;

// A 16 x 16 picture; pixels that are not opaque show the button beneath.
struct Picture {
    std::array<COLORREF, picture_size * picture_size> color{};
    std::array<bool, picture_size * picture_size> opaque{};
};

// The standard strip's picture STD_CUT (0) to STD_PRINT (14).
Picture std_picture(int index);

LRESULT CALLBACK toolbar_proc(HWND, UINT, WPARAM, LPARAM);
void register_toolbar_class();

}  // namespace w32i
