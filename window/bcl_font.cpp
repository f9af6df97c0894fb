/*
 * Keeps a LOGFONTA next to the HFONT made from it, so every change edits the description and then
 * make replaces the handle. Fonts start from a normal-weight Shift JIS description. create sets
 * only height, escapement and face, while set_style touches only weight and attributes, so styles
 * set earlier survive a later create. Point sizes are turned into heights with the window's
 * vertical DPI.
 */
#include "window/bcl_font.h"

#include <cstring>

#include "foundation/cp932.h"
#include "window/bcl_wnd.h"

namespace {

LOGFONTA default_description()
{
    LOGFONTA lf{};
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = FF_ROMAN | FIXED_PITCH;
    return lf;
}

// The screen's vertical resolution as the window's DC reports it.
int pixels_per_inch(Bcl_wnd& window)
{
    HDC dc = GetDC(window.get_hwnd());
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window.get_hwnd(), dc);
    return dpi;
}

}  // namespace

Bcl_font::Bcl_font() : desc_(default_description()) {}

Bcl_font::Bcl_font(HFONT font) : desc_(default_description())
{
    attach(font);
}

Bcl_font::Bcl_font(Bcl_wnd& window, int points, const Bcl_str& face, int escapement) : desc_(default_description())
{
    set_point_size(window, points, face, escapement);
}

Bcl_font::Bcl_font(int height, const Bcl_str& face, int escapement) : desc_(default_description())
{
    create(height, face, escapement);
}

// The description starts as the default because operator= copies it only from a font that has a
// handle; copying a font without one gives a default font without one.
Bcl_font::Bcl_font(const Bcl_font& other) : desc_(default_description())
{
    *this = other;
}

Bcl_font& Bcl_font::operator=(const Bcl_font& other)
{
    if (this == &other) {
        return *this;
    }
    destroy();
    if (other.handle_) {
        desc_ = other.desc_;
        make();
    }
    return *this;
}

Bcl_font::~Bcl_font()
{
    destroy();
}

void Bcl_font::destroy()
{
    if (handle_) {
        DeleteObject(handle_);
    }
    handle_ = nullptr;
}

void Bcl_font::make()
{
    destroy();
    handle_ = CreateFontIndirectA(&desc_);
}

void Bcl_font::create(int height, const Bcl_str& face, int escapement)
{
    destroy();
    desc_.lfHeight = height;
    desc_.lfEscapement = escapement;
    desc_.lfOrientation = escapement;
    // A name too long for the description is cut before a whole character.
    int n = 0;
    const char* text = face.c_str();
    while (text[n]) {
        bool lead = cp932_is_lead(static_cast<unsigned char>(text[n]));
        int size = lead && text[n + 1] ? 2 : 1;
        // LF_FACESIZE bytes hold at most LF_FACESIZE - 1 bytes before the NUL; a double-byte
        // character that would cross that limit is left out whole, so the name never ends on a
        // lead byte.
        if (n + size > LF_FACESIZE - 1) {
            break;
        }
        n += size;
    }
    // Zeroing the whole array ends the name with a NUL whatever n is.
    std::memset(desc_.lfFaceName, 0, sizeof desc_.lfFaceName);
    std::memcpy(desc_.lfFaceName, text, static_cast<std::size_t>(n));
    make();
}

void Bcl_font::set_point_size(Bcl_wnd& window, int points, const Bcl_str& face, int escapement)
{
    // Example at 96 DPI: MulDiv(10, 96, -72) rounds -13.33 to -13, a 13-pixel character height;
    // get_point_size turns -13 back into MulDiv(-13, -72, 96) = 10.
    create(MulDiv(points, pixels_per_inch(window), -72), face, escapement);
}

void Bcl_font::attach(HFONT font)
{
    destroy();
    LOGFONTA lf;
    // A handle that is not a font leaves this object without a handle and with its description
    // unchanged.
    if (GetObjectA(font, sizeof lf, &lf) != sizeof lf) {
        return;
    }
    desc_ = lf;
    make();
}

void Bcl_font::set_height(int height)
{
    if (!handle_) {
        return;
    }
    desc_.lfHeight = height;
    make();
}

void Bcl_font::set_escapement(int escapement)
{
    if (!handle_) {
        return;
    }
    desc_.lfEscapement = escapement;
    desc_.lfOrientation = escapement;
    make();
}

void Bcl_font::set_style(int weight, int italic, int underline, int strike_out)
{
    desc_.lfWeight = weight;
    desc_.lfItalic = static_cast<BYTE>(italic);
    desc_.lfUnderline = static_cast<BYTE>(underline);
    desc_.lfStrikeOut = static_cast<BYTE>(strike_out);
    if (handle_) {
        make();
    }
}

Bcl_str Bcl_font::get_face_name() const
{
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, desc_.lfFaceName, LF_FACESIZE);
    return Bcl_str(name);
}

int Bcl_font::get_point_size(Bcl_wnd& window) const
{
    return MulDiv(desc_.lfHeight, -72, pixels_per_inch(window));
}
