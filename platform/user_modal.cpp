// The layer's one modal loop (internal/modal.h).
#include "platform/internal/modal.h"

#include "platform/internal/user.h"

#include <vector>

namespace w32i {

namespace {

// Stack of the loops now running, innermost last; nested calls to run_modal_loop push and pop it,
// so modal_filter only ever asks the innermost loop.
std::vector<const Modal_loop*>& running_loops()
{
    static std::vector<const Modal_loop*> loops;
    return loops;
}

}  // namespace

// True only when a loop is running, the innermost one has a filter, and that filter consumed the
// message.
bool modal_filter(MSG& msg)
{
    auto& loops = running_loops();
    return !loops.empty() && loops.back()->filter && loops.back()->filter(msg);
}

bool run_modal_loop(const Modal_loop& loop)
{
    // Only windows that still exist and are enabled get disabled and recorded, so the restore
    // below re-enables exactly those and leaves windows that were already disabled alone.
    std::vector<HWND> disabled;
    for (HWND h : loop.hold) {
        if (IsWindow(h) && IsWindowEnabled(h)) {
            EnableWindow(h, FALSE);
            disabled.push_back(h);
        }
    }
    running_loops().push_back(&loop);
    modal_loop_started(loop.window);
    bool quit = false;
    while (!loop.running || loop.running()) {
        MSG m;
        // WM_QUIT is posted again with its exit code so an outer loop also sees it, and the
        // function then returns false.
        if (!GetMessageA(&m, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            quit = true;
            break;
        }
        if (loop.filter && loop.filter(m)) {
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    running_loops().pop_back();
    for (HWND h : disabled) {
        if (IsWindow(h)) {
            EnableWindow(h, TRUE);
        }
    }
    return !quit;
}

bool holds_capture(HWND h)
{
    return win(h) && GetCapture() == h;
}

bool is_input(const MSG& msg)
{
    return (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
        || (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST);
}

}  // namespace w32i
