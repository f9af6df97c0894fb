// Layout and drawing of menus: the menu bar in a window's non-client band
// and the pop-up menus, in the classic grey look.
#include <algorithm>

#include "platform/internal/icons.h"
#include "platform/internal/menu.h"

namespace w32i {

namespace {

const int bar_pad = 6;  // beside a bar item's text
const int frame = 3;  // a pop-up's raised edge and the face inside it
const int gutter = 20;  // left of a pop-up item's text: the check mark's column
const int shortcut_gap = 24;  // between the longest text and the shortcut column
const int arrow_column = 16;  // right of the shortcuts: the sub-menu arrow
const int separator_height = 9;

// An item flagged MF_DEFAULT is measured and drawn in the caption font, and every other item in
// the GUI font.
HFONT item_font(const Menu_item& i)
{
    return (i.flags & MF_DEFAULT) ? caption_font() : gui_font();
}

// Measures one line with DT_CALCRECT, so nothing is drawn, and puts the previous font back; empty
// text is 0 wide without selecting a font at all.
int text_width(HDC dc, HFONT font, const std::string& text, UINT format)
{
    if (text.empty()) {
        return 0;
    }
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    return r.right - r.left;
}

// A pop-up row is the menu bar's height or the GUI font's height plus 6, whichever is more: a
// 16-pixel font with a 19-pixel bar gives 22-pixel rows.
int popup_item_height(HDC dc)
{
    HGDIOBJ old = SelectObject(dc, gui_font());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    return std::max<int>(GetSystemMetrics(SM_CYMENU), tm.tmHeight + 6);
}

void draw_text(HDC dc, const std::string& text, RECT r, UINT format)
{
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
}

// The mark is a 7x7 stroke centred in the column, going from (x, y+2) down to (x+2, y+4) and up to
// (x+7, y-1).
void draw_check_mark(HDC dc, const RECT& column, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 0, color);
    HGDIOBJ old = SelectObject(dc, pen);
    int x = column.left + (column.right - column.left - 7) / 2;
    int y = column.top + (column.bottom - column.top - 7) / 2;
    // Each pass repeats the stroke one pixel lower.
    for (int d = 0; d < 3; ++d) {  // three pixels thick
        MoveToEx(dc, x, y + 2 + d, nullptr);
        LineTo(dc, x + 2, y + 4 + d);
        LineTo(dc, x + 7, y - 1 + d);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// A small triangle pointing right: the item opens a sub-menu.
void draw_arrow(HDC dc, const RECT& column, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    // Four one-pixel columns of heights 7, 5, 3 and 1 (i = 0 spans cy-3 to cy+4, i = 3 spans cy to
    // cy+1), centred on the column.
    int x = column.left + (column.right - column.left - 4) / 2;
    int cy = column.top + (column.bottom - column.top) / 2;
    for (int i = 0; i < 4; ++i) {
        RECT line{x + i, cy - 3 + i, x + i + 1, cy + 4 - i};
        FillRect(dc, &line, brush);
    }
    DeleteObject(brush);
}

// Draws what `content` draws in the item's colours: a greyed item is
// embossed (white, one pixel down and right, under the grey) unless it is
// highlighted.
void draw_in_item_colors(
    HDC dc, const Menu_item& i, bool hot, COLORREF hot_text, const std::function<void(int, COLORREF)>& content)
{
    // Transparent text keeps the white shadow pass visible under the grey pass that follows.
    SetBkMode(dc, TRANSPARENT);
    if (!i.enabled()) {
        // On a highlighted greyed item the white shadow is left out, so only the grey text is
        // drawn over the highlight.
        if (!hot) {
            content(1, GetSysColor(COLOR_3DHILIGHT));
        }
        content(0, GetSysColor(COLOR_GRAYTEXT));
        return;
    }
    content(0, hot ? hot_text : GetSysColor(COLOR_MENUTEXT));
}

// `width` is the pop-up's client width, and the shortcut column starts at m->shortcut_x, so
// layout_popup must have run on this menu first.
void paint_popup_item(Menu* m, int k, HDC dc, int width)
{
    const Menu_item& i = m->items[k];
    RECT r = i.rect;
    if (i.separator()) {
        // A 2-pixel band at the middle of the 9-pixel row (r.top + 3 to r.top + 5), etched along
        // its top.
        RECT line{r.left + 1, r.top + separator_height / 2 - 1, r.right - 1, r.top + separator_height / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    bool hot = m->hot == k;
    FillRect(dc, &r, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    HGDIOBJ old_font = SelectObject(dc, item_font(i));
    draw_in_item_colors(dc, i, hot, GetSysColor(COLOR_HIGHLIGHTTEXT), [&](int d, COLORREF color) {
        SetTextColor(dc, color);
        // `d` moves the label, shortcut, check mark and arrow together, which gives the embossed
        // copy one pixel down and right; the label stops short of the arrow column.
        RECT text{frame + gutter + d, r.top + d, width - frame - arrow_column + d, r.bottom + d};
        draw_text(dc, i.label(), text, DT_LEFT);
        std::string shortcut = i.shortcut();
        if (!shortcut.empty()) {
            text.left = m->shortcut_x + d;
            draw_text(dc, shortcut, text, DT_LEFT | DT_NOPREFIX);
        }
        if (i.flags & MF_CHECKED) {
            draw_check_mark(dc, RECT{r.left + d, r.top + d, r.left + gutter + d, r.bottom + d}, color);
        }
        if (i.opens_popup()) {
            draw_arrow(dc, RECT{r.right - arrow_column + d, r.top + d, r.right + d, r.bottom + d}, color);
        }
    });
    SelectObject(dc, old_font);
}

}  // namespace

int layout_menu_bar(Menu* m, int width)
{
    // One bar row is SM_CYMENU high, and the caption buttons are 2 pixels narrower than a row: a
    // 300-wide bar with 20-pixel rows and 2 buttons leaves 264 for the first row.
    int row = GetSystemMetrics(SM_CYMENU);
    // The caption buttons of a maximized MDI child stand at the first row's
    // right end; the other items wrap before them.
    int button_w = row - 2;
    int buttons = static_cast<int>(std::count_if(m->items.begin(), m->items.end(), is_bar_button));
    int limit = width - buttons * button_w;
    HDC dc = GetDC(nullptr);
    int x = 0, y = 0;
    for (Menu_item& i : m->items) {
        if (is_bar_button(i)) {
            continue;
        }
        int w = i.separator()                 ? 0
            : i.kind == Menu_item::child_icon ? row
                                              : text_width(dc, gui_font(), i.label(), 0) + 2 * bar_pad;
        // The x > 0 test keeps an item wider than the limit on a row of its own instead of
        // wrapping it again and again.
        if (x > 0 && x + w > limit) {
            x = 0;
            y += row;
            // Only the first row holds the buttons, so later rows use the full width.
            limit = width;
        }
        i.rect = RECT{x, y, x + w, y + row};
        x += w;
    }
    ReleaseDC(nullptr, dc);
    int right = width;
    // Buttons are placed from the right, walking backwards, so the last one in the list ends at
    // the bar's right edge; each is inset 2 pixels at top and bottom.
    for (auto it = m->items.rbegin(); it != m->items.rend(); ++it) {
        if (is_bar_button(*it)) {
            it->rect = RECT{right - button_w, 2, right, row - 2};
            right -= button_w;
        }
    }
    // The bar's height: the last row's top plus one row.
    return y + row;
}

SIZE layout_popup(Menu* m)
{
    HDC dc = GetDC(nullptr);
    int item_height = popup_item_height(dc);
    int label_w = 0, shortcut_w = 0;
    for (const Menu_item& i : m->items) {
        if (i.separator()) {
            continue;
        }
        label_w = std::max(label_w, text_width(dc, item_font(i), i.label(), 0));
        shortcut_w = std::max(shortcut_w, text_width(dc, item_font(i), i.shortcut(), DT_NOPREFIX));
    }
    ReleaseDC(nullptr, dc);
    // With labels 100 wide and shortcuts 40 wide, shortcut_x is 3+20+100+24 = 147 and the width is
    // 3+20+100+24+40+16+3 = 206; with no shortcuts the width is 142.
    m->shortcut_x = frame + gutter + label_w + shortcut_gap;
    int width = frame + gutter + label_w + (shortcut_w ? shortcut_gap + shortcut_w : 0) + arrow_column + frame;
    int y = frame;
    for (Menu_item& i : m->items) {
        int h = i.separator() ? separator_height : item_height;
        // Item rects are in the pop-up's client coordinates and sit inside the frame on both
        // sides.
        i.rect = RECT{frame, y, width - frame, y + h};
        y += h;
    }
    return SIZE{width, y + frame};
}

namespace {

// The pictures of the items a maximized MDI child puts into the bar.
void paint_child_item(HDC dc, const Menu_item& i, RECT r, bool hot, bool dropped)
{
    if (i.kind == Menu_item::child_icon) {
        if (hot) {
            DrawEdge(dc, &r, dropped ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
        Window* child = win(i.sys_target);
        HICON icon = child ? caption_icon(child) : nullptr;
        int size = GetSystemMetrics(SM_CXSMICON);
        if (icon) {
            DrawIconEx(dc, r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2, icon, size,
                size, 0, nullptr, DI_NORMAL);
        }
        return;
    }
    // Every kind that is neither the icon nor close or minimize is drawn as the maximize button,
    // with the restore picture when the kind is restore_button.
    int hit = i.kind == Menu_item::close_button ? HTCLOSE : i.kind == Menu_item::min_button ? HTMINBUTTON : HTMAXBUTTON;
    draw_caption_button(dc, r, hit, hot, i.kind == Menu_item::restore_button, i.enabled());
}

}  // namespace

void paint_menu_bar(Menu* m, HDC dc, const RECT& bar)
{
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    HGDIOBJ old_font = SelectObject(dc, gui_font());
    for (int k = 0; k < static_cast<int>(m->items.size()); ++k) {
        const Menu_item& i = m->items[k];
        if (i.separator()) {
            continue;
        }
        RECT r = rect_offset(i.rect, bar.left, bar.top);
        // An item that runs past the bar's right end is cut at that end.
        r.right = std::min(r.right, bar.right);
        bool hot = m->hot == k;
        if (i.kind != Menu_item::plain) {
            paint_child_item(dc, i, r, hot, m->dropped);
            continue;
        }
        if (hot) {
            DrawEdge(dc, &r, m->dropped ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
        // The text of the item whose menu is dropped moves one pixel down and right, as if
        // pressed.
        int pressed = hot && m->dropped ? 1 : 0;
        // Bar text never takes the highlight colour, so the hot flag is false here and the
        // highlight text colour goes unused.
        draw_in_item_colors(dc, i, false, 0, [&](int d, COLORREF color) {
            SetTextColor(dc, color);
            draw_text(dc, i.label(), rect_offset(r, d + pressed, d + pressed), DT_CENTER);
        });
    }
    SelectObject(dc, old_font);
}

void paint_popup(Menu* m, HDC dc, const RECT& client)
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    RECT edge = client;
    // The raised edge is drawn over the fill, and the items drawn after it lie inside the frame
    // that layout_popup leaves.
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    for (int k = 0; k < static_cast<int>(m->items.size()); ++k) {
        paint_popup_item(m, k, dc, client.right - client.left);
    }
}

}  // namespace w32i
