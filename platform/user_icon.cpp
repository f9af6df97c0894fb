// Icons: objects holding pixels with transparency, from the program's ICON
// resources or drawn for the system's icons (IDI_), and the program's
// bitmaps (BITMAP resources) for LoadImageA.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "foundation/cp932.h"
#include "platform/gdi_bitmap.h"
#include "platform/internal/icons.h"
#include "platform/internal/resources.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// One icon's pixels with alpha; the object's address is its HICON.
struct Icon_obj {
    Argb_image image;
    std::vector<Argb_image> scaled;  // drawn at other sizes before
    bool shared = false;  // from LoadIconA or LR_SHARED: DestroyIcon leaves it
};

// Every live icon, each owning its object; an HICON is valid only while its entry is here.
std::map<HICON, std::unique_ptr<Icon_obj>>& icons()
{
    static std::map<HICON, std::unique_ptr<Icon_obj>> m;
    return m;
}

Icon_obj* icon_obj(HICON h)
{
    auto it = icons().find(h);
    return it == icons().end() ? nullptr : it->second.get();
}

// The handle is the new object's address, so each registration gives a distinct handle.
HICON register_icon(Argb_image image, bool shared)
{
    auto obj = std::make_unique<Icon_obj>();
    obj->image = std::move(image);
    obj->shared = shared;
    HICON h = reinterpret_cast<HICON>(obj.get());
    icons()[h] = std::move(obj);
    return h;
}

// Returns the image itself at its own size, otherwise a scaled copy made on first request and kept
// for later draws at that size.
const Argb_image& at_size(Icon_obj& icon, int width, int height)
{
    if (icon.image.width == width && icon.image.height == height) {
        return icon.image;
    }
    for (const Argb_image& s : icon.scaled) {
        if (s.width == width && s.height == height) {
            return s;
        }
    }
    icon.scaled.push_back(scale_image(icon.image, width, height));
    return icon.scaled.back();
}

HFONT mark_font()
{
    // Created once on first use and never deleted; used for the marks on the system icons.
    static HFONT f = [] {
        LOGFONTA lf{};
        // A negative height asks for a character height of 24, to fit inside the 32-pixel icons.
        lf.lfHeight = -24;
        lf.lfWeight = FW_BOLD;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        const char face[] = "ＭＳ ゴシック";
        std::memcpy(lf.lfFaceName, face, sizeof face);
        return CreateFontIndirectA(&lf);
    }();
    return f;
}

// The system's icons, drawn with our GDI at 32 x 32.
void draw_system_icon(HDC dc, int id)
{
    COLORREF fill, outline, mark;
    const char* glyph;
    switch (id) {
    case 32513:  // IDI_HAND
        fill = RGB(220, 30, 30), outline = RGB(128, 0, 0), mark = RGB(255, 255, 255), glyph = "×";
        break;
    case 32514:  // IDI_QUESTION
        fill = RGB(255, 255, 255), outline = RGB(0, 0, 0), mark = RGB(0, 0, 255), glyph = "?";
        break;
    case 32515:  // IDI_EXCLAMATION
        fill = RGB(255, 220, 0), outline = RGB(0, 0, 0), mark = RGB(0, 0, 0), glyph = "!";
        break;
    case 32516:  // IDI_ASTERISK
        fill = RGB(255, 255, 255), outline = RGB(0, 0, 0), mark = RGB(0, 0, 255), glyph = "i";
        break;
    default: {  // IDI_APPLICATION, IDI_WINLOGO: a window
        RECT body{3, 5, 29, 27}, bar{4, 6, 28, 10};
        FillRect(dc, &body, GetSysColorBrush(COLOR_WINDOWFRAME));
        RECT inner{4, 6, 28, 26};
        FillRect(dc, &inner, GetSysColorBrush(COLOR_WINDOW));
        FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
        return;
    }
    }
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 0, outline);
    HGDIOBJ ob = SelectObject(dc, brush), op = SelectObject(dc, pen);
    // 32515 is drawn as a triangle; the other marked icons as a circle.
    if (id == 32515) {
        POINT tri[3] = {{16, 1}, {31, 30}, {1, 30}};
        Polygon(dc, tri, 3);
    } else {
        Ellipse(dc, 0, 0, 32, 32);
    }
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(brush);
    DeleteObject(pen);
    HGDIOBJ of = SelectObject(dc, mark_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, mark);
    // The triangle's mark is moved down 4 pixels, toward its wider base.
    RECT r{0, id == 32515 ? 4 : 0, 32, 32};
    DrawTextA(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, of);
}

// Drawn once over black and once over white: the difference gives each
// pixel's coverage, so smoothed glyph edges keep their transparency.
Argb_image render_system_icon(int id)
{
    const int n = 32;
    Surface over[2];
    for (int k = 0; k < 2; ++k) {
        // The first pass starts on all black pixels, the second on all white.
        std::vector<std::uint32_t> fill(n * n, k ? 0xffffff : 0);
        HBITMAP bm = gdi_bitmap_from_pixels(n, n, fill.data());
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        draw_system_icon(dc, id);
        SelectObject(dc, old);
        DeleteDC(dc);
        // The pixels are copied out before the bitmap is deleted.
        over[k] = *gdi_bitmap_surface(bm);
        DeleteObject(bm);
    }
    Argb_image img;
    img.width = img.height = n;
    img.pixels.resize(n * n);
    for (int i = 0; i < n * n; ++i) {
        std::uint32_t b = over[0].pixels[i], w = over[1].pixels[i];
        // Coverage from the green channel: a fully covered pixel reads the same on both passes,
        // giving 255; an untouched one reads 0 over black and 255 over white, giving 0.
        int alpha = 255 - static_cast<int>((w >> 8) & 0xff) + static_cast<int>((b >> 8) & 0xff);
        alpha = std::max(0, std::min(255, alpha));
        std::uint32_t c = 0;
        if (alpha > 0) {
            for (int s = 0; s < 24; s += 8) {
                // Over black each channel holds colour times coverage, so it is divided back: 64
                // at alpha 128 gives 127, capped at 255.
                c |= static_cast<std::uint32_t>(std::min(255, static_cast<int>((b >> s) & 0xff) * 255 / alpha)) << s;
            }
        }
        img.pixels[i] = static_cast<std::uint32_t>(alpha) << 24 | c;
    }
    return img;
}

HICON system_icon(int id)
{
    static std::map<int, HICON> made;
    // Only ids 32512 to 32517 are system icons; any other gives null so callers fall back to the
    // resources.
    if (id < 32512 || id > 32517) {
        return nullptr;
    }
    auto it = made.find(id);
    if (it != made.end()) {
        return it->second;
    }
    // Each system icon is drawn once and kept as shared, so DestroyIcon never removes it.
    return made[id] = register_icon(render_system_icon(id), true);
}

// A wanted size above zero wins; otherwise the system metric with LR_DEFAULTSIZE, else the image's
// own size.
int default_size(int wanted, UINT flags, int metric, int own)
{
    if (wanted > 0) {
        return wanted;
    }
    return (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(metric) : own;
}

bool decode_resource(const Res_image& r, int cx, int cy, Argb_image& out)
{
    return decode_image(r.png, r.size, cx, cy, out);
}

HICON load_icon(HINSTANCE instance, LPCSTR name, int cx, int cy, UINT flags)
{
    // A null instance with a numeric name is tried as a system icon first; an id outside their
    // range goes on to the resources.
    if (!instance && IS_INTRESOURCE(name)) {
        HICON sys = system_icon(LOWORD(name));
        if (sys) {
            return sys;
        }
    }
    Argb_image img;
    if (flags & LR_LOADFROMFILE) {
        std::string path;
        // Loading from a file needs a string name, converted from CP932 to UTF-8 to form the path.
        if (IS_INTRESOURCE(name) || !cp932_to_utf8(name, path) || !decode_image_file(path, 0, 0, img)) {
            return nullptr;
        }
    } else {
        const Res_image* r = find_image(instance, name, Res_image_kind::icon);
        // Decoded at its own size; it is scaled below only if the wanted size differs.
        if (!r || !decode_resource(*r, 0, 0, img)) {
            return nullptr;
        }
    }
    int w = default_size(cx, flags, SM_CXICON, img.width), h = default_size(cy, flags, SM_CYICON, img.height);
    if (w != img.width || h != img.height) {
        img = scale_image(img, w, h);
    }
    return register_icon(std::move(img), (flags & LR_SHARED) != 0);
}

HBITMAP load_bitmap(HINSTANCE instance, LPCSTR name, int cx, int cy, UINT flags)
{
    Argb_image img;
    if (flags & LR_LOADFROMFILE) {
        std::string path;
        // Unlike icons, the wanted size goes straight to the decoder.
        if (IS_INTRESOURCE(name) || !cp932_to_utf8(name, path) || !decode_image_file(path, cx, cy, img)) {
            return nullptr;
        }
    } else {
        const Res_image* r = find_image(instance, name, Res_image_kind::bitmap);
        if (!r || !decode_resource(*r, cx, cy, img)) {
            return nullptr;
        }
    }
    // A bitmap has no transparency: what the image leaves see-through shows
    // the face colour it is drawn on.
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::vector<std::uint32_t> rgb(img.pixels.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        std::uint32_t p = img.pixels[i], a = p >> 24, c = 0;
        for (int s = 0; s < 24; s += 8) {
            std::uint32_t under = s == 16 ? GetRValue(face) : s == 8 ? GetGValue(face) : GetBValue(face);
            // Blends each channel over the face colour by alpha: at alpha 0 the face shows, at 255
            // the image; a channel of 255 at alpha 128 over 0 gives 128.
            c |= ((((p >> s) & 0xff) * a + under * (255 - a)) / 255) << s;
        }
        rgb[i] = c;
    }
    return gdi_bitmap_from_pixels(img.width, img.height, rgb.data());
}

}  // namespace

HICON make_icon(Argb_image image)
{
    return register_icon(std::move(image), false);
}

const Argb_image* icon_pixels(HICON icon)
{
    Icon_obj* o = icon_obj(icon);
    return o ? &o->image : nullptr;
}

HICON caption_icon(const Window* w)
{
    // Small icons first, the window's before the class's; a handle no longer registered is passed
    // over.
    for (HICON h : {w->icon_small, w->icon_big, w->cls->icon_small, w->cls->icon}) {
        if (h && icon_obj(h)) {
            return h;
        }
    }
    return nullptr;
}

void update_os_icon(Window* w)
{
    if (!w->os) {
        return;
    }
    // Big icons first for the OS window; if none is registered the OS icon is left as it was.
    for (HICON h : {w->icon_big, w->cls->icon, w->icon_small, w->cls->icon_small}) {
        if (const Argb_image* img = h ? icon_pixels(h) : nullptr) {
            w->os->set_icon(img->width, img->height, img->pixels.data());
            return;
        }
    }
}

}  // namespace w32i

using namespace w32i;

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    // One shared icon per resource, at the system's icon size.
    static std::map<std::pair<const Res_tables*, std::string>, HICON> loaded;
    // The same system-icon shortcut as load_icon, taken before the cache.
    if (!instance && IS_INTRESOURCE(name)) {
        if (HICON sys = system_icon(LOWORD(name))) {
            return sys;
        }
    }
    auto key = std::make_pair(&resource_tables(instance), resource_name_text(name));
    // String names, except those starting with '#', are uppercased so lookups ignore case.
    if (!IS_INTRESOURCE(name) && name[0] != '#') {
        for (char& c : key.second) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    auto it = loaded.find(key);
    if (it != loaded.end()) {
        return it->second;
    }
    HICON icon = load_icon(instance, name, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
    // Only a successful load is kept, so a missing resource is looked for again on each call.
    if (icon) {
        loaded[key] = icon;
    }
    return icon;
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    switch (type) {
    case IMAGE_ICON:
        return load_icon(instance, name, cx, cy, flags);
    case IMAGE_BITMAP:
        return load_bitmap(instance, name, cx, cy, flags);
    case IMAGE_CURSOR:
        // Cursors go to LoadCursorA, which is given neither the size nor the flags.
        return LoadCursorA(instance, name);
    default:
        return nullptr;
    }
}

BOOL DestroyIcon(HICON icon)
{
    Icon_obj* o = icon_obj(icon);
    if (!o) {
        return FALSE;
    }
    // A shared icon stays and still reports TRUE; erasing an unshared one deletes its object, and
    // the handle stops being valid.
    if (!o->shared) {
        icons().erase(icon);
    }
    return TRUE;
}

HICON CopyIcon(HICON icon)
{
    Icon_obj* o = icon_obj(icon);
    // The copy takes the base image but not the scaled copies, and is never shared, so DestroyIcon
    // removes it.
    return o ? register_icon(o->image, false) : nullptr;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// The unnamed step argument is not used.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flicker_free, UINT flags)
{
    Icon_obj* o = icon_obj(icon);
    if (!o || !dc) {
        return FALSE;
    }
    // A zero or negative size takes the system icon size with DI_DEFAULTSIZE, else the icon's own
    // size.
    if (cx <= 0) {
        cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : o->image.width;
    }
    if (cy <= 0) {
        cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : o->image.height;
    }
    const Argb_image& img = at_size(*o, cx, cy);
    if (flicker_free) {
        RECT r{x, y, x + cx, y + cy};
        FillRect(dc, &r, flicker_free);
    }
    // DI_IMAGE alone draws the colours opaque; without DI_IMAGE the mask is drawn; with both,
    // pixels are blended by alpha.
    bool image = flags & DI_IMAGE, mask = flags & DI_MASK;
    for (int j = 0; j < img.height; ++j) {
        for (int i = 0; i < img.width; ++i) {
            std::uint32_t p = img.pixels[static_cast<std::size_t>(j) * img.width + i];
            std::uint32_t a = p >> 24;
            COLORREF c = RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
            if (image && !mask) {
                SetPixelV(dc, x + i, y + j, c);  // the colours alone, opaque
                continue;
            }
            if (a == 0) {
                continue;
            }
            if (!image) {
                // Mask pixels are set black where coverage is at least half; the others are left
                // untouched.
                if (a >= 128) {
                    SetPixelV(dc, x + i, y + j, RGB(0, 0, 0));  // the mask: where the icon covers
                }
                continue;
            }
            if (a < 255) {
                // Partly see-through pixels blend with what is already on the device; if that
                // cannot be read, the pixel is skipped.
                COLORREF under = GetPixel(dc, x + i, y + j);
                if (under == CLR_INVALID) {
                    continue;
                }
                // At alpha 128, a channel of 255 over 0 gives 128.
                auto mix = [a](int top, int bottom) {
                    return static_cast<int>((top * static_cast<int>(a) + bottom * (255 - static_cast<int>(a))) / 255);
                };
                c = RGB(mix(GetRValue(c), GetRValue(under)), mix(GetGValue(c), GetGValue(under)),
                    mix(GetBValue(c), GetBValue(under)));
            }
            SetPixelV(dc, x + i, y + j, c);
        }
    }
    return TRUE;
}
