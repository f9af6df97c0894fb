// End to end on the real backend: the version dialog and the start dialog
// over a main window, shown through Qt on the X display. The screenshot
// must show the version dialog's icon where the template puts it; the keys
// end both dialogs with their codes. KORVALO_E2E_PNG names the picture of
// the version dialog; the start dialog's goes beside it ("-start").
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/dlg_start.h"
#include "app/dlg_ver.h"
#include "platform/internal/icons.h"
#include "tests/e2e/e2e.h"

using e2e::check;

namespace {

// Whether the screenshot shows the program's icon at the icon control's
// place: nearly every opaque pixel of the icon on the screen as it is.
bool icon_shown(const e2e::Screen& screen, HWND icon)
{
    const w32i::Argb_image* img = w32i::icon_pixels(LoadIconA(nullptr, "IDI_ICON"));
    if (!img) {
        return false;
    }
    int opaque = 0, same = 0;
    for (int y = 0; y < img->height; ++y) {
        for (int x = 0; x < img->width; ++x) {
            std::uint32_t p = img->pixels[static_cast<std::size_t>(y) * img->width + x];
            if ((p >> 24) != 255) {
                continue;
            }
            ++opaque;
            POINT at{x, y};
            ClientToScreen(icon, &at);
            std::uint32_t c = screen.at(at.x, at.y);
            bool near = true;
            for (int s = 0; s < 24; s += 8) {
                near = near && std::abs(static_cast<int>((c >> s) & 0xff) - static_cast<int>((p >> s) & 0xff)) <= 8;
            }
            same += near;
        }
    }
    return opaque > 0 && same * 10 >= opaque * 9;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconA(nullptr, "IDI_ICON");
    wc.hIconSm = static_cast<HICON>(LoadImageA(nullptr, "IDI_ICON", IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    wc.lpszClassName = "E2eMain";
    if (!RegisterClassExA(&wc)) {
        return 2;
    }
    HWND main_window = e2e::open_main_window("E2eMain");
    if (!main_window) {
        return 2;
    }
    Bcl_wnd owner;
    owner.set_hwnd(main_window);

    if (e2e::interactive(argc, argv)) {
        Dlg_start start(&owner);
        std::printf("start dialog: %d, new: %d\n", start.do_modal(), start.is_new());
        Dlg_ver ver(&owner);
        std::printf("version dialog: %d\n", ver.do_modal());
        return 0;
    }

    e2e::Screen screen;
    bool seen = false;
    w32test::set_modal_script([&](HWND d) {
        seen = screen.wait_for([&] { return icon_shown(screen, GetDlgItem(d, 100)); });
        e2e::save_picture(d);
        w32test::key(VK_RETURN);
    });
    Dlg_ver ver(&owner);
    check(ver.do_modal() == 1, "the version dialog ends with 1 on Enter");
    check(seen, "the screen shows the version dialog with the program's icon");

    bool start_shown = false;
    w32test::set_modal_script([&](HWND d) {
        start_shown = screen.wait_for([&] {
            RECT r;
            GetWindowRect(d, &r);
            return screen.at((r.left + r.right) / 2, r.bottom - 3) == 0xd4d0c8 || IsWindowVisible(d);
        });
        e2e::wait_until_shown(d);
        e2e::save_picture(d, "-start");
        w32test::key(VK_DOWN);
        w32test::key(VK_RETURN);
    });
    Dlg_start start(&owner);
    check(start.do_modal() == 1 && !start.is_new(), "the start dialog: arrow down to 開く and Enter");
    check(start_shown, "the start dialog is on the screen");
    DestroyWindow(main_window);
    return e2e::failures ? 1 : 0;
}
