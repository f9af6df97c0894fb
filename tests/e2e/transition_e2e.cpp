// End to end on the real backend: the program's main window on the sample
// season, 表示 - 遷移表 opened with real keys (xdotool) through its option
// dialog (rounds, rank), every team unchecked with the keyboard and three
// checked again (Arsenal, Manchester City, Southampton); the screenshot must
// show those three lines in their colours and no other team's. Then the
// chart of points by date for every team: Page Down and a drag in its keys
// scroll it, ファイルに出力 writes its bitmap through the Save dialog and
// 印刷 prints it through its preview to the PDF printer. Last, with the
// windows cascaded (ウィンドウ - 重ねて表示), a chart of rank by rounds in
// date order opens in a window of normal size: its list and its lines must
// be on the screen at once, without a resize. The screenshots, the bitmap
// and the PDF are kept beside KORVALO_E2E_PNG for a person to look at.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "tests/e2e/program_steps.h"
#include "views/transition/view_transition.h"

using e2e::check;

namespace {

// Some pixel of the area shows the colour, or the colour smoothed over
// white by at least a half.
bool has_color(const e2e::Screen& screen, RECT area, COLORREF color)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t p = screen.at(x, y);
            if (p == 0xffffffff) {
                continue;
            }
            int got[3]
                = {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)};
            int want[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
            bool fits = true;
            for (int k = 0; k < 3 && fits; ++k) {
                fits = got[k] > want[k] - 12 && got[k] < want[k] + 12;
            }
            if (fits) {
                return true;
            }
        }
    }
    return false;
}

RECT screen_rect(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

// 表示 - 遷移表; in the option dialog `choose` sets its fields.
View_transition* open_chart(e2e::Program_run& run, const char* name, const std::function<void(HWND)>& choose = nullptr)
{
    return run.open_table<View_transition>(ID_VIEW_TRANSITION, name, {{"the option dialog", 0, choose, "options"}});
}

}  // namespace

int main(int argc, char** argv)
{
    e2e::Program_run run;
    if (int code = run.start(e2e::sample_season, argc, argv); code >= 0) {
        return code;
    }
    e2e::Screen& screen = run.screen;

    // The dialog's first entries: rounds and rank.
    View_transition* chart = open_chart(run, "rank");
    check(chart != nullptr, "the view menu's transition chart item and Enter in its dialog open the chart");
    if (!chart) {
        return run.finish();
    }
    std::string title = w32test::text_of(chart->get_hwnd());
    check(title.rfind("遷移表－", 0) == 0 && title.find("(総合・節・順位)") != std::string::npos,
        "titled as the transition chart of rank by round");
    const int teams = chart->get_team_count();
    check(teams == 20, "the list holds the twenty clubs");
    // Every team off with Space and Down, from the first; then three on.
    int index[3] = {-1, -1, -1};
    const char* wanted[3] = {"Arsenal FC", "Manchester City FC", "Southampton FC"};
    for (int i = 0; i < teams; ++i) {
        for (int k = 0; k < 3; ++k) {
            if (chart->get_team(i)->get_name() == wanted[k]) {
                index[k] = i;
            }
        }
    }
    check(index[0] >= 0 && index[1] > index[0] && index[2] > index[1], "the three clubs are in the list");
    // A key at a time, as a person types them (one command line holds
    // only so many).
    for (int i = 0; i < teams; ++i) {
        e2e::xdo("key --delay 30 space Down");
    }
    e2e::xdo("key Home");
    int at = 0;
    for (int k : index) {
        for (; at < k; ++at) {
            e2e::xdo("key Down");
        }
        e2e::xdo("key space");
    }
    bool three = screen.wait_for([&] {
        int shown = 0;
        for (int i = 0; i < teams; ++i) {
            shown += chart->is_shown(i);
        }
        return shown == 3;
    });
    check(three, "three clubs are checked");
    HWND lines_pane = chart->get_chart().get_panes().get_pane(Pane::right_up).get_hwnd();
    RECT lines = screen_rect(lines_pane);
    bool drawn = screen.wait_for([&] {
        for (int k : index) {
            if (k < 0 || !has_color(screen, lines, chart->get_color(k))) {
                return false;
            }
        }
        return true;
    });
    check(drawn, "the chart shows the three clubs' lines in their colours");
    bool others = false;
    for (int i = 0; i < teams; ++i) {
        if (!chart->is_shown(i) && has_color(screen, lines, chart->get_color(i))) {
            std::printf(
                "an unchecked club's colour %06lx is on the chart\n", static_cast<unsigned long>(chart->get_color(i)));
            others = true;
        }
    }
    check(!others, "and no unchecked club's");
    run.shot("rank");

    // Points by date, every club: dates in the first combo's second entry,
    // points in the second's second.
    View_transition* points = open_chart(run, "points", [](HWND d) {
        w32test::choose_entry(d, IDC_TRANSITION_HORZ, 1);
        w32test::choose_entry(d, IDC_TRANSITION_VERT, 1);
    });
    check(points != nullptr, "a second chart, of points by date, opens");
    if (points) {
        check(w32test::text_of(points->get_hwnd()).find("日付") != std::string::npos, "by date");
        // It starts at its top, 90 points, where the season ends: a click
        // in the lines and Page Down three times bring the lower rows.
        HWND p = points->get_chart().get_panes().get_pane(Pane::right_up).get_hwnd();
        RECT r = screen_rect(p);
        e2e::xdo("mousemove %d %d click 1", static_cast<int>(r.left + 40), static_cast<int>(r.top + 40));
        e2e::xdo("key --delay 100 Next Next Next");
        check(screen.wait_for([&] { return points->get_chart().get_vert_pos() > 0; }),
            "Page Down scrolls the lines down");
        bool all = screen.wait_for([&] {
            for (int i = 0; i < points->get_team_count(); ++i) {
                if (!has_color(screen, screen_rect(p), points->get_color(i))) {
                    return false;
                }
            }
            return true;
        });
        check(all, "every club's line is drawn in its colour");
        // A drag in the key header moves the keys and the lines across.
        HWND keys_pane = points->get_chart().get_panes().get_pane(Pane::right_down).get_hwnd();
        RECT keys = screen_rect(keys_pane);
        int before = points->get_chart().get_horz_pos();
        e2e::xdo("mousemove %d %d mousedown 1 mousemove %d %d mousemove %d %d mouseup 1",
            static_cast<int>(keys.left + 300), static_cast<int>(keys.top + 20), static_cast<int>(keys.left + 250),
            static_cast<int>(keys.top + 20), static_cast<int>(keys.left + 200), static_cast<int>(keys.top + 20));
        check(screen.wait_for([&] { return points->get_chart().get_horz_pos() == before + 100; }),
            "a drag in the keys scrolls the chart across with the mouse");
        run.shot("points");

        // ファイルに出力: the Save dialog with the range of dates below, a
        // name typed, Enter; the bitmap of the whole season is written.
        std::string bmp = "/tmp/korvalo-e2e-chart-" + std::to_string(getpid()) + ".bmp";
        std::remove(bmp.c_str());
        auto chooser = [] {
            HWND d = e2e::visible_dialog();
            return d && w32test::is_file_chooser(d) ? d : nullptr;
        };
        bool written = run.plan.run([] { e2e::xdo("key alt+f"); },
            {
                {"the ファイル menu open", [&] { return e2e::presented(screen, e2e::visible_popup()); },
                    [] { e2e::xdo("key w"); }},
                {"the Save dialog with the range of dates", [&] { return e2e::presented(screen, chooser()); },
                    [&] {
                        e2e::save_screen_picture("-output-dialog");
                        e2e::xdo("type --delay 20 '%s'", bmp.c_str());
                        e2e::xdo("key Return");
                    }},
            },
            [&] { return e2e::visible_dialog() == nullptr && std::ifstream(bmp).good(); });
        check(written, "the chart is written to the bitmap file named in the Save dialog");
        std::ifstream in(bmp, std::ios::binary);
        std::string head(54, '\0');
        in.read(head.data(), 54);
        auto u32 = [&](int offset) {
            return static_cast<unsigned>(static_cast<unsigned char>(head[offset]))
                | static_cast<unsigned>(static_cast<unsigned char>(head[offset + 1])) << 8
                | static_cast<unsigned>(static_cast<unsigned char>(head[offset + 2])) << 16;
        };
        check(head.substr(0, 2) == "BM" && u32(18) > 1000 && u32(22) > 1500,
            "a bitmap over every date of the season and all ninety points");
        std::string keep = e2e::picture_path("-bitmap");
        if (!keep.empty()) {
            std::rename(bmp.c_str(), (keep + ".bmp").c_str());
        }
        std::remove(bmp.c_str());

        // 印刷: the PDF printer on A4 landscape chosen in the print dialog,
        // the preview, 印刷 there, and the file's name typed into its Save
        // dialog.
        std::string pdf = "/tmp/korvalo-e2e-chart-" + std::to_string(getpid()) + ".pdf";
        std::remove(pdf.c_str());
        bool printed = e2e::print_to_pdf(run.plan, screen, pdf, "points");
        check(printed, "the chart prints through its preview to the PDF file named in the Save dialog");
        pdf_tools::Info info = pdf_tools::info(pdf);
        check(info.pages >= 2, "over several pages across");
        std::string text = pdf_tools::page_text(pdf, 1);
        check(
            text.find(e2e::utf8(w32test::text_of(points->get_hwnd()))) != std::string::npos, "under the chart's title");
        std::string picture = e2e::picture_path("-print");
        if (!picture.empty()) {
            std::rename(pdf.c_str(), (picture + ".pdf").c_str());
        }
        std::remove(pdf.c_str());
    }

    // The windows cascaded through the ウィンドウ menu; a chart of rank by
    // rounds in date order then opens in a window of normal size, its list
    // and its lines on the screen at once.
    e2e::xdo("key alt+w c");
    bool cascaded = screen.wait_for([&] {
        for (Bcl_mdichild* c : run.window.get_children()) {
            if (c->is_maximized()) {
                return false;
            }
        }
        return true;
    });
    check(cascaded, "the window menu's cascade item leaves the charts in normal size");
    View_transition* normal
        = open_chart(run, "normal-size", [](HWND d) { w32test::choose_entry(d, IDC_TRANSITION_HORZ, 2); });
    check(normal != nullptr && !normal->is_maximized(),
        "a third chart, of rank by rounds in date order, opens in normal size");
    if (normal) {
        HWND list = normal->get_list().get_hwnd();
        HWND p = normal->get_chart().get_panes().get_pane(Pane::right_up).get_hwnd();
        RECT client;
        GetClientRect(normal->get_hwnd(), &client);
        POINT o{0, 0};
        ClientToScreen(normal->get_hwnd(), &o);
        RECT list_rect = screen_rect(list);
        RECT chart_rect = screen_rect(normal->get_chart().get_hwnd());
        const int bar = o.y + View_transition::list_height;
        check(list_rect.left == o.x && list_rect.top == o.y && list_rect.right == o.x + client.right
                && list_rect.bottom == bar && chart_rect.left == o.x && chart_rect.top == bar + 4
                && chart_rect.right == o.x + client.right && chart_rect.bottom == o.y + client.bottom,
            "the list and the chart fill the window, the list above the bar");
        // The names in the list, the colour cells of its first rows and the
        // lines of at least half the clubs; the first rows and ranks are
        // those a window of this size shows.
        int lines_seen = 0;
        bool shown = screen.wait_for([&] {
            if (e2e::ink_in(screen, list) < 150) {
                return false;
            }
            for (int i = 0; i < 3; ++i) {
                if (!has_color(screen, list_rect, normal->get_color(i))) {
                    return false;
                }
            }
            lines_seen = 0;
            for (int i = 0; i < normal->get_team_count(); ++i) {
                lines_seen += has_color(screen, screen_rect(p), normal->get_color(i));
            }
            return lines_seen * 2 >= normal->get_team_count();
        });
        std::printf("%d clubs' lines seen in the window of normal size\n", lines_seen);
        check(shown, "its list shows the clubs and their colours, its chart their lines, without a resize");
        run.shot("normal-size");
    }
    return run.finish();
}
