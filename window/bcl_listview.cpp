/*
 * Wraps the list-view control. Each method fills the message's record and sends one or two
 * list-view messages to the window. The object counts columns itself, so add_column and
 * insert_column give each new column the sub-item number equal to the count so far. Extended-style
 * setters read the current style and change one bit. draw_color_column is an NM_CUSTOMDRAW handler
 * that paints one column's cells after each row is drawn.
 */
#include "window/bcl_listview.h"

namespace {

// The record's text points into `text`, so the string must outlive the send. The const_cast is
// there only because the field is non-const.
LVCOLUMNA column_record(int column, int width, const Bcl_str& text, int format)
{
    LVCOLUMNA c{};
    c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    c.fmt = format;
    c.cx = width;
    c.pszText = const_cast<LPSTR>(text.c_str());
    c.iSubItem = column;
    return c;
}

}  // namespace

Bcl_listview::Bcl_listview()
{
    // Registers the common controls, so the list-view class exists before Bcl_ctrl::create makes
    // the window.
    InitCommonControls();
    class_name_ = "SYSLISTVIEW32";
    style_ = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT;
    ex_style_ = WS_EX_CLIENTEDGE;
}

bool Bcl_listview::create(Bcl_wnd* parent, int control_id, int x, int y, int width, int height)
{
    if (!Bcl_ctrl::create(parent, control_id, x, y, width, height)) {
        return false;
    }
    // The current extended style is read first, so the bits OR'ed in keep any already set.
    DWORD ex = static_cast<DWORD>(send_message(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    send_message(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, ex | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    return true;
}

int Bcl_listview::add_column(int width, const Bcl_str& text, int format)
{
    return insert_column(column_count_, width, text, format);
}

int Bcl_listview::insert_column(int position, int width, const Bcl_str& text, int format)
{
    // The sub-item number is the column count, not `position`. With three columns, inserting at
    // position 0 gives sub-item 3.
    LVCOLUMNA c = column_record(column_count_, width, text, format);
    int index = static_cast<int>(
        send_message(LVM_INSERTCOLUMNA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&c)));
    ++column_count_;
    return index;
}

bool Bcl_listview::set_column(int column, int format, int width, const Bcl_str& text)
{
    LVCOLUMNA c = column_record(column, width, text, format);
    return send_message(LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)) != 0;
}

bool Bcl_listview::delete_column(int column)
{
    bool ok = send_message(LVM_DELETECOLUMN, static_cast<WPARAM>(column), 0) != 0;
    --column_count_;
    return ok;
}

int Bcl_listview::get_column_width(int column) const
{
    // The width is read from the list's header control, whose items are the columns.
    HWND header = reinterpret_cast<HWND>(send_message(LVM_GETHEADER, 0, 0));
    HDITEMA hi{};
    hi.mask = HDI_WIDTH;
    SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hi));
    return hi.cxy;
}

int Bcl_listview::insert_item(int position, const Bcl_str& text, int image, LPARAM value)
{
    LVITEMA it{};
    it.mask = LVIF_TEXT;
    it.iItem = position;
    it.pszText = const_cast<LPSTR>(text.c_str());
    // -1 means "not given", so the mask leaves the field out rather than sending -1.
    if (image != -1) {
        it.mask |= LVIF_IMAGE;
        it.iImage = image;
    }
    if (value != -1) {
        it.mask |= LVIF_PARAM;
        it.lParam = value;
    }
    return static_cast<int>(send_message(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)));
}

bool Bcl_listview::set_item(int item, int sub_item, const Bcl_str& text)
{
    LVITEMA it{};
    it.mask = LVIF_TEXT;
    it.iItem = item;
    it.iSubItem = sub_item;
    it.pszText = const_cast<LPSTR>(text.c_str());
    return send_message(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)) != 0;
}

bool Bcl_listview::set_item_text(int item, int sub_item, const Bcl_str& text)
{
    LVITEMA it{};
    // LVM_SETITEMTEXT takes the item index in wParam and reads only the sub-item and text from the
    // record, so no mask is set.
    it.iSubItem = sub_item;
    it.pszText = const_cast<LPSTR>(text.c_str());
    return send_message(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)) != 0;
}

int Bcl_listview::get_next_item(int start, int flags) const
{
    // Only the low 16 bits of flags are passed as the search flags.
    return static_cast<int>(send_message(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags & 0xffff));
}

LRESULT Bcl_listview::delete_item(int item)
{
    send_message(LVM_DELETEITEM, static_cast<WPARAM>(item), 0);
    // The list is rearranged left-aligned after each deletion, and the caller receives the arrange
    // result, not the delete result.
    return send_message(LVM_ARRANGE, LVA_ALIGNLEFT, 0);
}

bool Bcl_listview::delete_all_items()
{
    return send_message(LVM_DELETEALLITEMS, 0, 0) != 0;
}

int Bcl_listview::get_item_count() const
{
    return static_cast<int>(send_message(LVM_GETITEMCOUNT, 0, 0));
}

POINT Bcl_listview::get_item_position(int item) const
{
    POINT p{0, 0};
    send_message(LVM_GETITEMPOSITION, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&p));
    return p;
}

int Bcl_listview::get_horz_pos() const
{
    // Only the scroll position is asked for; cbSize must be set or GetScrollInfo rejects the
    // record.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    GetScrollInfo(hwnd_, SB_HORZ, &si);
    return si.nPos;
}

int Bcl_listview::get_vert_pos() const
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    GetScrollInfo(hwnd_, SB_VERT, &si);
    return si.nPos;
}

bool Bcl_listview::scroll(int dx, int dy)
{
    return send_message(LVM_SCROLL, static_cast<WPARAM>(dx), dy) != 0;
}

bool Bcl_listview::ensure_visible(int item, bool partial_ok)
{
    return send_message(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partial_ok) != 0;
}

bool Bcl_listview::select_item(int item)
{
    LVITEMA it{};
    it.state = LVIS_FOCUSED | LVIS_SELECTED;
    // stateMask names the two bits to change, so the item's other state bits stay as they are.
    it.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    return send_message(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)) != 0;
}

bool Bcl_listview::set_check(int item, bool checked)
{
    LVITEMA it{};
    // The state image index sits in bits 12 to 15: index 2 shows the check box checked, 1
    // unchecked.
    it.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    it.stateMask = LVIS_STATEIMAGEMASK;
    return send_message(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)) != 0;
}

bool Bcl_listview::is_checked(int item) const
{
    UINT state = static_cast<UINT>(send_message(LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK));
    // Shifting by 12 leaves the state image index, since the message masks the other bits off.
    return (state >> 12) != 1;
}

LVHITTESTINFO Bcl_listview::hit_test(POINT point) const
{
    LVHITTESTINFO ht{};
    ht.pt = point;
    send_message(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht));
    return ht;
}

DWORD Bcl_listview::set_extended_bit(DWORD bit, bool on)
{
    DWORD old = static_cast<DWORD>(send_message(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    // The window gets the changed style, but the caller gets the old one.
    send_message(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, on ? (old | bit) : (old & ~bit));
    return old;
}

DWORD Bcl_listview::set_gridlines(bool on)
{
    return set_extended_bit(LVS_EX_GRIDLINES, on);
}

DWORD Bcl_listview::set_full_row_select(bool on)
{
    return set_extended_bit(LVS_EX_FULLROWSELECT, on);
}

DWORD Bcl_listview::set_infotip(bool on)
{
    return set_extended_bit(LVS_EX_INFOTIP, on);
}

DWORD Bcl_listview::set_checkboxes(bool on)
{
    return set_extended_bit(LVS_EX_CHECKBOXES, on);
}

void Bcl_listview::set_single_select(bool on)
{
    // Only the stored style changes when there is no window yet; create uses it later.
    style_ = on ? (style_ | LVS_SINGLESEL) : (style_ & ~static_cast<uint32_t>(LVS_SINGLESEL));
    if (hwnd_) {
        SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(style_));
    }
}

LRESULT Bcl_listview::draw_color_column(
    const NMLVCUSTOMDRAW& draw, int column, const std::function<bool(std::size_t row, COLORREF& color)>& color_of) const
{
    // PREPAINT asks for per-item notifications and ITEMPREPAINT asks for post-paint, so the cell
    // is painted after the row's default drawing.
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT: {
        const std::size_t row = draw.nmcd.dwItemSpec;
        COLORREF color = 0;
        if (!color_of(row, color)) {
            return CDRF_DODEFAULT;
        }
        // For LVM_GETSUBITEMRECT, left carries the rectangle kind and top the column number.
        RECT cell{LVIR_BOUNDS, column, 0, 0};
        send_message(LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        HPEN pen = CreatePen(PS_SOLID, 0, color);
        HBRUSH brush = CreateSolidBrush(color);
        // The old pen and brush are selected back before deleting the new ones, so the objects
        // being deleted are no longer selected in the DC.
        HGDIOBJ old_pen = SelectObject(draw.nmcd.hdc, pen);
        HGDIOBJ old_brush = SelectObject(draw.nmcd.hdc, brush);
        Rectangle(draw.nmcd.hdc, cell.left, cell.top, cell.right, cell.bottom);
        SelectObject(draw.nmcd.hdc, old_pen);
        SelectObject(draw.nmcd.hdc, old_brush);
        DeleteObject(pen);
        DeleteObject(brush);
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}
