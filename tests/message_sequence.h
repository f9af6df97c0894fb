/*
 * A backtracking matcher checks a recorded list of message numbers against an expected list in
 * which some entries may be skipped. Expected entries are built from plain message constants, or
 * through optional() for entries that may be absent. message_sequence() calls the recursive
 * matcher first and only builds text on failure, turning both lists into names through
 * message_name(). Optional entries are shown in square brackets in the failure text.
 */
#pragma once
// Checks of the messages (or notification codes) a window got, in order,
// that read like the behaviour when they fail: the names of what came and
// of what was expected, not their numbers. An expected entry can be
// optional, for a message that the system may or may not send.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/w32.h"

// One entry of the expected list. The implicit constructor lets a brace list of plain constants
// such as {WM_NCCREATE, WM_CREATE} convert element by element into a vector of entries.
struct Expected_message {
    Expected_message(UINT message) : msg(message) {}  // NOLINT: a plain message is the common entry

    UINT msg;
    // False by default, so any entry written as a bare constant must appear in the recorded list.
    bool optional = false;
};

// An entry that may be missing from the sequence.
inline Expected_message optional(UINT msg)
{
    Expected_message e(msg);
    e.optional = true;
    return e;
}

// "WM_SIZE", "WM_USER+5", "DTN_CLOSEUP", or the number in hexadecimal.
inline std::string message_name(UINT msg)
{
// Stringizing pairs each value with its exact spelling, so the table cannot name a constant
// differently from its definition. The #undef after the table keeps the macro out of every file
// that includes this header.
#define KORVALO_MESSAGE_NAME(m) std::pair<UINT, const char*>(m, #m)
    // The table is built once and searched linearly. If a value were listed twice, it would always
    // get the earlier name.
    static const std::pair<UINT, const char*> names[] = {
        KORVALO_MESSAGE_NAME(WM_NULL),
        KORVALO_MESSAGE_NAME(WM_CREATE),
        KORVALO_MESSAGE_NAME(WM_DESTROY),
        KORVALO_MESSAGE_NAME(WM_MOVE),
        KORVALO_MESSAGE_NAME(WM_SIZE),
        KORVALO_MESSAGE_NAME(WM_ACTIVATE),
        KORVALO_MESSAGE_NAME(WM_SETFOCUS),
        KORVALO_MESSAGE_NAME(WM_KILLFOCUS),
        KORVALO_MESSAGE_NAME(WM_ENABLE),
        KORVALO_MESSAGE_NAME(WM_SETREDRAW),
        KORVALO_MESSAGE_NAME(WM_SETTEXT),
        KORVALO_MESSAGE_NAME(WM_GETTEXT),
        KORVALO_MESSAGE_NAME(WM_GETTEXTLENGTH),
        KORVALO_MESSAGE_NAME(WM_PAINT),
        KORVALO_MESSAGE_NAME(WM_CLOSE),
        KORVALO_MESSAGE_NAME(WM_QUIT),
        KORVALO_MESSAGE_NAME(WM_ERASEBKGND),
        KORVALO_MESSAGE_NAME(WM_SHOWWINDOW),
        KORVALO_MESSAGE_NAME(WM_ACTIVATEAPP),
        KORVALO_MESSAGE_NAME(WM_CANCELMODE),
        KORVALO_MESSAGE_NAME(WM_SETCURSOR),
        KORVALO_MESSAGE_NAME(WM_MOUSEACTIVATE),
        KORVALO_MESSAGE_NAME(WM_CHILDACTIVATE),
        KORVALO_MESSAGE_NAME(WM_GETMINMAXINFO),
        KORVALO_MESSAGE_NAME(WM_NEXTDLGCTL),
        KORVALO_MESSAGE_NAME(WM_DRAWITEM),
        KORVALO_MESSAGE_NAME(WM_MEASUREITEM),
        KORVALO_MESSAGE_NAME(WM_SETFONT),
        KORVALO_MESSAGE_NAME(WM_GETFONT),
        KORVALO_MESSAGE_NAME(WM_WINDOWPOSCHANGING),
        KORVALO_MESSAGE_NAME(WM_WINDOWPOSCHANGED),
        KORVALO_MESSAGE_NAME(WM_NOTIFY),
        KORVALO_MESSAGE_NAME(WM_HELP),
        KORVALO_MESSAGE_NAME(WM_CONTEXTMENU),
        KORVALO_MESSAGE_NAME(WM_STYLECHANGING),
        KORVALO_MESSAGE_NAME(WM_STYLECHANGED),
        KORVALO_MESSAGE_NAME(WM_GETICON),
        KORVALO_MESSAGE_NAME(WM_SETICON),
        KORVALO_MESSAGE_NAME(WM_NCCREATE),
        KORVALO_MESSAGE_NAME(WM_NCDESTROY),
        KORVALO_MESSAGE_NAME(WM_NCCALCSIZE),
        KORVALO_MESSAGE_NAME(WM_NCHITTEST),
        KORVALO_MESSAGE_NAME(WM_NCPAINT),
        KORVALO_MESSAGE_NAME(WM_NCACTIVATE),
        KORVALO_MESSAGE_NAME(WM_GETDLGCODE),
        KORVALO_MESSAGE_NAME(WM_NCMOUSEMOVE),
        KORVALO_MESSAGE_NAME(WM_NCLBUTTONDOWN),
        KORVALO_MESSAGE_NAME(WM_NCLBUTTONUP),
        KORVALO_MESSAGE_NAME(WM_NCLBUTTONDBLCLK),
        KORVALO_MESSAGE_NAME(WM_KEYDOWN),
        KORVALO_MESSAGE_NAME(WM_KEYUP),
        KORVALO_MESSAGE_NAME(WM_CHAR),
        KORVALO_MESSAGE_NAME(WM_DEADCHAR),
        KORVALO_MESSAGE_NAME(WM_SYSKEYDOWN),
        KORVALO_MESSAGE_NAME(WM_SYSKEYUP),
        KORVALO_MESSAGE_NAME(WM_SYSCHAR),
        KORVALO_MESSAGE_NAME(WM_INITDIALOG),
        KORVALO_MESSAGE_NAME(WM_COMMAND),
        KORVALO_MESSAGE_NAME(WM_SYSCOMMAND),
        KORVALO_MESSAGE_NAME(WM_TIMER),
        KORVALO_MESSAGE_NAME(WM_HSCROLL),
        KORVALO_MESSAGE_NAME(WM_VSCROLL),
        KORVALO_MESSAGE_NAME(WM_INITMENU),
        KORVALO_MESSAGE_NAME(WM_INITMENUPOPUP),
        KORVALO_MESSAGE_NAME(WM_MENUSELECT),
        KORVALO_MESSAGE_NAME(WM_MENUCHAR),
        KORVALO_MESSAGE_NAME(WM_ENTERIDLE),
        KORVALO_MESSAGE_NAME(WM_CTLCOLOREDIT),
        KORVALO_MESSAGE_NAME(WM_CTLCOLORLISTBOX),
        KORVALO_MESSAGE_NAME(WM_CTLCOLORBTN),
        KORVALO_MESSAGE_NAME(WM_CTLCOLORDLG),
        KORVALO_MESSAGE_NAME(WM_CTLCOLORSCROLLBAR),
        KORVALO_MESSAGE_NAME(WM_CTLCOLORSTATIC),
        KORVALO_MESSAGE_NAME(WM_MOUSEMOVE),
        KORVALO_MESSAGE_NAME(WM_LBUTTONDOWN),
        KORVALO_MESSAGE_NAME(WM_LBUTTONUP),
        KORVALO_MESSAGE_NAME(WM_LBUTTONDBLCLK),
        KORVALO_MESSAGE_NAME(WM_RBUTTONDOWN),
        KORVALO_MESSAGE_NAME(WM_RBUTTONUP),
        KORVALO_MESSAGE_NAME(WM_RBUTTONDBLCLK),
        KORVALO_MESSAGE_NAME(WM_MBUTTONDOWN),
        KORVALO_MESSAGE_NAME(WM_MBUTTONUP),
        KORVALO_MESSAGE_NAME(WM_MBUTTONDBLCLK),
        KORVALO_MESSAGE_NAME(WM_MOUSEWHEEL),
        KORVALO_MESSAGE_NAME(WM_PARENTNOTIFY),
        KORVALO_MESSAGE_NAME(WM_ENTERMENULOOP),
        KORVALO_MESSAGE_NAME(WM_EXITMENULOOP),
        KORVALO_MESSAGE_NAME(WM_SIZING),
        KORVALO_MESSAGE_NAME(WM_CAPTURECHANGED),
        KORVALO_MESSAGE_NAME(WM_MOVING),
        KORVALO_MESSAGE_NAME(WM_ENTERSIZEMOVE),
        KORVALO_MESSAGE_NAME(WM_EXITSIZEMOVE),
        KORVALO_MESSAGE_NAME(WM_DROPFILES),
        KORVALO_MESSAGE_NAME(WM_MOUSEHOVER),
        KORVALO_MESSAGE_NAME(WM_MOUSELEAVE),
        KORVALO_MESSAGE_NAME(WM_CUT),
        KORVALO_MESSAGE_NAME(WM_COPY),
        KORVALO_MESSAGE_NAME(WM_PASTE),
        KORVALO_MESSAGE_NAME(WM_CLEAR),
        KORVALO_MESSAGE_NAME(WM_UNDO),
        KORVALO_MESSAGE_NAME(WM_PRINTCLIENT),
        KORVALO_MESSAGE_NAME(MCN_SELECT),
        KORVALO_MESSAGE_NAME(MCN_SELCHANGE),
        KORVALO_MESSAGE_NAME(DTN_DATETIMECHANGE),
        KORVALO_MESSAGE_NAME(DTN_DROPDOWN),
        KORVALO_MESSAGE_NAME(DTN_CLOSEUP),
    };
#undef KORVALO_MESSAGE_NAME
    for (const auto& [value, name] : names) {
        if (value == msg) {
            return name;
        }
    }
    // Values from WM_APP up to, but not including, 0xC000 that are not in the table are shown as
    // offsets, so 0x8003 becomes "WM_APP+3".
    if (msg >= WM_APP && msg < 0xC000) {
        return "WM_APP+" + std::to_string(msg - WM_APP);
    }
    // The WM_USER range ends where the WM_APP range begins, so the two ranges never overlap. For
    // example, 0x0405 becomes "WM_USER+5".
    if (msg >= WM_USER && msg < WM_APP) {
        return "WM_USER+" + std::to_string(msg - WM_USER);
    }
    // Anything else falls back to hexadecimal with at least four digits. Sixteen bytes hold "0x",
    // eight digits of a 32-bit value and the terminating NUL.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", msg);
    return hex;
}

namespace message_sequence_detail {

// Returns true when got[i..] matches want[j..]. When want is used up, got must be used up too. An
// optional entry is first tried as skipped, and is consumed only if the skip fails. For got
// {WM_SIZE, WM_SIZE} and want {optional(WM_SIZE), WM_SIZE}, skipping matches the required WM_SIZE
// to got[0] but leaves got[1] over, so the matcher backtracks and consumes instead, which
// succeeds.
inline bool matches(
    const std::vector<UINT>& got, std::size_t i, const std::vector<Expected_message>& want, std::size_t j)
{
    if (j == want.size()) {
        return i == got.size();
    }
    if (want[j].optional && matches(got, i, want, j + 1)) {
        return true;
    }
    return i < got.size() && got[i] == want[j].msg && matches(got, i + 1, want, j + 1);
}

}  // namespace message_sequence_detail

// Success when `got` is `want` with some optional entries left out:
// EXPECT_TRUE(message_sequence(Recorder::messages(h), {WM_NCCREATE, WM_CREATE, optional(WM_SIZE)})).
inline ::testing::AssertionResult message_sequence(
    const std::vector<UINT>& got, const std::vector<Expected_message>& want)
{
    if (message_sequence_detail::matches(got, 0, want, 0)) {
        return ::testing::AssertionSuccess();
    }
    // Both lists are joined with single spaces, and an empty list prints as "nothing" so that it
    // is never a blank line.
    std::string seen, expected;
    for (UINT m : got) {
        seen += (seen.empty() ? "" : " ") + message_name(m);
    }
    for (const Expected_message& e : want) {
        expected
            += (expected.empty() ? "" : " ") + (e.optional ? "[" + message_name(e.msg) + "]" : message_name(e.msg));
    }
    return ::testing::AssertionFailure() << "got:      " << (seen.empty() ? "nothing" : seen) << "\n"
                                         << "expected: " << (expected.empty() ? "nothing" : expected)
                                         << " ([...] may be missing)";
}
