// End to end on the real backend: a small competition set up from an empty
// document through the settings dialog (two tie-break rules, the points,
// one group of three teams made in the group and team dialogs, one team's
// colour from the colour chooser), then its schedule in the schedule entry
// dialog (three games through the game editor, two of them reordered by a
// drag), saved under a name chosen in the file chooser, read back and
// checked. Every dialog must show on the X display. KORVALO_E2E_PNG names
// the pictures: "-settings", "-group", "-team", "-colour", "-schedule" and
// "-file" go before its extension. With --interactive a person does the
// same by hand.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dlg_conf.h"
#include "dialogs/dlg_schedule.h"
#include "model/data_mgr.h"
#include "model/group.h"
#include "model/sort_mgr.h"
#include "model/team.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "window/bcl_colordlg.h"
#include "window/bcl_filedlg.h"
#include "window/dtpicker/bcl_dtpicker.h"

using e2e::check;

namespace {

namespace fs = std::filesystem;

e2e::Screen screen;

// Waits until the screen shows the window (its top left corner in a
// dialog's face colour, then all of it as drawn), then keeps its picture.
bool shown(HWND window, const char* suffix)
{
    bool seen = screen.wait_for([&] {
        POINT at{3, 3};
        ClientToScreen(window, &at);
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        std::uint32_t rgb = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
        return IsWindowVisible(window) && screen.at(at.x, at.y) == rgb;
    }) && e2e::wait_until_shown(window);
    e2e::save_picture(window, suffix);
    return seen;
}

std::vector<std::string> seen_failures;

void expect_shown(HWND window, const char* suffix)
{
    if (!shown(window, suffix)) {
        seen_failures.push_back(suffix);
    }
}

POINT row_point(HWND list, int row)
{
    if (row < 0) {
        RECT c;
        GetClientRect(list, &c);
        return POINT{20, c.bottom - 4};
    }
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return POINT{20, (r.top + r.bottom) / 2};
}

// Lets the double-click time of the last click pass, so that the next one
// is a click of its own.
void beyond_double_click()
{
    w32test::pump_for(GetDoubleClickTime() + 100);
}

void right_click(HWND d, int list_id, int row)
{
    HWND list = GetDlgItem(d, list_id);
    POINT at = row_point(list, row);
    beyond_double_click();
    w32test::click(list, at.x, at.y, VK_RBUTTON);
    w32test::pump();  // the pop-up menu, and what its command opens, in their modal scripts
}

// The text typed, once the field shows it.
void type_field(HWND d, int id, const std::string& text)
{
    w32test::type_into(d, id, text);
    w32test::pump_until([&] { return text.empty() || w32test::text_of(GetDlgItem(d, id)) == text; });
}

// A numeric field emptied back to "0" and typed.
void type_number(HWND d, int id, const std::string& digits)
{
    type_field(d, id, "");
    for (int i = 0; i < 4; ++i) {
        w32test::key(VK_BACK);
    }
    w32test::type(digits);
    w32test::pump_until([&] {
        std::string now = w32test::text_of(GetDlgItem(d, id));
        return now.size() >= digits.size() && now.compare(now.size() - digits.size(), digits.size(), digits) == 0;
    });
}

// An entry of a drop-down list chosen with the keys.
void choose_entry(HWND d, int id, int entry)
{
    HWND combo = GetDlgItem(d, id);
    SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
    w32test::key(VK_HOME);
    for (int i = 0; i < entry; ++i) {
        w32test::key(VK_DOWN);
    }
    w32test::pump_until([&] { return SendMessageA(combo, CB_GETCURSEL, 0, 0) == entry; });
}

w32test::Modal_script choose_command(UINT command)
{
    return [command](HWND popup) { w32test::choose_menu_command(popup, command); };
}

// The rule dialog answered with the rule of that name.
w32test::Modal_script pick_rule(const std::string& name)
{
    return [name](HWND d) {
        HWND combo = GetDlgItem(d, IDC_SORT_LIST);
        int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[128] = {};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            if (name == buf) {
                choose_entry(d, IDC_SORT_LIST, i);
            }
        }
        w32test::press_button(d, IDOK);
    };
}

w32test::Modal_script new_team(const std::string& name, const std::string& note, bool colour, bool picture)
{
    return [=](HWND d) {
        if (picture) {
            expect_shown(d, "-team");
        }
        type_field(d, IDC_TEAM_NAME, name);
        type_field(d, IDC_TEAM_NOTE, note);
        if (colour) {
            w32test::click(GetDlgItem(d, IDC_TEAM_COLOR));
            w32test::pump();  // the colour chooser, in its modal script
        }
        w32test::press_button(d, IDOK);
    };
}

// The game editor: a round and a comment, the first two teams it offers.
w32test::Modal_script new_game(int round, const std::string& comment)
{
    return [=](HWND d) {
        if (IsDlgButtonChecked(d, IDC_SCHEDULE_GAME_ROUND_CHECK) != BST_CHECKED) {
            w32test::click(GetDlgItem(d, IDC_SCHEDULE_GAME_ROUND_CHECK));
            w32test::pump_until([&] { return IsDlgButtonChecked(d, IDC_SCHEDULE_GAME_ROUND_CHECK) == BST_CHECKED; });
        }
        type_field(d, IDC_SCHEDULE_GAME_ROUND, std::to_string(round));
        type_field(d, IDC_SCHEDULE_GAME_NOTE, comment);
        w32test::press_button(d, IDOK);
    };
}

// The settings of the new competition, made through the dialogs.
void set_up(Bcl_wnd& owner)
{
    auto settings = [](HWND d) {
        right_click(d, IDC_CONF_SORTS, -1);
        right_click(d, IDC_CONF_SORTS, -1);
        choose_entry(d, IDC_CONF_EXTRA_TIME, 1);
        choose_entry(d, IDC_CONF_LOTTERY, 1);
        type_number(d, IDC_CONF_WIN, "3");
        type_number(d, IDC_CONF_WIN_B, "1");
        right_click(d, IDC_CONF_GROUPS, -1);
        expect_shown(d, "-settings");
        w32test::press_button(d, IDOK);
    };
    auto group = [](HWND d) {
        type_field(d, IDC_GROUP_NAME, "Ｊ１リーグ");
        for (int i = 0; i < 3; ++i) {
            right_click(d, IDC_GROUP_TEAMS, -1);
        }
        expect_shown(d, "-group");
        w32test::press_button(d, IDOK);
    };
    auto colour = [](HWND d) {
        RECT narrow;
        GetWindowRect(d, &narrow);
        w32test::click_text(d, "色の作成(&D) >>");
        w32test::pump_until([&] {
            RECT now;
            GetWindowRect(d, &now);
            return now.right - now.left > narrow.right - narrow.left;
        });
        expect_shown(d, "-colour");
        w32test::choose_color(d, RGB(200, 20, 40));
    };
    w32test::set_modal_script(w32test::in_turn({
        settings,
        choose_command(ID_LIST_ADD),
        pick_rule("勝ち点"),
        choose_command(ID_LIST_ADD),
        pick_rule("得失点差"),
        choose_command(ID_LIST_ADD),
        group,
        choose_command(ID_LIST_ADD),
        new_team("浦和レッズ", "さいたま市", true, true),
        colour,
        choose_command(ID_LIST_ADD),
        new_team("鹿島アントラーズ", "", false, false),
        choose_command(ID_LIST_ADD),
        new_team("川崎フロンターレ", "", false, false),
    }));
    Dlg_conf dlg(&owner);
    check(dlg.do_modal() == IDOK, "the settings dialog ends with OK");
}

// Three games; the two of round 1 are swapped by a drag.
void schedule(Bcl_wnd& owner)
{
    auto entry = [](HWND d) {
        // Tall enough for a drag between rows.
        RECT r;
        GetWindowRect(d, &r);
        SetWindowPos(d, nullptr, 0, 0, r.right - r.left + 200, r.bottom - r.top + 120, SWP_NOMOVE | SWP_NOZORDER);
        w32test::pump();
        right_click(d, IDC_SCHEDULE_GAMES, -1);
        right_click(d, IDC_SCHEDULE_GAMES, -1);
        right_click(d, IDC_SCHEDULE_GAMES, -1);
        // The drag with the real mouse: the dialog follows the pointer itself.
        HWND list = GetDlgItem(d, IDC_SCHEDULE_GAMES);
        POINT a = row_point(list, 0), b = row_point(list, 1);
        ClientToScreen(list, &a);
        ClientToScreen(list, &b);
        beyond_double_click();
        // Each step once the dialog has seen the one before.
        auto pointer_at = [](POINT p) {
            return w32test::pump_until([p] {
                POINT now{};
                GetCursorPos(&now);
                return now.x == p.x && now.y == p.y;
            });
        };
        e2e::xdo("mousemove %d %d mousedown 1", static_cast<int>(a.x), static_cast<int>(a.y));
        w32test::pump_until([] { return GetKeyState(VK_LBUTTON) < 0; });
        e2e::xdo("mousemove %d %d", static_cast<int>(a.x), static_cast<int>(a.y) + 8);
        w32test::pump_until([d] { return GetCapture() == d; });
        e2e::xdo("mousemove %d %d", static_cast<int>(b.x), static_cast<int>(b.y));
        pointer_at(b);
        e2e::xdo("mouseup 1");
        w32test::pump_until([] { return GetKeyState(VK_LBUTTON) >= 0 && !GetCapture(); });
        expect_shown(d, "-schedule");
        w32test::press_button(d, IDOK);
    };
    w32test::set_modal_script(w32test::in_turn({
        entry,
        choose_command(ID_LIST_ADD),
        new_game(1, "開幕戦"),
        choose_command(ID_LIST_ADD),
        new_game(2, "第二節"),
        choose_command(ID_LIST_ADD),
        new_game(1, "同時刻"),
    }));
    Dlg_schedule dlg(&owner);
    check(dlg.do_modal() == IDOK, "the schedule entry dialog ends with OK");
}

std::string save_as(Bcl_wnd& owner, const std::string& folder)
{
    w32test::set_modal_script([&](HWND d) {
        if (!w32test::is_file_chooser(d)) {
            return;
        }
        expect_shown(d, "-file");
        w32test::choose_file(d, folder + "/テスト大会");
    });
    Bcl_filedlg files(&owner);
    files.set_mode(0);
    files.add_filter("データファイル", "*.vtr");
    files.add_filter("全てのファイル", "*.*");
    return files.run() ? files.get_file(0).c_str() : "";
}

// A scratch folder the file chooser starts in, with a few files to list.
fs::path make_folder()
{
    fs::path dir = fs::temp_directory_path() / ("korvalo-e2e-setup-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / u8"2023年");
    std::ofstream(dir / u8"Ｊリーグ.vtr") << std::string(3000, 'x');
    std::ofstream(dir / u8"ワールドカップ予選.vtr") << std::string(12000, 'x');
    std::ofstream(dir / u8"メモ.txt") << "x";
    return dir;
}

std::string name_of(const Team* t)
{
    return t ? t->get_name().c_str() : "";
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!e2e::register_class("E2eMain", DefWindowProcA) || !Bcl_dtpicker().register_class(nullptr)) {
        return 2;
    }
    HWND main_window = CreateWindowExA(0, "E2eMain", "Korvalo - 無題", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900,
        700, nullptr, nullptr, nullptr, nullptr);
    if (!main_window) {
        return 2;
    }
    Bcl_wnd owner;
    owner.set_hwnd(main_window);
    if (!e2e::wait_until_shown(main_window)) {
        return 2;
    }
    fs::path dir = make_folder();
    std::string root = dir.string();
    if (chdir(root.c_str()) != 0) {
        return 2;
    }
    Data_mgr& doc = Data_mgr::get_instance();

    if (e2e::interactive(argc, argv)) {
        Dlg_conf settings(&owner);
        std::printf("settings: %d\n", settings.do_modal());
        Dlg_schedule entry(&owner);
        std::printf("schedule: %d\n", entry.do_modal());
        Bcl_filedlg files(&owner);
        files.set_mode(0);
        files.add_filter("データファイル", "*.vtr");
        if (files.run()) {
            doc.save(files.get_file(0));
            std::printf("saved\n");
        }
        fs::remove_all(dir);
        return 0;
    }

    bool white = true;
    Bcl_colordlg first(&owner);
    for (int i = 0; i < 16; ++i) {
        white = white && Bcl_colordlg::get_custom_colors()[i] == RGB(255, 255, 255);
    }
    check(white, "a new process starts with 16 white custom colours");

    set_up(owner);
    schedule(owner);
    std::string path = save_as(owner, root);
    check(path == root + "/テスト大会.vtr", "the name typed gets the filter's extension in the folder shown");
    doc.save(path.c_str());

    doc.reset();
    doc.load(path.c_str());
    const Conf& conf = doc.get_conf();
    Sort_mgr& rules = Sort_mgr::get_instance();
    check(conf.get_sort_count() == 2 && conf.get_sort(0) == rules.get_sort(0) && conf.get_sort(1) == rules.get_sort(3),
        "the saved rules: points, then goal difference");
    check(!conf.is_extra_time() && !conf.is_lottery() && conf.get_win_pt() == 3 && conf.get_draw_pt() == 1,
        "no extra time, no lot, 3 points a win, 1 a draw");
    check(doc.get_group_count() == 1 && std::string(doc.get_group(0)->get_name().c_str()) == "Ｊ１リーグ",
        "one group, of the name typed");
    const Group* g = doc.get_group(0);
    check(g->get_team_count() == 3 && name_of(g->get_team(0)) == "浦和レッズ"
            && name_of(g->get_team(2)) == "川崎フロンターレ",
        "its three teams in order");
    check(g->get_team(0)->get_color() == RGB(200, 20, 40)
            && std::string(g->get_team(0)->get_note().c_str()) == "さいたま市",
        "the first team's colour from the chooser and its note");
    std::vector<std::string> comments;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        comments.push_back(doc.get_game(i)->get_comment().c_str());
    }
    check(comments == std::vector<std::string>{"同時刻", "開幕戦", "第二節"},
        "the games in round order, the two of round 1 swapped by the drag");
    check(seen_failures.empty(), "the screen shows every dialog");
    for (const std::string& s : seen_failures) {
        std::printf("  not shown: %s\n", s.c_str());
    }

    fs::remove_all(dir);
    DestroyWindow(main_window);
    return e2e::failures ? 1 : 0;
}
