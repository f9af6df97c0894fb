// The lists of the tables split in two panes, the team record, the
// head-to-head record and the transition chart, each in an MDI frame on the
// null backend: where the list's pop-up menu opens (a right click's at the
// pointer; the menu key's at the selected row, across at the pointer while
// it is over the list, else at the list's middle), what a double click on
// a row opens, and the pane that gets the focus back when the table does.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/views/frame_fixture.h"
#include "tests/views/views_fixture.h"
#include "views/transition/view_transition.h"

namespace {

class Table_lists_test : public With_frame<Views_test> {
protected:
    void SetUp() override
    {
        With_frame<Views_test>::SetUp();
        two_group_league();
    }

    // One table of each kind, its list and its other pane.
    struct Table {
        std::string name;
        View* view;
        Bcl_listview* list;
        Bcl_wnd* other;
        // What a double click on a row opens: a dialog's caption.
        std::string double_click;
    };
    std::vector<Table> open_each()
    {
        std::vector<Table> tables;
        View_team* team = team_view(this->team("A"));
        tables.push_back({"team record", team, &team->get_list(), &team->get_summary_pane(), "試合詳細"});
        View_vs_team* pair = vs_view(this->team("A"), this->team("B"));
        tables.push_back({"head-to-head record", pair, &pair->get_list(), &pair->get_summary_pane(), "試合詳細"});
        Create_view_transition make(doc().get_group(0), Disp_stage(), 0, 0);
        auto* chart = dynamic_cast<View_transition*>(create_view(*frame_, make));
        w32test::pump();
        tables.push_back({"transition chart", chart, &chart->get_list(), &chart->get_chart(), "色の設定"});
        return tables;
    }

    using Point = std::pair<int, int>;
    static Point xy(POINT p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

    // The screen point where the pop-up menu that `input` opens stands
    // (its top left corner); far off when none opens.
    static Point menu_at(const std::function<void()>& input)
    {
        Point at{-10000, -10000};
        w32test::set_modal_script([&](HWND modal) {
            if (w32test::is_menu_popup(modal)) {
                RECT r{};
                GetWindowRect(modal, &r);
                at = {static_cast<int>(r.left), static_cast<int>(r.top)};
                w32test::dismiss_menu(modal);
            }
        });
        input();
        w32test::pump();
        w32test::set_modal_script(nullptr);
        return at;
    }

    // The vertical middle of a row, in the list's client coordinates.
    static int row_middle(const Bcl_listview& list, int row)
    {
        RECT r{};
        r.left = LVIR_BOUNDS;
        list.send_message(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return (r.top + r.bottom) / 2;
    }

    void bring_up(const View& v)
    {
        SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(v.get_hwnd()), 0);
        w32test::pump();
    }
};

TEST_F(Table_lists_test, TheListsMenuOpensAtThePointerOrAtTheSelectedRow)
{
    for (const Table& t : open_each()) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(nullptr, t.view);
        bring_up(*t.view);
        Bcl_listview& list = *t.list;
        HWND hwnd = list.get_hwnd();
        list.select_item(1);
        SetFocus(hwnd);
        w32test::pump();
        RECT client = list.get_client_rect();
        int y = row_middle(list, 1);

        // The pointer beside the list: the menu key's menu at its middle.
        POINT beside = list.client_to_screen(POINT{client.right + 30, 5});
        SetCursorPos(beside.x, beside.y);
        POINT middle = list.client_to_screen(POINT{(client.left + client.right) / 2, y});
        EXPECT_EQ(xy(middle), menu_at([] { w32test::key(VK_APPS); }));
        // Over the list: at the pointer across.
        POINT over = list.client_to_screen(POINT{30, 5});
        SetCursorPos(over.x, over.y);
        EXPECT_EQ(xy(list.client_to_screen(POINT{30, y})), menu_at([] { w32test::key(VK_APPS); }));
        // A right click on a row: at the pointer, the list focused.
        SetFocus(t.other->get_hwnd());
        int row0 = row_middle(list, 0);
        EXPECT_EQ(
            xy(list.client_to_screen(POINT{40, row0})), menu_at([&] { w32test::click(hwnd, 40, row0, VK_RBUTTON); }));
        EXPECT_EQ(hwnd, GetFocus());
    }
}

TEST_F(Table_lists_test, ADoubleClickOpensTheRowsDialogAndTheFocusComesBackToItsPane)
{
    for (const Table& t : open_each()) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(nullptr, t.view);
        bring_up(*t.view);
        Bcl_listview& list = *t.list;
        HWND hwnd = list.get_hwnd();
        int y = row_middle(list, 1);
        std::vector<std::string> opened;
        w32test::set_modal_script([&](HWND modal) {
            opened.push_back(w32test::text_of(modal));
            w32test::end_dialog(modal, IDCANCEL);
        });
        w32test::double_click(hwnd, 40, y);
        w32test::pump();
        w32test::set_modal_script(nullptr);
        EXPECT_EQ(std::vector<std::string>{t.double_click}, opened);

        // Tab gives the focus to the other pane, which the table gives it
        // back to when it gets the focus itself; a click on the list takes
        // it back there.
        SetFocus(hwnd);
        w32test::key(VK_TAB);
        w32test::pump();
        ASSERT_EQ(t.other->get_hwnd(), GetFocus());
        SetFocus(t.view->get_hwnd());
        w32test::pump();
        EXPECT_EQ(t.other->get_hwnd(), GetFocus());
        w32test::click(hwnd, 40, y);
        w32test::pump();
        EXPECT_EQ(hwnd, GetFocus());
        SetFocus(t.view->get_hwnd());
        w32test::pump();
        EXPECT_EQ(hwnd, GetFocus());
    }
}

}  // namespace
