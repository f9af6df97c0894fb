// End to end on the real backend: the progress dialog over a main window,
// its two tasks moved by the program. The first run stops at 42 per cent
// for the screenshot (the label and the bar's filled part must show), then
// lets the work finish, which ends the dialog with 1; the second run ends
// with 0 on a real Esc. KORVALO_E2E_PNG names the picture.
#include <cstdio>
#include <string>
#include <thread>

#include "app/table/dlg_progress.h"
#include "resources/resource.h"
#include "tests/app/step_task.h"
#include "tests/e2e/e2e.h"

using e2e::check;

namespace {

// Whether the screen shows the bar filled on its left and empty on its right.
bool bar_shown(const e2e::Screen& screen, HWND bar)
{
    RECT r;
    GetWindowRect(bar, &r);
    int y = (r.top + r.bottom) / 2;
    int w = r.right - r.left;
    std::uint32_t filled = screen.at(r.left + w / 5, y), empty = screen.at(r.left + w * 4 / 5, y);
    return filled != 0xffffffff && empty != 0xffffffff && filled != empty;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!e2e::register_class("E2eMain", DefWindowProcA)) {
        return 2;
    }
    HWND main_window = e2e::open_main_window("E2eMain");
    if (!main_window) {
        return 2;
    }
    Bcl_wnd owner;
    owner.set_hwnd(main_window);

    Step_log log;
    if (e2e::interactive(argc, argv)) {
        Step_task clinch("clinch", "クリンチナンバー", 100, &log);
        Step_task elimination("elimination", "エリミネーションナンバー", 100, &log);
        // The work goes on by itself over about ten seconds.
        std::thread mover([&] {
            for (Step_task* t : {&clinch, &elimination}) {
                for (int i = 1; i <= 100 && t->allow(i); ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            }
        });
        Dlg_progress dlg(&owner);
        dlg.add_task(&clinch);
        dlg.add_task(&elimination);
        int code = dlg.do_modal();
        std::printf("progress dialog: %d\n", code);
        clinch.cancel();
        elimination.cancel();
        mover.join();
        return 0;
    }

    e2e::Screen screen;
    bool shown = false, drawn = false;
    std::string caption, at_42;
    Step_task clinch("clinch", "クリンチナンバー", 50, &log);
    Step_task elimination("elimination", "エリミネーションナンバー", 50, &log);
    w32test::set_modal_script([&](HWND d) {
        caption = w32test::text_of(d);
        clinch.allow(42);
        shown = screen.wait_for([&] {
            at_42 = w32test::text_of(GetDlgItem(d, IDC_PROGRESS_TEXT));
            return IsWindowVisible(d) && at_42 == "計算中  42%";
        });
        drawn = screen.wait_for([&] { return bar_shown(screen, GetDlgItem(d, IDC_PROGRESS_BAR)); });
        e2e::wait_until_shown(d);
        e2e::save_picture(d);
        clinch.allow(50);
        elimination.permit(50);  // it starts once the dialog goes on
    });
    Dlg_progress dlg(&owner);
    dlg.add_task(&clinch);
    dlg.add_task(&elimination);
    int code = dlg.do_modal();
    check(caption == "クリンチナンバー・エリミネーションナンバー", "the caption names both forecasts");
    check(shown, "the label shows 42 per cent of the joint work");
    check(drawn, "the screen shows the bar filled up to its part");
    check(code == 1 && clinch.is_finished() && elimination.is_finished() && !log.overlap,
        "the dialog ends with 1 when both tasks are done, one after the other");

    Step_task again("again", "確率", 10, &log);
    bool up = false;
    w32test::set_modal_script([&](HWND d) {
        again.allow(3);
        up = screen.wait_for([&] { return w32test::text_of(GetDlgItem(d, IDC_PROGRESS_TEXT)) == "計算中  30%"; });
        e2e::xdo("key Escape");
    });
    Dlg_progress cancelled(&owner);
    cancelled.add_task(&again);
    code = cancelled.do_modal();
    check(up && code == 0 && !again.is_finished(), "a real Esc cancels the running task and ends the dialog with 0");
    DestroyWindow(main_window);
    return e2e::failures ? 1 : 0;
}
