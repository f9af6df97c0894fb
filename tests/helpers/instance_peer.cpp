// Another process of the program, for the tests of the instance registry:
// it shows one top-level window of the class and title it is given and
// serves it to the other processes until it is closed or killed. Given a
// third argument, the descriptor of a socket, its GUI thread is held busy
// from the moment its window is minimized (it writes "h" to the socket
// then) until the other end is closed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/cp932.h"
#include "platform/internal/instances.h"
#include "platform/w32.h"

namespace {

int hold_fd = -1;

}  // namespace

int main(int argc, char** argv)
{
    std::string class_name, title;
    if (argc < 3 || !utf8_to_cp932(argv[1], class_name) || !utf8_to_cp932(argv[2], title)) {
        std::fprintf(stderr, "instance_peer: a class and a title (UTF-8) expected\n");
        return 2;
    }
    if (argc > 3) {
        hold_fd = std::atoi(argv[3]);
    }
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_DESTROY) {
            PostQuitMessage(0);
        }
        if (m == WM_SIZE && wp == SIZE_MINIMIZED && hold_fd >= 0) {
            char c = 'h';
            write(hold_fd, &c, 1);
            while (read(hold_fd, &c, 1) > 0) {}
        }
        return DefWindowProcA(h, m, wp, lp);
    };
    wc.lpszClassName = class_name.c_str();
    if (!RegisterClassExA(&wc)) {
        std::fprintf(stderr, "instance_peer: the class is not registered\n");
        return 2;
    }
    HWND h = CreateWindowExA(0, class_name.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
        nullptr, nullptr, nullptr, nullptr);
    if (!h || !w32i::start_instance_registry()) {
        std::fprintf(stderr, "instance_peer: no window, or no registry to serve it\n");
        return 2;
    }
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
