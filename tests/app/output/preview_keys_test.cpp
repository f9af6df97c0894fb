// The print preview's keys: one scroll per press or auto-repeat.
#include <gtest/gtest.h>

#include "app/output/preview_keys.h"

namespace {

// A key message's lParam keeps the repeat count in its low word. Bit 30 is set when the key was
// already down, and bit 31 when it is being released.
constexpr LPARAM press = 1;  // repeat count 1
constexpr LPARAM repeat = 1 | (1L << 30);  // the key was already down
constexpr LPARAM release = static_cast<LPARAM>(1 | (1L << 30) | (1UL << 31));

}  // namespace

TEST(Preview_keys, APressScrollsOnceAndItsReleaseNotAtAll)
{
    struct Case {
        const char* name;
        WPARAM vk;
        LPARAM flags;
        int zoom;
        bool swallow;
        bool scroll;
        bool vertical;
        int code;
    };
    // A release is swallowed but scrolls nothing, so each press or auto-repeat scrolls once. Left
    // and right reuse the line codes on the horizontal bar.
    const Case cases[] = {
        {"page down pressed at zoom 2", VK_NEXT, press, 2, true, true, true, SB_PAGEDOWN},
        {"page down auto-repeat", VK_NEXT, repeat, 2, true, true, true, SB_PAGEDOWN},
        {"page down released", VK_NEXT, release, 2, true, false, true, SB_PAGEDOWN},
        {"page up at zoom 3", VK_PRIOR, press, 3, true, true, true, SB_PAGEUP},
        {"up a line", VK_UP, press, 2, true, true, true, SB_LINEUP},
        {"down a line", VK_DOWN, press, 2, true, true, true, SB_LINEDOWN},
        {"left scrolls across", VK_LEFT, press, 2, true, true, false, SB_LINEUP},
        {"right scrolls across", VK_RIGHT, press, 2, true, true, false, SB_LINEDOWN},
        {"at zoom 1 the key is kept from the buttons and does nothing", VK_DOWN, press, 1, true, false, true,
            SB_LINEDOWN},
        {"other keys go on", VK_TAB, press, 2, false, false, true, SB_LINEDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview_key k = preview_key(HC_ACTION, c.vk, c.flags, c.zoom);
        EXPECT_EQ(k.swallow, c.swallow);
        EXPECT_EQ(k.scroll, c.scroll);
        // Direction and code are compared only for keys that scroll.
        if (c.scroll) {
            EXPECT_EQ(k.vertical, c.vertical);
            EXPECT_EQ(k.code, c.code);
        }
    }
    // A hook call that is no action (a key only looked at) passes on.
    EXPECT_FALSE(preview_key(3, VK_NEXT, press, 2).swallow);
}
