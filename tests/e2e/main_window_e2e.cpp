// End to end on the real backend: the program's main window on the sample
// season, shown through Qt on the X display: its title, the ファイル menu,
// the version box from the ヘルプ menu and the question on closing a
// modified competition, the standings opened from the 表示 menu; then a
// file dropped on the main window: the new process of the program that it
// starts, started on the sample and found by its title. KORVALO_E2E_PNG
// names the picture of the main window; the menu, the version box and the
// question go beside it.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/data_mgr.h"
#include "platform/internal/instances.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "views/view_commands.h"
#include "window/dtpicker/bcl_dtpicker.h"

using e2e::check;

namespace {

const char sample[] = KORVALO_SAMPLES "/premier-league-2022-23.vtr";

// Another process's main window titled `title`, looked for for a minute.
HWND wait_for_remote(const std::string& title)
{
    HWND h = nullptr;
    w32test::pump_until([&] {
        h = FindWindowA(Main_window::class_name, title.c_str());
        return h && w32i::is_remote_window(h);
    });
    return h && w32i::is_remote_window(h) ? h : nullptr;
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
        return window.start_up(sample) ? window.run() : 0;
    }
    check(window.start_up(sample), "the sample season opens");
    char full[4096];
    GetFullPathNameA(sample, sizeof full, full, nullptr);
    check(w32test::text_of(window.get_hwnd()) == std::string("Korvalo - ") + full, "titled Korvalo - and its path");
    check(e2e::wait_until_shown(window.get_hwnd()), "the main window on the display");
    e2e::save_picture(window.get_hwnd());

    // The ファイル menu, opened with Alt+F.
    bool file_menu = false;
    w32test::set_modal_script([&](HWND popup) {
        if (!w32test::is_menu_popup(popup)) {
            return;
        }
        file_menu = GetMenuItemCount(w32test::menu_of_popup(popup)) == 10 && e2e::wait_until_shown(popup);
        e2e::save_screen_picture("-file-menu");
        w32test::dismiss_menu(popup);
    });
    w32test::key_with(VK_MENU, 'F');
    check(w32test::pump_until([&] { return file_menu; }), "the ファイル menu opens with its ten items");

    // The version box, chosen in the ヘルプ menu.
    std::string version_caption;
    w32test::set_modal_script(w32test::in_turn({
        [](HWND popup) {
            e2e::wait_until_shown(popup);
            e2e::save_screen_picture("-help-menu");
            if (!w32test::choose_menu_command(popup, ID_HELP_VERSION)) {
                w32test::dismiss_menu(popup);
            }
        },
        [&](HWND box) {
            version_caption = w32test::text_of(box);
            e2e::wait_until_shown(box);
            e2e::save_screen_picture("-version");
            w32test::key(VK_RETURN);
        },
    }));
    w32test::key_with(VK_MENU, 'H');
    check(w32test::pump_until([&] { return version_caption == "バージョン情報"; }),
        "the version box from the ヘルプ menu");

    // The standings from the 表示 menu, on the settings' order of rules:
    // the table becomes the active one, which can be printed.
    std::string option_caption;
    w32test::set_modal_script(w32test::in_turn({
        [](HWND popup) {
            if (!w32test::choose_menu_command(popup, ID_VIEW_RANK)) {
                w32test::dismiss_menu(popup);
            }
        },
        [&](HWND dialog) {
            option_caption = w32test::text_of(dialog);
            w32test::key(VK_RETURN);
        },
    }));
    w32test::key_with(VK_MENU, 'V');
    check(w32test::pump_until([&] { return window.get_active_child() != nullptr; }), "the standings opened");
    w32test::set_modal_script(nullptr);
    check(option_caption == "選択", "the standings' options asked");
    check(SendMessageA(window.get_toolbar().get_hwnd(), TB_ISBUTTONENABLED, ID_FILE_PRINT, 0) != 0,
        "印刷 enabled for the active table");
    e2e::save_picture(window.get_hwnd(), "-standings");

    // A file dropped on the main window starts a new process of the program
    // on it and leaves this one as it was. What the layer would start is
    // seen here instead, the program's own path and the file.
    std::vector<std::vector<std::string>> started;
    w32test::set_process_starter([&](const std::string& path, const std::vector<std::string>& arguments) {
        std::vector<std::string> seen{path};
        seen.insert(seen.end(), arguments.begin(), arguments.end());
        started.push_back(seen);
        return true;
    });
    RECT client;
    GetClientRect(window.get_hwnd(), &client);
    w32test::drop_files(window.get_hwnd(), client.right / 2, client.bottom / 2, {full});
    w32test::pump_until([&] { return !started.empty(); });
    w32test::set_process_starter(nullptr);
    char exe[4096] = "";
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    check(started == std::vector<std::vector<std::string>>{{exe, exe, full}},
        "a dropped file starts one new process of the program on the file");
    check(w32test::text_of(window.get_hwnd()) == std::string("Korvalo - ") + full && window.get_children().size() == 1,
        "the drop leaves this process as it was");
    std::string dropped = started.empty() ? std::string(full) : started[0].back();

    // A modified competition asks before it goes: Cancel keeps it, No lets it go.
    Data_mgr& doc = Data_mgr::get_instance();
    doc.set_inc_dec_win_pts(doc.get_group(0)->get_team(0), {{0, -3, "勝点剥奪"}});
    doc.notify(true);
    check(w32test::text_of(window.get_hwnd()) == std::string("Korvalo - ") + full + " *", "the title marks it");
    std::vector<w32test::Message_box_seen> seen;
    auto cancel = w32test::answer_message_boxes(IDCANCEL, &seen);
    w32test::set_modal_script([&](HWND box) {
        e2e::wait_until_shown(box);
        e2e::save_screen_picture("-question");
        cancel(box);
    });
    PostMessageA(window.get_hwnd(), WM_CLOSE, 0, 0);
    w32test::pump_until([&] { return !seen.empty(); });
    check(seen.size() == 1 && seen[0].text == std::string(full) + "は更新されています。保存しますか？"
            && seen[0].caption == "Dravik",
        "closing asks about the modified competition");
    check(IsWindow(window.get_hwnd()) != FALSE, "Cancel keeps the program open");
    w32test::set_modal_script(w32test::answer_message_boxes(IDNO, &seen));
    PostMessageA(window.get_hwnd(), WM_CLOSE, 0, 0);
    check(w32test::pump_until([&] { return IsWindow(window.get_hwnd()) == FALSE; }), "No lets it close");
    w32test::set_modal_script(nullptr);

    // The process the drop asked for, started as the program itself (this
    // program is not the one to start again), shows its main window.
    if (w32i::start_instance_registry()) {
        const char* args[] = {KORVALO_PROGRAM, dropped.c_str()};
        check(StartProcessA(KORVALO_PROGRAM, args, 2) != FALSE, "the program starts");
        HWND shown = wait_for_remote(std::string("Korvalo - ") + full);
        check(shown != nullptr, "the program shows its main window titled with the sample's path");
        if (shown) {
            DWORD pid = 0;
            GetWindowThreadProcessId(shown, &pid);
            kill(static_cast<pid_t>(pid), SIGKILL);
        }
        w32i::stop_instance_registry();
    } else {
        check(false, "the registry of windows starts");
    }
    return e2e::failures ? 1 : 0;
}
