/*
 * Keeps one process-wide table that maps handles to shared GDI objects and carries out the object
 * functions of the API. Each creation function builds an object and passes it to gdi_insert, which
 * packs a slot index and a per-slot generation into the handle. gdi_lookup returns the object only
 * while that generation still matches, so a handle to a removed object finds nothing. Stock
 * objects are built once, on the first GetStockObject call, and are flagged so that DeleteObject
 * leaves them in place. The table and its free list are shared by every caller and are guarded by
 * one mutex.
 */
#include "platform/gdi_object.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/gdi_dc.h"
#include "platform/gdi_font.h"

namespace w32i {

namespace {

// A handle is (generation 1..64) << 24 | (slot + 1) << 4 | 0x6.
constexpr std::uintptr_t tag = 0x6;
// The slot field is 20 bits wide and holds slot + 1, which must not be 0, so slot indices run from
// 0 to 2^20 - 2.
constexpr std::size_t max_slots = (1u << 20) - 1;

struct Slot {
    // A free slot has a null object but keeps its generation, so the next insert into it produces
    // a different handle.
    std::shared_ptr<Gdi_object> object;
    std::uint32_t generation = 0;
};

struct Table {
    std::mutex mutex;
    std::vector<Slot> slots;
    std::vector<std::size_t> free_slots;
};

Table& table()
{
    static Table* t = new Table;  // outlives every static that may still hold handles
    return *t;
}

bool decode(const void* handle, std::size_t& slot, std::uint32_t& generation)
{
    auto v = reinterpret_cast<std::uintptr_t>(handle);
    // A value is rejected when its low nibble is not the tag, when bit 31 is set, or when its
    // generation is 0. Slot 0 with generation 1 encodes as 0x01000016.
    if ((v & 0xf) != tag || (v >> 31) != 0 || (v >> 24) == 0) {
        return false;
    }
    // A slot field of 0 wraps to the largest size_t, which then fails the bounds check in lookup
    // and remove.
    slot = ((v >> 4) & 0xfffff) - 1;
    generation = static_cast<std::uint32_t>(v >> 24);
    return true;
}

}  // namespace

void* gdi_insert(std::shared_ptr<Gdi_object> object)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    std::size_t slot;
    // Freed slots are reused last-in, first-out, before the table grows.
    if (!t.free_slots.empty()) {
        slot = t.free_slots.back();
        t.free_slots.pop_back();
    } else {
        // A full table yields a null handle.
        if (t.slots.size() >= max_slots) {
            return nullptr;
        }
        slot = t.slots.size();
        t.slots.emplace_back();
    }
    Slot& s = t.slots[slot];
    // The generation cycles 1, 2, ... 64, 1, so a slot's handles repeat after 64 reuses.
    s.generation = s.generation % 64 + 1;
    s.object = std::move(object);
    std::uintptr_t v = (static_cast<std::uintptr_t>(s.generation) << 24) | ((slot + 1) << 4) | tag;
    return reinterpret_cast<void*>(v);
}

std::shared_ptr<Gdi_object> gdi_lookup(const void* handle)
{
    std::size_t slot;
    std::uint32_t generation;
    if (!decode(handle, slot, generation)) {
        return nullptr;
    }
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // A stale generation or an out-of-range slot gives null. A freed slot with an unchanged
    // generation gives its null object.
    if (slot >= t.slots.size() || t.slots[slot].generation != generation) {
        return nullptr;
    }
    return t.slots[slot].object;
}

bool gdi_remove(const void* handle)
{
    std::size_t slot;
    std::uint32_t generation;
    if (!decode(handle, slot, generation)) {
        return false;
    }
    // This is declared before the lock so that it is destroyed after the lock is released. The
    // object's destructor can then use the table without deadlocking.
    std::shared_ptr<Gdi_object> doomed;  // released outside the lock
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (slot >= t.slots.size() || t.slots[slot].generation != generation || !t.slots[slot].object) {
        return false;
    }
    doomed = std::move(t.slots[slot].object);
    // The slot's generation is bumped on its next insert, not here.
    t.free_slots.push_back(slot);
    return true;
}

namespace {

HGDIOBJ insert_stock(std::shared_ptr<Gdi_object> o)
{
    // The stock flag makes DeleteObject report success while leaving the object in the table.
    o->stock = true;
    return gdi_insert(std::move(o));
}

HGDIOBJ stock_pen(int style, COLORREF color, bool dc_pen = false)
{
    auto p = std::make_shared<Pen_obj>();
    p->style = style;
    p->color = color;
    p->dc_pen = dc_pen;
    return insert_stock(p);
}

HGDIOBJ stock_brush(int style, COLORREF color, bool dc_brush = false)
{
    auto b = std::make_shared<Brush_obj>();
    b->style = style;
    b->color = color;
    b->dc_brush = dc_brush;
    return insert_stock(b);
}

HGDIOBJ stock_font(LONG height, const char* face, BYTE pitch)
{
    auto f = std::make_shared<Font_obj>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = FW_NORMAL;
    f->lf.lfCharSet = SHIFTJIS_CHARSET;
    f->lf.lfPitchAndFamily = pitch;
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return insert_stock(f);
}

struct Stock {
    // Indexed by the stock constants; an index not set below stays null, so GetStockObject returns
    // null for it.
    HGDIOBJ objects[20] = {};
    Stock()
    {
        objects[WHITE_BRUSH] = stock_brush(BS_SOLID, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = stock_brush(BS_SOLID, RGB(192, 192, 192));
        objects[GRAY_BRUSH] = stock_brush(BS_SOLID, RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = stock_brush(BS_SOLID, RGB(64, 64, 64));
        objects[BLACK_BRUSH] = stock_brush(BS_SOLID, RGB(0, 0, 0));
        objects[NULL_BRUSH] = stock_brush(BS_NULL, 0);
        objects[WHITE_PEN] = stock_pen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = stock_pen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = stock_pen(PS_NULL, 0);
        objects[OEM_FIXED_FONT] = stock_font(-12, "ＭＳ ゴシック", FIXED_PITCH | FF_MODERN);
        objects[ANSI_FIXED_FONT] = stock_font(-12, "ＭＳ ゴシック", FIXED_PITCH | FF_MODERN);
        objects[ANSI_VAR_FONT] = stock_font(-12, "ＭＳ Ｐゴシック", VARIABLE_PITCH | FF_SWISS);
        objects[SYSTEM_FONT] = stock_font(16, "System", VARIABLE_PITCH | FF_SWISS);
        objects[DEVICE_DEFAULT_FONT] = stock_font(16, "System", VARIABLE_PITCH | FF_SWISS);
        objects[SYSTEM_FIXED_FONT] = stock_font(16, "ＭＳ ゴシック", FIXED_PITCH | FF_MODERN);
        objects[DEFAULT_GUI_FONT] = stock_font(-12, "ＭＳ Ｐゴシック", VARIABLE_PITCH | FF_SWISS);
        objects[DC_BRUSH] = stock_brush(BS_SOLID, RGB(255, 255, 255), true);
        objects[DC_PEN] = stock_pen(PS_SOLID, 0, true);
    }
};

Stock& stock()
{
    // Built on first use and never destroyed, so stock handles stay valid until the process exits.
    static Stock* s = new Stock;
    return *s;
}

HGDIOBJ new_brush(int style, COLORREF color, int hatch)
{
    auto b = std::make_shared<Brush_obj>();
    b->style = style;
    b->color = color & 0xffffff;
    b->hatch = hatch;
    return gdi_insert(b);
}

}  // namespace

}  // namespace w32i

using namespace w32i;

int MulDiv(int number, int numerator, int denominator)
{
    // A zero denominator gives -1. The 64-bit product cannot overflow, and adding half the divisor
    // rounds halves away from zero: MulDiv(5,1,2) is 6/2 = 3 and MulDiv(-5,1,2) is -3. A result
    // outside the int range also gives -1.
    if (denominator == 0) {
        return -1;
    }
    long long product = static_cast<long long>(number) * numerator;
    long long half = (denominator < 0 ? -static_cast<long long>(denominator) : denominator) / 2;
    bool negative = (product < 0) != (denominator < 0);
    long long magnitude = (product < 0 ? -product : product) + half;
    long long result = magnitude / (denominator < 0 ? -static_cast<long long>(denominator) : denominator);
    if (negative) {
        result = -result;
    }
    if (result > 2147483647LL || result < -2147483647LL - 1) {
        return -1;
    }
    return static_cast<int>(result);
}

HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index >= 20) {
        return nullptr;
    }
    return stock().objects[index];
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto o = gdi_lookup(object);
    // DC handles are refused here. Stock objects report success without being removed.
    if (!o || o->kind == Gdi_kind::dc) {
        return FALSE;
    }
    if (o->stock) {
        return TRUE;
    }
    return gdi_remove(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    auto o = gdi_lookup(object);
    if (!o) {
        return 0;
    }
    if (o->kind == Gdi_kind::dc) {
        // Only DCs are told apart, memory or not; any other kind is returned as its numeric value.
        return static_cast<Dc&>(*o).type == Dc::Type::memory ? OBJ_MEMDC : OBJ_DC;
    }
    return static_cast<DWORD>(o->kind);
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer)
{
    auto o = gdi_lookup(object);
    if (!o) {
        return 0;
    }
    // A null buffer returns the full size needed. Otherwise min(size, needed) bytes are copied and
    // returned, and a negative size copies nothing.
    auto copy = [&](const void* data, int needed) {
        if (!buffer) {
            return needed;
        }
        int n = std::min(std::max(size, 0), needed);
        std::memcpy(buffer, data, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->kind) {
    case Gdi_kind::pen: {
        auto& p = static_cast<Pen_obj&>(*o);
        LOGPEN lp{static_cast<UINT>(p.style), POINT{p.width, 0}, p.color};
        return copy(&lp, sizeof lp);
    }
    case Gdi_kind::brush: {
        auto& b = static_cast<Brush_obj&>(*o);
        LOGBRUSH lb{static_cast<UINT>(b.style), b.color, static_cast<ULONG_PTR>(b.hatch)};
        return copy(&lb, sizeof lb);
    }
    case Gdi_kind::font:
        return copy(&static_cast<Font_obj&>(*o).lf, sizeof(LOGFONTA));
    case Gdi_kind::bitmap: {
        auto& b = static_cast<Bitmap_obj&>(*o);
        BITMAP bm{};
        bm.bmWidth = b.surface.width;
        bm.bmHeight = b.surface.height;
        // Rows are rounded up to an even number of bytes: 10 pixels at 1 bit gives (10+15)/16*2 =
        // 2, and at 24 bits gives 255/16*2 = 30.
        bm.bmWidthBytes = (b.surface.width * b.bits_pixel + 15) / 16 * 2;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b.bits_pixel);
        return copy(&bm, sizeof bm);
    }
    // Regions, DCs and any other kind give 0.
    default:
        return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    auto p = std::make_shared<Pen_obj>();
    // Only the style bits are kept, and an unknown style becomes solid. A negative width becomes
    // 0.
    p->style = style & PS_STYLE_MASK;
    if (p->style > PS_INSIDEFRAME) {
        p->style = PS_SOLID;
    }
    p->width = std::max(0, width);
    // Styled lines exist only one pixel wide; a wider styled pen draws solid.
    if (p->width > 1 && p->style >= PS_DASH && p->style <= PS_DASHDOTDOT) {
        p->style = PS_SOLID;
    }
    p->color = color & 0xffffff;
    return static_cast<HPEN>(gdi_insert(p));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen) {
        return nullptr;
    }
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(new_brush(BS_SOLID, color, 0));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        return nullptr;
    }
    return static_cast<HBRUSH>(new_brush(BS_HATCHED, color, hatch));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto bm = gdi_get<Bitmap_obj>(bitmap, Gdi_kind::bitmap);
    if (!bm || bm->surface.width <= 0 || bm->surface.height <= 0) {
        return nullptr;
    }
    auto b = std::make_shared<Brush_obj>();
    b->style = BS_PATTERN;
    b->pattern_mono = bm->mono();
    // The 8x8 pattern tiles the bitmap's top-left corner: a 3x2 bitmap repeats every 3 columns and
    // 2 rows. The row values are copied as they are, and pattern_mono records the bitmap's depth.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            b->pattern[y * 8 + x] = bm->surface.row(y % bm->surface.height)[x % bm->surface.width];
        }
    }
    return static_cast<HBRUSH>(gdi_insert(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush) {
        return nullptr;
    }
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        return static_cast<HBRUSH>(new_brush(BS_NULL, 0, 0));
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // For BS_PATTERN, lbHatch carries the bitmap handle. Styles not listed yield null.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
        return nullptr;
    }
}

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) {
        return nullptr;
    }
    auto f = std::make_shared<Font_obj>();
    f->lf = *font;
    // The last face byte is forced to 0, so the face name is always terminated even if the
    // caller's is not.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(gdi_insert(f));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
    DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality, DWORD pitch_and_family,
    LPCSTR face)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strike_out);
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfOutPrecision = static_cast<BYTE>(out_precision);
    lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
    if (face) {
        // Copying at most LF_FACESIZE - 1 bytes into the zeroed LOGFONTA leaves the last byte as a
        // terminator.
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    }
    return CreateFontIndirectA(&lf);
}
