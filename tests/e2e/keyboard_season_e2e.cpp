// End to end on the real backend, with the keyboard alone (real keys
// through xdotool): a competition set up from nothing in the settings
// dialog of a new competition (a rule, a group of four teams made in the
// group and team dialogs), two games entered in the schedule and its game
// editor (round, venue date and kick-off time typed into the pickers, the
// teams chosen in their lists), their results entered by date and
// registered (pastes of letters and of a number beyond a score's maximum
// refused on the way), and the competition saved under a name typed into
// the Save dialog. The file is read back and checked. Every move between fields is
// a Tab press, so the dialogs' tab order carries the whole run.
// KORVALO_E2E_PNG names the picture of the main window at the end; the
// dialogs' pictures go beside it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/data_mgr.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "views/view_commands.h"
#include "window/dtpicker/bcl_dtpicker.h"

using e2e::check;

namespace {

namespace fs = std::filesystem;

e2e::Screen screen;
e2e::Step_plan plan(screen);

void CALLBACK watch(HWND, UINT, UINT_PTR, DWORD)
{
    plan.tick();
}

// The visible dialog that holds a control of that id (the templates' ids
// tell the dialogs apart where captions do not).
HWND dialog_with(int id)
{
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (w32test::is_dialog(h) && IsWindowVisible(h) && GetDlgItem(h, id)) {
            return h;
        }
    }
    return nullptr;
}

HWND visible_popup()
{
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (w32test::is_menu_popup(h) && IsWindowVisible(h)) {
            return h;
        }
    }
    return nullptr;
}

HWND visible_message_box()
{
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (w32test::is_message_box(h) && IsWindowVisible(h)) {
            return h;
        }
    }
    return nullptr;
}

// The window is active and the display shows its face at its bottom-left
// corner (not what lay there before).
bool presented(HWND h)
{
    if (!h || GetActiveWindow() != h) {
        return false;
    }
    RECT r;
    GetWindowRect(h, &r);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::uint32_t rgb = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
    return screen.at(r.left + 4, r.bottom - 4) == rgb;
}

// The control of the dialog that has the keyboard focus: the focus window,
// or the control it is a part of (a date picker's check box or fields).
int focus_id(HWND d)
{
    HWND f = GetFocus();
    while (f && GetParent(f) && GetParent(f) != d) {
        f = GetParent(f);
    }
    return f && GetParent(f) == d ? GetDlgCtrlID(f) : 0;
}

// Whether a date picker's check box is checked: its fields are enabled.
bool checked(HWND d, int picker)
{
    return IsWindowEnabled(GetDlgItem(GetDlgItem(d, picker), Bcl_dtp_edit::control_id)) != FALSE;
}

// Presses Tab as often as the dialog's order asks to reach the control.
void tab_to(HWND d, int id)
{
    HWND target = GetDlgItem(d, id);
    HWND at = GetDlgItem(d, focus_id(d));
    int presses = 0;
    while (at && at != target && presses < 40) {
        at = GetNextDlgTabItem(d, at, FALSE);
        ++presses;
    }
    for (int i = 0; i < presses; ++i) {
        e2e::xdo("key Tab");
    }
}

// Keys once the dialog holding `id` is up with the focus on `focus`
// (0: anywhere).
e2e::Step_plan::Step in_dialog(const char* what, int id, int focus, std::function<void(HWND)> act)
{
    return {what,
        [id, focus] {
            HWND d = dialog_with(id);
            return presented(d) && (!focus || focus_id(d) == focus);
        },
        [id, act] { act(dialog_with(id)); }};
}

e2e::Step_plan::Step in_popup(const char* what, const char* keys)
{
    return {what, [] { return presented(visible_popup()) || visible_popup(); }, [keys] { e2e::xdo("key %s", keys); }};
}

void picture(const char* suffix)
{
    e2e::save_screen_picture(suffix);
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!Bcl_dtpicker().register_class(nullptr)) {
        return 2;
    }
    Main_window window;
    View_commands tables;
    window.set_table_commands(&tables);
    if (!window.create_frame(nullptr)) {
        return 2;
    }
    if (e2e::interactive(argc, argv)) {
        window.load_accelerators("IDA_ACCEL");
        return window.start_up("-n") ? window.run() : 0;
    }
    window.load_accelerators("IDA_ACCEL");
    MoveWindow(window.get_hwnd(), 0, 0, 1024, 740, TRUE);
    SetTimer(nullptr, 0, 50, watch);
    std::string dir = fs::temp_directory_path() / ("korvalo-keys-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path = dir + "/keys.vtr";

    bool started = false;
    auto team_step = [](const char* name) {
        return std::vector<e2e::Step_plan::Step>{
            in_dialog("the group dialog, its team list focused", IDC_GROUP_TEAMS, IDC_GROUP_TEAMS,
                [](HWND) { e2e::xdo("key Menu"); }),
            in_popup("the team list's menu", "Down Return"),
            in_dialog("the team dialog", IDC_TEAM_NAME, IDC_TEAM_NAME,
                [name](HWND) {
                    e2e::xdo("type --delay 30 '%s'", name);
                    e2e::xdo("key Return");
                }),
        };
    };
    std::deque<e2e::Step_plan::Step> setup{
        in_dialog("the settings of a new competition", IDC_CONF_SORTS, 0,
            [](HWND d) {
                picture("-settings-new");
                tab_to(d, IDC_CONF_SORTS);
            }),
        in_dialog("the rule list focused", IDC_CONF_SORTS, IDC_CONF_SORTS, [](HWND) { e2e::xdo("key Menu"); }),
        in_popup("the rule list's menu", "Down Return"),
        in_dialog("the rule dialog", IDC_SORT_LIST, 0, [](HWND) { e2e::xdo("key Down Return"); }),
        in_dialog("the settings with a rule", IDC_CONF_SORTS, 0, [](HWND d) { tab_to(d, IDC_CONF_GROUPS); }),
        in_dialog("the group list focused", IDC_CONF_GROUPS, IDC_CONF_GROUPS, [](HWND) { e2e::xdo("key Menu"); }),
        in_popup("the group list's menu", "Down Return"),
        in_dialog("the group dialog", IDC_GROUP_NAME, IDC_GROUP_NAME,
            [](HWND d) {
                e2e::xdo("type --delay 30 'J1 League'");
                tab_to(d, IDC_GROUP_TEAMS);
            }),
    };
    for (const char* name : {"Urawa", "Kashima", "Kawasaki", "Yokohama"}) {
        for (auto& s : team_step(name)) {
            setup.push_back(s);
        }
    }
    setup.push_back(in_dialog("the group with four teams", IDC_GROUP_TEAMS, IDC_GROUP_TEAMS, [](HWND d) {
        picture("-group");
        tab_to(d, IDOK);
        e2e::xdo("key Return");
    }));
    setup.push_back(in_dialog("the settings with a rule and a group", IDC_CONF_SORTS, 0, [](HWND d) {
        picture("-settings");
        tab_to(d, IDOK);
        e2e::xdo("key Return");
    }));
    bool set_up = plan.run([&] { started = window.start_up("-n"); }, std::move(setup), [&] { return started; });
    check(set_up, "the settings dialog, rule, group and team dialogs worked by the keyboard");
    Data_mgr& doc = Data_mgr::get_instance();
    check(doc.get_group_count() == 1 && doc.get_group(0)->get_team_count() == 4, "one group of four teams");

    // The schedule: 編集 - 日程登録, two games added from the list's menu.
    auto schedule_open = [] { return dialog_with(IDC_SCHEDULE_GAMES) != nullptr; };
    auto game_steps = [](const char* date, const char* time, int home_down, int away_down) {
        return std::vector<e2e::Step_plan::Step>{
            in_dialog("the schedule's game list focused", IDC_SCHEDULE_GAMES, IDC_SCHEDULE_GAMES,
                [](HWND) { e2e::xdo("key Menu"); }),
            in_popup("the game list's menu", "Down Return"),
            in_dialog("the game editor", IDC_SCHEDULE_GAME_ROUND_CHECK, 0,
                [](HWND d) { tab_to(d, IDC_SCHEDULE_GAME_ROUND_CHECK); }),
            in_dialog("the round's check box focused", IDC_SCHEDULE_GAME_ROUND_CHECK, IDC_SCHEDULE_GAME_ROUND_CHECK,
                [](HWND d) {
                    if (IsDlgButtonChecked(d, IDC_SCHEDULE_GAME_ROUND_CHECK) != BST_CHECKED) {
                        e2e::xdo("key space");
                    }
                    e2e::xdo("key Tab");
                }),
            in_dialog("the round focused", IDC_SCHEDULE_GAME_ROUND_CHECK, IDC_SCHEDULE_GAME_ROUND,
                [](HWND) { e2e::xdo("type --delay 30 1"); }),
            {"the round typed",
                [] {
                    HWND d = dialog_with(IDC_SCHEDULE_GAME_ROUND_CHECK);
                    return d && w32test::text_of(GetDlgItem(d, IDC_SCHEDULE_GAME_ROUND)) == "1";
                },
                [] { tab_to(dialog_with(IDC_SCHEDULE_GAME_ROUND_CHECK), IDC_SCHEDULE_GAME_LOCAL_DATE); }},
            in_dialog("the venue date's check box focused", IDC_SCHEDULE_GAME_ROUND_CHECK, IDC_SCHEDULE_GAME_LOCAL_DATE,
                [=](HWND d) {
                    e2e::xdo(checked(d, IDC_SCHEDULE_GAME_LOCAL_DATE) ? "key Right" : "key space Right");
                    e2e::xdo("type --delay 30 '%s'", date);
                    e2e::xdo("key Tab");
                }),
            in_dialog("the venue time's check box focused", IDC_SCHEDULE_GAME_ROUND_CHECK, IDC_SCHEDULE_GAME_LOCAL_TIME,
                [=](HWND d) {
                    e2e::xdo(checked(d, IDC_SCHEDULE_GAME_LOCAL_TIME) ? "key Right" : "key space Right");
                    e2e::xdo("type --delay 30 '%s'", time);
                    tab_to(d, IDC_SCHEDULE_GAME_HOME_TEAM);
                }),
            in_dialog("the home team's list focused", IDC_SCHEDULE_GAME_ROUND_CHECK, IDC_SCHEDULE_GAME_HOME_TEAM,
                [=](HWND d) {
                    for (int i = 0; i < home_down; ++i) {
                        e2e::xdo("key Down");
                    }
                    tab_to(d, IDC_SCHEDULE_GAME_AWAY_TEAM);
                }),
            in_dialog("the away team's list focused", IDC_SCHEDULE_GAME_ROUND_CHECK, IDC_SCHEDULE_GAME_AWAY_TEAM,
                [=](HWND d) {
                    for (int i = 0; i < away_down; ++i) {
                        e2e::xdo("key Down");
                    }
                    picture("-game");
                    tab_to(d, IDOK);
                    e2e::xdo("key Return");
                }),
        };
    };
    std::deque<e2e::Step_plan::Step> schedule{
        in_popup("the 編集 menu", "Down Down Return"),
        in_dialog("the schedule dialog", IDC_SCHEDULE_GAMES, 0, [](HWND d) { tab_to(d, IDC_SCHEDULE_GAMES); }),
    };
    for (auto& s : game_steps("2023/8/12", "19:30", 0, 0)) {
        schedule.push_back(s);
    }
    for (auto& s : game_steps("2023/8/12", "15:00", 1, 1)) {
        schedule.push_back(s);
    }
    schedule.push_back(in_dialog("the schedule with two games", IDC_SCHEDULE_GAMES, IDC_SCHEDULE_GAMES, [](HWND d) {
        picture("-schedule");
        tab_to(d, IDOK);
        e2e::xdo("key Return");
    }));
    bool scheduled = plan.run([] { e2e::xdo("key alt+e"); }, std::move(schedule),
        [&] { return !schedule_open() && doc.get_game_count() == 2; });
    check(scheduled, "two games entered through the schedule and its game editor by the keyboard");

    // The results of the day: 編集 - 結果登録 - 日単位, each row's editor
    // from the list's menu, 登録 and its question, then Esc.
    auto result_steps = [](bool first, const char* home, const char* away) {
        return std::vector<e2e::Step_plan::Step>{
            in_dialog("the day's game list focused", IDC_RESULT_DATE_GAMES, IDC_RESULT_DATE_GAMES,
                [first](HWND) { e2e::xdo(first ? "key Home" : "key Down"); }),
            {"a row selected",
                [] {
                    HWND d = dialog_with(IDC_RESULT_DATE_GAMES);
                    return d && SendDlgItemMessageA(d, IDC_RESULT_DATE_GAMES, LVM_GETSELECTEDCOUNT, 0, 0) == 1;
                },
                [] { e2e::xdo("key Menu"); }},
            in_popup("the row's menu", "Down Return"),
            // Pastes of what no score can be are refused, by Shift+Insert
            // and Ctrl+V alike: the field holds only the digits typed after.
            in_dialog("the result editor", IDC_RESULT_GAME_HOME_SCORE, 0,
                [=](HWND d) {
                    tab_to(d, IDC_RESULT_GAME_HOME_SCORE);
                    w32test::set_system_clipboard("12ab");
                    e2e::xdo("key shift+Insert ctrl+v");
                    e2e::xdo("type --delay 30 '%s'", home);
                }),
            {"the home score typed after a refused paste",
                [=] {
                    HWND d = dialog_with(IDC_RESULT_GAME_HOME_SCORE);
                    return d && w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_HOME_SCORE)) == home;
                },
                [=] {
                    w32test::set_system_clipboard("15912");
                    e2e::xdo("key shift+Insert ctrl+v");
                    e2e::xdo("key Tab");
                    e2e::xdo("type --delay 30 '%s'", away);
                }},
            in_dialog("the away score typed", IDC_RESULT_GAME_HOME_SCORE, IDC_RESULT_GAME_AWAY_SCORE,
                [=](HWND d) {
                    check(w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_HOME_SCORE)) == home,
                        "a paste beyond a score's maximum left the home score as typed");
                    picture("-result");
                    tab_to(d, IDOK);
                    e2e::xdo("key Return");
                }),
        };
    };
    auto results_open = [] { return dialog_with(IDC_RESULT_DATE_GAMES) != nullptr; };
    std::deque<e2e::Step_plan::Step> results{
        in_popup("the 編集 menu", "Down Down Down Right Down Return"),
        in_dialog("the results of a day", IDC_RESULT_DATE_GAMES, 0,
            [](HWND d) {
                picture("-results-day");
                tab_to(d, IDC_RESULT_DATE_GAMES);
            }),
    };
    for (auto& s : result_steps(true, "2", "1")) {
        results.push_back(s);
    }
    for (auto& s : result_steps(false, "1", "1")) {
        results.push_back(s);
    }
    results.push_back(in_dialog("both results typed", IDC_RESULT_DATE_GAMES, IDC_RESULT_DATE_GAMES, [](HWND d) {
        picture("-results");
        tab_to(d, IDOK);
        e2e::xdo("key Return");
    }));
    results.push_back({"the question before registering", [] { return presented(visible_message_box()); },
        [] { e2e::xdo("key Return"); }});
    results.push_back({"the day registered",
        [] {
            HWND d = dialog_with(IDC_RESULT_DATE_GAMES);
            return presented(d) && !IsWindowEnabled(GetDlgItem(d, IDOK));
        },
        [] { e2e::xdo("key Escape"); }});
    bool entered = plan.run([] { e2e::xdo("key alt+e"); }, std::move(results), [&] { return !results_open(); });
    check(entered, "the day's results entered and registered by the keyboard");

    // Saved under a name typed into the Save dialog.
    auto chooser = [] {
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (w32test::is_file_chooser(h) && IsWindowVisible(h)) {
                return h;
            }
        }
        return static_cast<HWND>(nullptr);
    };
    bool saved = plan.run([] { e2e::xdo("key alt+f"); },
        {in_popup("the ファイル menu", "s"),
            {"the Save dialog", [&] { return presented(chooser()); },
                [&] {
                    picture("-save");
                    e2e::xdo("type --delay 20 '%s'", path.c_str());
                    e2e::xdo("key Return");
                }}},
        [&] { return !chooser() && fs::exists(path) && w32test::text_of(window.get_hwnd()).back() != '*'; });
    check(saved, "saved under the name typed into the Save dialog");
    e2e::wait_until_shown(window.get_hwnd());
    e2e::save_picture(window.get_hwnd());
    DestroyWindow(window.get_hwnd());

    // The file read back.
    doc.reset();
    bool read = true;
    try {
        doc.load(path.c_str());
    } catch (...) {
        read = false;
    }
    check(read, "the saved file reads back");
    const Group* g = doc.get_group_count() == 1 ? doc.get_group(0) : nullptr;
    check(g && g->get_name() == Bcl_str("J1 League") && g->get_team_count() == 4
            && g->get_team(3)->get_name() == Bcl_str("Yokohama"),
        "the group and its four teams as typed");
    check(doc.get_conf().get_sort_count() == 1, "the one rule chosen");
    // Each game as "home-away round date time score kind".
    std::vector<std::string> games;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        const Game* game = doc.get_game(i);
        const Bcl_date& day = game->get_date().get_date();
        char line[200];
        std::snprintf(line, sizeof line, "%s-%s %d %04d/%02d/%02d %02d:%02d %d-%d %d",
            game->get_home()->get_name().c_str(), game->get_away()->get_name().c_str(),
            game->get_round().is_set() ? game->get_round().get_number() : 0,
            game->get_date().is_set() ? day.get_year() : 0, day.get_month(), day.get_day(),
            game->has_time() ? game->get_time().get_hour() : -1, game->get_time().get_minute(), game->get_home_score(),
            game->get_away_score(), static_cast<int>(game->get_result()));
        games.push_back(line);
        std::printf("game: %s\n", line);
    }
    char first[80], second[80];
    std::snprintf(first, sizeof first, "Kawasaki-Yokohama 1 2023/08/12 15:00 2-1 %d", static_cast<int>(RESULT_NORMAL));
    // A level score goes to the lot under a new competition's settings: the
    // first kind the editor offers is the home team's win by lot.
    std::snprintf(
        second, sizeof second, "Urawa-Kashima 1 2023/08/12 19:30 1-1 %d", static_cast<int>(RESULT_LOTTERY_HOME));
    check(games == std::vector<std::string>{first, second},
        "the two games with their round, day, kick-off, teams and results as typed");
    fs::remove_all(dir);
    return e2e::failures ? 1 : 0;
}
