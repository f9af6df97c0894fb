// End to end on the real backend: the print command of a standings table,
// shown through Qt on the X display. The print dialog, the preview at zoom
// 1 and at zoom 2 are checked on the screenshots (the dialog's controls,
// the page's ink, the scroll bars) and saved for a person to look at
// (KORVALO_E2E_PNG, with "-printer", "-preview", "-large" and "-zoom"), and
// a PDF file that a full disk keeps from being written ("-pdf-full"), the
// preview with the name column closed ("-closed"); then the schedule's
// range of rounds in the print dialog ("-range") and below the Save dialog
// ("-output").
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/output/output_command.h"
#include "app/output/print_command.h"
#include "model/data_mgr.h"
#include "resources/resource.h"
#include "support/table_hosts.h"
#include "tests/e2e/clubs.h"
#include "tests/e2e/e2e.h"
#include "tests/views/table_outputs.h"
#include "tests/written_files.h"
#include "window/dtpicker/bcl_dtpicker.h"

using e2e::check;

namespace {

// Six clubs, every pair once at home, the first three rounds played.
void league()
{
    const int n = 6;
    Group* g = e2e::club_league(n);
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<Game> games;
    int k = 0;
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            if (a == b) {
                continue;
            }
            Game game;
            game.set_teams(g->get_team(a), g->get_team(b));
            game.set_round(Round(k / 3 + 1));
            if (k < 9) {
                int ha = (a * 7 + b * 3) % 4;
                int aw = (a * 2 + b * 5) % 3;
                game.set_result(ha, aw, ha == aw ? RESULT_DRAW : RESULT_NORMAL);
            }
            games.push_back(game);
            ++k;
        }
    }
    doc.set_games(games);
    doc.set_inc_dec_win_pts(g->get_team(2), {{0, -3, "警告累積"}});
}

bool dark(std::uint32_t c)
{
    return (c >> 16 & 0xff) < 0x80 && (c >> 8 & 0xff) < 0x80 && (c & 0xff) < 0x80;
}

// Dark pixels inside a window's client area on the screenshot.
int ink_in(const e2e::Screen& screen, HWND hwnd)
{
    return screen.count_in(hwnd, dark);
}

// Printed to the PDF printer over an old file on a disk that fills up
// after 4 KiB: the failure is shown on screen as the program shows a file
// it could not write ("-pdf-full"), and the old file stays as it was.
void print_to_full_disk(Bcl_wnd& owner, Output_table& table)
{
    char folder[] = "/tmp/korvalo-e2e-print-XXXXXX";
    std::string dir = mkdtemp(folder) ? folder : "/tmp";
    std::string pdf = dir + "/standings.pdf";
    if (std::FILE* f = std::fopen(pdf.c_str(), "wb")) {
        std::fputs("old", f);
        std::fclose(f);
    }
    e2e::Screen screen;
    auto full = std::make_unique<File_size_limit>(4096);
    std::string said;
    bool failure_shown = false;
    w32test::set_modal_script([&](HWND modal) {
        if (w32test::is_file_chooser(modal)) {
            w32test::choose_file(modal, pdf);
        } else if (w32test::is_message_box(modal)) {
            std::string text = w32test::message_box_text(modal);
            if (text.find("上書き") != std::string::npos) {
                w32test::press_button(modal, IDYES);
                return;
            }
            said = text + "|" + w32test::message_box_caption(modal);
            full.reset();  // room again for the picture
            failure_shown = e2e::wait_until_shown(modal) && screen.wait_for([&] { return ink_in(screen, modal) > 50; });
            e2e::save_screen_picture("-pdf-full");
            w32test::press_button(modal, IDOK);
        } else {
            HWND printers = GetDlgItem(modal, IDC_PRINT_PRINTER);
            int last = static_cast<int>(SendMessageA(printers, CB_GETCOUNT, 0, 0)) - 1;
            w32test::choose_entry(modal, IDC_PRINT_PRINTER, last);
            w32test::press_button(modal, IDOK);
        }
    });
    run_print_command(owner, table);
    full.reset();
    w32test::set_modal_script(nullptr);
    check(failure_shown, "the failed PDF file is shown in a message box");
    check(said == pdf + "は異常です。|Korvalo", "the box names the file and why, captioned Korvalo");
    check(bytes_of(pdf) == "old", "the old file is kept byte for byte");
    std::remove(pdf.c_str());
    check(rmdir(dir.c_str()) == 0, "nothing else is left in the folder");
}

// Pixels of any colour but white inside a window's client area on the
// screenshot: the teams' colours count, which are not dark.
int marks_in(const e2e::Screen& screen, HWND hwnd)
{
    return screen.count_in(hwnd, [](std::uint32_t c) { return c != 0xffffff; });
}

// The marks on the preview's page as the display shows it, the print
// dialog answered with Preview; -1 when the page never showed.
int preview_marks(Bcl_wnd& owner, Output_table& table, const char* picture)
{
    e2e::Screen screen;
    int marks = -1;
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) { w32test::press_button(d, IDC_PRINT_PREVIEW); },
        [&](HWND p) {
            HWND page = GetDlgItem(p, IDC_PREVIEW_PAGE);
            if (screen.wait_for([&] { return ink_in(screen, page) > 200; }) && e2e::wait_until_shown(p)
                && screen.grab()) {
                marks = marks_in(screen, page);
            }
            if (picture) {
                e2e::save_picture(p, picture);
            }
            w32test::press_button(p, IDC_PREVIEW_CLOSE);
        },
    }));
    run_print_command(owner, table);
    w32test::set_modal_script(nullptr);
    return marks;
}

// With the name column dragged shut the preview shows no name: its page is
// marked as the same page whose teams have no names ("-closed"). A points
// adjustment's line names its team too, so the teams have none meanwhile.
void preview_closed_name_column(table_hosts::Grid_host& standings, Output_table& table, Group* group)
{
    std::vector<Bcl_str> names;
    std::vector<std::vector<Inc_dec_win_pt>> adjustments;
    for (int i = 0; i < group->get_team_count(); ++i) {
        Team* team = group->get_team(i);
        names.push_back(team->get_name());
        adjustments.push_back(team->get_inc_dec_win_pts());
        team->set_inc_dec_win_pts({});
    }
    standings.panes.get_header().set_width(1, 0);
    standings.arrange();
    int closed = preview_marks(standings, table, "-closed");
    for (int i = 0; i < group->get_team_count(); ++i) {
        group->get_team(i)->set_name("");
    }
    int nameless = preview_marks(standings, table, nullptr);
    for (int i = 0; i < group->get_team_count(); ++i) {
        group->get_team(i)->set_name(names[static_cast<std::size_t>(i)]);
        group->get_team(i)->set_inc_dec_win_pts(adjustments[static_cast<std::size_t>(i)]);
    }
    check(closed > 0, "the preview with the name column closed shows its page");
    check(closed == nameless, "with the name column closed the preview shows no name");
    if (closed != nameless) {
        std::printf("  marked pixels: %d closed, %d without names\n", closed, nameless);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!Bcl_dtpicker().register_class(nullptr)) {
        return 2;
    }
    league();
    Group* group = Data_mgr::get_instance().get_group(0);
    auto standings = std::make_unique<table_hosts::Grid_host>(group, Disp_stage(), nullptr, 760, 260);
    SetWindowTextA(standings->get_hwnd(), "順位表－J1(総合)");
    table_hosts::Rank_output table(*standings);
    e2e::wait_until_shown(standings->get_hwnd());
    if (e2e::interactive(argc, argv)) {
        run_print_command(*standings, table);
        return 0;
    }

    e2e::Screen screen;
    bool dialog_shown = false;
    bool preview_shown = false;
    bool zoom_shown = false;
    bool resized = false;
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            HWND printers = GetDlgItem(d, IDC_PRINT_PRINTER);
            dialog_shown = screen.wait_for([&] { return ink_in(screen, printers) > 20; });
            e2e::wait_until_shown(d);
            e2e::save_picture(d, "-printer");
            w32test::press_button(d, IDC_PRINT_PREVIEW);
        },
        [&](HWND p) {
            HWND page = GetDlgItem(p, IDC_PREVIEW_PAGE);
            preview_shown = screen.wait_for([&] { return ink_in(screen, page) > 200; });
            e2e::wait_until_shown(p);
            e2e::save_picture(p, "-preview");
            // Made larger, the buttons share the width and the page fills
            // the height between them and the status bar.
            RECT r;
            GetWindowRect(p, &r);
            MoveWindow(p, r.left, 10, 720, 600, TRUE);
            RECT box, close;
            resized = screen.wait_for([&] {
                GetWindowRect(page, &box);
                GetWindowRect(GetDlgItem(p, IDC_PREVIEW_CLOSE), &close);
                return box.bottom - box.top > 400 && close.right > r.left + 600 && ink_in(screen, page) > 200;
            });
            e2e::save_picture(p, "-large");
            w32test::press_button(p, IDC_PREVIEW_ZOOM_IN);
            HWND vbar = GetDlgItem(p, IDC_PREVIEW_VSCROLL);
            zoom_shown = screen.wait_for([&] { return IsWindowVisible(vbar) && ink_in(screen, page) > 200; });
            e2e::wait_until_shown(p);
            e2e::save_picture(p, "-zoom");
            w32test::press_button(p, IDC_PREVIEW_CLOSE);
        },
    }));
    run_print_command(*standings, table);
    check(dialog_shown, "the print dialog shows its printers");
    check(preview_shown, "the preview shows the page's ink");
    check(resized, "a larger preview widens its buttons and shows a larger page");
    check(zoom_shown, "zoomed in, the preview scrolls and still shows the page");
    print_to_full_disk(*standings, table);
    preview_closed_name_column(*standings, table, group);
    standings.reset();

    // The schedule offers a range of rounds: in the print dialog's "対象"
    // group, and below the Save dialog's own controls.
    auto schedule = std::make_unique<table_hosts::Schedule_host>(group, 0, 900, 420);
    table_hosts::Schedule_output schedule_table(*schedule);
    e2e::wait_until_shown(schedule->get_hwnd());
    bool range_shown = false;
    w32test::set_modal_script([&](HWND d) {
        HWND start = GetDlgItem(d, IDC_PRINT_START_ROUND);
        range_shown = screen.wait_for([&] { return IsWindowVisible(start) && ink_in(screen, start) > 10; });
        e2e::wait_until_shown(d);
        e2e::save_picture(d, "-range");
        w32test::press_button(d, IDCANCEL);
    });
    run_print_command(*schedule, schedule_table);
    check(range_shown, "the print dialog shows the first round of the schedule");

    bool output_shown = false;
    w32test::set_modal_script([&](HWND chooser) {
        HWND end = w32test::find_control(chooser, IDC_OUTPUT_END_ROUND);
        output_shown = end && screen.wait_for([&] { return IsWindowVisible(end) && ink_in(screen, end) > 10; });
        e2e::wait_until_shown(chooser);
        e2e::save_picture(chooser, "-output");
        w32test::key(VK_ESCAPE);
    });
    run_output_command(*schedule, schedule_table);
    check(output_shown, "the Save dialog shows the range of rounds below its own controls");
    schedule.reset();
    return e2e::failures ? 1 : 0;
}
