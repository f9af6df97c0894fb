// The clipboard: CP932 text with CR LF inside, Unicode with LF outside.
#include "tests/platform/wm_fixture.h"

#include <cstring>

namespace {

// Puts text on the clipboard as CF_TEXT, copying it with its terminating zero into a moveable
// block that the clipboard holds once SetClipboardData accepts it.
void put(const char* text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::strcpy(static_cast<char*>(GlobalLock(h)), text);
    GlobalUnlock(h);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
    CloseClipboard();
}

// Reads CF_TEXT back as a string, or "(none)" when the clipboard offers no CF_TEXT.
std::string get()
{
    EXPECT_TRUE(OpenClipboard(nullptr));
    std::string out = "(none)";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        out = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

}  // namespace

TEST_F(Wm_test, ClipboardTextRoundTripsThroughTheSystemsClipboard)
{
    put("東京\r\nＶ・ファーレン");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(get(), "東京\r\nＶ・ファーレン");

    // The clipboard was opened once and not yet closed, so this second open has to fail.
    EXPECT_FALSE(OpenClipboard(nullptr) && OpenClipboard(nullptr)) << "one opener at a time";
    CloseClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, GlobalAlloc(GMEM_MOVEABLE, 1)), nullptr) << "closed";
}

TEST_F(Wm_test, SystemTextThatCp932CannotHoldIsRefused)
{
    // What another program put there, as the system holds it (UTF-8 here).
    w32test::set_system_clipboard(utf8(u8"a\nb"));
    // A bare LF from the system arrives as CR LF.
    EXPECT_EQ(get(), "a\r\nb");
    // The emoji has no CP932 form, so no CF_TEXT is offered at all.
    w32test::set_system_clipboard(utf8(u8"emoji \U0001F600"));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(get(), "(none)");
}
