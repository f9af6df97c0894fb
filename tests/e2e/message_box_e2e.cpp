// End to end on the real backend: the save chooser refuses a path too long
// for the program's buffer, and its message box, which names the path, lies
// wholly on the X display whatever the display's size: the box as drawn,
// and its close box, which a real click closes it with. ctest runs it on a
// wide and on a narrow display; KORVALO_E2E_PNG names the screenshot of the
// box ("-box").
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/e2e.h"
#include "tests/written_files.h"
#include "window/bcl_filedlg.h"
#include "window/bcl_wnd.h"

namespace {

// Folders under `root` whose file path, with a Japanese file name, is
// `length` bytes of CP932; the folders are made, the file is not. Empty
// when a folder could not be made. The folders' names are one long word,
// as wide as the widest display the test runs on.
std::string long_path(const std::string& root, std::size_t length, std::vector<std::string>& made)
{
    const std::string file = "/第１２節.vtr";
    std::string path = root;
    while (path.size() + file.size() < length) {
        std::size_t room = length - path.size() - file.size() - 1;
        path += "/" + std::string(std::min<std::size_t>(room, 60), 'r');
        made.push_back(path);
    }
    for (const std::string& folder : made) {
        if (mkdir(utf8(folder).c_str(), 0700) != 0) {
            return "";
        }
    }
    return path + file;
}

// The middle of the box's close box, as its hit test finds it; (-1, -1)
// when it has none.
POINT close_box_of(HWND box)
{
    RECT wr;
    GetWindowRect(box, &wr);
    long x = 0, y = 0, n = 0;
    for (int py = wr.top; py < wr.top + 40; ++py) {
        for (int px = wr.right - 80; px < wr.right; ++px) {
            if (SendMessageA(box, WM_NCHITTEST, 0, MAKELPARAM(px, py)) == HTCLOSE) {
                x += px, y += py, ++n;
            }
        }
    }
    return n ? POINT{static_cast<LONG>(x / n), static_cast<LONG>(y / n)} : POINT{-1, -1};
}

// Once the box is gone (or a minute after the click, when it is not), the
// chooser is cancelled; timers run in every modal loop.
HWND box = nullptr;
HWND chooser_window = nullptr;
DWORD clicked_at = 0;
bool closed = false;

void CALLBACK after_the_box(HWND, UINT, UINT_PTR, DWORD)
{
    if (!box || !chooser_window) {
        return;
    }
    if (IsWindow(box) && GetTickCount() - clicked_at < e2e::patience_ms) {
        return;
    }
    closed = !IsWindow(box);
    if (!closed) {
        w32test::end_dialog(box, IDOK);
    }
    box = nullptr;
    PostMessageA(chooser_window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// Takes the folders away again, however the run ends.
struct Folders {
    std::string root;
    std::vector<std::string> made;
    ~Folders()
    {
        for (auto f = made.rbegin(); f != made.rend(); ++f) {
            rmdir(utf8(*f).c_str());
        }
        if (!root.empty()) {
            rmdir(root.c_str());
        }
    }
};

bool inside(const RECT& r, const RECT& within)
{
    return r.left >= within.left && r.top >= within.top && r.right <= within.right && r.bottom <= within.bottom;
}

}  // namespace

using e2e::check;

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    char folder[] = "/tmp/korvalo-e2e-box-XXXXXX";
    if (!mkdtemp(folder) || !e2e::register_class("E2eMain", e2e::quit_on_destroy)) {
        return 2;
    }
    Folders folders{folder, {}};
    std::string path = long_path(folder, 269, folders.made);
    check(path.size() == 269, "a path of 269 bytes in folders that exist");
    // Small enough for the narrow display, where the box is wider than it.
    HWND h = CreateWindowExA(0, "E2eMain", "Korvalo - 無題", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300,
        nullptr, nullptr, nullptr, nullptr);
    if (!h || path.empty() || !e2e::wait_until_shown(h)) {
        return 2;
    }
    Bcl_wnd main_window;
    main_window.set_hwnd(h);
    Bcl_filedlg chooser(&main_window);
    chooser.set_mode(0);
    chooser.add_filter("Korvalo ファイル (*.vtr)", "*.vtr");
    if (e2e::interactive(argc, argv)) {
        std::printf("type this path into the chooser:\n%s\n", utf8(path).c_str());
        chooser.run();
        return 0;
    }

    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    std::string said;
    bool within = false, shown = false, ok_on_screen = false;
    POINT close{-1, -1};
    w32test::set_modal_script([&](HWND modal) {
        if (w32test::is_file_chooser(modal)) {
            chooser_window = modal;
            w32test::choose_file(modal, path);
        } else if (w32test::is_message_box(modal) && said.empty()) {
            // (Not again for the close box's own tracking loop.)
            said = w32test::message_box_text(modal);
            RECT wr;
            GetWindowRect(modal, &wr);
            within = inside(wr, work) && inside(wr, screen);
            RECT ok_rect;
            GetWindowRect(w32test::find_control(modal, IDOK), &ok_rect);
            ok_on_screen = inside(ok_rect, screen);
            shown = e2e::wait_until_shown(modal);
            e2e::save_screen_picture("-box");
            close = close_box_of(modal);
            if (close.x >= 0) {
                e2e::xdo("mousemove %ld %ld click 1", static_cast<long>(close.x), static_cast<long>(close.y));
            }
            box = modal;
            clicked_at = GetTickCount();
        }
    });
    SetTimer(h, 1, 50, after_the_box);
    bool chose = chooser.run();
    KillTimer(h, 1);
    w32test::set_modal_script(nullptr);
    check(!chose, "the chooser hands no path over");
    check(said.rfind(path + "\n", 0) == 0, "the refusal names the whole path");
    check(within, "the box lies inside the work area");
    check(shown, "the display shows the box as drawn");
    check(ok_on_screen, "its OK button is on the display");
    check(close.x >= screen.left && close.x < screen.right && close.y >= screen.top && close.y < screen.bottom,
        "its close box is on the display");
    check(closed, "a click on the close box closes it");

    DestroyWindow(h);
    return e2e::failures ? 1 : 0;
}
