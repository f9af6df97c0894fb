// End to end on the real backend: processes of the program started at once
// on one file, each on the X display through Qt. Exactly one shows the
// file; the others bring its window forward and end with 0. Minimized, the
// window comes back when more are started together. KORVALO_E2E_PNG names
// the picture of the display at the end.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/internal/instances.h"
#include "tests/e2e/e2e.h"
#include "tests/processes.h"

using e2e::check;

namespace {

const char main_class[] = "VantorWinMDIFrameWnd";

// The processes of the main windows titled `title`.
std::map<DWORD, HWND> showing(const std::string& title)
{
    std::map<DWORD, HWND> out;
    for (HWND h : w32i::remote_windows()) {
        std::string cls, text;
        if (w32i::remote_class_name(h, cls) && cls == main_class && w32i::remote_title(h, text) && text == title) {
            out[w32i::remote_process(h)] = h;
        }
    }
    return out;
}

// Waits until each of `pids` has ended (its exit code in `ended`) or shows
// the window titled `title`; the processes that show it.
std::map<DWORD, HWND> settle(const std::vector<pid_t>& pids, const std::string& title, std::map<pid_t, int>& ended)
{
    std::map<DWORD, HWND> shown;
    eventually([&] {
        for (pid_t pid : pids) {
            int status = 0;
            if (!ended.count(pid) && waitpid(pid, &status, WNOHANG) == pid) {
                ended[pid] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        shown = showing(title);
        for (pid_t pid : pids) {
            if (!ended.count(pid) && !shown.count(static_cast<DWORD>(pid))) {
                return false;
            }
        }
        return true;
    });
    return shown;
}

bool all_ended_with_0(const std::vector<pid_t>& pids, const std::map<pid_t, int>& ended, std::size_t showing_count)
{
    std::size_t count = 0;
    for (pid_t pid : pids) {
        auto it = ended.find(pid);
        if (it != ended.end()) {
            ++count;
            if (it->second != 0) {
                std::printf("process %d ended with %d\n", static_cast<int>(pid), it->second);
                return false;
            }
        }
    }
    return count + showing_count == pids.size();
}

}  // namespace

int main(int, char**)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // A registry of this run's processes only, whatever else runs.
    Runtime_dir runtime("korvalo-e2e-hand-over");
    if (runtime.path().empty() || !w32i::start_instance_registry()) {
        return 2;
    }
    char full[4096] = "";
    GetFullPathNameA(KORVALO_SAMPLES "/premier-league-2022-23.vtr", sizeof full, full, nullptr);
    const std::string title = std::string("Korvalo - ") + full;

    std::vector<pid_t> first;
    for (int k = 0; k < 8; ++k) {
        first.push_back(spawn_process(KORVALO_PROGRAM, {full}));
    }
    std::map<pid_t, int> ended;
    std::map<DWORD, HWND> shown = settle(first, title, ended);
    check(shown.size() == 1, "of eight processes started at once on one file, one shows it");
    check(all_ended_with_0(first, ended, shown.size()), "the others end with 0");
    HWND window = shown.empty() ? nullptr : shown.begin()->second;

    if (window) {
        ShowWindow(window, SW_MINIMIZE);
        check(eventually([&] { return showing(title).size() == 1 && IsIconic(window); }), "the window is minimized");
        std::vector<pid_t> second;
        for (int k = 0; k < 3; ++k) {
            second.push_back(spawn_process(KORVALO_PROGRAM, {full}));
        }
        std::map<DWORD, HWND> still = settle(second, title, ended);
        check(still.size() == 1 && still.begin()->first == shown.begin()->first,
            "three more started together find the same window");
        check(all_ended_with_0(second, ended, 0), "and end with 0");
        check(eventually([&] { return showing(title).size() == 1 && !IsIconic(window); }), "the window is restored");
        e2e::Screen screen;
        check(screen.wait_for([&] { return e2e::x_focus_name() == title; }), "and has the keyboard");
        e2e::save_screen_picture("");
    }

    for (pid_t pid : first) {
        if (!ended.count(pid)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    w32i::stop_instance_registry();
    return e2e::failures ? 1 : 0;
}
