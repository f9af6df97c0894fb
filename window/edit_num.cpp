/*
 * Limits a dialog's edit control to an unsigned decimal number no greater than maximum_ by
 * replacing its window procedure. attach records the object in the static registry and swaps in
 * subclass_proc. That procedure finds the object by handle and hands each message to append_proc
 * or insert_proc according to append_mode_, and pass_on gives the rest to the saved control_proc_.
 * Both procedures read text and selection through Field, test a candidate result with value_of
 * before letting a key through, and send WM_PASTE to paste. The destructor restores the procedure
 * and removes every registry entry that points at this object.
 */
#include "window/edit_num.h"

#include <cstring>
#include <string>

std::map<HWND, Edit_num*>& Edit_num::registry = *new std::map<HWND, Edit_num*>;

namespace {

// What the procedures see of the field: its text (at most 255 bytes) and
// selection.
struct Field {
    std::string text;
    int start = 0;
    int end = 0;

    explicit Field(HWND hwnd)
    {
        // GetWindowTextA writes at most 255 characters plus the terminator here, so longer text is
        // read cut short.
        char buffer[256] = {};
        int n = GetWindowTextA(hwnd, buffer, sizeof buffer);
        text.assign(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
        DWORD s = 0, e = 0;
        SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    int length() const { return static_cast<int>(text.size()); }
    bool all_selected() const { return start == 0 && end == length(); }
};

bool is_digit(WPARAM c)
{
    return c >= '0' && c <= '9';
}

// The value of a text of digits, or -1 when it lies beyond the signed
// 32-bit range (which counts as beyond every maximum).
long long value_of(const std::string& digits)
{
    // Reading stops at the first non-digit: "12a3" gives 12 and "" gives 0. "2147483648" returns
    // -1 at its last digit.
    long long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        v = v * 10 + (c - '0');
        if (v > 2147483647LL) {
            return -1;
        }
    }
    return v;
}

void set_caret(HWND hwnd, int at)
{
    SendMessageA(hwnd, EM_SETSEL, static_cast<WPARAM>(at), at);
}

// The clipboard's text with the blanks around it taken off, when it is
// digits only; empty otherwise.
std::string clipboard_digits(HWND hwnd)
{
    if (!OpenClipboard(hwnd)) {
        return {};
    }
    std::string clip;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(data))) {
            // The length is bounded by the block's size, so a block without a terminator is not
            // read past its end.
            clip.assign(p, strnlen(p, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    const char* blanks = " \t\r\n";
    // Example: " 42\r\n" becomes "42". "4 2", "" and blanks alone all give empty, because an inner
    // blank is not a digit.
    std::size_t first = clip.find_first_not_of(blanks), last = clip.find_last_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    clip = clip.substr(first, last - first + 1);
    for (char c : clip) {
        if (!is_digit(static_cast<unsigned char>(c))) {
            return {};
        }
    }
    return clip;
}

}  // namespace

Edit_num::~Edit_num()
{
    if (hwnd_) {
        SetWindowLongA(hwnd_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(control_proc_));
    }
    // Every entry pointing here is removed, including one left under an old handle by an earlier
    // attach.
    for (auto it = registry.begin(); it != registry.end();) {
        if (it->second == this) {
            it = registry.erase(it);
        } else {
            ++it;
        }
    }
}

void Edit_num::attach(Bcl_wnd* dialog, int control_id)
{
    Bcl_ctrl::attach(dialog, control_id);
    registry[hwnd_] = this;
    control_proc_ = reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd_, GWL_WNDPROC));
    SetWindowLongA(hwnd_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Edit_num::subclass_proc));
}

void Edit_num::set_limits(int maximum, bool append_mode)
{
    maximum_ = maximum;
    append_mode_ = append_mode;
}

LRESULT CALLBACK Edit_num::subclass_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = registry.find(hwnd);
    if (it == registry.end()) {  // never so: the procedure goes back before the entry leaves
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    Edit_num* self = it->second;
    return self->append_mode_ ? self->append_proc(hwnd, message, wParam, lParam)
                              : self->insert_proc(hwnd, message, wParam, lParam);
}

LRESULT Edit_num::pass_on(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return CallWindowProcA(control_proc_, hwnd, message, wParam, lParam);
}

// A paste follows the rules of typing: the digits go where a typed digit
// would (over the whole text when it is selected or is "0", else at the end
// in append mode and over the selection in insert mode), and the number
// they make is no greater than the maximum. Anything else leaves the field
// as it was, with a beep: a score can never hold letters or 15912.
LRESULT Edit_num::paste(HWND hwnd)
{
    std::string digits = clipboard_digits(hwnd);
    Field f(hwnd);
    // Example: text "0" with clipboard "007" is a whole replacement, so the zeros are stripped to
    // "7". "000" becomes "0".
    bool whole = f.all_selected() || f.text == "0";
    int start = whole ? 0 : append_mode_ ? f.length() : f.start;
    int end = whole || append_mode_ ? f.length() : f.end;
    if (whole) {
        // As typed: the leading zeros would have gone one by one.
        std::size_t nonzero = digits.find_first_not_of('0');
        if (nonzero == std::string::npos) {
            digits = digits.empty() ? "" : "0";
        } else {
            digits.erase(0, nonzero);
        }
    }
    std::string result
        = f.text.substr(0, static_cast<std::size_t>(start)) + digits + f.text.substr(static_cast<std::size_t>(end));
    long long v = value_of(result);
    // An empty paste, one past the 32-bit range, or one above the maximum changes nothing.
    if (digits.empty() || v < 0 || v > maximum_) {
        MessageBeep(0);
        return 0;
    }
    // The computed range is selected first so EM_REPLACESEL puts the digits exactly where result
    // assumed. TRUE lets the user undo it.
    SendMessageA(hwnd, EM_SETSEL, static_cast<WPARAM>(start), end);
    SendMessageA(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(digits.c_str()));
    return 0;
}

LRESULT Edit_num::append_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: {
        // The control handles the focus first; selecting all afterwards means the next digit
        // replaces the whole number.
        pass_on(hwnd, message, wParam, lParam);
        Field f(hwnd);
        SendMessageA(hwnd, EM_SETSEL, 0, f.length());
        return 0;
    }
    case WM_LBUTTONUP: {
        pass_on(hwnd, message, wParam, lParam);
        Field f(hwnd);
        // Append mode edits only at the end, so a plain click moves the caret there and a drag
        // selects everything.
        if (f.start == f.end) {
            set_caret(hwnd, f.length());
        } else {
            SendMessageA(hwnd, EM_SETSEL, 0, f.length());
        }
        return 0;
    }
    case WM_RBUTTONDOWN:
        return 0;
    case WM_PASTE:
        return paste(hwnd);
    case WM_KEYDOWN:
        // Left and Up cannot move the caret back; it returns to the end.
        if (wParam == VK_LEFT || wParam == VK_UP) {
            set_caret(hwnd, Field(hwnd).length());
            return 0;
        }
        // Delete clears the number to "0" instead of removing one character.
        if (wParam == VK_DELETE) {
            SetWindowTextA(hwnd, "0");
            set_caret(hwnd, 1);
            return 0;
        }
        return pass_on(hwnd, message, wParam, lParam);
    case WM_CHAR: {
        Field f(hwnd);
        if (wParam == VK_BACK) {
            // Erasing the last digit or the whole selection leaves "0", never an empty field.
            if (f.length() == 1 || f.all_selected()) {
                SetWindowTextA(hwnd, "0");
                set_caret(hwnd, 1);
                return 0;
            }
            return pass_on(hwnd, message, wParam, lParam);
        }
        if (!is_digit(wParam)) {
            return 0;
        }
        if (f.all_selected()) {
            SetWindowTextA(hwnd, "");
            return pass_on(hwnd, message, wParam, lParam);
        }
        long long v = value_of(f.text);
        int digit = static_cast<int>(wParam - '0');
        // Checked before the digit is added. Example with maximum 100: "10" then 0 passes (10 ==
        // 100/10, 0 ≤ 100%10), "10" then 1 fails, and "11" then anything fails since 11 > 10.
        if (v < 0 || v > maximum_ / 10 || (v == maximum_ / 10 && digit > maximum_ % 10)) {
            return 0;
        }
        // The digit replaces a lone "0" instead of making "05".
        if (f.text == "0") {
            SetWindowTextA(hwnd, "");
        }
        return pass_on(hwnd, message, wParam, lParam);
    }
    default:
        return pass_on(hwnd, message, wParam, lParam);
    }
}

LRESULT Edit_num::insert_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: {
        // The length is read before the control handles the focus, and the whole text is then
        // selected.
        int length = Field(hwnd).length();
        pass_on(hwnd, message, wParam, lParam);
        SendMessageA(hwnd, EM_SETSEL, 0, length);
        return 0;
    }
    case WM_RBUTTONDOWN:
        return 0;
    case WM_PASTE:
        return paste(hwnd);
    case WM_CHAR: {
        if (wParam == VK_BACK) {
            return pass_on(hwnd, message, wParam, lParam);
        }
        if (!is_digit(wParam)) {
            return 0;
        }
        Field f(hwnd);
        // A digit over a whole selection or a lone "0" starts the number afresh, so no check is
        // needed.
        if (f.all_selected() || f.text == "0") {
            SetWindowTextA(hwnd, "");
            return pass_on(hwnd, message, wParam, lParam);
        }
        // The digit is tried in place of the selection. Example with maximum 500: "45" with the
        // caret between gives "495", which is kept. "50" with the caret at 0 gives "950", which is
        // refused.
        std::string result = f.text.substr(0, static_cast<std::size_t>(f.start)) + static_cast<char>(wParam)
            + f.text.substr(static_cast<std::size_t>(f.end));
        long long v = value_of(result);
        if (v < 0 || v > maximum_) {
            return 0;
        }
        return pass_on(hwnd, message, wParam, lParam);
    }
    default:
        return pass_on(hwnd, message, wParam, lParam);
    }
}
