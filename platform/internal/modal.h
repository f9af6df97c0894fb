#pragma once
// The one modal loop of the layer. Every window that holds the user until
// it is answered runs it: dialogs and message boxes (the dialog keys as its
// filter, the owner held), the loops that follow the mouse (moving and
// sizing, scroll-bar and caption-button tracking, while they hold the
// capture), and the menus and choosers to come. It disables what it holds,
// calls the tests' modal script once the window is up, and puts a WM_QUIT
// back for the loop outside. Below the API line.
#include <functional>
#include <vector>

#include "platform/w32_user.h"

namespace w32i {

struct Modal_loop {
    HWND window = nullptr;  // what the modal script is handed
    std::vector<HWND> hold;  // disabled while the loop runs (those already disabled stay so)
    std::function<bool()> running;  // checked before each message
    // Takes a message the loop handles itself (true); the rest is translated
    // and dispatched.
    std::function<bool(MSG&)> filter;
};

// Runs the loop until `running` says no; false when a WM_QUIT ended it (the
// WM_QUIT is posted again).
bool run_modal_loop(const Modal_loop& loop);

// Offers a message to the filter of the innermost modal loop running, as
// that loop would (tests pumping messages from inside a modal script);
// false when there is none or it leaves the message to be dispatched.
bool modal_filter(MSG& msg);

// For the loops that follow the mouse: whether `h` still holds the capture,
// and whether a message is keyboard or mouse input (which such a loop uses
// or drops, never dispatches).
bool holds_capture(HWND h);
bool is_input(const MSG& msg);

}  // namespace w32i
