// The numeric edit: digits only, never beyond the maximum, in append and in
// insert mode, typed, pasted or committed into a real field through the queue.
#include <functional>
#include <memory>
#include <string>

#include "tests/window/ctrl_fixture.h"
#include "window/edit_num.h"

namespace {

// Each helper makes a fresh EDIT item 1701 and attaches an Edit_num with the given maximum and
// mode. It selects a to b, drives the input, pumps, reads the text, and releases the Edit_num
// before destroying the window.
class Edit_num_test : public Ctrl_test {
protected:
    // A field holding `text` with the selection from a to b, typed into.
    std::string after(bool append, int maximum, const char* text, int a, int b, const std::string& typed,
        const std::vector<int>& keys = {})
    {
        HWND h = item("EDIT", 1701, 10, 10, 100, 24, ES_AUTOHSCROLL | WS_BORDER, text);
        auto field = std::make_unique<Edit_num>();
        field->attach(&host_, 1701);
        field->set_limits(maximum, append);
        SetFocus(h);
        SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(a), b);
        // The keys are pressed before the text is typed, so a caret move such as VK_LEFT happens
        // first.
        for (int vk : keys) {
            w32test::key(vk);
        }
        w32test::type(typed);
        w32test::pump();
        std::string got = w32test::text_of(h);
        DWORD s = 0, e = 0;
        SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        // sel_ keeps the final selection for tests that check the caret after calling after.
        sel_ = {static_cast<int>(s), static_cast<int>(e)};
        // field.reset() ends the Edit_num while its window still exists. The last test shows that
        // this puts the window's own procedure back and removes it from the registry.
        field.reset();
        DestroyWindow(h);
        return got;
    }
    // A field holding `text` with the selection from a to b, and what
    // `road` (typing, a paste, the input method, a drop ...) leaves in it.
    std::string after_road(
        bool append, int maximum, const char* text, int a, int b, const std::function<void(HWND)>& road)
    {
        HWND h = item("EDIT", 1701, 10, 10, 100, 24, ES_AUTOHSCROLL | WS_BORDER, text);
        auto field = std::make_unique<Edit_num>();
        field->attach(&host_, 1701);
        field->set_limits(maximum, append);
        SetFocus(h);
        SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(a), b);
        road(h);
        w32test::pump();
        std::string got = w32test::text_of(h);
        field.reset();
        DestroyWindow(h);
        return got;
    }
    std::pair<int, int> sel_;
};

}  // namespace

TEST_F(Edit_num_test, TypingNeverMakesANumberBeyondTheMaximum)
{
    // In append mode a digit goes only at the end: 25 then 5 is 255, but 25 then 6 is swallowed. A
    // lone 0 is replaced, and clearing the last digit leaves 0. In insert mode the digit goes at
    // the caret and is checked: 25 with 9 at position 1 would be 295, which is over 255. 214748364
    // then 7 reaches 2147483647 exactly, while 8 or a tenth 9 would be over.
    struct Case {
        const char* name;
        bool append;
        int maximum;
        const char* text;
        int a, b;
        std::string typed;
        std::vector<int> keys;
        const char* want;
    } cases[] = {
        {"append: 25 then 5 is 255", true, 255, "25", 2, 2, "5", {}, "255"},
        {"append: 25 then 6 is too much", true, 255, "25", 2, 2, "6", {}, "25"},
        {"append: after 26 every digit is too much", true, 255, "26", 2, 2, "0", {}, "26"},
        {"append: 0 then 7 is 7, not 07", true, 255, "0", 1, 1, "7", {}, "7"},
        {"append: a whole selection is replaced unchecked", true, 255, "123", 0, 3, "9", {}, "9"},
        {"append: backspace on a whole selection leaves 0", true, 255, "123", 0, 3, "\b", {}, "0"},
        {"append: Delete leaves 0", true, 255, "123", 3, 3, "", {VK_DELETE}, "0"},
        {"append: backspace on one digit leaves 0", true, 255, "8", 1, 1, "\b\b", {}, "0"},
        {"append: backspace on two digits takes one", true, 255, "12", 2, 2, "\b", {}, "1"},
        {"append: the caret goes back to the end", true, 255, "12", 0, 0, "5", {VK_LEFT}, "125"},
        {"append: signs and letters are swallowed", true, 255, "12", 2, 2, "a-+.", {}, "12"},
        {"append: the largest maximum", true, 2147483647, "214748364", 9, 9, "8", {}, "214748364"},
        {"insert: 25 with 9 between would be 295", false, 255, "25", 1, 1, "9", {}, "25"},
        {"insert: 25 with 1 between is 215", false, 255, "25", 1, 1, "1", {}, "215"},
        {"insert: 25 with 6 between would be 265", false, 255, "25", 1, 1, "6", {}, "25"},
        {"insert: 6553 then 5", false, 65535, "6553", 4, 4, "5", {}, "65535"},
        {"insert: 6553 then 6", false, 65535, "6553", 4, 4, "6", {}, "6553"},
        {"insert: 0 then 5 is 5", false, 65535, "0", 1, 1, "5", {}, "5"},
        {"insert: a digit over a selection", false, 255, "123", 1, 2, "9", {}, "193"},
        {"insert: 214748364 then 7", false, 2147483647, "214748364", 9, 9, "7", {}, "2147483647"},
        {"insert: 214748364 then 8", false, 2147483647, "214748364", 9, 9, "8", {}, "214748364"},
        {"insert: beyond 32 bits is too much", false, 2147483647, "999999999", 9, 9, "9", {}, "999999999"},
        {"insert: backspace passes", false, 255, "123", 3, 3, "\b", {}, "12"},
        {"insert: signs and letters are swallowed", false, 255, "1", 1, 1, "x-+.", {}, "1"},
        {"insert: Ctrl+V is a character and swallowed", false, 255, "1", 1, 1, "\x16", {}, "1"},
    };
    // The clipboard holds a 7, so a Ctrl+V character that did paste would show up in the result.
    w32test::set_system_clipboard("7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(after(c.append, c.maximum, c.text, c.a, c.b, c.typed, c.keys), c.want);
    }
}

TEST_F(Edit_num_test, FocusSelectsEverythingAndDeleteLeavesTheCaretAfterTheZero)
{
    for (bool append : {true, false}) {
        SCOPED_TRACE(append ? "append" : "insert");
        // The button gives the focus somewhere to come from, so SetFocus(h) is a real change of
        // focus.
        HWND other = item("BUTTON", 2, 200, 10, 80, 24);
        HWND h = item("EDIT", 1701, 10, 10, 100, 24, ES_AUTOHSCROLL, "128");
        Edit_num field;
        field.attach(&host_, 1701);
        field.set_limits(255, append);
        EXPECT_EQ(field.is_append_mode(), append);
        SetFocus(other);
        SetFocus(h);
        // s and e start at 9, so a selection that EM_GETSEL did not write fails the check.
        DWORD s = 9, e = 9;
        SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        EXPECT_EQ(s, 0u);
        EXPECT_EQ(e, 3u);
        DestroyWindow(h);
        DestroyWindow(other);
    }
    // In append mode, Delete leaves "0" with the caret after it, at position 1.
    EXPECT_EQ(after(true, 255, "123", 3, 3, "", {VK_DELETE}), "0");
    EXPECT_EQ(sel_, std::make_pair(1, 1));
}

TEST_F(Edit_num_test, AppendModeClicksPutTheCaretAtTheEndOrSelectAll)
{
    HWND h = item("EDIT", 1701, 10, 10, 100, 24, ES_AUTOHSCROLL, "123");
    Edit_num field;
    field.attach(&host_, 1701);
    field.set_limits(255, true);
    // A click inside the first digit still puts the caret at the end in append mode, and the
    // double-click's word selection widens to the whole text.
    w32test::click(h, 4, 10);
    w32test::pump();
    DWORD s = 0, e = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(s, 3u) << "a click puts the caret at the end";
    EXPECT_EQ(e, 3u);
    w32test::double_click(h, 10, 10);  // selects the number
    w32test::pump();
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(s, 0u) << "a selection becomes the whole text";
    EXPECT_EQ(e, 3u);
}

TEST_F(Edit_num_test, EveryRoadIntoTheFieldHoldsToItsDigitsAndItsMaximum)
{
    auto shift_insert = [](HWND) { w32test::key_with(VK_SHIFT, VK_INSERT); };
    // What the 貼り付け of a context menu would send.
    auto paste_message = [](HWND h) { SendMessageA(h, WM_PASTE, 0, 0); };
    // clipboard is the text a paste would bring, road is how the input arrives, and beep is
    // whether the field must refuse with a beep. Typed or input-method characters are filtered one
    // by one: "15912" keeps 159, because 1591 and 1592 are over 255. A paste is taken whole or
    // refused. A non-digit or an over-maximum result refuses it with a beep. Blanks and line ends
    // around the digits are trimmed, and "007" over a whole selection becomes 7.
    struct Case {
        const char* name;
        bool append;
        const char* text;
        int a, b;
        const char* clipboard;  // UTF-8
        std::function<void(HWND)> road;
        const char* want;
        bool beep;
    } cases[] = {
        {"typing: letters are dropped", false, "", 0, 0, "", [](HWND) { w32test::type("12ab"); }, "12", false},
        {"typing: never beyond 255", false, "", 0, 0, "", [](HWND) { w32test::type("15912"); }, "159", false},
        {"Ctrl+V is a character and swallowed", false, "", 0, 0, "12", [](HWND) { w32test::type("\x16"); }, "", false},
        {"Shift+Insert: letters refuse the whole paste", false, "", 0, 0, "12ab", shift_insert, "", true},
        {"Shift+Insert: beyond the maximum is refused", false, "", 0, 0, "15912", shift_insert, "", true},
        {"Shift+Insert: a number within it", false, "", 0, 0, "159", shift_insert, "159", false},
        {"Shift+Insert: blanks around the digits go", false, "", 0, 0, " 7\r\n", shift_insert, "7", false},
        {"Shift+Insert: a minus sign is no digit", false, "", 0, 0, "-3", shift_insert, "", true},
        {"Shift+Insert: between the digits", false, "25", 1, 1, "0", shift_insert, "205", false},
        {"Shift+Insert: between the digits, too much", false, "25", 1, 1, "9", shift_insert, "25", true},
        {"Shift+Insert: over a whole selection, no leading zeros", false, "123", 0, 3, "007", shift_insert, "7", false},
        {"Shift+Insert: over the single 0", false, "0", 1, 1, "42", shift_insert, "42", false},
        {"append: a paste goes to the end", true, "12", 0, 0, "5", shift_insert, "125", false},
        {"append: at the end, too much", true, "26", 2, 2, "0", shift_insert, "26", true},
        {"append: over the single 0", true, "0", 1, 1, "42", shift_insert, "42", false},
        {"the context menu's paste: letters", false, "1", 1, 1, "1x", paste_message, "1", true},
        {"the context menu's paste: digits", true, "1", 1, 1, "2", paste_message, "12", false},
        {"the input method: full-width digits are no digits", false, "", 0, 0, "",
            [](HWND) { w32test::input_method_commit(reinterpret_cast<const char*>(u8"１２")); }, "", false},
        {"the input method: never beyond 255", false, "", 0, 0, "", [](HWND) { w32test::input_method_commit("300ab"); },
            "30", false},
        {"a drop brings no text", false, "12", 2, 2, "", [](HWND h) { w32test::drop_files(h, 5, 5, {"/tmp/15912"}); },
            "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard is set before each case. The beep count is compared only for whether it
        // grew during the case, not by how much.
        w32test::set_system_clipboard(c.clipboard);
        int beeps = w32test::beep_count();
        EXPECT_EQ(after_road(c.append, 255, c.text, c.a, c.b, c.road), c.want);
        EXPECT_EQ(w32test::beep_count() > beeps, c.beep);
    }
}

TEST_F(Edit_num_test, NoMenuOpensOnTheFieldAndTheProcedureGoesBackAtTheEnd)
{
    HWND h = item("EDIT", 1703, 10, 10, 100, 24, ES_AUTOHSCROLL, "5");
    // The window's own procedure is saved before attaching, to compare with after the Edit_num is
    // gone.
    WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongA(h, GWL_WNDPROC));
    {
        Edit_num field;
        field.attach(&host_, 1703);
        field.set_limits(255, false);
        // While attached, the registry maps the window to the Edit_num, and its procedure differs
        // from the window's own.
        EXPECT_EQ(Edit_num::registry.at(h), &field);
        EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongA(h, GWL_WNDPROC)), own);
        int modal_loops = 0;
        // Any modal loop that starts, as a context menu's would, is counted and dismissed, so a
        // menu cannot stall the test.
        w32test::set_modal_script([&](HWND m) {
            ++modal_loops;
            w32test::dismiss_menu(m);
        });
        SetFocus(h);
        // A right click, the Apps key and Shift+F10 are the usual ways to open an edit's context
        // menu. None of them may start a modal loop or change the text.
        w32test::click(h, 10, 10, VK_RBUTTON);
        w32test::key(VK_APPS);
        w32test::key_with(VK_SHIFT, VK_F10);
        w32test::pump();
        EXPECT_EQ(modal_loops, 0) << "no menu offers a paste";
        EXPECT_EQ(w32test::text_of(h), "5");
        w32test::set_modal_script(nullptr);
    }
    // The Edit_num ended with the block above. The window must be back on its own procedure and
    // gone from the registry.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(h, GWL_WNDPROC)), own);
    EXPECT_EQ(Edit_num::registry.count(h), 0u);
}
