// The progress bar, the up-down control and the month calendar: the
// behaviour the program relies on.
#include "tests/platform/wm_fixture.h"

#include "tests/message_sequence.h"

namespace {

// One UDN_DELTAPOS as the parent saw it: the position before the step and the signed step asked
// for.
struct Delta_seen {
    int pos;
    int delta;
};

// UDN_DELTAPOS notifications the parent got, and the answer it gives them.
std::vector<Delta_seen> deltas;
// The value the parent's handler returns to UDN_DELTAPOS. The refusing case sets it to 1, and the
// control then keeps its position.
LRESULT delta_answer = 0;

// One MCN_SELCHANGE or MCN_SELECT, holding the start of the selection it carried.
struct Calendar_seen {
    UINT code;
    int year, month, day;
};
std::vector<Calendar_seen> calendar_notes;

// Only the codes of calendar_notes, in arrival order, so message_sequence can compare them with an
// expected list.
std::vector<UINT> calendar_codes()
{
    std::vector<UINT> codes;
    for (const Calendar_seen& s : calendar_notes) {
        codes.push_back(s.code);
    }
    return codes;
}

// Empties both logs and resets the answer before installing the handler, so each test starts from
// nothing. Call it after any setup whose notifications should not be counted.
void record_notifications()
{
    deltas.clear();
    calendar_notes.clear();
    delta_answer = 0;
    // Handles only the two notification kinds it records, setting r and returning true; every
    // other message returns false.
    Recorder::handler = [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT& r) {
        if (m != WM_NOTIFY) {
            return false;
        }
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code == UDN_DELTAPOS) {
            auto* nm = reinterpret_cast<NMUPDOWN*>(lp);
            deltas.push_back(Delta_seen{nm->iPos, nm->iDelta});
            r = delta_answer;
            return true;
        }
        if (hdr->code == MCN_SELCHANGE || hdr->code == MCN_SELECT) {
            auto* nm = reinterpret_cast<NMSELCHANGE*>(lp);
            calendar_notes.push_back(
                Calendar_seen{hdr->code, nm->stSelStart.wYear, nm->stSelStart.wMonth, nm->stSelStart.wDay});
            r = 0;
            return true;
        }
        return false;
    };
}

// Collects (scroll code, position) pairs from WM_VSCROLL or WM_HSCROLL sent to parent, in log
// order. The high word is cast to short so that a negative position keeps its sign.
std::vector<std::pair<int, int>> scroll_notes(HWND parent)
{
    std::vector<std::pair<int, int>> out;
    for (const Seen& s : Recorder::log) {
        if (s.hwnd == parent && (s.msg == WM_VSCROLL || s.msg == WM_HSCROLL)) {
            out.emplace_back(LOWORD(s.wp), static_cast<short>(HIWORD(s.wp)));
        }
    }
    return out;
}

// All fields other than year, month and day stay zero, including wDayOfWeek.
SYSTEMTIME day(int y, int m, int d)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    return st;
}

// For example, 2024, 5, 6 gives "2024-05-06".
std::string ymd(const SYSTEMTIME& st)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
    return buf;
}

// Reads the calendar's current selection as yyyy-mm-dd; if the call fills nothing, the zeroed
// SYSTEMTIME gives "0000-00-00".
std::string selected(HWND cal)
{
    SYSTEMTIME st{};
    SendMessageA(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    return ymd(st);
}

}  // namespace

TEST_F(Wm_test, ProgressBarKeepsItsPositionInRangeAndFillsUpToIt)
{
    HWND p = top();
    HWND bar = child(p, 5, 10, 10, 202, 20, 0, PROGRESS_CLASSA);
    // Each case sends one message, then checks its return value and the position. The cases run in
    // order, and each starts from the state the previous one left.
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        LRESULT result;
        int pos_after;
    } cases[] = {
        {"set returns the old position", PBM_SETPOS, 40, 0, 0, 40},
        {"beyond the top is the top", PBM_SETPOS, 140, 0, 40, 100},
        {"a narrower range pulls the position in", PBM_SETRANGE, 0, MAKELPARAM(10, 60), MAKELONG(0, 100), 60},
        {"below the bottom is the bottom", PBM_SETPOS, 3, 0, 60, 10},
        {"a step is added", PBM_DELTAPOS, 15, 0, 10, 25},
        {"a 32-bit range", PBM_SETRANGE32, 0, 200, MAKELONG(10, 60), 25},
    };
    // Trace: setting 40 returns the old 0. Setting 140 is clamped to 100. The range 10..60 returns
    // the old range 0..100 packed low/high and pulls 100 down to 60. Setting 3 is raised to 10. A
    // delta of 15 gives 25. The 32-bit range returns 10..60 packed and leaves 25 in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendMessageA(bar, c.msg, c.wp, c.lp), c.result);
        EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), c.pos_after);
    }
    PBRANGE r{};
    // With TRUE the call returns the low limit, 0, and fills both limits into r.
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r)), 0);
    EXPECT_EQ(r.iHigh, 200);

    // With range 0..100 and position 50, half of the 198 inner pixels is 99. The fill therefore
    // runs from x=2 to x=100, so x=98 is highlight and x=102 is still face.
    SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(bar, PBM_SETPOS, 50, 0);
    w32test::pump();
    // Inside the 2-pixel edge the bar spans 198 pixels; half of it is filled.
    EXPECT_EQ(w32test::pixel(bar, 50, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(w32test::pixel(bar, 98, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(w32test::pixel(bar, 102, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(w32test::pixel(bar, 150, 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Wm_test, UpDownArrowsAskTheParentWithTheSignOfTheRange)
{
    HWND p = top();
    HWND ud = child(p, 7, 10, 10, 20, 30, 0, UPDOWN_CLASSA);
    record_notifications();
    struct Case {
        const char* name;
        int min, max, start;
        bool up;
        DWORD style;
        LRESULT answer;
        Delta_seen asked;
        int after;
    } cases[] = {
        {"default range: up counts down", 100, 0, 0, true, 0, 0, {0, -1}, 0},
        {"default range: down counts up", 100, 0, 0, false, 0, 0, {0, 1}, 1},
        {"rising range: up counts up", 0, 10, 4, true, 0, 0, {4, 1}, 5},
        {"rising range: down counts down", 0, 10, 4, false, 0, 0, {4, -1}, 3},
        {"stops at the top", 0, 10, 10, true, 0, 0, {10, 1}, 10},
        {"wraps to the bottom", 0, 10, 10, true, UDS_WRAP, 0, {10, 1}, 0},
        {"a parent that refuses keeps the position", 0, 10, 4, true, 0, 1, {4, 1}, 4},
    };
    // min and max go to UDM_SETRANGE32 unchanged, so min 100 and max 0 form a falling range in
    // which the up arrow asks for -1. From 0 the position cannot drop further, so it stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The style is replaced outright, so UDS_WRAP from one case does not carry into the next.
        SetWindowLongPtrA(ud, GWL_STYLE, WS_CHILD | WS_VISIBLE | c.style);
        SendMessageA(ud, UDM_SETRANGE32, c.min, c.max);
        SendMessageA(ud, UDM_SETPOS32, 0, c.start);
        deltas.clear();
        delta_answer = c.answer;
        Recorder::log.clear();
        // The control is 30 pixels tall, so y=5 hits the upper arrow and y=25 the lower one.
        w32test::click(ud, 10, c.up ? 5 : 25);
        w32test::pump();
        // Each click asks the parent exactly once, even at the top where the position cannot move.
        ASSERT_EQ(deltas.size(), 1u);
        EXPECT_EQ(deltas[0].pos, c.asked.pos);
        EXPECT_EQ(deltas[0].delta, c.asked.delta);
        EXPECT_EQ(SendMessageA(ud, UDM_GETPOS32, 0, 0), c.after);
        auto scrolls = scroll_notes(p);
        ASSERT_FALSE(scrolls.empty());
        EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
        // When the parent refuses, only the closing SB_ENDSCROLL is checked. Otherwise the first
        // scroll message must carry SB_THUMBPOSITION with the new position.
        if (c.answer == 0) {
            EXPECT_EQ(scrolls.front(), std::make_pair(int(SB_THUMBPOSITION), c.after));
        }
    }
}

TEST_F(Wm_test, UpDownRepeatsWhileHeldAndPausesOutsideTheArrow)
{
    HWND p = top();
    HWND ud = child(p, 7, 10, 10, 20, 30, 0, UPDOWN_CLASSA);
    SendMessageA(ud, UDM_SETRANGE32, 0, 1000);
    record_notifications();
    // Timing from the button press: one step at once, the first repeat at 400 ms, then one every
    // 100 ms. So 300 ms more adds three steps, five in all.
    w32test::mouse_down(ud, 10, 5);
    w32test::pump();
    EXPECT_EQ(deltas.size(), 1u) << "one step at once";
    w32test::advance_clock(399);
    w32test::pump();
    EXPECT_EQ(deltas.size(), 1u) << "nothing before the first repeat";
    w32test::advance_clock(1);
    w32test::pump();
    EXPECT_EQ(deltas.size(), 2u);
    w32test::pump_for(300);
    EXPECT_EQ(deltas.size(), 5u) << "then one every 100 ms";
    // Over the lower arrow, the held upper arrow steps neither way. Back over it, the next step
    // comes after 100 ms.
    w32test::mouse_move(ud, 10, 25);
    w32test::pump_for(300);
    EXPECT_EQ(deltas.size(), 5u) << "not while the pointer is over the other arrow";
    w32test::mouse_move(ud, 10, 6);
    w32test::advance_clock(100);
    w32test::pump();
    EXPECT_EQ(deltas.size(), 6u);
    w32test::mouse_up(ud, 10, 6);
    w32test::pump_for(1000);
    EXPECT_EQ(deltas.size(), 6u) << "released";
    // Six steps of +1 from 0 give 6.
    EXPECT_EQ(SendMessageA(ud, UDM_GETPOS32, 0, 0), 6);
    for (const Delta_seen& d : deltas) {
        EXPECT_EQ(d.delta, 1);
    }
}

TEST_F(Wm_test, UpDownDisabledWhileHeldLetsGoAndStopsStepping)
{
    HWND p = top();
    HWND ud = child(p, 7, 10, 10, 20, 30, 0, UPDOWN_CLASSA);
    SendMessageA(ud, UDM_SETRANGE32, 0, 1000);
    record_notifications();
    w32test::mouse_down(ud, 10, 5);
    w32test::pump();
    ASSERT_EQ(deltas.size(), 1u);
    Recorder::log.clear();
    // Disabling mid-press must end the press as a release would: capture gone and SB_ENDSCROLL
    // sent to the parent.
    EnableWindow(ud, FALSE);
    w32test::pump_for(1000);
    EXPECT_EQ(deltas.size(), 1u) << "no step while disabled";
    // Only the first step, from 0 to 1, was taken.
    EXPECT_EQ(SendMessageA(ud, UDM_GETPOS32, 0, 0), 1);
    EXPECT_NE(GetCapture(), ud);
    auto scrolls = scroll_notes(p);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
}

TEST_F(Wm_test, UpDownShowsItsPositionInItsBuddyAndTakesArrowKeysThere)
{
    HWND p = top();
    // The buddy is created first, since UDS_AUTOBUDDY takes the window made just before the
    // up-down.
    HWND buddy = child(p, 6, 10, 10, 80, 20);
    HWND ud
        = child(p, 7, 0, 0, 16, 10, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, UPDOWN_CLASSA);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(ud, UDM_GETBUDDY, 0, 0)), buddy) << "the window made before it";
    RECT b, u;
    GetWindowRect(buddy, &b);
    GetWindowRect(ud, &u);
    // With UDS_ALIGNRIGHT the buddy's 80 pixels lose the control's 16. The control, resized to the
    // buddy's height of 20, sits at the buddy's right edge.
    EXPECT_EQ(b.right - b.left, 64) << "the buddy gives up the control's width";
    EXPECT_EQ(u.left, b.right);
    EXPECT_EQ(u.bottom - u.top, 20);

    SendMessageA(ud, UDM_SETRANGE32, 0, 5000);
    SendMessageA(ud, UDM_SETPOS32, 0, 1234);
    // UDS_SETBUDDYINT writes the position into the buddy, with thousands separators unless
    // UDS_NOTHOUSANDS is added.
    EXPECT_EQ(w32test::text_of(buddy), "1,234");
    SetWindowLongPtrA(ud, GWL_STYLE, GetWindowLongPtrA(ud, GWL_STYLE) | UDS_NOTHOUSANDS);
    SendMessageA(ud, UDM_SETPOS32, 0, 1234);
    EXPECT_EQ(w32test::text_of(buddy), "1234");

    SetWindowTextA(buddy, "42");
    // UDM_GETPOS parses the buddy's text. A zero high word means the text was a number; a nonzero
    // high word means it was not.
    EXPECT_EQ(SendMessageA(ud, UDM_GETPOS, 0, 0), MAKELONG(42, 0)) << "read back from the buddy";
    SetWindowTextA(buddy, "abc");
    EXPECT_NE(HIWORD(SendMessageA(ud, UDM_GETPOS, 0, 0)), 0) << "not a number";

    SetWindowTextA(buddy, "42");
    record_notifications();
    SetFocus(buddy);
    // From 42: up, up, down gives 43. This produces three notifications, the first asking from 42
    // and the third with -1.
    w32test::key(VK_UP);
    w32test::key(VK_UP);
    w32test::key(VK_DOWN);
    w32test::pump();
    EXPECT_EQ(w32test::text_of(buddy), "43");
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_EQ(deltas[0].pos, 42);
    EXPECT_EQ(deltas[2].delta, -1);

    // Once the up-down is destroyed, the buddy gets its arrow keys as plain WM_KEYDOWN and its
    // text stays unchanged.
    DestroyWindow(ud);
    Recorder::log.clear();
    w32test::key(VK_UP);
    w32test::pump();
    EXPECT_EQ(w32test::text_of(buddy), "43") << "the keys are the buddy's own again";
    auto msgs = Recorder::messages(buddy);
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), WM_KEYDOWN), msgs.end());
}

// Fixture: a parent holding a month calendar sized to its minimum rectangle, with today fixed at
// 2024-05-06, 2024-05-15 selected and the notification logs reset.
class Calendar_test : public Wm_test {
protected:
    HWND parent_ = nullptr;
    HWND cal_ = nullptr;

    void SetUp() override
    {
        Wm_test::SetUp();
        parent_ = top(100, 100, 400, 400);
        // Created tiny and then grown to the MCM_GETMINREQRECT size, so that a whole month is
        // shown and day points can be found.
        cal_ = child(parent_, 104, 10, 10, 10, 10, 0, MONTHCAL_CLASSA);
        RECT r{};
        SendMessageA(cal_, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&r));
        SetWindowPos(cal_, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER);
        // A fixed today keeps the shown month, and so the tests, independent of the clock.
        SYSTEMTIME today = day(2024, 5, 6);
        SendMessageA(cal_, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(&today));
        select(2024, 5, 15);
        // Done last, so nothing the setup caused is counted by the tests.
        record_notifications();
    }
    void select(int y, int m, int d)
    {
        SYSTEMTIME st = day(y, m, d);
        // A failing ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(SendMessageA(cal_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st)));
    }
    void set_range(int flags, SYSTEMTIME min, SYSTEMTIME max)
    {
        // MCM_SETRANGE reads a two-element array, minimum then maximum; flags say which of the two
        // apply.
        SYSTEMTIME r[2] = {min, max};
        SendMessageA(cal_, MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(r));
    }
    void click_day(int y, int m, int d)
    {
        POINT at{};
        // Fails when the day is not on the displayed page.
        ASSERT_TRUE(w32test::monthcal_day_point(cal_, y, m, d, at)) << y << "-" << m << "-" << d << " not shown";
        w32test::click(cal_, at.x, at.y);
        w32test::pump();
    }
};

TEST_F(Calendar_test, SelectionIsReadAndSetAsSystemTimesWithinTheRange)
{
    SYSTEMTIME st{};
    SendMessageA(cal_, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    EXPECT_EQ(ymd(st), "2024-05-15");
    // wDayOfWeek counts from Sunday as 0.
    EXPECT_EQ(st.wDayOfWeek, 3) << "a Wednesday";

    SYSTEMTIME bad = day(2024, 2, 30);
    EXPECT_FALSE(SendMessageA(cal_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&bad)));
    // Sets only a lower limit; the zeroed maximum is ignored because GDTR_MAX is absent.
    set_range(GDTR_MIN, day(2024, 5, 20), SYSTEMTIME{});
    EXPECT_EQ(selected(cal_), "2024-05-20") << "a new range takes the selection in";
    SYSTEMTIME before = day(2024, 5, 19);
    EXPECT_FALSE(SendMessageA(cal_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&before)));

    SYSTEMTIME r[2]{};
    // The return value is the set of limit flags in force, here only GDTR_MIN.
    EXPECT_EQ(SendMessageA(cal_, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(r)), GDTR_MIN);
    EXPECT_EQ(ymd(r[0]), "2024-05-20");
    EXPECT_EQ(r[1].wYear, 0) << "no upper limit";
    EXPECT_TRUE(calendar_notes.empty()) << "setting from the program notifies nobody";
}

TEST_F(Calendar_test, KeysMoveTheSelectionAndEachChangeIsReported)
{
    struct Case {
        const char* name;
        SYSTEMTIME from;
        int vk;
        bool ctrl;
        const char* to;
    } cases[] = {
        {"left: the day before", day(2024, 5, 1), VK_LEFT, false, "2024-04-30"},
        {"right: the day after", day(2024, 12, 31), VK_RIGHT, false, "2025-01-01"},
        {"up: a week before", day(2024, 5, 15), VK_UP, false, "2024-05-08"},
        {"down: a week after", day(2024, 5, 29), VK_DOWN, false, "2024-06-05"},
        {"page up: a month before", day(2024, 3, 31), VK_PRIOR, false, "2024-02-29"},
        {"page down: a month after", day(2024, 1, 31), VK_NEXT, false, "2024-02-29"},
        {"ctrl page up: a year before", day(2024, 2, 29), VK_PRIOR, true, "2023-02-28"},
        {"home: the first of the month", day(2024, 5, 15), VK_HOME, false, "2024-05-01"},
        {"end: the last of the month", day(2024, 2, 15), VK_END, false, "2024-02-29"},
    };
    // Each case selects its start day and clears the notes, so exactly one MCN_SELCHANGE carrying
    // the new day is expected per key.
    SetFocus(cal_);
    // Month and year moves clamp to the last day of the target month. In leap year 2024, 03-31
    // page up gives 02-29, and 2024-02-29 minus a year gives 2023-02-28.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.from.wYear, c.from.wMonth, c.from.wDay);
        calendar_notes.clear();
        if (c.ctrl) {
            w32test::key_with(VK_CONTROL, c.vk);
        } else {
            w32test::key(c.vk);
        }
        w32test::pump();
        EXPECT_EQ(selected(cal_), c.to);
        ASSERT_TRUE(message_sequence(calendar_codes(), {MCN_SELCHANGE}));
        EXPECT_EQ(ymd(day(calendar_notes[0].year, calendar_notes[0].month, calendar_notes[0].day)), c.to);
    }

    // Within 05-10..05-20, up from 05-12 would reach 05-05 and is held at 05-10. A left at the
    // limit, Enter and Esc then leave the day unchanged and report nothing.
    set_range(GDTR_MIN | GDTR_MAX, day(2024, 5, 10), day(2024, 5, 20));
    select(2024, 5, 12);
    calendar_notes.clear();
    w32test::key(VK_UP);
    w32test::pump();
    EXPECT_EQ(selected(cal_), "2024-05-10") << "held at the lower limit";
    w32test::key(VK_LEFT);
    w32test::key(VK_RETURN);
    w32test::key(VK_ESCAPE);
    w32test::pump();
    EXPECT_EQ(selected(cal_), "2024-05-10");
    EXPECT_EQ(calendar_notes.size(), 1u) << "only the move that changed the day";
}

TEST_F(Calendar_test, ClickingADaySelectsItAndTheMonthButtonsTurnThePage)
{
    // A click reports MCN_SELCHANGE then MCN_SELECT, both carrying the clicked day, and gives the
    // calendar focus.
    click_day(2024, 5, 22);
    EXPECT_EQ(selected(cal_), "2024-05-22");
    ASSERT_TRUE(message_sequence(calendar_codes(), {MCN_SELCHANGE, MCN_SELECT}));
    EXPECT_EQ(calendar_notes[1].day, 22);
    EXPECT_EQ(GetFocus(), cal_);

    calendar_notes.clear();
    click_day(2024, 6, 1);  // greyed, after the end of May
    // Clicking a trailing day selects it and turns the page to its month, so June is shown and May
    // 15 is not.
    EXPECT_EQ(selected(cal_), "2024-06-01");
    POINT at{};
    EXPECT_TRUE(w32test::monthcal_day_point(cal_, 2024, 6, 30, at)) << "June is on display now";
    EXPECT_FALSE(w32test::monthcal_day_point(cal_, 2024, 5, 15, at));

    calendar_notes.clear();
    // The buttons keep the day of the month where it exists. So 01-31 forward gives 02-29, and
    // back from 02-29 gives 01-29, not 01-31.
    select(2024, 1, 31);
    POINT next = w32test::monthcal_button_point(cal_, true);
    w32test::click(cal_, next.x, next.y);
    w32test::pump();
    EXPECT_EQ(selected(cal_), "2024-02-29") << "the day of the month follows the page";
    EXPECT_TRUE(message_sequence(calendar_codes(), {MCN_SELCHANGE}));
    POINT prev = w32test::monthcal_button_point(cal_, false);
    w32test::click(cal_, prev.x, prev.y);
    w32test::pump();
    EXPECT_EQ(selected(cal_), "2024-01-29");
}

TEST_F(Calendar_test, DaysOutsideTheRangeCannotBeChosen)
{
    // Range 05-10..06-05, with 05-15 selected.
    set_range(GDTR_MIN | GDTR_MAX, day(2024, 5, 10), day(2024, 6, 5));
    select(2024, 5, 15);
    // The click on 05-09 is ignored outright and notifies nothing.
    click_day(2024, 5, 9);
    EXPECT_EQ(selected(cal_), "2024-05-15");
    EXPECT_TRUE(calendar_notes.empty());

    // Paging to a month wholly outside the range leaves the selection alone. Paging into June
    // moves the 15th to 06-15, which is cut to 06-05.
    POINT prev = w32test::monthcal_button_point(cal_, false);
    w32test::click(cal_, prev.x, prev.y);
    w32test::pump();
    EXPECT_EQ(selected(cal_), "2024-05-15") << "April lies wholly before the range";

    POINT next = w32test::monthcal_button_point(cal_, true);
    w32test::click(cal_, next.x, next.y);
    w32test::pump();
    EXPECT_EQ(selected(cal_), "2024-06-05") << "June's 15th is cut to the upper limit";
    w32test::click(cal_, next.x, next.y);
    w32test::pump();
    EXPECT_EQ(selected(cal_), "2024-06-05") << "July lies wholly after it";
}

TEST_F(Calendar_test, TheSelectedDayIsHighlighted)
{
    // Lets the calendar paint before any pixels are read.
    w32test::pump();
    POINT at{};
    ASSERT_TRUE(w32test::monthcal_day_point(cal_, 2024, 5, 15, at));
    // 8 pixels left of and 5 above the day's point lies inside the selected day's box, which is
    // highlight. The same spot on the 16th shows the window colour.
    EXPECT_EQ(w32test::pixel(cal_, at.x - 8, at.y - 5), GetSysColor(COLOR_HIGHLIGHT));
    ASSERT_TRUE(w32test::monthcal_day_point(cal_, 2024, 5, 16, at));
    EXPECT_EQ(w32test::pixel(cal_, at.x - 8, at.y - 5), GetSysColor(COLOR_WINDOW));
}
