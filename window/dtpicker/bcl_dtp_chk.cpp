/*
 * Drives the picker's check box, an owner-drawn button whose procedure is replaced. Alt keys go to
 * the picker first. While the box is checked, Left and Right move to the fields. Other keys go to
 * the button's own procedure. draw paints the box from the item rectangle and the checked flag it
 * is given, scaling the frame and tick by a thickness taken from the width.
 */
#include "window/dtpicker/bcl_dtp_chk.h"

#include "window/dtpicker/bcl_dtpicker.h"
#include "window/dtpicker/dtp_subclass.h"
#include "window/gdi_selection.h"

Bcl_dtp_chk::Bcl_dtp_chk(Bcl_dtpicker* picker) : picker_(picker)
{
    // BS_OWNERDRAW makes the parent receive WM_DRAWITEM, where the picker calls draw.
    style_ = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    title_ = "";
    add_message(WM_SYSKEYDOWN, &Bcl_dtp_chk::on_sys_key_down);
    add_message(WM_KEYDOWN, &Bcl_dtp_chk::on_key_down);
}

Bcl_dtp_chk::~Bcl_dtp_chk()
{
    dtp_unsubclass(this, previous_proc_);
}

bool Bcl_dtp_chk::create(int size)
{
    // The box is a square of the given size at the picker's top left corner.
    if (!Bcl_ctrl::create(picker_, control_id, 0, 0, size, size)) {
        return false;
    }
    previous_proc_ = dtp_subclass(this);
    return true;
}

void Bcl_dtp_chk::set_checked(bool checked)
{
    checked_ = checked;
    if (hwnd_) {
        invalidate(false);
    }
}

LRESULT Bcl_dtp_chk::unhandled(WNDPROC previous, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The arrow keys come here, to move to the fields.
    if (message == WM_GETDLGCODE) {
        // DLGC_WANTARROWS keeps the dialog manager from taking the arrow keys, so on_key_down
        // receives them.
        return DLGC_WANTARROWS;
    }
    return CallWindowProcA(previous, hwnd, message, wParam, lParam);
}

void Bcl_dtp_chk::pass_on(UINT message, WPARAM wParam, LPARAM lParam)
{
    set_result(CallWindowProcA(previous_proc_, hwnd_, message, wParam, lParam));
}

void Bcl_dtp_chk::on_sys_key_down(WPARAM wParam, LPARAM lParam)
{
    if (!picker_->open_on_alt_down(wParam, lParam)) {
        pass_on(WM_SYSKEYDOWN, wParam, lParam);
    }
}

void Bcl_dtp_chk::on_key_down(WPARAM wParam, LPARAM lParam)
{
    // The held key state is tested, not wParam. When the box is unchecked, Left and Right are
    // swallowed: nothing moves and the button never sees them.
    if (GetKeyState(VK_RIGHT) < 0) {
        if (checked_) {
            picker_->next_field();
        }
    } else if (GetKeyState(VK_LEFT) < 0) {
        if (checked_) {
            picker_->prev_field();
        }
    } else {
        pass_on(WM_KEYDOWN, wParam, lParam);
    }
}

namespace {

// A pen and a brush of one colour, selected while it lives.
struct Solid {
    // Pen and brush share one colour, so Rectangle fills a block with no edge of another colour.
    Solid(HDC dc, COLORREF colour) : pen(dc, CreatePen(PS_SOLID, 1, colour)), brush(dc, CreateSolidBrush(colour)) {}
    Gdi_selection pen;
    Gdi_selection brush;
};

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    Solid solid(dc, colour);
    Rectangle(dc, left, top, right, bottom);
}

}  // namespace

void Bcl_dtp_chk::draw(const DRAWITEMSTRUCT& item, bool checked)
{
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    int w = r.right - r.left, h = r.bottom - r.top;
    // t is the frame thickness: a 20-pixel box gives (20 - 4) / 16 = 1 and a 36-pixel box gives 2.
    // Anything narrower than 20 gives 0, which is raised to 1.
    int t = (w - 4) / 16;
    if (t == 0) {
        t = 1;
    }
    bool disabled = item.itemState & ODS_DISABLED;
    // Light grey background when disabled, white otherwise.
    fill(dc, 0, 0, w, h, disabled ? RGB(240, 240, 240) : RGB(255, 255, 255));
    // A sunken frame: dark outside and light inside on the top and left,
    // light on the bottom and right.
    fill(dc, 2, 2, w - 2 - t, t + 2, RGB(160, 160, 160));
    fill(dc, 2, 2, t + 2, h - 2 - t, RGB(160, 160, 160));
    fill(dc, t + 2, h - 2 - 2 * t, w - 2 - t, h - 2 - t, RGB(227, 227, 227));
    fill(dc, w - 2 - 2 * t, t + 2, w - 2 - t, h - 2 - t, RGB(227, 227, 227));
    fill(dc, t + 2, t + 2, w - 2 - 2 * t, 2 * t + 2, RGB(105, 105, 105));
    fill(dc, t + 2, t + 2, 2 * t + 2, h - 2 - 2 * t, RGB(105, 105, 105));
    if (checked) {
        // The tick is a six-point polygon from a to g. For w = 20 and t = 1: g = 13, a = 6, l = 2,
        // m = 8, o = 5, rr = 10 and q = 8. The points are then (6,8), (8,10), (13,5), (13,7),
        // (8,12) and (6,10).
        int g = w - 2 - 5 * t, a = 4 * t + 2;
        int l = (g - a) / 3, m = a + l, o = 3 * t + 2;
        int rr = g + o - m, q = rr - l;
        POINT tick[] = {{a, q}, {m, rr}, {g, o}, {g, 6 * t + 1}, {m, rr + 3 * t - 1}, {a, q + 3 * t - 1}};
        Solid solid(dc, disabled ? RGB(160, 160, 160) : RGB(0, 0, 0));
        Polygon(dc, tick, 6);
    }
    if (item.itemState & ODS_FOCUS) {
        // The focus rectangle is inset one pixel from the item rectangle.
        RECT f{1, 1, r.right - 1, r.bottom - 1};
        DrawFocusRect(dc, &f);
    }
}
