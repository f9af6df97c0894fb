/*
 * Holds the picker's value and shows it as the text of an edit control split into field groups.
 * set_format turns the format into one Bcl_dtp_analyze_list per editable field, and the picker's
 * field index chooses the current group. Key, character and mouse handlers route spins, digits and
 * commits to that group, then redraw the whole text and select the field. The analyzers gather
 * typed digits in digits_, and commit_digits turns them into a number whenever the field is left.
 * The edit control's own procedure sees only the messages passed on to it.
 */
#include "window/dtpicker/bcl_dtp_edit.h"

#include <cstdlib>

#include "foundation/cp932.h"
#include "window/dtpicker/bcl_dtp_analyze_creator.h"
#include "window/dtpicker/bcl_dtpicker.h"
#include "window/dtpicker/dtp_subclass.h"

Bcl_dtp_edit::Bcl_dtp_edit(Bcl_dtpicker* picker)
    : picker_(picker), min_date_(1752, 9, 14), max_date_(9999, 12, 31), min_time_(0, 0, 0, 0), max_time_(23, 59, 59, 99)
{
    // The value starts as today's date and the current time.
    Bcl_date today;
    today.get_ymd(year_, month_, day_);
    Bcl_time now;
    hour_ = now.get_hour();
    minute_ = now.get_minute();
    second_ = now.get_second();
    style_ = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    add_message(WM_MOUSEMOVE, &Bcl_dtp_edit::on_arrow_cursor);
    add_message(WM_RBUTTONDOWN, &Bcl_dtp_edit::on_arrow_cursor);
    add_message(WM_RBUTTONUP, &Bcl_dtp_edit::on_arrow_cursor);
    add_message(WM_LBUTTONDOWN, &Bcl_dtp_edit::on_lbutton_down);
    add_message(WM_LBUTTONDBLCLK, &Bcl_dtp_edit::on_arrow_cursor);
    add_message(WM_LBUTTONUP, &Bcl_dtp_edit::on_arrow_cursor);
    add_message(WM_SYSKEYDOWN, &Bcl_dtp_edit::on_sys_key_down);
    add_message(WM_KEYDOWN, &Bcl_dtp_edit::on_key_down);
    add_message(WM_CHAR, &Bcl_dtp_edit::on_char);
    add_message(WM_SETFOCUS, &Bcl_dtp_edit::on_set_focus);
    add_message(WM_KILLFOCUS, &Bcl_dtp_edit::on_kill_focus);
    add_message(EM_SETSEL, &Bcl_dtp_edit::on_set_sel);
}

Bcl_dtp_edit::~Bcl_dtp_edit()
{
    dtp_unsubclass(this, previous_proc_);
}

bool Bcl_dtp_edit::create(int x, int y, int width, int height)
{
    if (!Bcl_ctrl::create(picker_, control_id, x, y, width, height)) {
        return false;
    }
    // Only digits and separators are typed here; a composing input method
    // would only get in the way.
    ImmAssociateContext(hwnd_, nullptr);
    previous_proc_ = dtp_subclass(this);
    return true;
}

// The value.

Bcl_date Bcl_dtp_edit::get_date() const
{
    return Bcl_date(year_, month_, day_);
}

void Bcl_dtp_edit::set_date(const Bcl_date& date)
{
    date.get_ymd(year_, month_, day_);
    // No range check; the new value is shown at once if the window exists.
    redraw();
}

Bcl_time Bcl_dtp_edit::get_time() const
{
    return Bcl_time(hour_, minute_, second_, 0);
}

void Bcl_dtp_edit::set_time(const Bcl_time& time)
{
    hour_ = time.get_hour();
    minute_ = time.get_minute();
    second_ = time.get_second();
    redraw();
}

void Bcl_dtp_edit::set_min_date(const Bcl_date& date)
{
    // No day of September 1752 before the 14th, and none after the 19th:
    // a limit there moves to the next day the fields can hold.
    if (date <= Bcl_date(1752, 9, 14)) {
        min_date_ = Bcl_date(1752, 9, 14);
    } else if (Bcl_date(1752, 9, 19) < date && date <= Bcl_date(1752, 10, 1)) {
        min_date_ = Bcl_date(1752, 10, 1);
    } else {
        min_date_ = date;
    }
}

void Bcl_dtp_edit::set_ymd(int year, int month, int day)
{
    // No range check and no redraw, unlike set_date.
    year_ = year;
    month_ = month;
    day_ = day;
}

void Bcl_dtp_edit::set_hms(int hour, int minute, int second)
{
    hour_ = hour;
    minute_ = minute;
    second_ = second;
}

// The fields.

void Bcl_dtp_edit::set_format(const Bcl_str& format)
{
    // New creators are made on each call and tried in list order at each position.
    auto creators = all_token_creators();
    groups_.clear();
    auto group = std::make_unique<Bcl_dtp_analyze_list>();
    Bcl_str literal;
    bool editable_seen = false;
    const char* text = format.c_str();
    int length = format.length();
    for (int pos = 0; pos < length;) {
        const Bcl_dtp_analyze_creator* match = nullptr;
        for (const auto& c : creators) {
            Bcl_str token = c->get_token();
            // The length check keeps mid inside the format; the first creator in order whose token
            // equals the text at pos wins.
            if (pos + token.length() <= length && format.mid(pos, token.length()) == token) {
                match = c.get();
                break;
            }
        }
        if (!match) {
            // Unmatched text is gathered one character at a time. A CP932 lead byte brings its
            // trail byte along, so a double-byte character is never split and its trail byte is
            // never taken for a token. A lead byte in the last position is taken alone.
            int n = cp932_is_lead(static_cast<unsigned char>(text[pos])) && pos + 1 < length ? 2 : 1;
            literal += format.mid(pos, n);
            pos += n;
            continue;
        }
        if (literal.length() > 0) {
            // The literal gathered so far goes into the current group before the token. Text
            // between two fields therefore stays with the earlier field, and leading text stays in
            // the first group.
            group->add(Bcl_dtp_analyze_none_creator(literal).create());
            literal = "";
        }
        if (match->is_editable()) {
            // Every editable token after the first closes the group in progress. A format of
            // literal, field, literal, field thus gives two groups: the first literal, the first
            // field and the second literal, then the second field.
            if (editable_seen) {
                groups_.push_back(std::move(group));
                group = std::make_unique<Bcl_dtp_analyze_list>();
            }
            editable_seen = true;
        }
        group->add(match->create());
        pos += match->get_token().length();
    }
    // Trailing text joins the last group.
    if (literal.length() > 0) {
        group->add(Bcl_dtp_analyze_none_creator(literal).create());
    }
    // The last group is always pushed, so an empty format still gives one empty group.
    groups_.push_back(std::move(group));
    redraw();
}

Bcl_dtp_analyze_list* Bcl_dtp_edit::get_group(int index)
{
    // Null for any index outside the groups, including -1 for the check box.
    return index >= 0 && index < get_field_count() ? groups_[static_cast<size_t>(index)].get() : nullptr;
}

Bcl_str Bcl_dtp_edit::get_display_text(int active) const
{
    Bcl_str text;
    for (int i = 0; i < get_field_count(); ++i) {
        text += groups_[static_cast<size_t>(i)]->get_text(*this, i == active);
    }
    return text;
}

int Bcl_dtp_edit::current_field() const
{
    // Without a picker, the first group counts as current.
    return picker_ ? picker_->get_field_index() : 0;
}

Bcl_dtp_analyze_list* Bcl_dtp_edit::current_group()
{
    return get_group(current_field());
}

void Bcl_dtp_edit::redraw()
{
    if (hwnd_) {
        // Unfocused, the text is drawn with no current group (-1).
        set_text(get_display_text(focused_ ? current_field() : -1));
    }
}

void Bcl_dtp_edit::select_field()
{
    int current = current_field();
    Bcl_dtp_analyze_list* group = current_group();
    if (!hwnd_ || !group) {
        return;
    }
    int start = 0;
    for (int i = 0; i < current; ++i) {
        // The start sums the inactive widths of the groups before the current one; in the text
        // redraw draws, only the current group is active.
        start += groups_[static_cast<size_t>(i)]->get_width(false);
    }
    send_message(EM_SETSEL, static_cast<WPARAM>(start + group->get_caret(*this)),
        static_cast<LPARAM>(start + group->get_field_end()));
}

void Bcl_dtp_edit::redraw_and_select()
{
    redraw();
    select_field();
}

void Bcl_dtp_edit::commit_digits()
{
    if (!digits_.empty()) {
        // The typed digits are parsed as one number, so "07" gives 7, and the buffer is cleared
        // before the commit.
        int value = std::atoi(digits_.c_str());
        digits_.clear();
        // With no current group, as on the check box, the digits are dropped.
        if (Bcl_dtp_analyze_list* group = current_group()) {
            group->commit(*this, value);
        }
    }
    // The text is redrawn even when no digits were typed.
    redraw();
}

void Bcl_dtp_edit::notify_change()
{
    redraw();
    if (picker_) {
        picker_->notify(DTN_DATETIMECHANGE);
    }
}

// The window.

void Bcl_dtp_edit::pass_on(UINT message, WPARAM wParam, LPARAM lParam)
{
    set_result(CallWindowProcA(previous_proc_, hwnd_, message, wParam, lParam));
}

void Bcl_dtp_edit::on_arrow_cursor(WPARAM, LPARAM)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void Bcl_dtp_edit::on_lbutton_down(WPARAM, LPARAM)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (groups_.empty()) {
        set_focus();
        return;
    }
    POINT p;
    GetCursorPos(&p);
    p = screen_to_client(p);
    // at is the character index under the click, less one.
    int at = LOWORD(send_message(EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y))) - 1;
    int current = current_field();
    int chosen = 0;
    // Widths are summed as drawn, with the current group active, and the loop stops at the first
    // group whose end lies beyond at. A click past the end of the text chooses the last group.
    for (int i = 0, s = 0; i < get_field_count(); ++i) {
        chosen = i;
        int width = groups_[static_cast<size_t>(i)]->get_width(i == current);
        if (at < s + width) {
            break;
        }
        s += width;
    }
    // Digits typed into the field being left are taken first.
    if (chosen != current) {
        commit_digits();
    }
    // The field index changes before the redraw, so the new field is drawn as current and
    // selected.
    picker_->set_field_index(chosen);
    redraw_and_select();
    set_focus();
}

void Bcl_dtp_edit::on_sys_key_down(WPARAM wParam, LPARAM lParam)
{
    if (!picker_->open_on_alt_down(wParam, lParam)) {
        pass_on(WM_SYSKEYDOWN, wParam, lParam);
    }
}

void Bcl_dtp_edit::on_key_down(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case VK_LEFT:
        // Every move commits the typed digits first, so they go to the field being left.
        commit_digits();
        picker_->prev_field();
        break;
    case VK_RIGHT:
    // Delete and Help move forward just as Right does.
    case VK_DELETE:
    case VK_HELP:
        commit_digits();
        picker_->next_field();
        break;
    case VK_UP:
    case VK_DOWN:
        commit_digits();
        if (Bcl_dtp_analyze_list* group = current_group()) {
            // Up spins by +1 and Down by -1, after any typed digits have been committed.
            group->spin(*this, wParam == VK_UP ? 1 : -1);
        }
        break;
    default:
        // Other keys go to the edit control, and the return skips the redraw.
        pass_on(WM_KEYDOWN, wParam, lParam);
        return;
    }
    // No redraw or selection when the move left the fields, as on the check box (-1).
    if (current_field() >= 0) {
        redraw_and_select();
    }
}

void Bcl_dtp_edit::on_char(WPARAM wParam, LPARAM)
{
    char c = static_cast<char>(wParam);
    // Digits go to the current group; '.', '/' and ':' commit and move to the next field. Every
    // other character is dropped, so typing never changes the edit's text directly.
    if (c >= '0' && c <= '9') {
        if (Bcl_dtp_analyze_list* group = current_group()) {
            group->input_digit(*this, c);
        }
        redraw_and_select();
    } else if (c == '.' || c == '/' || c == ':') {
        commit_digits();
        picker_->next_field();
        if (current_field() >= 0) {
            redraw_and_select();
        }
    }
}

void Bcl_dtp_edit::on_set_focus(WPARAM wParam, LPARAM lParam)
{
    // The edit's own handling runs first; the caret it shows is hidden afterwards.
    pass_on(WM_SETFOCUS, wParam, lParam);
    focused_ = true;
    // The selection is the only cursor the user sees.
    HideCaret(hwnd_);
    redraw_and_select();
}

void Bcl_dtp_edit::on_kill_focus(WPARAM wParam, LPARAM lParam)
{
    focused_ = false;
    // focused_ is cleared first, so the redraw in commit_digits shows no current field.
    commit_digits();
    pass_on(WM_KILLFOCUS, wParam, lParam);
}

void Bcl_dtp_edit::on_set_sel(WPARAM wParam, LPARAM lParam)
{
    // The dialog manager selects all of a control it tabs to.
    if (lParam != -1) {
        // Only the select-all request (end -1) is dropped; every other EM_SETSEL, including
        // select_field's own, is passed on.
        pass_on(EM_SETSEL, wParam, lParam);
    }
}
