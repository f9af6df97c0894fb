// Where a click goes: to the deepest window at the point that takes it.
// A window answering HTTRANSPARENT passes the point to what lies under it
// (a sibling below, else its parent; a top-level window, the top-level
// windows under it), and a window destroyed while it answers drops it.
#include <algorithm>
#include <iterator>
#include <set>

#include "tests/platform/wm_fixture.h"

TEST_F(Wm_test, AClickGoesToTheWindowThatTakesThePoint)
{
    enum {
        frame,
        upper,
        lower,
        tip,
        nobody
    };
    struct Case {
        const char* name;
        std::set<int> passing;  // answer HTTRANSPARENT
        int destroyed;  // destroys itself while it answers
        int disabled;
        int want;  // gets WM_LBUTTONDOWN
    } cases[] = {
        {"the tip on top takes it", {}, nobody, nobody, tip},
        {"the tip passes it to the window under it", {tip}, nobody, nobody, upper},
        {"the upper child passes it to the sibling below", {tip, upper}, nobody, nobody, lower},
        {"both siblings pass it to their parent", {tip, upper, lower}, nobody, nobody, frame},
        {"a disabled sibling below sends it to the parent", {tip, upper}, nobody, lower, frame},
        {"when every window passes it, nobody gets it", {tip, upper, lower, frame}, nobody, nobody, nobody},
        {"a window destroyed while it answers drops it", {tip}, upper, nobody, nobody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w[4]{};
        w[frame] = top(100, 100, 300, 200);
        // The child made first lies on top of the one made after it.
        w[upper] = child(w[frame], 1, 10, 10, 100, 50);
        w[lower] = child(w[frame], 2, 10, 10, 100, 50);
        POINT at{60, 35};
        ClientToScreen(w[frame], &at);
        // A top-level window made last lies over the others.
        w[tip] = CreateWindowExA(
            0, "Recorder", "", WS_POPUP | WS_VISIBLE, at.x - 20, at.y - 10, 40, 20, nullptr, nullptr, nullptr, nullptr);
        if (c.disabled != nobody) {
            EnableWindow(w[c.disabled], FALSE);
        }
        auto index = [&](HWND h) { return static_cast<int>(std::find(std::begin(w), std::end(w), h) - std::begin(w)); };
        Recorder::handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
            if (m != WM_NCHITTEST) {
                return false;
            }
            if (index(h) == c.destroyed) {
                DestroyWindow(h);
                r = HTCLIENT;
                return true;
            }
            if (c.passing.count(index(h))) {
                r = HTTRANSPARENT;
                return true;
            }
            return false;
        };
        Recorder::log.clear();
        w32test::mouse_screen(WM_LBUTTONDOWN, at.x, at.y);
        w32test::mouse_screen(WM_LBUTTONUP, at.x, at.y);
        w32test::pump();
        int got = nobody;
        for (const Seen& s : Recorder::log) {
            if (s.msg == WM_LBUTTONDOWN) {
                EXPECT_EQ(got, nobody) << "one window gets the click";
                got = index(s.hwnd);
            }
        }
        EXPECT_EQ(got, c.want);
        Recorder::handler = nullptr;
        for (HWND h : w) {
            DestroyWindow(h);
        }
    }
}
