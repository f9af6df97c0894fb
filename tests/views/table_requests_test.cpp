// What the tables with games ask of their frame for the group and the
// stage they show, each table in an MDI frame on the null backend: the
// game detail dialog (the round counted within the stage), followed by the
// forecasts' rerun, and the record tables of a team or a pair, for the
// same stage, where the frame can open them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "resources/resource.h"
#include "tests/views/frame_fixture.h"
#include "tests/views/views_fixture.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/schedule_rank/view_schedule.h"

namespace {

class Table_requests_test : public With_frame<Views_test> {
protected:
    // The second leg of A and B is the stage; its only game, B-A, is the
    // second round of the season and the first of the stage.
    void SetUp() override
    {
        With_frame<Views_test>::SetUp();
        make_groups({{"A", "B"}}, ranked_conf());
        set_games({at("A-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 1, 0), at("B-A", 2, "2024-04-13", "18:00")});
    }

    static Disp_stage second_leg() { return Disp_stage(1, 1); }

    View* open(Bcl_cld_creator& make)
    {
        View* v = create_view(*frame_, make);
        w32test::pump();
        return v;
    }

    // Runs `act`, which opens the game detail dialog (through a pop-up
    // menu's 試合詳細 where it opens one): the dialog's round field.
    static std::string detail_round(const std::function<void()>& act)
    {
        std::string round = "(no dialog)";
        w32test::set_modal_script([&](HWND modal) {
            if (w32test::is_menu_popup(modal)) {
                if (!w32test::choose_menu_command(modal, ID_TABLE_GAME_DETAIL)) {
                    w32test::dismiss_menu(modal);
                }
                return;
            }
            round = w32test::text_of(GetDlgItem(modal, IDC_MATCH_ROUND));
            w32test::end_dialog(modal, IDCANCEL);
        });
        act();
        w32test::pump();
        w32test::set_modal_script(nullptr);
        return round;
    }

    // The middle of a record table's first row.
    static POINT first_row(View_record& v)
    {
        RECT r{};
        r.left = LVIR_BOUNDS;
        v.get_list().send_message(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(Table_requests_test, EveryTableAsksForTheDetailAndTheRecordsOfItsOwnStage)
{
    Group* g = doc().get_group(0);
    const std::string stage_round = "第1節（第2節）";
    // Each kind: opened for the stage, the game's detail asked as a user
    // asks for it there, and its team's or pair's record where it has one.
    struct Case {
        const char* name;
        std::function<View*()> open;
        std::function<void(View&)> detail;
        std::function<void(View&)> record;
        // The record tables `record` asks for.
        std::size_t records;
    };
    auto grid_point = [](View& v, Pane kind, int x) {
        auto& grid = dynamic_cast<View_grid&>(v);
        int u = (grid.get_panes().get_line_height() + 1) / 2;
        return std::make_pair(grid.get_panes().get_pane(kind).get_hwnd(), x * u + 1);
    };
    const Case cases[] = {
        {"schedule",
            [&] {
                Create_view_schedule make(g, second_leg(), 0);
                return open(make);
            },
            [](View& v) {
                auto& s = dynamic_cast<View_schedule&>(v);
                int h = s.get_pane().get_line_height();
                int x = s.get_columns().get_left(Schedule_columns::score) + 5;
                ASSERT_EQ(
                    stored(1), s.get_pane().get_painter().get_game_at(x, s.get_pane().get_vert_pos() + 2 * h + 1, h));
                w32test::double_click(s.get_pane().get_hwnd(), x, 2 * h + 1);
            },
            [](View& v) {
                auto& s = dynamic_cast<View_schedule&>(v);
                int h = s.get_pane().get_line_height();
                int x = s.get_columns().get_left(Schedule_columns::home_team) + 5;
                w32test::double_click(s.get_pane().get_hwnd(), x, 2 * h + 1);
            },
            1},
        // B-A is the first mark of B's column in A's row (A won the first
        // leg), and the first mark of the first round's column.
        {"versus grid",
            [&] {
                Create_view_versus make(g, second_leg());
                return open(make);
            },
            [&](View& v) {
                auto [body, x] = grid_point(v, Pane::right_down, 3);
                w32test::click(body, x, 1, VK_RBUTTON);
            },
            [&](View& v) {
                auto [body, x] = grid_point(v, Pane::right_down, 3);
                w32test::double_click(body, x, 1);
                auto [rows, name_x] = grid_point(v, Pane::left_down, 5);
                w32test::double_click(rows, name_x, 1);
            },
            2},
        {"star table",
            [&] {
                Create_view_star make(g, second_leg(), 0);
                return open(make);
            },
            [&](View& v) {
                auto [body, x] = grid_point(v, Pane::right_down, 0);
                w32test::double_click(body, x, 1);
            },
            [&](View& v) {
                auto [rows, name_x] = grid_point(v, Pane::left_down, 5);
                w32test::double_click(rows, name_x, 1);
            },
            1},
        {"team record",
            [&] {
                Create_view_team make(team("A"), second_leg());
                return open(make);
            },
            [](View& v) {
                auto& r = dynamic_cast<View_record&>(v);
                POINT p = first_row(r);
                w32test::double_click(r.get_list().get_hwnd(), p.x, p.y);
            },
            nullptr, 0},
        {"head-to-head record",
            [&] {
                Create_view_vs_team make(team("A"), team("B"), second_leg());
                return open(make);
            },
            [](View& v) {
                auto& r = dynamic_cast<View_record&>(v);
                POINT p = first_row(r);
                r.get_list().select_item(0);
                w32test::double_click(r.get_list().get_hwnd(), p.x, p.y);
            },
            nullptr, 0},
    };
    for (const Case& c : cases) {
        // Where the frame cannot open the record tables, none is asked for.
        for (bool records_open : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (records_open ? "" : ", no record tables"));
            frame_->records_open = records_open;
            frame_->team_stages.clear();
            frame_->vs_team_stages.clear();
            View* v = c.open();
            ASSERT_NE(nullptr, v);
            int runs = frame_->task_runs;
            EXPECT_EQ(stage_round, detail_round([&] { c.detail(*v); }));
            EXPECT_EQ(runs + 1, frame_->task_runs) << "the forecasts are rerun after the dialog";
            if (c.record) {
                c.record(*v);
                w32test::pump();
            }
            // By their labels, which name a stage in a failure.
            std::vector<std::string> stages;
            for (const auto* asked : {&frame_->team_stages, &frame_->vs_team_stages}) {
                for (const Disp_stage& stage : *asked) {
                    stages.push_back(stage.get_label().c_str());
                }
            }
            std::size_t asked = records_open ? c.records : 0;
            EXPECT_EQ(std::vector<std::string>(asked, second_leg().get_label().c_str()), stages);
            v->close_view();
            w32test::pump();
            ASSERT_EQ(0, table_count());
        }
    }
}

}  // namespace
