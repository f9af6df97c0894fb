// End to end on the real backend: the game schedule editor over a main
// window, shown through Qt on the X display. Real keys type a venue
// kick-off time into its time picker and the Japan time beside it follows;
// a real click on OK ends the editor with the time in its copy of the game.
// KORVALO_E2E_PNG names the picture of the editor. Run it with
// --interactive to use the editor by hand.
#include <cstdio>
#include <string>

#include "dialogs/dlg_schedule_game.h"
#include "model/data_mgr.h"
#include "model/group.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"

using e2e::check;

namespace {

std::string picker_text(HWND d, int id)
{
    return w32test::text_of(GetDlgItem(GetDlgItem(d, id), Bcl_dtp_edit::control_id));
}

POINT middle(HWND h)
{
    RECT r;
    GetClientRect(h, &r);
    POINT p{r.right / 2, r.bottom / 2};
    ClientToScreen(h, &p);
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<Group_info> groups(1);
    groups[0].name = "J1";
    for (const char* name : {"浦和レッズ", "鹿島アントラーズ", "川崎フロンターレ"}) {
        Team_info t;
        t.name = name;
        groups[0].teams.push_back(t);
    }
    doc.set_conf(Conf(), groups);
    Game g;
    g.set_teams(doc.get_group(0)->get_team(0), doc.get_group(0)->get_team(1));
    g.set_round(Round(12));
    g.set_time_zone(Bcl_time(9, 0, 0, 0));  // UTC-3:00
    g.set_date(Date(Bcl_date(2005, 5, 5)));
    g.set_time(Bcl_time(22, 0, 0, 0));
    g.set_comment("雨天順延の振替");

    if (!e2e::register_class("E2eMain", DefWindowProcA) || !Bcl_dtpicker().register_class(nullptr)) {
        return 2;
    }
    HWND main_window = e2e::open_main_window("E2eMain", 480);
    if (!main_window) {
        return 2;
    }
    Bcl_wnd owner;
    owner.set_hwnd(main_window);

    Dlg_schedule_game dlg(&owner);
    dlg.set_game(g);
    if (e2e::interactive(argc, argv)) {
        std::printf("schedule editor: %d\n", dlg.do_modal());
        return 0;
    }

    e2e::Screen screen;
    bool shown = false, followed = false;
    std::string japan_before;
    w32test::set_modal_script([&](HWND d) {
        HWND time = GetDlgItem(d, IDC_SCHEDULE_GAME_LOCAL_TIME);
        shown = screen.wait_for([&] {
            POINT p = middle(GetDlgItem(d, IDOK));
            return IsWindowVisible(d) && screen.at(p.x, p.y) != 0xffffffff && screen.at(p.x, p.y) != 0;
        });
        japan_before = picker_text(d, IDC_SCHEDULE_GAME_JAPAN_TIME);
        // Into the hour field of the venue time: its check box first, then Right.
        POINT box = middle(GetDlgItem(time, 100));
        e2e::xdo("mousemove %d %d", static_cast<int>(box.x) + 16, static_cast<int>(box.y));
        e2e::xdo("click 1");
        w32test::pump_until([&] { return GetFocus() == time || IsChild(time, GetFocus()); });
        e2e::xdo("key 2 3 colon 3 0");
        followed = screen.wait_for([&] { return picker_text(d, IDC_SCHEDULE_GAME_JAPAN_TIME) == "11:30"; });
        e2e::wait_until_shown(d);
        e2e::save_picture(d);
        POINT ok = middle(GetDlgItem(d, IDOK));
        e2e::xdo("mousemove %d %d click 1", static_cast<int>(ok.x), static_cast<int>(ok.y));
    });
    int code = dlg.do_modal();
    check(shown, "the schedule editor is on the X display");
    check(japan_before == "10:00", "the Japan time of 22:00 three hours behind UTC is 10:00");
    check(followed, "real keys type 23:30 as the venue time and the Japan time follows to 11:30");
    check(code == IDOK, "a real click on OK ends the editor");
    check(dlg.get_game().has_time() && dlg.get_game().get_time() == Bcl_time(23, 30, 0, 0),
        "the copy of the game holds the time typed");
    DestroyWindow(main_window);
    return e2e::failures ? 1 : 0;
}
