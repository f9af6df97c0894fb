#pragma once
// The window of a table split in two panes on a splitter, one of them a
// list view: the team and head-to-head records (the summary above the list
// of games) and the transition chart (the list of teams above the chart).
// What their lists do alike is here: a click gives the list the focus, a
// right click also opens the kind's pop-up menu at the pointer, the menu key
// and Shift+F10 open it at the selected row, a double click runs the kind's
// command for the row, and Tab and Shift+Tab give the focus to the other
// pane. The window gives the focus it gets to the pane that had it last,
// and the splitter fills the window. The kind makes the splitter and the
// list, gives the panes, the menu and the command, and handles its list's
// other notifications.
#include "app/table/view.h"
#include "window/bcl_listview.h"
#include "window/bcl_vsplit.h"

class View_split_list : public View {
public:
    ~View_split_list() override;

    // Two panes: next and previous are the other one.
    void focus_next_pane(Bcl_wnd* pane) override;
    void focus_prev_pane(Bcl_wnd* pane) override { focus_next_pane(pane); }
    // Remembers the pane, then gives it the focus.
    void set_focus_pane(Bcl_wnd* pane) override;

    Bcl_vsplit& get_splitter() { return splitter_; }
    Bcl_listview& get_list() { return list_; }
    Bcl_wnd* get_focused_pane() const { return focused_; }

protected:
    // The list's control id: the notifications of no other control are
    // the list's.
    View_split_list(View_frame& frame, int list_id);

    // The splitter's panes, the upper above the lower, one of them the list,
    // and the bar's position.
    void set_panes(Bcl_wnd& upper, Bcl_wnd& lower, int position);
    // The first selected row, or -1.
    int selected_row() const { return list_.get_next_item(-1, LVNI_SELECTED); }

    // The kind's pop-up menu at a point of the window's client area, for
    // the selected row; nothing when there is none.
    virtual void show_popup(POINT at) = 0;
    // A double click in the list.
    virtual void on_list_double_click() = 0;
    // The list's notifications besides the clicks and Tab.
    virtual void on_list_notify(UINT /*code*/, LPARAM /*lParam*/) {}

    Bcl_vsplit splitter_;
    Bcl_listview list_;

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_set_focus(WPARAM wParam, LPARAM lParam);
    // The menu key or Shift+F10 in the list.
    void open_key_menu(HWND from) override;

    int list_id_;
    // The pane that is not the list.
    Bcl_wnd* other_ = nullptr;
    Bcl_wnd* focused_ = nullptr;
};
