// End to end on the real backend: the program's main window on the sample
// season; 対戦表 and 星取表 opened through the 表示 menu and Enter in their
// option dialogs. The versus grid shows the twenty clubs against each
// other, two marks a pair; the star table by round shows the 38 rounds.
// A cell's pop-up menu is opened with the real mouse, the body scrolled
// with the keyboard, and the star table printed to a PDF through the
// print dialog and the preview. The tips of a cut row heading and of an
// upright column heading show "Brighton & Hove Albion FC" as it is written.
// The screenshots go beside KORVALO_E2E_PNG for a person to look at.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "model/team.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "tests/e2e/program_steps.h"
#include "tests/pdf_tools.h"
#include "tests/window/text_pixels.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"

using e2e::check;

namespace {

const char brighton[] = "Brighton & Hove Albion FC";

// The real pointer rests on the pane's client point; the pane's tip shows
// `text` as it is written, on the display as drawn.
bool tip_shows(e2e::Screen& screen, Grid_panes& panes, Pane kind, POINT at, const std::string& text)
{
    HWND pane = panes.get_pane(kind).get_hwnd();
    HWND tip = panes.get_pane(kind).get_tooltip().get_hwnd();
    ClientToScreen(pane, &at);
    e2e::xdo("mousemove %d %d", static_cast<int>(at.x), static_cast<int>(at.y));
    return screen.wait_for([&] {
        return IsWindowVisible(tip) && screen.shows_as_drawn(tip) && text_pixels::tip_differs(tip, text).empty();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    e2e::Program_run run;
    if (int code = run.start(e2e::sample_season, argc, argv); code >= 0) {
        return code;
    }
    e2e::Screen& screen = run.screen;

    View_versus* v = run.open_table<View_versus>(ID_VIEW_VERSUS, "versus");
    check(v != nullptr, "the view menu's versus item and Enter in its dialog open the versus grid");
    if (!v) {
        return run.finish();
    }
    Cld_painter_versus& vp = v->get_painter();
    check(w32test::text_of(v->get_hwnd()).rfind("対戦表－", 0) == 0, "its caption names the table");
    check(vp.get_ranking().get_team_count() == 20 && vp.get_columns().size() == 20, "twenty clubs by twenty");
    check(vp.get_leg_count() == 2 && vp.get_header_line_count() == 3, "two legs: the names stand upright");
    check(v->is_maximized(), "the first table opens maximized");
    HWND body = v->get_panes().get_pane(Pane::right_down).get_hwnd();
    HWND heads = v->get_panes().get_pane(Pane::right_up).get_hwnd();
    bool drawn = screen.wait_for([&] { return e2e::ink_in(screen, body) > 3000 && e2e::ink_in(screen, heads) > 300; });
    check(drawn, "the marks and the upright names are drawn");
    run.shot("versus");

    // Brighton's name is cut in its row heading and stands upright over its
    // column: both tips show it whole, "&" and all.
    int brighton_row = -1;
    for (int i = 0; i < vp.get_ranking().get_team_count(); ++i) {
        brighton_row = vp.get_ranking().get_team(i)->get_name() == brighton ? i : brighton_row;
    }
    int brighton_column = -1;
    for (std::size_t k = 0; k < vp.get_columns().size(); ++k) {
        brighton_column = vp.get_columns()[k]->get_name() == brighton ? static_cast<int>(k) : brighton_column;
    }
    Grid_panes& panes = v->get_panes();
    int half = (panes.get_line_height() + 1) / 2;
    int name_x = panes.get_fixed_width(0) + panes.get_fixed_width(1) / 2;
    check(brighton_row >= 0
            && tip_shows(
                screen, panes, Pane::left_down, POINT{name_x, brighton_row * panes.get_line_height() + 3}, brighton),
        "the row heading's tip shows Brighton's name as it is written");
    e2e::save_screen_picture("-versus-row-tip");
    std::string upright;
    for (const char* c = brighton; *c; ++c) {
        upright += (upright.empty() ? "" : "\n") + std::string(1, *c);
    }
    check(brighton_column >= 0
            && tip_shows(screen, panes, Pane::right_up, POINT{(brighton_column * 5 + 1) * half + half / 2, 2}, upright),
        "the upright column heading's tip shows Brighton's name one character below the other, \"&\" and all");
    e2e::save_screen_picture("-versus-column-tip");
    e2e::xdo("mousemove %d %d", 0, 0);

    // The pop-up of a cell: the leader's first meeting with the second club.
    int u = (v->get_panes().get_line_height() + 1) / 2;
    POINT cell{5 * u + u, v->get_panes().get_line_height() / 2};
    ClientToScreen(body, &cell);
    bool menu
        = run.plan.run([&] { e2e::xdo("mousemove %d %d click 3", static_cast<int>(cell.x), static_cast<int>(cell.y)); },
            {
                {"the cell's pop-up menu", [&] { return e2e::presented(screen, e2e::visible_popup()); },
                    [] {
                        e2e::save_screen_picture("-versus-popup");
                        e2e::xdo("key Escape");
                    }},
            },
            [] { return e2e::visible_popup() == nullptr; });
    check(menu, "a right click on a played meeting opens its menu");

    // 星取表 by round.
    View_star* s = run.open_table<View_star>(ID_VIEW_STAR, "star");
    check(s != nullptr, "the view menu's star item and Enter in its dialog open the star table");
    if (!s) {
        return run.finish();
    }
    auto& sp = dynamic_cast<Cld_painter_star_round&>(s->get_painter());
    check(sp.get_columns().size() == 38, "one column for each of the 38 rounds");
    HWND star_body = s->get_panes().get_pane(Pane::right_down).get_hwnd();
    drawn = screen.wait_for([&] { return e2e::ink_in(screen, star_body) > 3000; });
    check(drawn, "the star table's marks are drawn");
    run.shot("star");

    // The keyboard scrolls the body; the headings follow.
    SetFocus(s->get_hwnd());
    e2e::xdo("key Right Right Right Right Right Right Right Right Right Right");
    bool scrolled = screen.wait_for([&] { return s->get_panes().get_horz_pos() > 0; });
    check(scrolled, "the arrow keys scroll the star table");
    run.shot("star-scrolled");

    std::string pdf = "/tmp/korvalo_grid_e2e_" + std::to_string(getpid()) + ".pdf";
    std::remove(pdf.c_str());
    check(e2e::print_to_pdf(run.plan, screen, pdf, "star"), "the star table prints to a PDF through the preview");
    std::string text = pdf_tools::page_text(pdf, 1);
    check(text.find(e2e::utf8("星取表－")) != std::string::npos, "the PDF's first page carries the title");
    std::remove(pdf.c_str());
    return run.finish();
}
