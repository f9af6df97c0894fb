/*
 * One window split by a splitter into two panes, one of them a list view. WM_NOTIFY from the list,
 * filtered by its control id, turns clicks and Tab into focus changes and pop-ups. focused_
 * records the last pane given the focus, and on_set_focus returns the focus there. With two panes,
 * next and previous are the same move.
 */
#include "app/table/view_split_list.h"

#include "dialogs/list_popup.h"

View_split_list::View_split_list(View_frame& frame, int list_id) : View(frame), list_id_(list_id)
{
    add_message(WM_SIZE, &View_split_list::on_size);
    add_message(WM_NOTIFY, &View_split_list::on_notify);
    add_message(WM_SETFOCUS, &View_split_list::on_set_focus);
}

View_split_list::~View_split_list() = default;

// Whichever argument is not list_ becomes other_, so the list may be either the upper or the lower
// pane.
void View_split_list::set_panes(Bcl_wnd& upper, Bcl_wnd& lower, int position)
{
    other_ = &upper == &list_ ? &lower : &upper;
    splitter_.set_panes(&upper, &lower, position);
}

void View_split_list::on_size(WPARAM, LPARAM lParam)
{
    // WM_SIZE can arrive before the splitter's window exists; the move waits until it has one.
    if (splitter_.get_hwnd()) {
        splitter_.move(0, 0, LOWORD(lParam), HIWORD(lParam));
    }
}

void View_split_list::on_notify(WPARAM, LPARAM lParam)
{
    // The splitter passes its panes' notifications on as their parent.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A null header or another control's id ends the handling here.
    if (!header || static_cast<int>(header->idFrom) != list_id_) {
        return;
    }
    switch (header->code) {
    case NM_CLICK:
        set_focus_pane(&list_);
        break;
    case NM_RCLICK:
        set_focus_pane(&list_);
        show_popup(cursor_point(*this));
        break;
    case NM_DBLCLK:
        on_list_double_click();
        break;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_TAB) {
            // GetKeyState is negative while Shift is down.
            if (GetKeyState(VK_SHIFT) < 0) {
                focus_prev_pane(&list_);
            } else {
                focus_next_pane(&list_);
            }
        }
        break;
    default:
        on_list_notify(header->code, lParam);
        break;
    }
}

void View_split_list::open_key_menu(HWND from)
{
    if (from == list_.get_hwnd()) {
        // With no row selected, selected_row gives -1, and show_popup shows nothing.
        show_popup(menu_key_point(list_, *this, selected_row()));
    }
}

void View_split_list::on_set_focus(WPARAM, LPARAM)
{
    // Before any pane has had the focus, focused_ is null and the window keeps the focus itself.
    if (focused_ && focused_->get_hwnd()) {
        focused_->set_focus();
    }
}

void View_split_list::focus_next_pane(Bcl_wnd* pane)
{
    // From the other pane the focus goes to the list; from the list, or any other pane, it goes to
    // other_.
    set_focus_pane(pane == other_ ? static_cast<Bcl_wnd*>(&list_) : other_);
}

void View_split_list::set_focus_pane(Bcl_wnd* pane)
{
    focused_ = pane;
    pane->set_focus();
}
