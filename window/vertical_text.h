#pragma once
// Text set one character below the other, shared by the canvas and the
// printer: at most `count` characters, brackets and the long vowel mark
// turned a quarter, single-byte characters moved in by a quarter of the
// font's height; then the underline and strike-out as lines beside the
// column. The font is changed while it runs and given back as it was.
#include <functional>

#include "foundation/bcl_str.h"
#include "window/bcl_font.h"

void lay_out_vertical_text(Bcl_font& font, int x, int y, const Bcl_str& text, int count,
    const std::function<void(int x, int y, const Bcl_str& ch)>& put_char,
    const std::function<void(int x1, int y1, int x2, int y2)>& rule);
