// End to end on the real backend: the program's main window on a copy of
// the sample season whose last two rounds the program's own document has
// cleared, its 表示 menu worked with real keys (xdotool) to open the
// probability table (the simulation's conditions asking 1,000 trials) and
// the two number tables; the screenshots are checked for a heading over
// every rank's column, a figure in every column of the leader's row and the
// leader's ○ where its place is already certain, and saved beside
// KORVALO_E2E_PNG for a person to look at.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/table/task_mgr.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/game.h"
#include "model/team.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "tests/e2e/program_steps.h"
#include "views/forecast/view_clinch_number.h"
#include "views/forecast/view_elimination_number.h"
#include "views/forecast/view_probability.h"

using e2e::check;

namespace {

// A copy of the sample whose last two rounds have no result, written by the
// program's own document; empty when it could not be made.
std::string cut_sample()
{
    std::string copy
        = (std::filesystem::temp_directory_path() / ("korvalo-e2e-forecast-" + std::to_string(getpid()) + ".vtr"))
              .string();
    Data_mgr& doc = Data_mgr::get_instance();
    try {
        doc.load(e2e::sample_season);
        int last = 0;
        for (int i = 0; i < doc.get_game_count(); ++i) {
            last = std::max(last, doc.get_game(i)->get_round().get_number());
        }
        for (int i = 0; i < doc.get_game_count(); ++i) {
            Game* g = doc.get_game(i);
            if (g->get_round().get_number() > last - 2 && g->get_result() != RESULT_NONE) {
                Game open = *g;
                open.set_result(0, 0, RESULT_NONE);
                doc.set_result(g, open);
            }
        }
        doc.save(copy.c_str());
        doc.reset();
    } catch (const Exception& e) {
        std::printf("the sample could not be cut: %s\n", e.get_message().c_str());
        return "";
    }
    return copy;
}

// Dark pixels in a rectangle of the screen.
int ink_in(const e2e::Screen& screen, int left, int top, int right, int bottom)
{
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            std::uint32_t c = screen.at(x, y);
            ink += c != 0xffffffff && (c >> 16 & 0xff) < 0xa0 && (c >> 8 & 0xff) < 0xa0 && (c & 0xff) < 0xa0;
        }
    }
    return ink;
}

// Any pixel of the rectangle that is not white.
int coloured_in(const e2e::Screen& screen, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            std::uint32_t c = screen.at(x, y);
            n += c != 0xffffffff && c != 0x00ffffff;
        }
    }
    return n;
}

POINT origin_of(View_forecast& v, Pane pane)
{
    POINT o{0, 0};
    ClientToScreen(v.get_panes().get_pane(pane).get_hwnd(), &o);
    return o;
}

// The group dialog of a forecast table: Enter on its first group and the
// whole season.
const e2e::Program_run::Dialog group_dialog{"the group dialog", IDC_GROUP_STAGE_GROUP, {}, "options"};

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::string copy = cut_sample();
    if (copy.empty()) {
        return 2;
    }
    e2e::Program_run run;
    if (int code = run.start(copy.c_str(), argc, argv); code >= 0) {
        std::filesystem::remove(copy);
        return code;
    }
    e2e::Screen& screen = run.screen;

    // 確率: the group dialog, then the simulation's conditions: Tab to the
    // trials, emptied down to "0", then 1000 typed.
    View_probability* p = run.open_table<View_probability>(ID_VIEW_PROBABILITY, "probability",
        {group_dialog,
            {"the conditions dialog", IDC_PROB_TRIALS,
                [](HWND) {
                    e2e::xdo("key Tab Tab Tab Tab BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
                    e2e::xdo("type --delay 50 1000");
                },
                "conditions", [](HWND d) { return w32test::text_of(GetDlgItem(d, IDC_PROB_TRIALS)) == "1000"; }}});
    check(p != nullptr, "表示 - 確率, its group and its conditions open the probability table after the simulation");
    if (p) {
        const Cld_painter_probability& painter = p->get_painter();
        check(painter.get_conditions().trials == 1000, "with the 1,000 trials typed in the conditions");
        int h = p->get_panes().get_line_height();
        int v = h / 2;
        POINT head = origin_of(*p, Pane::right_up);
        POINT body = origin_of(*p, Pane::right_down);
        int visible = p->get_panes().get_pane(Pane::right_up).get_client_width() / (7 * v);
        bool columns = screen.wait_for([&] {
            for (int rank = 1; rank <= visible; ++rank) {
                int right = head.x + 7 * rank * v;
                if (ink_in(screen, right - 5 * v, head.y + 6 * h, right, head.y + 7 * h) < 5
                    || coloured_in(screen, right - 6 * v, body.y, right, body.y + h) < 5) {
                    return false;
                }
            }
            return visible >= 10;
        });
        check(columns, "a heading over every rank's column and the leader's share in each");
        check(
            ink_in(screen, head.x, head.y, head.x + 300, head.y + 5 * h) > 100, "the five conditions above the ranks");
        run.shot("probability");

        // Printed through its preview to the PDF printer, as a person would.
        std::string pdf = (std::filesystem::temp_directory_path()
            / ("korvalo-e2e-probability-" + std::to_string(getpid()) + ".pdf"))
                              .string();
        std::filesystem::remove(pdf);
        check(e2e::print_to_pdf(run.plan, screen, pdf, "probability"),
            "the probability table prints through its preview to the PDF file named in the Save dialog");
        std::string text = pdf_tools::page_text(pdf, 1);
        check(text.find(e2e::utf8(painter.make_title().c_str())) != std::string::npos
                && text.find(e2e::utf8("試行回数")) != std::string::npos
                && text.find(e2e::utf8("1位")) != std::string::npos,
            "its first page has the title, the conditions and the first rank's column");
        check(text.find(e2e::utf8(painter.get_ranking().get_team(0)->get_name().c_str())) != std::string::npos,
            "and the leader's row");
        std::filesystem::remove(pdf);
    }

    // クリンチナンバー and エリミネーションナンバー: the last two items.
    View_clinch_number* c = run.open_table<View_clinch_number>(ID_VIEW_CLINCH, "clinch", {group_dialog});
    check(c != nullptr, "表示 - クリンチナンバー opens the clinch-number table");
    if (c) {
        const Cld_painter_number& painter = c->get_painter();
        const Team* leader = painter.get_ranking().get_team(0);
        const Number_info* row = painter.find_results(leader);
        int h = c->get_panes().get_line_height();
        int s = h / 2;
        POINT body = origin_of(*c, Pane::right_down);
        int visible = c->get_panes().get_pane(Pane::right_down).get_client_width() / (10 * s);
        // The leader's certain places: a ○ at the right of their columns.
        int certain = 0;
        bool marks = row && screen.wait_for([&] {
            certain = 0;
            for (int r = 1; r <= visible && r <= static_cast<int>(row->cells.size()); ++r) {
                const Number_rec& cell = row->cells[static_cast<std::size_t>(r - 1)];
                int right = body.x + 10 * s * r;
                bool inked = coloured_in(screen, right - 2 * s, body.y, right, body.y + h) > 5;
                if (!inked) {
                    return false;
                }
                certain += cell.done;
            }
            return certain > 0;
        });
        check(marks, "the leader's row has a figure in every column and its ○ where its place is certain");
        std::printf("%s: %d places certain of %d shown\n", leader->get_name().c_str(), certain, visible);
        run.shot("clinch");
    }
    View_elimination_number* e
        = run.open_table<View_elimination_number>(ID_VIEW_ELIMINATION, "elimination", {group_dialog});
    check(e != nullptr, "表示 - エリミネーションナンバー opens the elimination-number table");
    if (e) {
        int h = e->get_panes().get_line_height();
        POINT body = origin_of(*e, Pane::right_down);
        bool drawn
            = screen.wait_for([&] { return coloured_in(screen, body.x, body.y, body.x + 400, body.y + 5 * h) > 100; });
        check(drawn, "the elimination numbers are drawn");
        run.shot("elimination");
    }
    check(run.window.get_children().size() == 3, "three tables open");

    // A result entered as the result dialogs enter one: the tables turn
    // stale and show 更新; the real mouse on it brings the table in front
    // back, and the task manager the other two.
    if (e) {
        Data_mgr& doc = Data_mgr::get_instance();
        for (int i = 0; i < doc.get_game_count(); ++i) {
            Game* g = doc.get_game(i);
            if (g->get_result() == RESULT_NONE) {
                Game played = *g;
                played.set_result(2, 1, RESULT_NORMAL);
                doc.set_result(g, played);
                break;
            }
        }
        doc.notify(true);
        HWND button = GetDlgItem(e->get_panes().get_body_pane().get_hwnd(), 3601);
        RECT r{0, 0, 0, 0};
        bool stale = screen.wait_for([&] {
            GetWindowRect(button, &r);
            return e->painter().is_stale() && IsWindowVisible(button)
                && ink_in(screen, r.left, r.top, r.right, r.bottom) > 20;
        });
        check(stale, "a result makes the tables stale, each with its 更新 button");
        run.shot("stale");
        e2e::xdo("mousemove %d %d click 1", static_cast<int>((r.left + r.right) / 2),
            static_cast<int>((r.top + r.bottom) / 2));
        bool current = screen.wait_for([&] { return !e->painter().is_stale() && !IsWindowVisible(button); });
        check(current, "a click on 更新 runs the forecast again and the table is current");
        run.shot("updated");
        check(Task_mgr::get_instance().get_views().size() == 2, "the other two wait for the rerun");
        run.window.run_tasks();
        bool all = true;
        for (View* v : get_views(run.window)) {
            all = all && v->can_output();
        }
        check(all && Task_mgr::get_instance().get_views().empty(), "the rerun brings them back");
    }
    SendMessageA(run.window.get_hwnd(), WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    bool tiled = screen.wait_for([&] {
        for (Bcl_mdichild* child : run.window.get_children()) {
            if (child->is_maximized()) {
                return false;
            }
        }
        return true;
    });
    check(tiled, "the tables tile side by side");
    run.shot("tiled");
    std::filesystem::remove(copy);
    return run.finish();
}
