// Default window processing, and the non-client area the layer draws itself:
// borders, edges, the caption with its buttons, moving and sizing by mouse.
#include <algorithm>
#include <cstring>

#include "platform/internal/icons.h"
#include "platform/internal/instances.h"
#include "platform/internal/mdi.h"
#include "platform/internal/menu.h"
#include "platform/internal/modal.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

bool has_caption(DWORD style)
{
    // WS_CAPTION is two style bits, and a caption needs both.
    return (style & WS_CAPTION) == WS_CAPTION;
}

int border_width(DWORD style, DWORD ex_style)
{
    // A thick frame takes precedence, then a dialog frame, then a thin border; a window with none
    // of them has no border.
    if (style & WS_THICKFRAME) {
        return GetSystemMetrics(SM_CXFRAME);
    }
    if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) {
        return GetSystemMetrics(SM_CXDLGFRAME);
    }
    if (style & WS_BORDER) {
        return GetSystemMetrics(SM_CXBORDER);
    }
    return 0;
}

int caption_height(DWORD ex_style)
{
    // Tool windows use the small caption height.
    return GetSystemMetrics((ex_style & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

RECT window_local(const Window* w)
{
    return RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
}

}  // namespace

void draw_caption_button(HDC dc, RECT r, int hit, bool pressed, bool maximized, bool enabled)
{
    // A pressed button is drawn sunken, and its glyph is moved one pixel right and down so it
    // looks pushed in.
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT e = r;
    DrawEdge(dc, &e, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int off = pressed ? 1 : 0;
    // The pen is made for each call. The old object is selected back before the pen is deleted, so
    // the DC never keeps a deleted pen.
    HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    int w = r.right - r.left, h = r.bottom - r.top;
    int cx = r.left + w / 2 + off, cy = r.top + h / 2 + off;
    if (hit == HTCLOSE) {
        for (int d = 0; d < 2; ++d) {  // two pixels thick
            // Two crossing diagonals, drawn twice one pixel apart, make the close cross.
            MoveToEx(dc, cx - 4 + d, cy - 3, nullptr);
            LineTo(dc, cx + 3 + d, cy + 4);
            MoveToEx(dc, cx + 2 + d, cy - 3, nullptr);
            LineTo(dc, cx - 5 + d, cy + 4);
        }
    } else if (hit == HTMAXBUTTON) {
        if (maximized) {
            // The restore glyph: two overlapping boxes, each with an extra line under its top edge
            // for a thicker title bar.
            Rectangle(dc, cx - 2, cy - 4, cx + 4, cy + 1);
            MoveToEx(dc, cx - 2, cy - 3, nullptr);
            LineTo(dc, cx + 4, cy - 3);
            Rectangle(dc, cx - 5, cy - 1, cx + 1, cy + 4);
            MoveToEx(dc, cx - 5, cy, nullptr);
            LineTo(dc, cx + 1, cy);
        } else {
            // The maximize glyph: one box with a doubled top edge.
            Rectangle(dc, cx - 5, cy - 4, cx + 4, cy + 4);
            MoveToEx(dc, cx - 5, cy - 3, nullptr);
            LineTo(dc, cx + 4, cy - 3);
        }
    } else if (hit == HTMINBUTTON) {
        RECT bar{cx - 4, cy + 2, cx + 2, cy + 4};
        FillRect(dc, &bar, GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

namespace {

// The caption bar in window coordinates; empty when there is none.
RECT caption_rect(const Window* w)
{
    if (!has_caption(w->style)) {
        return RECT{0, 0, 0, 0};
    }
    int b = border_width(w->style, w->ex_style);
    RECT r = window_local(w);
    // The bar lies inside the border, one pixel short of the caption height; draw_frame fills that
    // last row with a line. With border 4, caption 19 and width 200, the bar is {4,4,196,22}.
    return RECT{b, b, r.right - b, b + caption_height(w->ex_style) - 1};
}

// Windows with a system menu show their small icon in the caption; dialog
// frames and tool windows show none.
bool has_caption_icon(const Window* w)
{
    // The icon also has to exist, as given by caption_icon.
    return (w->style & WS_SYSMENU) && !(w->ex_style & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW))
        && !rect_empty(caption_rect(w)) && caption_icon(w);
}

// Where the small icon stands, window coordinates; empty without one.
RECT caption_icon_rect(const Window* w)
{
    if (!has_caption_icon(w)) {
        return RECT{0, 0, 0, 0};
    }
    RECT cap = caption_rect(w);
    int size = GetSystemMetrics(SM_CXSMICON);
    // The icon gets 2 pixels of margin on each side, over the full caption height.
    return RECT{cap.left, cap.top, cap.left + 2 + size + 2, cap.bottom};
}

// The caption button being held down, read by draw_frame. The hit is 0 while the pointer is off
// the button, so the button is drawn raised.
Window* pressed_caption_window = nullptr;
int pressed_caption_hit = 0;

}  // namespace

RECT frame_insets(DWORD style, DWORD ex_style, bool top_level, bool has_menu)
{
    // Gives the frame thickness on each side. The caption adds to the top, the menu (one SM_CYMENU
    // line) adds only for a non-child top-level window, and each edge style adds to all four
    // sides. For example, a thick frame of 4, caption 19 and a client edge of 2 give {6,25,6,6}.
    int b = border_width(style, ex_style);
    RECT in{b, b, b, b};
    if (has_caption(style)) {
        in.top += caption_height(ex_style);
    }
    if (top_level && has_menu && !(style & WS_CHILD)) {
        in.top += GetSystemMetrics(SM_CYMENU);
    }
    int edge = 0;
    if (ex_style & WS_EX_CLIENTEDGE) {
        edge += GetSystemMetrics(SM_CXEDGE);
    }
    if (ex_style & WS_EX_STATICEDGE) {
        edge += GetSystemMetrics(SM_CXBORDER);
    }
    in.left += edge;
    in.top += edge;
    in.right += edge;
    in.bottom += edge;
    return in;
}

bool caption_active(const Window* w)
{
    // An MDI child's caption looks active when the MDI code says so, not when the window is the
    // active one.
    if (w->ex_style & WS_EX_MDICHILD) {
        return mdi_caption_active(w);
    }
    return active_window() == w;
}

RECT caption_button_rect(const Window* w, int hit)
{
    RECT cap = caption_rect(w);
    if (rect_empty(cap) || !(w->style & WS_SYSMENU)) {
        return RECT{0, 0, 0, 0};
    }
    bool tool = w->ex_style & WS_EX_TOOLWINDOW;
    // Buttons are 2 pixels narrower than the metric and 4 pixels shorter than the caption.
    int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    int bh = (cap.bottom - cap.top) - 4;
    // The close button sits at the caption's right end, inside a 2-pixel margin.
    RECT close{cap.right - 2 - bw, cap.top + 2, cap.right - 2, cap.top + 2 + bh};
    if (hit == HTCLOSE) {
        return close;
    }
    // Tool windows, and windows with neither a maximize nor a minimize box, have only the close
    // button.
    if (tool || !(w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
        return RECT{0, 0, 0, 0};
    }
    // Maximize stands 2 pixels left of close, and minimize directly left of maximize. Both appear
    // if either box style is set; draw_frame greys the missing one.
    RECT max{close.left - 2 - bw, close.top, close.left - 2, close.bottom};
    if (hit == HTMAXBUTTON) {
        return max;
    }
    if (hit == HTMINBUTTON) {
        return RECT{max.left - bw, close.top, max.left, close.bottom};
    }
    return RECT{0, 0, 0, 0};
}

bool has_menu_bar(const Window* w)
{
    // A non-child window's id field holds its menu handle; it has a menu bar when menu_of knows
    // that handle.
    return !(w->style & WS_CHILD) && menu_of(reinterpret_cast<HMENU>(w->id));
}

namespace {

// The band below the caption, `width` being the window's.
RECT menu_bar_band(const Window* w, int width)
{
    Menu* m = has_menu_bar(w) ? menu_of(reinterpret_cast<HMENU>(w->id)) : nullptr;
    if (!m) {
        return RECT{0, 0, 0, 0};
    }
    int b = border_width(w->style, w->ex_style);
    int top = b + (has_caption(w->style) ? caption_height(w->ex_style) : 0);
    // The band's height comes from laying the menu out at the width inside the borders, so it
    // grows when the items need more lines.
    return RECT{b, top, width - b, top + layout_menu_bar(m, width - 2 * b)};
}

}  // namespace

RECT menu_bar_rect(const Window* w)
{
    return menu_bar_band(w, w->rect.right - w->rect.left);
}

void redraw_menu_bar(Window* w)
{
    RECT bar = menu_bar_rect(w);
    if (rect_empty(bar)) {
        return;
    }
    // Paints straight onto the window DC, with no WM_NCPAINT.
    if (HDC dc = GetWindowDC(w->hwnd)) {
        paint_menu_bar(menu_of(reinterpret_cast<HMENU>(w->id)), dc, bar);
        ReleaseDC(w->hwnd, dc);
    }
}

void open_system_menu(Window* w, bool by_key)
{
    if (!has_system_menu(w)) {
        return;
    }
    // Below the caption's left end, where the icon stands.
    RECT wr = window_rect_screen(w);
    RECT cap = caption_rect(w);
    // In screen coordinates, one pixel below the line under the caption.
    track_system_menu(w, POINT{wr.left + cap.left, wr.top + cap.bottom + 1}, by_key);
}

void draw_frame(Window* w)
{
    HDC dc = GetWindowDC(w->hwnd);
    if (!dc) {
        return;
    }
    RECT r = window_local(w);
    int b = border_width(w->style, w->ex_style);
    // A raised edge first, then the rings from 2 up to the border width filled with the frame
    // colour. BF_ADJUST shrinks only e, which is not used again.
    if (w->style & (WS_THICKFRAME | WS_DLGFRAME) || (w->ex_style & WS_EX_DLGMODALFRAME)) {
        RECT e = r;
        DrawEdge(dc, &e, EDGE_RAISED, BF_RECT | BF_ADJUST);
        HBRUSH face = GetSysColorBrush((w->style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_BTNFACE);
        for (int i = 2; i < b; ++i) {
            RECT f{i, i, r.right - i, r.bottom - i};
            FrameRect(dc, &f, face);
        }
    } else if (w->style & WS_BORDER) {
        // A plain border is a one-pixel frame.
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    RECT cap = caption_rect(w);
    if (!rect_empty(cap)) {
        bool active = caption_active(w);
        FillRect(dc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        // One pixel row under the caption, filled with the button face colour.
        RECT line{cap.left, cap.bottom, cap.right, cap.bottom + 1};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
        RECT text = cap;
        text.left += 4;
        if (has_caption_icon(w)) {
            // The small icon stands at the caption's left, before the title.
            int size = GetSystemMetrics(SM_CXSMICON);
            int top = cap.top + (cap.bottom - cap.top - size) / 2;
            DrawIconEx(dc, cap.left + 2, top, caption_icon(w), size, size, 0, nullptr, DI_NORMAL);
            text.left = cap.left + 2 + size + 3;
        }
        // The title ends 2 pixels before the leftmost button: minimize if there is one, otherwise
        // close.
        RECT left_button = caption_button_rect(w, HTMINBUTTON);
        if (rect_empty(left_button)) {
            left_button = caption_button_rect(w, HTCLOSE);
        }
        if (!rect_empty(left_button)) {
            text.right = left_button.left - 2;
        }
        HGDIOBJ old_font = SelectObject(dc, caption_font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        std::string title = caption_text(w);
        DrawTextA(dc, title.c_str(), static_cast<int>(title.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT);
        SelectObject(dc, old_font);
        for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
            RECT br = caption_button_rect(w, hit);
            if (rect_empty(br)) {
                continue;
            }
            // Close is disabled by CS_NOCLOSE. Maximize and minimize are each enabled by their own
            // box style, so a window with only one box shows the other greyed.
            bool enabled = hit == HTCLOSE ? !(w->cls->style & CS_NOCLOSE)
                                          : (w->style & (hit == HTMAXBUTTON ? WS_MAXIMIZEBOX : WS_MINIMIZEBOX)) != 0;
            bool pressed = pressed_caption_window == w && pressed_caption_hit == hit;
            if (hit == HTMINBUTTON && (w->style & WS_MINIMIZE)) {
                // A minimized window's minimize button shows the restore glyph, matching the
                // SC_RESTORE it sends.
                draw_caption_button(dc, br, HTMAXBUTTON, pressed, true, enabled);
            } else {
                draw_caption_button(dc, br, hit, pressed, (w->style & WS_MAXIMIZE) != 0, enabled);
            }
        }
    }
    // The area below the caption. The menu bar moves its top, then each edge is drawn and shrinks
    // it, so a static edge lies inside a client edge.
    RECT inner{b, b + (rect_empty(cap) ? 0 : caption_height(w->ex_style)), r.right - b, r.bottom - b};
    RECT bar = menu_bar_rect(w);
    if (!rect_empty(bar)) {
        paint_menu_bar(menu_of(reinterpret_cast<HMENU>(w->id)), dc, bar);
        inner.top = bar.bottom;
    }
    if (w->ex_style & WS_EX_CLIENTEDGE) {
        DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    if (w->ex_style & WS_EX_STATICEDGE) {
        DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    // The scroll bars are drawn last, inside the edges.
    draw_window_scroll_bars(w, dc);
    ReleaseDC(w->hwnd, dc);
}

LRESULT nc_hit_test(Window* w, POINT screen)
{
    RECT wr = window_rect_screen(w);
    // Points outside the window give HTNOWHERE, and points in the client area give HTCLIENT.
    // Everything else is tested in window-local coordinates.
    if (!rect_contains(wr, screen)) {
        return HTNOWHERE;
    }
    POINT co = client_origin_screen(w);
    RECT client{co.x, co.y, co.x + w->client.right - w->client.left, co.y + w->client.bottom - w->client.top};
    if (rect_contains(client, screen)) {
        return HTCLIENT;
    }
    POINT p{screen.x - wr.left, screen.y - wr.top};
    RECT local = window_local(w);
    // Sizing borders exist only on a thick frame that is not maximized. The corner zones reach the
    // caption height plus the border along each edge. With b = 4 and caption 18, corner is 22, so
    // (1,10) is on the left edge near the top and gives HTTOPLEFT.
    if ((w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE)) {
        int b = border_width(w->style, w->ex_style);
        int corner = GetSystemMetrics(SM_CYCAPTION) + b;
        bool left = p.x < b, right = p.x >= local.right - b, top = p.y < b, bottom = p.y >= local.bottom - b;
        if (left || right || top || bottom) {
            bool near_left = p.x < corner, near_right = p.x >= local.right - corner;
            bool near_top = p.y < corner, near_bottom = p.y >= local.bottom - corner;
            if ((top && near_left) || (left && near_top)) {
                return HTTOPLEFT;
            }
            if ((top && near_right) || (right && near_top)) {
                return HTTOPRIGHT;
            }
            if ((bottom && near_left) || (left && near_bottom)) {
                return HTBOTTOMLEFT;
            }
            if ((bottom && near_right) || (right && near_bottom)) {
                return HTBOTTOMRIGHT;
            }
            if (left) {
                return HTLEFT;
            }
            if (right) {
                return HTRIGHT;
            }
            if (top) {
                return HTTOP;
            }
            return HTBOTTOM;
        }
    }
    // The order of tests: scroll bars, menu bar, caption (icon first, then buttons), and anything
    // left is HTBORDER.
    if (rect_contains(scroll_bar_rect(w, SB_VERT), p)) {
        return HTVSCROLL;
    }
    if (rect_contains(scroll_bar_rect(w, SB_HORZ), p)) {
        return HTHSCROLL;
    }
    if (rect_contains(menu_bar_rect(w), p)) {
        return HTMENU;
    }
    RECT cap = caption_rect(w);
    if (rect_contains(cap, p)) {
        if (rect_contains(caption_icon_rect(w), p)) {
            return HTSYSMENU;
        }
        for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
            if (rect_contains(caption_button_rect(w, hit), p)) {
                return hit;
            }
        }
        return HTCAPTION;
    }
    return HTBORDER;
}

// Presses a caption button until the mouse button goes up; a release over
// the button runs its command.
void track_caption_button(Window* w, int hit)
{
    HWND h = w->hwnd;
    // With CS_NOCLOSE, the close button neither presses nor sends anything.
    if (hit == HTCLOSE && (w->cls->style & CS_NOCLOSE)) {
        return;
    }
    SetCapture(h);
    pressed_caption_window = w;
    pressed_caption_hit = hit;
    draw_frame(w);
    present_all();
    bool inside = true, done = false;
    Modal_loop loop;
    loop.window = h;
    // The loop ends on the button's release or when the window loses the capture.
    loop.running = [&] { return !done && holds_capture(h); };
    loop.filter = [&](MSG& msg) {
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            // The pressed look follows the pointer: leaving the button draws it raised, and coming
            // back draws it pressed.
            bool now_inside = nc_hit_test(w, msg.pt) == hit;
            if (now_inside != inside) {
                inside = now_inside;
                pressed_caption_hit = inside ? hit : 0;
                draw_frame(w);
                present_all();
            }
            done = msg.message == WM_LBUTTONUP;
            return true;
        }
        return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    };
    run_modal_loop(loop);
    pressed_caption_window = nullptr;
    pressed_caption_hit = 0;
    // The window may have been destroyed during the loop. Only the handle is checked, since w may
    // then point to freed memory.
    if (!win(h)) {
        return;
    }
    if (GetCapture() == h) {
        ReleaseCapture();
    }
    draw_frame(w);
    present_all();
    // A release away from the button sends no command.
    if (!inside) {
        return;
    }
    // A minimized window's first button restores it, as the maximized one's second does.
    UINT cmd = hit == HTCLOSE      ? SC_CLOSE
        : hit == HTMINBUTTON       ? ((w->style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE)
        : (w->style & WS_MAXIMIZE) ? SC_RESTORE
                                   : SC_MAXIMIZE;
    // The command is sent as WM_SYSCOMMAND, so the window's procedure can handle it before the
    // default does.
    SendMessageA(h, WM_SYSCOMMAND, cmd, 0);
}

namespace {

// A step of the keyboard's moving and sizing, in pixels.
const int key_step = 8;

// The window at `r` (parent coordinates), drawn at once.
// Runs a moving or sizing loop on `h` and ends it as every such loop ends:
// the capture given back and WM_EXITSIZEMOVE sent, unless the window went
// meanwhile.
void run_size_move_loop(HWND h, const Modal_loop& loop)
{
    // Both loops end here, so capture and WM_EXITSIZEMOVE are handled in one place for keyboard
    // and mouse.
    run_modal_loop(loop);
    if (!win(h)) {
        return;
    }
    if (GetCapture() == h) {
        ReleaseCapture();
    }
    SendMessageA(h, WM_EXITSIZEMOVE, 0, 0);
}

void place_now(HWND h, const RECT& r)
{
    // The whole root is repainted at once, so the window is seen at each step of the loop rather
    // than only when the loop ends.
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (Window* x = win(h)) {
        x = root_of(x);
        UpdateWindow(x->hwnd);
        RedrawWindow(x->hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// The rectangle the keyboard's moving and sizing reaches, one arrow key at a
// time. Sizing: the first arrow of each axis picks the edge it moves (Left
// the left edge, Up the top ...), the next ones move that edge.
class Key_move_size {
public:
    // r_ starts as the window's rect in parent coordinates, and every step changes it from there.
    Key_move_size(Window* w, bool sizing) : w_(w), sizing_(sizing), r_(w->rect) {}

    const RECT& rect() const { return r_; }

    // False for a key that is none of the arrows.
    bool arrow(int vk)
    {
        int dx = vk == VK_LEFT ? -1 : vk == VK_RIGHT ? 1 : 0;
        int dy = vk == VK_UP ? -1 : vk == VK_DOWN ? 1 : 0;
        if (!dx && !dy) {
            return false;
        }
        if (!sizing_) {
            // Moving goes 8 pixels per arrow, and WM_MOVING may adjust r_ in place.
            r_ = rect_offset(r_, dx * key_step, dy * key_step);
            SendMessageA(w_->hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r_));
            return true;
        }
        // The first arrow on an axis only picks the edge. For example, Left then Left: the first
        // sets edge_x_ to -1, and the second moves the left edge 8 pixels outward.
        if (dx && !edge_x_) {
            edge_x_ = dx;
            return true;
        }
        if (dy && !edge_y_) {
            edge_y_ = dy;
            return true;
        }
        size_by(dx * key_step, dy * key_step);
        return true;
    }

private:
    void size_by(int dx, int dy)
    {
        MINMAXINFO mmi;
        // The limits are filled with defaults and offered to the window again at each step, so the
        // window can change them.
        fill_min_max(w_, &mmi);
        SendMessageA(w_->hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
        int width = r_.right - r_.left;
        int height = r_.bottom - r_.top;
        if (edge_x_ < 0) {
            // The opposite edge stays put. With width 300 and dx -8, the new width 308 is clamped
            // to the track limits, and left becomes right - 308.
            r_.left = r_.right - clamp(width - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        } else if (edge_x_ > 0) {
            r_.right = r_.left + clamp(width + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        }
        if (edge_y_ < 0) {
            r_.top = r_.bottom - clamp(height - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
        } else if (edge_y_ > 0) {
            r_.bottom = r_.top + clamp(height + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
        }
        SendMessageA(w_->hwnd, WM_SIZING, edge(), reinterpret_cast<LPARAM>(&r_));
    }

    WPARAM edge() const
    {
        static const WPARAM edges[3][3] = {
            {WMSZ_TOPLEFT, WMSZ_TOP, WMSZ_TOPRIGHT},
            {WMSZ_LEFT, 0, WMSZ_RIGHT},
            {WMSZ_BOTTOMLEFT, WMSZ_BOTTOM, WMSZ_BOTTOMRIGHT},
        };
        // Indexed by edge_y_ + 1 and edge_x_ + 1. For example, edge_x_ -1 with edge_y_ 0 gives
        // WMSZ_LEFT. At least one edge has been chosen by the time this is reached.
        return edges[edge_y_ + 1][edge_x_ + 1];
    }

    Window* w_;
    bool sizing_;
    RECT r_;
    int edge_x_ = 0;  // -1 left, 1 right, 0 not chosen yet
    int edge_y_ = 0;  // -1 top, 1 bottom
};

// SC_MOVE or SC_SIZE from the system menu: the arrow keys move or size the
// window in steps, Enter (or a click) keeps it there, Esc puts it back.
void run_key_move_size(Window* w, bool sizing)
{
    HWND h = w->hwnd;
    // A maximized window is neither moved nor sized from the keyboard.
    if (w->style & WS_MAXIMIZE) {
        return;
    }
    // Esc puts the window back to this rect.
    RECT orig = w->rect;
    Key_move_size track(w, sizing);
    SetCapture(h);
    // WM_ENTERSIZEMOVE is sent once the capture is taken; run_size_move_loop sends the matching
    // WM_EXITSIZEMOVE.
    SendMessageA(h, WM_ENTERSIZEMOVE, 0, 0);
    bool done = false;
    Modal_loop loop;
    loop.window = h;
    loop.running = [&] { return !done && holds_capture(h); };
    loop.filter = [&](MSG& msg) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            int vk = static_cast<int>(msg.wParam);
            if (vk == VK_ESCAPE || vk == VK_RETURN) {
                if (vk == VK_ESCAPE) {
                    place_now(h, orig);
                }
                done = true;
            } else if (win(h) && track.arrow(vk)) {
                place_now(h, track.rect());  // the window may have gone in WM_MOVING or WM_SIZING
            }
            // The loop also ends if a handler destroyed the window.
            done = done || !win(h);
            return true;
        }
        // A click ends the loop and keeps the window where it is.
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) {
            done = true;
            return true;
        }
        return is_input(msg);
    };
    run_size_move_loop(h, loop);
}

}  // namespace

// Moves or sizes a window with the mouse until the button goes up (Esc puts
// it back). cmd is SC_MOVE or SC_SIZE plus a WMSZ_ edge (HTCAPTION for a
// move); without one, the command came from the system menu and the
// keyboard moves or sizes the window.
void run_move_size(Window* w, UINT cmd, LPARAM screen_point)
{
    // The low four bits hold the edge, or HTCAPTION for a move; zero means the command came from
    // the system menu.
    if ((cmd & 0x0f) == 0) {
        run_key_move_size(w, (cmd & 0xfff0) == SC_SIZE);
        return;
    }
    HWND h = w->hwnd;
    bool sizing = (cmd & 0xfff0) == SC_SIZE;
    int edge = cmd & 0x0f;
    // Where the button went down; the pointer may have moved on since.
    POINT start{GET_X_LPARAM(screen_point), GET_Y_LPARAM(screen_point)};
    // An lp of 0, which is also the point (0,0), takes the cursor's position instead.
    if (!screen_point) {
        GetCursorPos(&start);
    }
    RECT orig = w->rect;  // parent coordinates
    SetCapture(h);
    SendMessageA(h, WM_ENTERSIZEMOVE, 0, 0);
    bool done = false;
    Modal_loop loop;
    loop.window = h;
    loop.running = [&] { return !done && holds_capture(h); };
    loop.filter = [&](MSG& msg) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            SetWindowPos(h, nullptr, orig.left, orig.top, orig.right - orig.left, orig.bottom - orig.top,
                SWP_NOZORDER | SWP_NOACTIVATE);
            done = true;
            return true;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            // Each step starts again from orig and the total offset, so adjustments made by
            // WM_MOVING or WM_SIZING do not add up. Start (100,50) and pointer (130,45) move the
            // window by (30,-5).
            int dx = msg.pt.x - start.x, dy = msg.pt.y - start.y;
            RECT r = orig;
            if (!sizing) {
                r = rect_offset(orig, dx, dy);
                SendMessageA(h, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
            } else {
                MINMAXINFO mmi;
                fill_min_max(w, &mmi);
                SendMessageA(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
                bool l = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
                bool rt = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
                bool t = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
                bool b = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
                auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
                if (l) {
                    // Sizing from the left keeps the right edge fixed and clamps the new width to
                    // the track limits; the other edges work the same way.
                    r.left = r.right - clamp(orig.right - orig.left - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
                }
                if (rt) {
                    r.right = r.left + clamp(orig.right - orig.left + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
                }
                if (t) {
                    r.top = r.bottom - clamp(orig.bottom - orig.top - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
                }
                if (b) {
                    r.bottom = r.top + clamp(orig.bottom - orig.top + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
                }
                SendMessageA(h, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
            }
            // A WM_MOVING or WM_SIZING handler may have destroyed the window.
            if (!win(h)) {
                done = true;
                return true;
            }
            SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
            if (Window* x = win(h)) {
                x = root_of(x);
                UpdateWindow(x->hwnd);
                RedrawWindow(x->hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            }
            // The release applies the last position and then ends the loop.
            done = msg.message == WM_LBUTTONUP;
            return true;
        }
        return is_input(msg);
    };
    run_size_move_loop(h, loop);
}

}  // namespace w32i

using namespace w32i;

namespace {

LRESULT set_cursor_default(Window* w, LPARAM lp)
{
    int hit = static_cast<short>(LOWORD(lp));
    if (w->parent) {
        // The parent is asked first, and a nonzero answer from it settles the cursor.
        if (send(w->parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(w->hwnd), lp)) {
            return TRUE;
        }
    }
    LPCSTR id = nullptr;
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        id = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        id = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        id = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        id = IDC_SIZENESW;
        break;
    case HTCLIENT:
        // In the client area, the class cursor is used. Without one, nothing is set and FALSE lets
        // the caller choose.
        if (w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return FALSE;
    default:
        id = IDC_ARROW;
        break;
    }
    SetCursor(LoadCursorA(nullptr, id));
    // HTCLIENT has already returned above, so every path reaching this point reports TRUE.
    return hit != HTCLIENT;
}

LRESULT on_nc_create(Window* w, LPARAM lp)
{
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    // A name given as an integer resource is not taken as the window's text.
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        w->text = cs->lpszName;
    }
    return TRUE;
}

LRESULT on_nc_calc_size(Window* w, LPARAM lp)
{
    // The client rect is the window rect less the frame. The menu is left out of frame_insets
    // because the band's height is measured at this rect's width.
    RECT* r = reinterpret_cast<RECT*>(lp);  // rgrc[0] of NCCALCSIZE_PARAMS too
    RECT in = frame_insets(w->style, w->ex_style, is_top_level(w), false);
    RECT bar = menu_bar_band(w, r->right - r->left);
    r->left += in.left;
    r->top += in.top + (bar.bottom - bar.top);
    r->right -= in.right;
    r->bottom -= in.bottom;
    // The window's scroll bars lie inside the client edge.
    if ((w->style & WS_VSCROLL) && r->right - r->left >= GetSystemMetrics(SM_CXVSCROLL)) {
        r->right -= GetSystemMetrics(SM_CXVSCROLL);
    }
    if ((w->style & WS_HSCROLL) && r->bottom - r->top >= GetSystemMetrics(SM_CYHSCROLL)) {
        r->bottom -= GetSystemMetrics(SM_CYHSCROLL);
    }
    // A frame wider than the window leaves an empty client rect, never an inverted one.
    if (r->right < r->left) {
        r->right = r->left;
    }
    if (r->bottom < r->top) {
        r->bottom = r->top;
    }
    return 0;
}

LRESULT on_nc_activate(Window* w)
{
    if (has_caption(w->style)) {
        draw_frame(w);
    }
    return TRUE;
}

LRESULT on_set_text(Window* w, LPARAM lp)
{
    const char* t = reinterpret_cast<const char*>(lp);
    // A null text becomes the empty string.
    w->text = t ? t : "";
    if (w->os) {
        w->os->set_title(caption_text(w));
    }
    if (!w->parent) {
        // Only top-level windows change what publish_instance_windows publishes.
        publish_instance_windows();
    }
    if (has_caption(w->style)) {
        draw_frame(w);
    }
    return TRUE;
}

LRESULT on_get_text(const Window* w, WPARAM wp, LPARAM lp)
{
    if (wp == 0 || !lp) {
        return 0;
    }
    char* buf = reinterpret_cast<char*>(lp);
    // wp is the buffer size including the terminator. For example, "Hello" with wp 4 gives "Hel"
    // and returns 3.
    std::size_t n = std::min<std::size_t>(wp - 1, w->text.size());
    std::memcpy(buf, w->text.data(), n);
    buf[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT on_erase_background(const Window* w, WPARAM wp)
{
    // Without a brush from class_brush, nothing is erased and 0 is returned.
    HBRUSH b = class_brush(w->cls->background);
    if (!b) {
        return 0;
    }
    RECT rc;
    GetClientRect(w->hwnd, &rc);
    FillRect(reinterpret_cast<HDC>(wp), &rc, b);
    return 1;
}

LRESULT on_paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    // The BeginPaint and EndPaint pair validates the update region, so WM_PAINT does not keep
    // coming back.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT on_mouse_activate(const Window* w, WPARAM wp, LPARAM lp)
{
    if (w->parent) {
        // A nonzero answer from the parent wins; otherwise the window activates.
        LRESULT r = send(w->parent, WM_MOUSEACTIVATE, wp, lp);
        if (r) {
            return r;
        }
    }
    return MA_ACTIVATE;
}

LRESULT on_activate(Window* w, WPARAM wp)
{
    if (LOWORD(wp) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
        Window* f = focus_window();
        // Focus goes to the window unless it already lies in a window whose root is this one.
        if (!f || root_of(f) != w) {
            SetFocus(w->hwnd);
        }
    }
    return 0;
}

LRESULT on_window_pos_changed(Window* w, LPARAM lp)
{
    HWND hwnd = w->hwnd;
    auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
    if (!(pos->flags & 0x1000)) {
        send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
    }
    // WM_MOVE's handler may have destroyed the window.
    if (!(pos->flags & 0x0800) && (w = win(hwnd))) {
        // Each message is skipped when its bit in pos->flags is set. WM_SIZE takes its kind from
        // the style bits and sends the client's width and height.
        WPARAM kind = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
            : (w->style & WS_MINIMIZE)         ? SIZE_MINIMIZED
                                               : SIZE_RESTORED;
        send(w, WM_SIZE, kind, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    }
    return 0;
}

// Only the visibility bit: nothing is hidden, shown or repainted; the window
// is not painted while it is off, and the caller invalidates when it turns
// it back on.
LRESULT on_set_redraw(Window* w, WPARAM wp)
{
    if (wp) {
        w->style |= WS_VISIBLE;
    } else {
        w->style &= ~WS_VISIBLE;
    }
    return 0;
}

LRESULT on_nc_lbutton_down(Window* w, WPARAM wp, LPARAM lp)
{
    HWND hwnd = w->hwnd;
    switch (wp) {
    case HTCAPTION:
        // A press on the caption activates the root and starts a move, unless the window is
        // maximized.
        SetActiveWindow(root_of(w)->hwnd);
        if (!(w->style & WS_MAXIMIZE)) {
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp);
        }
        return 0;
    case HTCLOSE:
    case HTMAXBUTTON:
    case HTMINBUTTON:
        track_caption_button(w, static_cast<int>(wp));
        return 0;
    case HTSYSMENU:
        SetActiveWindow(root_of(w)->hwnd);
        open_system_menu(w, false);
        return 0;
    case HTVSCROLL:
    case HTHSCROLL:
        track_scroll_bar(w, wp == HTVSCROLL ? SB_VERT : SB_HORZ, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case HTMENU:
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lp);
        return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // HTLEFT to HTBOTTOMRIGHT run in the same order as WMSZ_LEFT to WMSZ_BOTTOMRIGHT, so HTTOP
        // gives WMSZ_TOP.
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_SIZE | (wp - HTLEFT + WMSZ_LEFT), lp);
        return 0;
    }
    return 0;
}

LRESULT on_nc_lbutton_dblclk(const Window* w, WPARAM wp, LPARAM lp)
{
    if (wp == HTVSCROLL || wp == HTHSCROLL) {
        // A double click on a scroll bar counts as one more press.
        return DefWindowProcA(w->hwnd, WM_NCLBUTTONDOWN, wp, lp);
    }
    if (wp == HTCAPTION && (w->style & (WS_MINIMIZE | WS_MAXIMIZEBOX))) {
        // A maximized or minimized window is restored; otherwise the window is maximized. This
        // happens only when the window is minimized or has a maximize box.
        SendMessageA(w->hwnd, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, lp);
    }
    return 0;
}

LRESULT on_sys_command(Window* w, WPARAM wp, LPARAM lp)
{
    HWND hwnd = w->hwnd;
    // The low four bits carry the hit or edge, so they are masked off to find the command.
    switch (wp & 0xfff0) {
    case SC_CLOSE:
        if (!(w->cls->style & CS_NOCLOSE)) {
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
        }
        return 0;
    case SC_MOVE:
    case SC_SIZE:
        run_move_size(w, static_cast<UINT>(wp), lp);
        return 0;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        return 0;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        return 0;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case SC_MOUSEMENU:
        track_bar_by_mouse(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case SC_KEYMENU:
        // Space opens the system menu, and any other letter goes to the menu bar. A zero lp (Alt
        // alone or F10) with no menu bar does nothing.
        if (lp == ' ' && has_system_menu(w)) {
            open_system_menu(w, true);
        } else if (has_menu_bar(w)) {
            track_bar_by_key(w, static_cast<char>(lp));
        } else if (lp) {
            MessageBeep(0);  // no menu to hold the letter
        }
        return 0;
    }
    return 0;
}

// F1 asks the focused window for help; WM_HELP goes on to the parents of a
// window that does not answer it.
LRESULT on_key_f1(const Window* w)
{
    HELPINFO hi{};
    hi.cbSize = sizeof hi;
    hi.iContextType = HELPINFO_WINDOW;
    // A control id is reported only for child windows.
    hi.iCtrlId = (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
    hi.hItemHandle = w->hwnd;
    GetCursorPos(&hi.MousePos);
    SendMessageA(w->hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
    return 0;
}

LRESULT on_key_up(Window* w, WPARAM wp)
{
    if (wp == VK_APPS) {
        // The Apps key asks for a context menu with lParam -1, the keyboard form.
        send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w->hwnd), -1);
    }
    return 0;
}

LRESULT on_sys_key_down(Window* w, WPARAM wp, LPARAM lp)
{
    if (wp == VK_F4 && (HIWORD(lp) & 0x2000)) {  // Alt+F4
        // Bit 29 of lParam is set while Alt is held. The close is posted, so it runs after this
        // key's handling returns.
        PostMessageA(root_of(w)->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (wp == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)) {
        send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w->hwnd), -1);
    } else if (wp == VK_F10) {
        // F10 alone puts the root's menu into keyboard mode.
        send(root_of(w), WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
    return 0;
}

LRESULT on_sys_key_up(Window* w, WPARAM wp)
{
    // Alt released with no other key in between enters menu mode.
    if (wp == VK_MENU && alt_released_alone()) {
        send(root_of(w), WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
    return 0;
}

// Alt with a letter: the menu bar's item with that mnemonic; Alt+Space the
// top-level window's system menu, Alt+- the active MDI child's (the frame
// sees to that).
LRESULT on_sys_char(Window* w, WPARAM wp, LPARAM lp)
{
    if (HIWORD(lp) & 0x2000) {
        // Only characters typed with Alt held reach the menu.
        send(root_of(w), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wp));
    }
    return 0;
}

LRESULT to_parent(const Window* w, UINT msg, WPARAM wp, LPARAM lp)
{
    return w->parent ? send(w->parent, msg, wp, lp) : 0;
}

// A right click on the caption asks for the system menu there.
LRESULT on_nc_rbutton_up(Window* w, LPARAM lp)
{
    // lp is already a screen point, so on_context_menu can hit-test it.
    send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w->hwnd), lp);
    return 0;
}

// A context menu asked for on the caption (or its buttons) is the system
// menu; any other goes on to the parent.
LRESULT on_context_menu(Window* w, WPARAM wp, LPARAM lp)
{
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // The point (-1,-1) means the keyboard asked, and that request goes to the parent.
    bool by_key = p.x == -1 && p.y == -1;
    if (!by_key && reinterpret_cast<HWND>(wp) == w->hwnd && has_system_menu(w)) {
        switch (nc_hit_test(w, p)) {
        case HTCAPTION:
        case HTSYSMENU:
        case HTMINBUTTON:
        case HTMAXBUTTON:
        case HTCLOSE:
            track_system_menu(w, p, false);
            return 0;
        }
    }
    return to_parent(w, WM_CONTEXTMENU, wp, lp);
}

LRESULT on_rbutton_up(Window* w, LPARAM lp)
{
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // The click comes in client coordinates, while WM_CONTEXTMENU takes screen coordinates.
    ClientToScreen(w->hwnd, &p);
    send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w->hwnd), MAKELPARAM(p.x, p.y));
    return 0;
}

// The control colours: text in the window text colour on the background's
// system colour, whose brush is the answer.
LRESULT ctl_color(WPARAM dc, int background)
{
    SetTextColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(reinterpret_cast<HDC>(dc), GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT on_set_icon(Window* w, WPARAM wp, LPARAM lp)
{
    // Any wp other than ICON_SMALL sets the big icon.
    HICON& icon = wp == ICON_SMALL ? w->icon_small : w->icon_big;
    HICON old = icon;
    icon = reinterpret_cast<HICON>(lp);
    update_os_icon(w);
    if (has_caption_icon(w)) {
        // The frame is repainted only when the caption shows the small icon.
        invalidate_frame(w);
    }
    return reinterpret_cast<LRESULT>(old);
}

LRESULT on_cancel_mode(HWND hwnd)
{
    // The capture is released only if this window holds it, which ends the loops waiting on
    // holds_capture.
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    return 0;
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = win(hwnd);
    if (!w) {
        // An unknown handle gets 0 for every message.
        return 0;
    }
    switch (msg) {
    case WM_NCCREATE:
        return on_nc_create(w, lp);
    case WM_NCCALCSIZE:
        return on_nc_calc_size(w, lp);
    case WM_NCHITTEST:
        return nc_hit_test(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_NCPAINT:
        draw_frame(w);
        return 0;
    case WM_NCACTIVATE:
        return on_nc_activate(w);
    case WM_SETTEXT:
        return on_set_text(w, lp);
    case WM_GETTEXT:
        return on_get_text(w, wp, lp);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_ERASEBKGND:
        return on_erase_background(w, wp);
    case WM_PAINT:
        return on_paint(hwnd);
    case WM_SETCURSOR:
        return set_cursor_default(w, lp);
    case WM_MOUSEACTIVATE:
        return on_mouse_activate(w, wp, lp);
    case WM_ACTIVATE:
        return on_activate(w, wp);
    case WM_WINDOWPOSCHANGED:
        return on_window_pos_changed(w, lp);
    case WM_CLOSE:
        // By default, closing destroys the window.
        DestroyWindow(hwnd);
        return 0;
    case WM_SETREDRAW:
        return on_set_redraw(w, wp);
    case WM_NCLBUTTONDOWN:
        return on_nc_lbutton_down(w, wp, lp);
    case WM_NCLBUTTONDBLCLK:
        return on_nc_lbutton_dblclk(w, wp, lp);
    case WM_SYSCOMMAND:
        return on_sys_command(w, wp, lp);
    case WM_KEYF1:
        return on_key_f1(w);
    case WM_KEYUP:
        return on_key_up(w, wp);
    case WM_SYSKEYDOWN:
        return on_sys_key_down(w, wp, lp);
    case WM_SYSKEYUP:
        return on_sys_key_up(w, wp);
    case WM_SYSCHAR:
        return on_sys_char(w, wp, lp);
    case WM_RBUTTONUP:
        return on_rbutton_up(w, lp);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
        return ctl_color(wp, COLOR_BTNFACE);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return ctl_color(wp, COLOR_WINDOW);
    case WM_NCRBUTTONUP:
        return on_nc_rbutton_up(w, lp);
    case WM_CONTEXTMENU:
        return on_context_menu(w, wp, lp);
    case WM_MOUSEWHEEL:
    case WM_HELP:
        // These go up to the parent, whose default processing sends them on in turn.
        return to_parent(w, msg, wp, lp);
    case WM_GETICON:
        // Only the window's own icons are answered, never the class icon.
        return reinterpret_cast<LRESULT>(wp == ICON_SMALL ? w->icon_small : w->icon_big);
    case WM_SETICON:
        return on_set_icon(w, wp, lp);
    case WM_CANCELMODE:
        return on_cancel_mode(hwnd);
    case WM_SHOWWINDOW:
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_GETDLGCODE:
    default:
        return 0;
    }
}
