// End to end on the real backend: the game result editor over a main
// window, shown through Qt on the X display. It opens on the home score,
// both long team names shown from their first character. Real keys type the scores and
// the kinds follow them; the input method commits Japanese into the comment
// (composing shown at the caret first); the screenshot must show the
// comment; a real click on OK ends the editor with the result in its copy of
// the game. KORVALO_E2E_PNG names the picture of the editor. Run it with
// --interactive to use the editor by hand.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/dlg_result_game.h"
#include "model/data_mgr.h"
#include "model/group.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "tests/e2e/qt_os.h"

using e2e::check;

namespace {

std::string utf8(const char8_t* s)
{
    return reinterpret_cast<const char*>(s);
}

std::string kinds(HWND d)
{
    std::string out;
    HWND c = GetDlgItem(d, IDC_RESULT_GAME_KIND);
    for (int i = 0; i < SendMessageA(c, CB_GETCOUNT, 0, 0); ++i) {
        char buf[64] = {};
        SendMessageA(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        out += (i ? "," : "") + std::string(buf);
    }
    return out;
}

// Dark pixels of the screen inside a window's client area, two pixels in
// from its edges.
int ink(const e2e::Screen& screen, HWND h)
{
    return screen.count_in(
        h, [](std::uint32_t c) { return (c & 0xff) < 0x80; }, 2);
}

// The read-only name field shows its text from the first character, and
// the display shows the field as drawn.
bool from_start(const e2e::Screen& screen, HWND field)
{
    RECT text;
    SendMessageA(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    auto first = SendMessageA(field, EM_POSFROMCHAR, 0, 0);
    return static_cast<short>(LOWORD(first)) == text.left && screen.shows_as_drawn(field);
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Conf conf;
    conf.set_extra_time(true);
    conf.set_lottery(false);
    Group_info group;
    group.name = "J1";
    for (const char* name : {"Tottenham Hotspur FC", "Brighton & Hove Albion FC"}) {
        Team_info t;
        t.name = name;
        group.teams.push_back(t);
    }
    Data_mgr::get_instance().set_conf(conf, {group});
    Game game;
    game.set_teams(
        Data_mgr::get_instance().get_group(0)->get_team(0), Data_mgr::get_instance().get_group(0)->get_team(1));

    if (!e2e::register_class("E2eMain", DefWindowProcA)) {
        return 2;
    }
    HWND main_window = e2e::open_main_window("E2eMain");
    if (!main_window) {
        return 2;
    }
    Bcl_wnd owner;
    owner.set_hwnd(main_window);

    if (e2e::interactive(argc, argv)) {
        Dlg_result_game dlg(&owner, game);
        int code = dlg.do_modal();
        std::printf("result editor: %d, kind %d, %d-%d\n", code, dlg.get_game().get_result(),
            dlg.get_game().get_home_score(), dlg.get_game().get_away_score());
        return 0;
    }

    e2e::Screen screen;
    bool shown = false, on_score = false, names_from_start = false, typed = false, composing = false, committed = false,
         drawn = false;
    std::string after_scores;
    w32test::set_modal_script([&](HWND d) {
        HWND home = GetDlgItem(d, IDC_RESULT_GAME_HOME_SCORE);
        HWND note = GetDlgItem(d, IDC_RESULT_GAME_NOTE);
        RECT dr;
        GetWindowRect(d, &dr);
        shown = screen.wait_for([&] { return IsWindowVisible(d) && screen.at(dr.left + 60, dr.top + 10) == 0x0a246a; });
        on_score = w32test::pump_until([&] { return GetActiveWindow() == d && GetFocus() == home; });
        names_from_start = screen.wait_for([&] {
            return from_start(screen, GetDlgItem(d, IDC_RESULT_GAME_HOME_NAME))
                && from_start(screen, GetDlgItem(d, IDC_RESULT_GAME_AWAY_NAME));
        });
        e2e::save_picture(d, "-opened");
        SetFocus(home);
        w32test::pump_until([&] { return GetActiveWindow() == d && GetFocus() == home; });
        e2e::xdo("type 2");
        e2e::xdo("key Tab");
        e2e::xdo("type 1");
        typed = screen.wait_for([&] {
            after_scores = kinds(d);
            return after_scores == "通常,延長";
        });
        SetFocus(note);
        w32test::pump_until([&] { return GetFocus() == note && e2e::input_method_enabled() == 1; });
        e2e::input_method_commit(utf8(u8"雨天のため"));
        e2e::input_method_compose(utf8(u8"えんき"));
        composing = screen.wait_for([&] { return w32test::find_window("IME") != nullptr; });
        e2e::input_method_commit(utf8(u8"延期"));
        committed = screen.wait_for([&] { return w32test::text_of(note) == "雨天のため延期"; });
        drawn = screen.wait_for([&] { return ink(screen, note) > 80; });
        e2e::save_picture(d);
        if (const char* png = std::getenv("KORVALO_E2E_SCREEN")) {
            e2e::save_screen(png);
        }
        RECT ok;
        GetWindowRect(GetDlgItem(d, IDOK), &ok);
        e2e::xdo("mousemove %ld %ld click 1", static_cast<long>((ok.left + ok.right) / 2),
            static_cast<long>((ok.top + ok.bottom) / 2));
    });
    Dlg_result_game dlg(&owner, game);
    int code = dlg.do_modal();
    check(shown, "the editor is on the X display");
    check(on_score, "it opens with the focus on the home score");
    check(names_from_start, "both long team names show from their first character");
    check(typed, "real keys type the scores, and the kinds follow them");
    check(composing, "what is being composed shows");
    check(committed, "the input method's commits reach the comment as CP932");
    check(drawn, "the screenshot shows the comment");
    const Game& out = dlg.get_game();
    check(code == 1 && out.get_result() == RESULT_NORMAL && out.get_home_score() == 2 && out.get_away_score() == 1
            && out.get_comment() == Bcl_str("雨天のため延期"),
        "a click on OK ends the editor with the entered result");
    DestroyWindow(main_window);
    return e2e::failures ? 1 : 0;
}
