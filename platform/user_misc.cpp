// System metrics and colours, the system cursors, the fonts the
// layer draws its own parts with, and the process's backend.
#include <cstdio>

#include "foundation/bcl_thread.h"

#include "platform/internal/backend_select.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

struct Sys_resource {
    int id;
    Cursor_shape shape;
};

// Each entry's address serves as its cursor handle, so handles stay valid for the whole process.
// Several ids share one shape but still get distinct handles.
Sys_resource cursors[] = {
    {32512, Cursor_shape::arrow},
    {32513, Cursor_shape::ibeam},
    {32514, Cursor_shape::wait},
    {32515, Cursor_shape::cross},
    {32516, Cursor_shape::arrow},
    {32642, Cursor_shape::size_nwse},
    {32643, Cursor_shape::size_nesw},
    {32644, Cursor_shape::size_we},
    {32645, Cursor_shape::size_ns},
    {32646, Cursor_shape::size_all},
    {32648, Cursor_shape::no},
    {32649, Cursor_shape::hand},
    {32650, Cursor_shape::wait},
    {32651, Cursor_shape::arrow},
};

// Holds the last handle passed to SetCursor and starts out null.
HCURSOR current_cursor = nullptr;

// A function-local static that stays empty until backend() fills it. This lets backend_made() test
// it without creating a backend.
std::unique_ptr<Backend>& backend_slot()
{
    static std::unique_ptr<Backend> b;
    return b;
}

// Builds a font 12 pixels high with the given weight and the Shift-JIS character set. The face
// name is copied together with its terminating null, and the static_assert guarantees that it fits
// in lfFaceName.
HFONT make_font(int weight)
{
    LOGFONTA lf{};
    lf.lfHeight = -12;  // 9 points at 96 dpi
    lf.lfWeight = weight;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    const char face[] = "ＭＳ ゴシック";
    static_assert(sizeof face <= sizeof lf.lfFaceName);
    for (std::size_t i = 0; i < sizeof face; ++i) {
        lf.lfFaceName[i] = face[i];
    }
    return CreateFontIndirectA(&lf);
}

}  // namespace

// Searches the table linearly and returns the matching entry's address. An unknown id gives null.
HCURSOR system_cursor(int id)
{
    for (Sys_resource& c : cursors) {
        if (c.id == id) {
            return reinterpret_cast<HCURSOR>(&c);
        }
    }
    return nullptr;
}

// Does the reverse lookup by comparing addresses. Null, or any handle not taken from the table,
// falls back to arrow.
Cursor_shape cursor_shape(HCURSOR c)
{
    for (Sys_resource& s : cursors) {
        if (reinterpret_cast<HCURSOR>(&s) == c) {
            return s.shape;
        }
    }
    return Cursor_shape::arrow;
}

HFONT gui_font()
{
    // Created on the first call and never deleted. Every caller shares the same handle.
    static HFONT f = make_font(FW_NORMAL);
    return f;
}

HFONT caption_font()
{
    static HFONT f = make_font(FW_BOLD);
    return f;
}

// Creates the backend lazily on the first call. The choice between the null and Qt backends is
// then fixed for the life of the process.
Backend& backend()
{
    auto& b = backend_slot();
    if (!b) {
        b = null_backend_selected() ? make_null_backend() : make_qt_backend();
        // From now on worker-thread failures are reported in message boxes.
        Bcl_thread::set_reporter(
            [](const char* text, const char* caption, unsigned style) { MessageBoxA(nullptr, text, caption, style); });
    }
    return *b;
}

bool backend_made()
{
    return backend_slot() != nullptr;
}

}  // namespace w32i

using namespace w32i;

// Every call goes through backend(), so asking for any metric creates the backend if it does not
// yet exist. Only the screen and work-area cases vary; for example, a 1920 by 1080 screen gives
// SM_CXMAXTRACK 1932. An unlisted index gives 0.
int GetSystemMetrics(int index)
{
    RECT s = backend().screen_rect();
    RECT work = backend().work_area();
    int sw = s.right - s.left, sh = s.bottom - s.top;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
        return sw;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return sh;
    case SM_XVIRTUALSCREEN:
        return s.left;
    case SM_YVIRTUALSCREEN:
        return s.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 19;
    case SM_CXFULLSCREEN:
        return work.right - work.left;
    case SM_CYFULLSCREEN:
        // Takes off 19, the same height that SM_CYCAPTION reports.
        return work.bottom - work.top - 19;
    case SM_MOUSEPRESENT:
    case SM_DBCSENABLED:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXSMSIZE:
        return 12;
    case SM_CYSMSIZE:
        return 14;
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINIMIZED:
        return 24;
    case SM_CXMAXTRACK:
        return sw + 12;
    case SM_CYMAXTRACK:
        return sh + 12;
    case SM_CXMAXIMIZED:
        return work.right - work.left + 8;
    case SM_CYMAXIMIZED:
        return work.bottom - work.top + 8;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    default:
        return 0;
    }
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    // Only an integer resource id with a null instance is resolved. String names, or ids from a
    // module, give null.
    if (!instance && IS_INTRESOURCE(name)) {
        return system_cursor(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return nullptr;
}

// Nothing is freed here, because every handle points into the static table.
BOOL DestroyCursor(HCURSOR)
{
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = current_cursor;
    current_cursor = cursor;
    // Pushes the shape to windows only when the cursor actually changes, and skips any top-level
    // window that has no os object. A null cursor is shown as arrow.
    if (cursor != old) {
        for (Window* t : top_levels()) {
            if (t->os) {
                t->os->set_cursor(cursor_shape(cursor));
            }
        }
    }
    return old;
}

HCURSOR GetCursor(void)
{
    return current_cursor;
}

namespace w32i {
// Counts every MessageBeep call, whichever backend is active.
int beeps = 0;  // for tests: a refusal is heard
}  // namespace w32i

BOOL MessageBeep(UINT)
{
    ++w32i::beeps;
    // This goes through backend() and may create it. The bell character is written to stderr only
    // for a non-null backend.
    if (!backend().is_null()) {
        std::fputc('\a', stderr);
    }
    return TRUE;
}
