/*
 * Wraps a SysHeader32 control and mirrors each column width in widths_. Each method sends its
 * message, then inserts, sets or erases the width there, so the list stays in column order.
 */
#include "window/bcl_header.h"

Bcl_header::Bcl_header()
{
    InitCommonControls();
    class_name_ = "SysHeader32";
    style_ = WS_CHILD | WS_VISIBLE | HDS_BUTTONS;
    ex_style_ = WS_EX_CLIENTEDGE;
}

void Bcl_header::add_item(int width, const Bcl_str& text, int format)
{
    // The new column's position comes from the stored count, so it matches the control only while
    // every column goes through these methods.
    insert_item(get_item_count(), width, text, format);
}

void Bcl_header::insert_item(int position, int width, const Bcl_str& text, int format)
{
    HDITEMA hi{};
    hi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    hi.cxy = width;
    hi.pszText = const_cast<LPSTR>(text.c_str());
    hi.cchTextMax = text.length();
    hi.fmt = format;
    send_message(HDM_INSERTITEMA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&hi));
    widths_.insert(widths_.begin() + position, width);
}

void Bcl_header::set_width(int column, int width)
{
    HDITEMA hi{};
    hi.mask = HDI_WIDTH;
    hi.cxy = width;
    send_message(HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hi));
    widths_[static_cast<std::size_t>(column)] = width;
}

void Bcl_header::delete_item(int column)
{
    send_message(HDM_DELETEITEM, static_cast<WPARAM>(column), 0);
    widths_.erase(widths_.begin() + column);
}

bool Bcl_header::layout(int width, int height, int offset)
{
    RECT area{0, 0, width, height};
    WINDOWPOS wp{};
    HDLAYOUT hl{&area, &wp};
    send_message(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&hl));
    // The control fills wp from HDM_LAYOUT. With offset 50 and a proposed x of 0, the header is
    // placed at -50 and made 50 wider, so its right edge stays where it was.
    return SetWindowPos(
               hwnd_, wp.hwndInsertAfter, wp.x - offset, wp.y, wp.cx + offset, wp.cy, wp.flags | SWP_SHOWWINDOW)
        != 0;
}
