// Control objects: created and attached controls, their fonts and places,
// the button, combo box and scroll-bar wrappers, and the scroll model.
#include <strings.h>

#include <string>

#include "tests/window/ctrl_fixture.h"
#include "window/bcl_ctrl.h"

namespace {

// The buffer is zero-filled and holds 63 characters plus its NUL, so a failed GetClassNameA gives
// an empty name instead of garbage.
std::string class_name(HWND h)
{
    char buf[64] = {};
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

}  // namespace

TEST_F(Ctrl_test, CreatedControlsAreShownAndEnterTheWindowMap)
{
    Bcl_button button;
    Bcl_edit edit;
    Bcl_combbox combo;
    Bcl_scrollbar bar;
    ASSERT_TRUE(button.create(&host_, 10, 5, 5, 80, 24));
    ASSERT_TRUE(edit.create(&host_, 11, 5, 40, 120, 24));
    ASSERT_TRUE(combo.create(&host_, 12, 5, 80, 120, 100));
    ASSERT_TRUE(bar.create(&host_, 13, 300, 5, 16, 200));
    // The holder references the control object so the window map can be checked against its
    // address. The style is compared under a mask, so it lists only the bits that must be present.
    struct Case {
        const Bcl_ctrl& ctrl;
        const char* cls;
        std::string text;
        DWORD style;
    } cases[] = {
        {button, "BUTTON", "Button", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {edit, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_DLGFRAME | WS_TABSTOP | ES_AUTOHSCROLL},
        {combo, "COMBOBOX", "MainWindow", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_SIMPLE},
        {bar, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        HWND h = c.ctrl.get_hwnd();
        ASSERT_NE(h, nullptr);
        // Class names are compared without regard to case, so "Button" and "BUTTON" both match.
        EXPECT_EQ(strcasecmp(class_name(h).c_str(), c.cls), 0) << class_name(h);
        EXPECT_EQ(GetParent(h), host_.get_hwnd());
        EXPECT_TRUE(IsWindowVisible(h));
        // window_map maps each created control's HWND to its own object, which is what routes the
        // control's messages back to it.
        EXPECT_EQ(Bcl_wnd::window_map.at(h), &c.ctrl);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)) & c.style, c.style);
        EXPECT_EQ(c.ctrl.get_parent(), &host_);
        if (c.ctrl.get_hwnd() != combo.get_hwnd()) {  // a simple combo box shows its entry, not its title
            EXPECT_EQ(w32test::text_of(h), c.text);
        }
    }
    // The id given to create becomes the control id, and get_pos_in_parent reports the position
    // relative to the parent's client area, here (5, 40).
    EXPECT_EQ(GetDlgCtrlID(edit.get_hwnd()), 11);
    EXPECT_EQ(edit.get_pos_in_parent().x, 5);
    EXPECT_EQ(edit.get_pos_in_parent().y, 40);
}

TEST_F(Ctrl_test, AttachedControlsTakeTheItemsStyleAndACopyOfItsFont)
{
    // item makes a child of host_ with the given class, id, rectangle, style and text, and returns
    // its handle, standing in for a control that a dialog template creates.
    HWND item_edit = item("EDIT", 1700, 30, 20, 90, 24, ES_READONLY | WS_BORDER, "チーム名");
    // A negative height requests a character height, which get_font_height later reports as the
    // positive 12.
    Bcl_font dialog_font(-12, "ＭＳ 明朝", 0);
    SendMessageA(item_edit, WM_SETFONT, reinterpret_cast<WPARAM>(dialog_font.get_handle()), FALSE);
    Bcl_edit edit;
    // attach finds the control by id under host_. Unlike create, it leaves window_map untouched,
    // as the next check shows.
    edit.attach(&host_, 1700);
    EXPECT_EQ(edit.get_hwnd(), item_edit);
    EXPECT_EQ(Bcl_wnd::window_map.count(item_edit), 0u) << "its messages stay the dialog's";
    EXPECT_TRUE(edit.get_style() & ES_READONLY);
    EXPECT_EQ(edit.get_text(), Bcl_str("チーム名"));
    ASSERT_TRUE(edit.get_font().is_created());
    // The attached control's font is rebuilt from the item's font, so destroying dialog_font
    // cannot free the handle the wrapper holds.
    EXPECT_NE(edit.get_font().get_handle(), dialog_font.get_handle()) << "a copy of its own";
    EXPECT_EQ(edit.get_font_height(), 12);
    EXPECT_EQ(edit.get_font().get_face_name(), Bcl_str("ＭＳ 明朝"));
    POINT at = edit.get_pos_in_parent();
    EXPECT_EQ(at.x, 30);
    EXPECT_EQ(at.y, 20);

    // set_font takes points: at 96 dpi, 12 × 96 / 72 gives 16 pixels.
    edit.set_font(12, "ＭＳ ゴシック");
    EXPECT_EQ(edit.get_font_height(), 16) << "12 points at 96 dpi";
    // The new font is handed to the control with WM_SETFONT, and the wrapper keeps the handle.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(item_edit, WM_GETFONT, 0, 0)), edit.get_font().get_handle());
}

TEST_F(Ctrl_test, ButtonKindsSetTheStyleAndChecksReadAsChecked)
{
    // Each kind maps to one BS_ button type. Only the group box is created without WS_TABSTOP.
    struct Case {
        int kind;
        DWORD type;
        bool tab_stop;
    } cases[] = {
        {Bcl_button::push, BS_PUSHBUTTON, true},
        {Bcl_button::default_push, BS_DEFPUSHBUTTON, true},
        {Bcl_button::check_box, BS_AUTOCHECKBOX, true},
        {Bcl_button::radio, BS_AUTORADIOBUTTON, true},
        {Bcl_button::group_box, BS_GROUPBOX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Bcl_button b;
        b.set_kind(c.kind);
        // The id 20 + kind and the y offset 5 + 30 × kind give each case's button its own id and
        // place.
        ASSERT_TRUE(b.create(&host_, 20 + c.kind, 5, 5 + 30 * c.kind, 100, 24));
        DWORD style = static_cast<DWORD>(GetWindowLongA(b.get_hwnd(), GWL_STYLE));
        EXPECT_EQ(style & BS_TYPEMASK, c.type);
        EXPECT_EQ((style & WS_TABSTOP) != 0, c.tab_stop);
        // set_kind on an existing window applies only known kinds, so 7 leaves every style bit as
        // it was.
        b.set_kind(7);  // not a kind: nothing changes
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(b.get_hwnd(), GWL_STYLE)), style);
    }
    HWND three = item("BUTTON", 30, 200, 5, 100, 24, BS_AUTO3STATE, "three");
    Bcl_button box;
    box.attach(&host_, 30);
    box.set_check(true);
    EXPECT_TRUE(box.is_checked());
    SendMessageA(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    // is_checked is true for BST_CHECKED only, so a three-state button in its middle state reads
    // as unchecked.
    EXPECT_FALSE(box.is_checked()) << "indeterminate is not checked";
    box.set_check(false);
    EXPECT_EQ(SendMessageA(three, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Ctrl_test, ComboOperationsAddSelectAndClearWithoutNotices)
{
    item("COMBOBOX", 1705, 10, 10, 150, 100, CBS_DROPDOWNLIST | WS_VSCROLL);
    Bcl_combbox kinds;
    kinds.attach(&host_, 1705);
    // An empty combo has no selection, so get_cur_sel returns CB_ERR.
    EXPECT_EQ(kinds.get_cur_sel(), CB_ERR);
    // add_string returns the zero-based index. Without CBS_SORT each string goes to the end: 0,
    // then 1.
    EXPECT_EQ(kinds.add_string("試合前"), 0);
    EXPECT_EQ(kinds.add_string("中止"), 1);
    kinds.set_cur_sel(1);
    EXPECT_EQ(kinds.get_cur_sel(), 1);
    // -1 clears the selection.
    kinds.set_cur_sel(-1);
    EXPECT_EQ(kinds.get_cur_sel(), CB_ERR);
    kinds.set_cur_sel(0);
    // reset_content removes every entry, and the selection goes with them.
    kinds.reset_content();
    EXPECT_EQ(kinds.get_cur_sel(), CB_ERR);
    EXPECT_EQ(SendMessageA(kinds.get_hwnd(), CB_GETCOUNT, 0, 0), 0);
    // Pumping delivers any notification the calls above may have posted. notices stays empty, so
    // none of the operations raised one.
    w32test::pump();
    EXPECT_TRUE(notices.empty());
}

TEST_F(Ctrl_test, TheScrollModelKeepsThePositionWithinTheLastPage)
{
    // Each step applies op with value. want_pos is the position expected afterwards, both in the
    // model and on the bar control.
    struct Step {
        enum {
            page,
            range,
            pos,
            scroll
        } op;
        int value;
        int want_pos;
    };
    // positions is the range given to init, whose second argument, 3, is the step of one line.
    struct Case {
        const char* name;
        int positions;
        std::vector<Step> steps;
        bool control_shown;
    } cases[] = {
        {"the position runs from 0 to 70", 100,
            {{Step::page, 30, 0}, {Step::pos, 200, 70}, {Step::pos, -5, 0}, {Step::pos, 35, 35}}, true},
        {"page down from 60 stops at 70", 100,
            {{Step::page, 30, 0}, {Step::pos, 60, 60}, {Step::scroll, SB_PAGEDOWN, 70}}, true},
        {"line up at 0 stays", 100, {{Step::page, 30, 0}, {Step::scroll, SB_LINEUP, 0}}, true},
        {"line steps and page up", 100,
            {{Step::page, 30, 0}, {Step::scroll, SB_LINEDOWN, 3}, {Step::scroll, SB_LINEDOWN, 6},
                {Step::scroll, SB_PAGEUP, 0}},
            true},
        {"a page wider than everything: position 0 and the control hidden", 100,
            {{Step::pos, 50, 50}, {Step::page, 120, 0}, {Step::scroll, SB_PAGEDOWN, 0}, {Step::scroll, SB_LINEDOWN, 0},
                {Step::scroll, SB_BOTTOM, 0}},
            false},
        {"shrinking the range pulls the position back", 100,
            {{Step::page, 30, 0}, {Step::pos, 60, 60}, {Step::range, 50, 20}}, true},
        {"the thumb let go, the end, top and bottom change nothing", 100,
            {{Step::page, 30, 0}, {Step::pos, 40, 40}, {Step::scroll, SB_THUMBPOSITION, 40},
                {Step::scroll, SB_ENDSCROLL, 40}, {Step::scroll, SB_TOP, 40}, {Step::scroll, SB_BOTTOM, 40}},
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bcl_scrollbar bar;
        // The style is set before create; SBS_VERT makes a vertical bar.
        bar.set_style(WS_CHILD | WS_VISIBLE | SBS_VERT);
        ASSERT_TRUE(bar.create(&host_, 40, 300, 10, 16, 200));
        bar.init(c.positions, 3);
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Step::page:
                bar.set_page(s.value);
                break;
            case Step::range:
                bar.set_range(s.value);
                break;
            case Step::pos:
                bar.set_pos(s.value);
                break;
            case Step::scroll:
                EXPECT_EQ(bar.scroll(s.value), s.want_pos);
                break;
            }
            EXPECT_EQ(bar.get_pos(), s.want_pos);
            // GetScrollPos with SB_CTL reads the control's own position, which shows that every
            // change in the model is pushed to the bar.
            EXPECT_EQ(GetScrollPos(bar.get_hwnd(), SB_CTL), s.want_pos) << "pushed to the bar";
        }
        EXPECT_EQ(IsWindowVisible(bar.get_hwnd()) != 0, c.control_shown);
        // Each case creates its bar with id 40, so the previous bar is destroyed first.
        DestroyWindow(bar.get_hwnd());
    }
}

TEST_F(Ctrl_test, APaneFollowsTheThumbOfItsOwnScrollBar)
{
    // Setting WS_VSCROLL alone does not redraw the frame. SWP_FRAMECHANGED makes the window
    // recompute its non-client area so the bar exists for the mouse to hit.
    SetWindowLongA(host_.get_hwnd(), GWL_STYLE, GetWindowLongA(host_.get_hwnd(), GWL_STYLE) | WS_VSCROLL);
    SetWindowPos(host_.get_hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    Bcl_scrollinfo model;
    // With 100 positions and a page of 10 the last position is 90, the value the drag past the end
    // must reach.
    model.init(&host_, 100, 1, SB_VERT);
    model.set_page(10);
    std::vector<int> seen;
    // The fixture's handler hook sees host_'s messages. Returning true with r set marks WM_VSCROLL
    // as handled, and each scroll code is passed to the model, whose new position is recorded.
    handler = [&](UINT m, WPARAM wp, LPARAM, LRESULT& r) {
        if (m != WM_VSCROLL) {
            return false;
        }
        seen.push_back(model.scroll(static_cast<short>(LOWORD(wp))));
        r = 0;
        return true;
    };
    RECT wr, cr;
    GetWindowRect(host_.get_hwnd(), &wr);
    GetClientRect(host_.get_hwnd(), &cr);
    POINT o{cr.right, 0};
    ClientToScreen(host_.get_hwnd(), &o);
    // x is the middle of the bar column just right of the client area. top is the first pixel
    // below the up arrow, so top + 3 lands on the thumb at position 0.
    int x = o.x + GetSystemMetrics(SM_CXVSCROLL) / 2, top = o.y + GetSystemMetrics(SM_CYVSCROLL);
    w32test::mouse_screen(WM_LBUTTONDOWN, x, top + 3);  // on the thumb
    w32test::mouse_screen(WM_MOUSEMOVE, x, top + 60);
    // Dragging below the window's bottom must still stop at the last page instead of running past
    // it.
    w32test::mouse_screen(WM_MOUSEMOVE, x, wr.bottom + 100);
    w32test::mouse_screen(WM_LBUTTONUP, x, wr.bottom + 100);
    w32test::pump();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_GT(seen[0], 0) << "the pane follows the thumb while it is dragged";
    EXPECT_EQ(model.get_pos(), 90) << "dragged past the end: the last page";
    EXPECT_EQ(GetScrollPos(host_.get_hwnd(), SB_VERT), 90);
}
