// End to end on the real backend: result entry by round on a real group
// (Euro 2024 group E, its last round not yet played), shown through Qt on
// the X display. A game of the open round is entered through the game
// result editor, the row turns bold and selected, and 登録 writes it into
// the document. Then a plain list with check boxes, whose cut text gets an
// info tip, and a tracking tooltip. KORVALO_E2E_PNG names the picture of
// the dialog; the list's goes beside it ("-list"). With --interactive a
// person enters results, then points adjustments.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dlg_penalty_list.h"
#include "dialogs/dlg_result_round.h"
#include "model/data_mgr.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "window/bcl_listview.h"
#include "window/tooltip.h"

using e2e::check;

namespace {

// The group from the fixture (round, date, time, home, away, goals), its
// last round's results left out.
bool build_group()
{
    // The fixture's first line is a header and is read and dropped below; a missing or empty file
    // makes that read fail, and main then exits with 2 before any dialog opens.
    std::ifstream in(std::string(KORVALO_FIXTURES) + "/leagues/euro-2024-group-e.csv");
    std::string line;
    if (!std::getline(in, line)) {
        return false;
    }
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        std::vector<std::string> r;
        std::istringstream items(line);
        std::string item;
        // Fields are split on every comma, with no quoting, so a field that holds a comma yields
        // more than seven pieces and its row is dropped by the size check.
        while (std::getline(items, item, ',')) {
            r.push_back(item);
        }
        // Only rows of exactly seven fields are kept (round, date, time, home, away and the two
        // goals); a blank trailing line gives zero fields and is skipped.
        if (r.size() != 7) {
            continue;
        }
        records.push_back(r);
        // Columns 3 and 4 are the home and away clubs; each name is kept once, in the order first
        // seen, and that order becomes the group's team order.
        for (int side : {3, 4}) {
            if (std::find(names.begin(), names.end(), r[side]) == names.end()) {
                names.push_back(r[side]);
            }
        }
    }
    Data_mgr& doc = Data_mgr::get_instance();
    Conf conf;
    conf.set_lottery(false);
    conf.set_extra_time(false);
    conf.set_win_pt(3);
    conf.set_draw_pt(1);
    Group_info group;
    group.name = "グループE";
    for (const std::string& n : names) {
        Team_info t;
        t.name = n.c_str();
        group.teams.push_back(t);
    }
    // The group must be in the document before the games are built, because get_team_by_name below
    // looks the clubs up there.
    doc.set_conf(conf, {group});
    std::vector<Game> games;
    for (const auto& r : records) {
        Game g;
        g.set_teams(doc.get_team_by_name(r[3].c_str()), doc.get_team_by_name(r[4].c_str()));
        g.set_round(Round(std::stoi(r[0])));
        // The date is cut at fixed offsets of a YYYY-MM-DD field (year 0–3, month 5–6, day 8–9),
        // and the time below from HH:MM (hours 0–1, minutes 3–4).
        g.set_date(
            Date(Bcl_date(std::stoi(r[1].substr(0, 4)), std::stoi(r[1].substr(5, 2)), std::stoi(r[1].substr(8, 2)))));
        g.set_time(Bcl_time(std::stoi(r[2].substr(0, 2)), std::stoi(r[2].substr(3, 2)), 0, 0));
        int home = std::stoi(r[5]), away = std::stoi(r[6]);
        // Games of round 3 get no result, so that round stays open for the dialog; their goals in
        // the file are parsed but not used. Equal goals are entered as a draw.
        if (r[0] != "3") {
            g.set_result(home, away, home == away ? RESULT_DRAW : RESULT_NORMAL);
        }
        games.push_back(g);
    }
    doc.set_games(games);
    // Four clubs meeting once each make six games, so any other count means the fixture was not
    // read whole.
    return doc.get_game_count() == 6;
}

// Pixels of a window's client rectangle on the screen in a colour.
int screen_count(const e2e::Screen& screen, HWND h, RECT r, std::uint32_t rgb)
{
    // Each client point is mapped to the screen one by one and compared exactly, so smoothed edge
    // pixels of another shade are not counted.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            POINT p{x, y};
            ClientToScreen(h, &p);
            n += screen.at(p.x, p.y) == rgb;
        }
    }
    return n;
}

// Pixels dark enough to be text.
int screen_dark(const e2e::Screen& screen, HWND h, RECT r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            POINT p{x, y};
            ClientToScreen(h, &p);
            std::uint32_t c = screen.at(p.x, p.y);
            // A pixel counts as text only when red, green and blue are all below 0x70.
            n += ((c >> 16) & 0xff) < 0x70 && ((c >> 8) & 0xff) < 0x70 && (c & 0xff) < 0x70;
        }
    }
    return n;
}

std::uint32_t rgb_of(COLORREF c)
{
    // COLORREF keeps red in its low byte; this reorders it to 0xRRGGBB, the form screen.at
    // returns, so system colours can be compared with screen pixels.
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

RECT row_rect(HWND list, int row)
{
    // LVM_GETITEMRECT reads the wanted portion from left on input; LVIR_BOUNDS returns the whole
    // row in the list's client coordinates.
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
}

LRESULT CALLBACK host_proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    return DefWindowProcA(h, m, wp, lp);
}

void check_list_and_tips(e2e::Screen& screen)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = host_proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "E2eListHost";
    RegisterClassExA(&wc);
    HWND h = CreateWindowExA(0, "E2eListHost", "勝点推移", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 420, 260, nullptr,
        nullptr, nullptr, nullptr);
    Bcl_wnd host;
    host.set_hwnd(h);
    Bcl_listview list;
    list.create(&host, 3101, 10, 10, 380, 150);
    list.set_font(12, "ＭＳ 明朝");
    // Check boxes and info tips are turned on before any item is inserted.
    list.set_checkboxes(true);
    list.set_infotip(true);
    list.add_column(120, "チーム", LVCFMT_LEFT);
    list.add_column(100, "備考", LVCFMT_LEFT);
    const char* teams[] = {"Belgium", "Romania", "Slovakia", "Ukraine"};
    for (int i = 0; i < 4; ++i) {
        list.insert_item(i, teams[i], -1, i);
        // Every row is checked except row 2.
        list.set_check(i, i != 2);
    }
    // The note is far wider than its 100-pixel column, so it is drawn cut and the info tip has
    // something to show.
    list.set_item(1, 1, "得失点差で首位通過、当該チーム間成績は並ぶ");
    list.select_item(1);
    Bcl_wnd pane;
    pane.set_hwnd(CreateWindowExA(
        0, "Static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 170, 380, 40, h, nullptr, nullptr, nullptr));
    Tooltip tip;
    tip.create(&host, &pane, true);
    w32test::pump_until([&] { return GetActiveWindow() == h; });
    list.set_focus();  // once the window is active: activation gives it the focus

    // The info tip: the pointer rests on the cut note.
    RECT r1 = row_rect(list.get_hwnd(), 1);
    // x = 180 falls inside the second column (120 to 220), on row 1's cut note.
    POINT over{180, (r1.top + r1.bottom) / 2};
    ClientToScreen(list.get_hwnd(), &over);
    SetCursorPos(over.x, over.y);
    // The list's own tooltip window is the one that shows info tips, so its visibility is what is
    // waited for.
    HWND info = reinterpret_cast<HWND>(list.send_message(LVM_GETTOOLTIPS, 0, 0));
    bool info_up = screen.wait_for([&] { return IsWindowVisible(info); });
    check(info_up, "the info tip shows the cut note");
    POINT pt{20, 8};
    ClientToScreen(pane.get_hwnd(), &pt);
    tip.show_tip_at(pt.x, pt.y, "Ukraine 0 - 0 Belgium");
    bool shown = screen.wait_for([&] {
        RECT tr;
        GetWindowRect(tip.get_hwnd(), &tr);
        // The pixel two in from the tip's corner is sampled so that its border is not, and it must
        // be the info background colour.
        return IsWindowVisible(tip.get_hwnd())
            && screen.at(tr.left + 2, tr.top + 2) == rgb_of(GetSysColor(COLOR_INFOBK));
    });
    check(shown, "the tracking tip is on the screen in the tip colour");
    bool checks = screen.wait_for([&] {
        RECT c{0, 0, 380, 150};
        return screen_count(screen, list.get_hwnd(), c, rgb_of(GetSysColor(COLOR_HIGHLIGHT))) > 100;
    });
    check(checks, "the selected row is highlighted on the screen");
    e2e::save_picture(h, "-list");
    e2e::save_picture(info, "-infotip");
    DestroyWindow(h);
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "E2eMain";
    if (!RegisterClassExA(&wc)) {
        return 2;
    }
    HWND main_window = CreateWindowExA(0, "E2eMain", "Korvalo - euro2024.vtr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
        760, 560, nullptr, nullptr, nullptr, nullptr);
    // A failure to set up exits with 2, apart from the 1 that failed checks give.
    if (!main_window || !build_group()) {
        return 2;
    }
    Bcl_wnd owner;
    owner.set_hwnd(main_window);
    if (!e2e::wait_until_shown(main_window)) {
        return 2;
    }

    // By hand the two dialogs run one after the other and the program exits with 0, without
    // checks.
    if (e2e::interactive(argc, argv)) {
        Dlg_result_round dlg(&owner);
        dlg.do_modal();
        Dlg_penalty_list adjustments(&owner);
        adjustments.do_modal();
        return 0;
    }

    e2e::Screen screen;
    bool shown = false, bold = false, selected = false, edited = false;
    std::vector<w32test::Message_box_seen> boxes;
    // in_turn hands each modal window to the next script in order: the round dialog, then the game
    // editor its double-click opens, then the confirmation box of 登録, answered Yes and recorded in
    // boxes.
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            HWND list = GetDlgItem(d, IDC_RESULT_ROUND_GAMES);
            // The list counts as drawn once a 10-pixel band under row 1 holds more than 500 white
            // pixels.
            shown = screen.wait_for([&] {
                RECT last = row_rect(list, 1);
                RECT below{last.left, last.bottom + 2, last.right, last.bottom + 12};
                return IsWindowVisible(d) && screen_count(screen, list, below, 0xffffff) > 500;
            });
            // The home team's name on the screen.
            auto ink = [&](int row) {
                RECT r = row_rect(list, row);
                // Columns 35 to 130 of the row cover the home team's name, whose dark pixels are
                // compared before and after the edit.
                r.left = 35;
                r.right = 130;
                return screen_dark(screen, list, r);
            };
            int plain = ink(0);
            RECT r0 = row_rect(list, 0);
            // The double-click opens the editor in a nested modal loop; the wait returns once the
            // editor's script has clicked OK and set edited.
            w32test::double_click(list, 120, (r0.top + r0.bottom) / 2);
            w32test::pump_until([&] { return edited; });
            selected = screen.wait_for([&] {
                return screen_count(screen, list, row_rect(list, 0), rgb_of(GetSysColor(COLOR_HIGHLIGHT))) > 200;
            });
            // Without the focus the selection shows grey and its text black:
            // the same name as before, bold now.
            SetFocus(GetDlgItem(d, IDCANCEL));
            // Bold needs over a fifth more dark pixels than before: a plain count of 300 must pass
            // 360.
            bold = screen.wait_for([&] { return ink(0) > plain + plain / 5; });
            e2e::save_picture(d);
            w32test::click_text(d, "登録");
            // The confirmation box is answered by the third script; only after it has been seen is
            // the dialog closed.
            w32test::pump_until([&] { return !boxes.empty(); });
            w32test::click_text(d, "閉じる");
        },
        [&](HWND editor) {
            screen.wait_for([&] { return IsWindowVisible(editor); });
            auto typed = [&](int id) {
                // Each score field is waited on until it reads "1", so OK is clicked only on a 1–1
                // draw.
                return w32test::pump_until([&] { return w32test::text_of(GetDlgItem(editor, id)) == "1"; });
            };
            w32test::type_into(editor, IDC_RESULT_GAME_HOME_SCORE, "1");
            typed(IDC_RESULT_GAME_HOME_SCORE);
            w32test::type_into(editor, IDC_RESULT_GAME_AWAY_SCORE, "1");
            typed(IDC_RESULT_GAME_AWAY_SCORE);
            w32test::click_text(editor, "ＯＫ");
            // Set after the click, this releases the round dialog's script waiting on it.
            edited = true;
        },
        w32test::answer_message_boxes(IDYES, &boxes),
    }));
    Dlg_result_round dlg(&owner);
    dlg.do_modal();
    check(shown, "the dialog and its list are on the screen");
    check(selected, "the edited row is selected on the screen");
    check(bold, "the edited row is bold on the screen");
    check(boxes.size() == 1 && boxes[0].text == "第3節のデータを登録しますか？", "登録 asks first");
    Data_mgr& doc = Data_mgr::get_instance();
    const Game* first = nullptr;
    // The first round-3 game in document order is taken as the one in row 0 that was edited.
    for (int i = 0; i < doc.get_game_count(); ++i) {
        if (doc.get_game(i)->get_round().get_number() == 3 && !first) {
            first = doc.get_game(i);
        }
    }
    check(first && first->get_result() == RESULT_DRAW && first->get_home_score() == 1, "the draw is in the document");

    // The list and tooltip check runs on its own window, after the round dialog has closed.
    check_list_and_tips(screen);
    DestroyWindow(main_window);
    return e2e::failures ? 1 : 0;
}
