// The EDIT control: single-line and multi-line text (CR LF between lines),
// left, centred or right-aligned, read-only, with the caret, selection by
// mouse and keyboard, the clipboard, one level of undo and the window's own
// scroll bars. Every position is a CP932 byte offset that never falls inside
// a double-byte character or between the CR and LF of a line break. Every
// input and state message goes through this procedure, so the program can
// subclass it.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "platform/internal/control.h"
#include "platform/internal/user.h"
#include "platform/w32_edit.h"
#include "platform/w32_kernel.h"

namespace w32i {

namespace {

// The font handle sits at offset 0 of the window's extra bytes. control_message and control_font
// read the same slot.
enum Extra {
    font_slot = 0
};
// The maximum number of text bytes until EM_LIMITTEXT changes it.
constexpr int default_limit = 32767;
constexpr int margin = 2;  // between the client edge and the text, left and right
// Lines scrolled per WHEEL_DELTA notch of the wheel.
constexpr int wheel_lines = 3;

// A unit is what the caret steps over: a character (one or two bytes) or a
// CR LF pair.
int unit_len(const std::string& t, int i)
{
    // A lead byte or CR in the last position counts as one byte, so a truncated pair never reads
    // past the end.
    if (i + 1 < static_cast<int>(t.size())) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (cp932_is_lead(c) || (c == '\r' && t[i + 1] == '\n')) {
            return 2;
        }
    }
    return 1;
}

// The unit boundary at or before i.
int snap(const std::string& t, int i)
{
    // Walks units from the start of the text. For "a" followed by a two-byte character at offsets
    // 1..2, snap(t, 2) gives 1, because the unit at 1 ends at 3.
    i = std::clamp(i, 0, static_cast<int>(t.size()));
    int p = 0;
    while (p < i) {
        int n = p + unit_len(t, p);
        if (n > i) {
            break;
        }
        p = n;
    }
    return p;
}

// Returns the start of the unit just before i, found by walking from 0, and returns 0 when i is 0.
// For "\r\nx", prev_unit(t, 2) is 0, because CR LF is stepped over as one unit.
int prev_unit(const std::string& t, int i)
{
    int p = 0, last = 0;
    while (p < i) {
        last = p;
        p += unit_len(t, p);
    }
    return last;
}

int next_unit(const std::string& t, int i)
{
    // At or past the end, i comes back unchanged, so the caret stops at the text's end.
    return i < static_cast<int>(t.size()) ? i + unit_len(t, i) : i;
}

// Word classes for double clicks and Ctrl+arrows: blanks, line breaks,
// single-byte letters and digits, other single-byte signs, and among the
// double-byte characters hiragana, katakana, kanji and the rest.
int char_class(const std::string& t, int i)
{
    // The caller must pass i inside the text. Classes matter only by equality between neighbours,
    // and class 0 is what word moves skip as blank.
    unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == ' ' || c == '\t') {
        return 0;
    }
    if (c == '\r' || c == '\n') {
        return 1;
    }
    // A lead byte in the last position has no trail byte, so it falls through and is classed as a
    // single byte.
    if (cp932_is_lead(c) && i + 1 < static_cast<int>(t.size())) {
        unsigned code = c << 8 | static_cast<unsigned char>(t[i + 1]);
        if (code == 0x8140) {
            return 0;  // the full-width blank
        }
        if (code >= 0x829f && code <= 0x82f1) {
            return 5;
        }
        if ((code >= 0x8340 && code <= 0x8396) || code == 0x815b) {
            return 6;
        }
        if (code >= 0x889f) {
            return 7;
        }
        return 8;
    }
    // Single bytes from 0xa1 upward that are not lead bytes join the letters and digits in one
    // class.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0xa1) {
        return 2;
    }
    return 3;
}

// The byte range [start, end) of one displayed line. After a hard break the next line starts at
// end + 2, past the CR LF. After a wrap it starts exactly at end.
struct Line {
    int start;
    int end;  // before the line break, or where a wrapped line goes on
};

// Per-window state, created at WM_NCCREATE and dropped at WM_NCDESTROY by edit_proc. The text
// itself lives in the window record. The selection is [low, high) of anchor and caret.
struct Edit {
    HWND self = nullptr;
    bool gone = false;  // destroyed while a procedure still held it
    int anchor = 0;
    int caret = 0;  // the moving end of the selection
    int limit = default_limit;
    int scroll_x = 0;  // pixels the text is shifted left
    int first_line = 0;
    int line_height = 16;
    // Starts as one empty line, so line lookups work before the first layout. layout never leaves
    // the vector empty.
    std::vector<Line> lines{Line{0, 0}};
    // Kept between two WM_CHAR messages. A key press or loss of focus clears it, so a later trail
    // byte is never joined to an old lead.
    unsigned char lead = 0;  // the first byte of a double-byte character being typed
    bool selecting = false;  // the mouse is dragging a selection
    // -1 means no column is remembered. Up, Down and the page keys set it; every other key and
    // every click clears it.
    int goal_x = -1;  // the column Up and Down keep to
    bool modified = false;
    int left_margin = margin;
    int right_margin = margin;
    // One level of undo: the text and selection before the last change;
    // undoing swaps them with the current ones, so undo again redoes.
    bool can_undo = false;
    std::string undo_text;
    int undo_anchor = 0;
    int undo_caret = 0;
    // Consecutive typing (or erasing) undoes as one change.
    enum Run {
        none,
        typing,
        erasing
    } run = none;
};

Control_states<Edit>& states()
{
    // A function-local static, so the table exists from the first message onward.
    static Control_states<Edit> s;
    return s;
}

Edit* state(HWND h)
{
    return states().get(h).get();
}

std::string& text(HWND h)
{
    return win(h)->text;
}

DWORD style(HWND h)
{
    return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
}

bool multiline(HWND h)
{
    return style(h) & ES_MULTILINE;
}

bool read_only(HWND h)
{
    return style(h) & ES_READONLY;
}

// Multi-line text wraps only when neither horizontal auto-scroll nor a horizontal scroll bar is in
// the style.
bool wraps(HWND h)
{
    return multiline(h) && !(style(h) & (ES_AUTOHSCROLL | WS_HSCROLL));
}

int low(const Edit& e)
{
    return std::min(e.anchor, e.caret);
}
int high(const Edit& e)
{
    return std::max(e.anchor, e.caret);
}

// Text measured in the control's font.
class Measure {
public:
    // Holds a window DC with the control's font selected for the object's lifetime. The destructor
    // restores the old font and releases the DC. Copying is deleted so the DC is released once.
    explicit Measure(HWND h) : h_(h), dc_(GetDC(h)) { old_ = SelectObject(dc_, control_font(h, font_slot)); }
    ~Measure()
    {
        SelectObject(dc_, old_);
        ReleaseDC(h_, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    int line_height()
    {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_, &tm);
        // At least 1, because line_height divides pixel distances and client heights elsewhere.
        return std::max(1, static_cast<int>(tm.tmHeight));
    }
    // xs[k]: the width of the bytes from `start` to `start` + k, for every
    // k up to end - start (meaningful at unit boundaries).
    std::vector<int> offsets(const std::string& t, int start, int end)
    {
        int n = end - start;
        std::vector<int> xs(n + 1, 0);
        if (n <= 0) {
            return xs;
        }
        std::vector<int> dx(n);
        SIZE size{};
        // dx[k - 1] receives the width of the first k bytes. xs shifts this by one so that xs[0]
        // is 0. For "ab" with 7-pixel characters, xs is {0, 7, 14}. An empty range gives {0}, so
        // xs.back() is a width of 0.
        GetTextExtentExPointA(dc_, t.data() + start, n, INT_MAX, nullptr, dx.data(), &size);
        for (int k = 1; k <= n; ++k) {
            xs[k] = dx[k - 1];
        }
        return xs;
    }

private:
    HWND h_;
    HDC dc_;
    HGDIOBJ old_;
};

RECT format_rect(HWND h)
{
    RECT r;
    GetClientRect(h, &r);
    const Edit* e = state(h);
    r.left += e ? e->left_margin : margin;
    // The right edge is kept at or right of the left edge, so the width is never negative. A
    // window without state uses the default margins.
    r.right = std::max(r.left, r.right - (e ? e->right_margin : margin));
    return r;
}

int format_width(HWND h)
{
    RECT r = format_rect(h);
    return r.right - r.left;
}

int visible_lines(HWND h, const Edit& e)
{
    RECT r = format_rect(h);
    // At least one line, so paging and scroll clamps get a positive page even in a tiny window.
    return std::max(1, (r.bottom - r.top) / e.line_height);
}

// Breaks a line that is too wide after its last blank that fits, or else
// before the first character that does not fit; every line keeps at least
// one character.
void wrap_line(Measure& m, const std::string& t, int start, int end, int width, std::vector<Line>& out)
{
    // A blank line between two line breaks still yields one empty Line.
    if (start == end) {
        out.push_back(Line{start, end});
        return;
    }
    std::vector<int> xs = m.offsets(t, start, end);
    int s = start;
    while (s < end) {
        // fit is the farthest unit boundary that still fits. after_blank is the position just
        // after the last space seen within it.
        int fit = s, after_blank = -1;
        for (int i = s; i < end;) {
            int n = next_unit(t, i);
            // Widths are measured from the current line start s. The `i > s` test always lets the
            // first unit in, even when it alone is wider than width, so every pass advances.
            if (xs[n - start] - xs[s - start] > width && i > s) {
                break;
            }
            fit = n;
            if (t[i] == ' ') {
                after_blank = n;
            }
            i = n;
        }
        // Example, with equal-width characters and room for four: "ab cd" gives fit 4 and
        // after_blank 3, so the lines are "ab " and "cd". When the whole rest fits, fit wins.
        int brk = fit < end && after_blank > s ? after_blank : fit;
        out.push_back(Line{s, brk});
        s = brk;
    }
}

void layout(HWND h, Edit& e)
{
    const std::string& t = text(h);
    Measure m(h);
    e.line_height = m.line_height();
    e.lines.clear();
    int size = static_cast<int>(t.size());
    // Only the CR LF pair breaks a line; a lone CR or LF stays inside it. A single-line control
    // keeps all its bytes on one line.
    if (!multiline(h)) {
        e.lines.push_back(Line{0, size});
        return;
    }
    bool wrap = wraps(h);
    int width = format_width(h);
    int p = 0;
    for (;;) {
        std::size_t found = t.find("\r\n", static_cast<std::size_t>(p));
        int eol = found == std::string::npos ? size : static_cast<int>(found);
        if (wrap) {
            wrap_line(m, t, p, eol, width, e.lines);
        } else {
            e.lines.push_back(Line{p, eol});
        }
        // Text ending in CR LF gets a final empty line, so the caret can sit after the last break.
        // For "x\r\n" the lines are [0,1) and [3,3).
        if (eol == size) {
            break;
        }
        p = eol + 2;
    }
}

int line_of(const Edit& e, int pos)
{
    for (int i = static_cast<int>(e.lines.size()) - 1; i > 0; --i) {
        if (e.lines[i].start <= pos) {
            return i;
        }
    }
    return 0;
}

bool soft_break_after(const Edit& e, int line)
{
    // True when the next line begins exactly where this one ends, that is, when no CR LF lies
    // between them.
    return line + 1 < static_cast<int>(e.lines.size()) && e.lines[line + 1].start == e.lines[line].end;
}

int line_width(HWND h, const Edit& e, int line)
{
    const Line& l = e.lines[line];
    Measure m(h);
    return m.offsets(text(h), l.start, l.end).back();
}

// Where a line's first character is drawn.
int line_left(HWND h, const Edit& e, int width)
{
    RECT r = format_rect(h);
    // Alignment applies only when the line is narrower than the format rectangle, but the scroll
    // offset is always subtracted. With a width of 100, a 40-pixel line and ES_CENTER, x is left +
    // 30 - scroll_x.
    int slack = (r.right - r.left) - width;
    int x = r.left - e.scroll_x;
    if (slack > 0) {
        DWORD align = style(h) & (ES_CENTER | ES_RIGHT);
        if (align == ES_RIGHT) {
            x += slack;
        } else if (align == ES_CENTER) {
            x += slack / 2;
        }
    }
    return x;
}

int line_top(HWND h, const Edit& e, int line)
{
    RECT r = format_rect(h);
    if (!multiline(h)) {
        // Single-line text is centred vertically. The offset is clamped so that a control shorter
        // than a line draws from its top.
        return r.top + std::max(0, (static_cast<int>(r.bottom - r.top) - e.line_height) / 2);
    }
    return r.top + (line - e.first_line) * e.line_height;
}

POINT point_of(HWND h, const Edit& e, int pos)
{
    int line = line_of(e, pos);
    const Line& l = e.lines[line];
    Measure m(h);
    std::vector<int> xs = m.offsets(text(h), l.start, l.end);
    // Clamps the position into the line, so a position inside the following CR LF maps to the
    // line's end.
    int at = std::clamp(pos, l.start, l.end) - l.start;
    return POINT{line_left(h, e, xs.back()) + xs[at], line_top(h, e, line)};
}

int line_at(HWND h, const Edit& e, int y)
{
    if (!multiline(h)) {
        return 0;
    }
    RECT r = format_rect(h);
    int dy = y - r.top;
    // Rounds down for points above the rectangle: dy -1 with a height of 16 gives (-1 - 15) / 16 =
    // -1, one line above first_line, where plain division would give 0. The result is then clamped
    // to existing lines.
    int line = e.first_line + (dy < 0 ? (dy - e.line_height + 1) / e.line_height : dy / e.line_height);
    return std::clamp(line, 0, static_cast<int>(e.lines.size()) - 1);
}

// The position nearest to x on a line: a click on the right half of a
// character goes after it.
int pos_in_line(HWND h, const Edit& e, int line, int x)
{
    const std::string& t = text(h);
    const Line& l = e.lines[line];
    Measure m(h);
    std::vector<int> xs = m.offsets(t, l.start, l.end);
    int target = x - line_left(h, e, xs.back());
    for (int i = l.start; i < l.end;) {
        int n = next_unit(t, i);
        // The midpoint test returns a unit's start when the target lies left of the unit's centre.
        if (target < (xs[i - l.start] + xs[n - l.start]) / 2) {
            return i;
        }
        i = n;
    }
    if (soft_break_after(e, line) && l.end > l.start) {
        // Stepping back one unit keeps the click on this line, because the wrapped line's end
        // offset would make line_of pick the next line.
        return prev_unit(t, l.end);  // the end of a wrapped line is the next line's start
    }
    return l.end;
}

int pos_at(HWND h, const Edit& e, int x, int y)
{
    return pos_in_line(h, e, line_at(h, e, y), x);
}

// The vertical range counts lines, with a page of visible lines. The horizontal range spans the
// widest line in pixels, with a page of the format width. SIF_DISABLENOSCROLL keeps a bar shown
// but disabled when everything fits.
void update_scroll_bars(HWND h, const Edit& e)
{
    DWORD s = style(h);
    if (!multiline(h)) {
        return;
    }
    if (s & WS_VSCROLL) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMax = static_cast<int>(e.lines.size()) - 1;
        si.nPage = static_cast<UINT>(visible_lines(h, e));
        si.nPos = e.first_line;
        SetScrollInfo(h, SB_VERT, &si, TRUE);
    }
    if (s & WS_HSCROLL) {
        int widest = 0;
        for (int i = 0; i < static_cast<int>(e.lines.size()); ++i) {
            widest = std::max(widest, line_width(h, e, i));
        }
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMax = widest;
        si.nPage = static_cast<UINT>(format_width(h));
        si.nPos = e.scroll_x;
        SetScrollInfo(h, SB_HORZ, &si, TRUE);
    }
}

void place_caret(HWND h, const Edit& e)
{
    // The caret exists only while the control has focus (see on_set_focus), so other windows skip
    // it.
    if (GetFocus() != h) {
        return;
    }
    POINT p = point_of(h, e, e.caret);
    SetCaretPos(p.x, p.y);
}

// Scrolls so that the caret can be seen; redraws when anything moved.
void show_caret_pos(HWND h, Edit& e)
{
    int old_first = e.first_line, old_x = e.scroll_x;
    int line = line_of(e, e.caret);
    if (multiline(h)) {
        int vis = visible_lines(h, e);
        if (line < e.first_line) {
            e.first_line = line;
        }
        if (line >= e.first_line + vis) {
            e.first_line = line - vis + 1;
        }
        int count = static_cast<int>(e.lines.size());
        // Keeps the last page full where possible and first_line at 0 or more.
        e.first_line = std::clamp(e.first_line, 0, std::max(0, count - vis));
    }
    // Wrapped text never scrolls sideways.
    if (wraps(h)) {
        e.scroll_x = 0;
    } else {
        const Line& l = e.lines[line];
        Measure m(h);
        std::vector<int> xs = m.offsets(text(h), l.start, l.end);
        int x = xs[std::clamp(e.caret, l.start, l.end) - l.start];
        int width = format_width(h);
        int widest = xs.back();
        // In a multi-line control the clamp uses the widest of all lines, so a short caret line
        // does not pull back a scroll that other lines need.
        if (multiline(h)) {
            for (int i = 0; i < static_cast<int>(e.lines.size()); ++i) {
                widest = std::max(widest, line_width(h, e, i));
            }
        }
        if (x - e.scroll_x < 0) {
            e.scroll_x = x;
        }
        // Keeps the caret's x within [scroll_x, scroll_x + width - 1]. With a width of 100, caret
        // x 250 and scroll_x 0, scroll_x becomes 151.
        if (x - e.scroll_x > width - 1) {
            e.scroll_x = x - width + 1;
        }
        // The upper bound lets the caret stand one pixel past the widest text.
        e.scroll_x = std::clamp(e.scroll_x, 0, std::max(0, widest - width + 1));
    }
    if (old_first != e.first_line || old_x != e.scroll_x) {
        InvalidateRect(h, nullptr, TRUE);
    }
    update_scroll_bars(h, e);
    place_caret(h, e);
}

void redraw_selection(HWND h)
{
    InvalidateRect(h, nullptr, TRUE);
}

void select(HWND h, Edit& e, int anchor, int caret)
{
    const std::string& t = text(h);
    // Snapping moves an end inside a double-byte character or inside CR LF to the start of that
    // unit. Any selection set here also ends the undo run.
    anchor = snap(t, anchor);
    caret = snap(t, caret);
    if (anchor != e.anchor || caret != e.caret) {
        redraw_selection(h);
    }
    e.anchor = anchor;
    e.caret = caret;
    e.run = Edit::none;
    show_caret_pos(h, e);
}

// After every change of the text: EN_UPDATE before it is shown, EN_CHANGE
// after. Either may destroy the control.
void text_changed(HWND h, Edit& e)
{
    layout(h, e);
    show_caret_pos(h, e);
    InvalidateRect(h, nullptr, TRUE);
    notify_parent(h, EN_UPDATE);
    // EN_CHANGE goes out only if the window still exists after the EN_UPDATE handler.
    if (IsWindow(h)) {
        notify_parent(h, EN_CHANGE);
    }
}

void remember_for_undo(HWND h, Edit& e)
{
    // Saves a full copy of the text, plus the selection as it was before the change.
    e.undo_text = text(h);
    e.undo_anchor = e.anchor;
    e.undo_caret = e.caret;
    e.can_undo = true;
}

// Replaces the selection by `ins`: a single-line control takes its first
// line only, and the limit cuts it at a character boundary (EN_MAXTEXT).
// False when nothing changed.
bool replace_selection(HWND h, Edit& e, std::string ins, Edit::Run run, bool undoable)
{
    std::string& t = text(h);
    if (!multiline(h)) {
        // Everything from the first CR or LF onward is dropped, so "ab\r\ncd" inserts "ab".
        std::size_t brk = ins.find_first_of("\r\n");
        if (brk != std::string::npos) {
            ins.resize(brk);
        }
    }
    int lo = low(e), hi = high(e);
    // room is the space left once the selection is gone. With a limit of 10, 8 bytes of text and 2
    // selected, room is 4. Text that already exceeds a lowered limit gives 0.
    int room = std::max(0, e.limit - (static_cast<int>(t.size()) - (hi - lo)));
    bool cut = false;
    if (static_cast<int>(ins.size()) > room) {
        // Cutting at a unit boundary of `ins` never leaves a lead byte without its trail byte, so
        // the kept part can be shorter than room.
        ins.resize(static_cast<std::size_t>(snap(ins, room)));
        cut = true;
    }
    // Nothing selected and nothing to insert means no change and no undo snapshot. A cut insert
    // still reports EN_MAXTEXT.
    if (lo == hi && ins.empty()) {
        if (cut) {
            notify_parent(h, EN_MAXTEXT);
        }
        return false;
    }
    // A snapshot is taken for every change outside a run, and when a run of another kind starts.
    // Typing after erasing is therefore a new undo step.
    if (undoable && (run == Edit::none || run != e.run)) {
        remember_for_undo(h, e);
    }
    t.replace(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo), ins);
    e.anchor = e.caret = lo + static_cast<int>(ins.size());
    e.run = run;
    e.goal_x = -1;
    e.modified = true;
    text_changed(h, e);
    // text_changed's notifications may destroy the window, so EN_MAXTEXT follows only if it still
    // exists.
    if (cut && IsWindow(h)) {
        notify_parent(h, EN_MAXTEXT);
    }
    return true;
}

// What the user does to the text; a read-only control refuses it audibly.
bool user_replace(HWND h, Edit& e, const std::string& ins, Edit::Run run)
{
    if (read_only(h)) {
        MessageBeep(0);
        return false;
    }
    // The beep comes only when something was to be inserted, for example a typed character with no
    // room left. An empty erase with nothing selected stays silent.
    if (!replace_selection(h, e, ins, run, true)) {
        if (!ins.empty()) {
            MessageBeep(0);  // no room left: the typed character is refused
        }
        return false;
    }
    return true;
}

bool undo(HWND h, Edit& e)
{
    if (!e.can_undo) {
        return false;
    }
    // Swapping leaves can_undo true, so a second undo restores the state before the first. Both
    // undo and redo set modified.
    std::swap(text(h), e.undo_text);
    std::swap(e.anchor, e.undo_anchor);
    std::swap(e.caret, e.undo_caret);
    e.run = Edit::none;
    e.modified = true;
    text_changed(h, e);
    return true;
}

void copy(HWND h, const Edit& e)
{
    int lo = low(e), hi = high(e);
    // An empty selection puts nothing on the clipboard.
    if (lo == hi || !OpenClipboard(h)) {
        return;
    }
    EmptyClipboard();
    // Allocates one byte more than the selection for the terminating NUL. The block is handed to
    // the clipboard as CF_TEXT.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(hi - lo + 1));
    if (auto* p = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(p, text(h).data() + lo, static_cast<std::size_t>(hi - lo));
        p[hi - lo] = 0;
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

// Text the clipboard cannot give as CP932 is refused there, with a beep.
void paste(HWND h, Edit& e)
{
    if (read_only(h)) {
        MessageBeep(0);
        return;
    }
    if (!OpenClipboard(h)) {
        return;
    }
    std::string clip;
    bool got = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (auto* p = static_cast<const char*>(GlobalLock(data))) {
            // strnlen is bounded by the block's size, so a block without a NUL is not read past
            // its end.
            clip.assign(p, strnlen(p, GlobalSize(data)));
            GlobalUnlock(data);
            got = true;
        }
    }
    CloseClipboard();
    if (got) {
        // A paste is always its own undo step and is cut at the limit like any replacement.
        replace_selection(h, e, clip, Edit::none, true);
    }
}

void erase_selection(HWND h, Edit& e, Edit::Run run)
{
    if (low(e) != high(e)) {
        user_replace(h, e, std::string(), run);
    }
}

// Ctrl+Left moves to the start of the previous word. In "ab  cd", from 6 it goes to 4; from 4 it
// skips the blanks to 2, then "ab" to 0.
int word_start(const std::string& t, int pos)
{
    // Back over blanks, then over one class.
    while (pos > 0 && char_class(t, prev_unit(t, pos)) == 0) {
        pos = prev_unit(t, pos);
    }
    if (pos == 0) {
        return 0;
    }
    int cls = char_class(t, prev_unit(t, pos));
    while (pos > 0 && char_class(t, prev_unit(t, pos)) == cls) {
        pos = prev_unit(t, pos);
    }
    return pos;
}

int word_end(const std::string& t, int pos)
{
    // Ctrl+Right moves over the caret's run of one class, then over the blanks after it. In "ab
    // cd", from 0 it goes to 4. A line break is its own class, so it is a run of its own.
    int size = static_cast<int>(t.size());
    if (pos < size) {
        int cls = char_class(t, pos);
        while (pos < size && char_class(t, pos) == cls) {
            pos = next_unit(t, pos);
        }
    }
    while (pos < size && char_class(t, pos) == 0) {
        pos = next_unit(t, pos);
    }
    return pos;
}

void move_caret(HWND h, Edit& e, int to, bool extend)
{
    // With extend, the anchor stays and only the caret moves, as with Shift. Otherwise the
    // selection collapses at `to`.
    select(h, e, extend ? e.anchor : to, to);
}

void key_down(HWND h, Edit& e, WPARAM vk)
{
    const std::string& t = text(h);
    // A negative GetKeyState means the key was down when this message was generated.
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    bool multi = multiline(h);
    int size = static_cast<int>(t.size());
    int line = line_of(e, e.caret);
    // Any key press abandons a half-typed double-byte character.
    e.lead = 0;
    if (multi && (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT)) {
        // Page keys move one line less than the view holds, so one line of context stays visible,
        // and always move at least one line.
        int step = vk == VK_UP || vk == VK_DOWN ? 1 : std::max(1, visible_lines(h, e) - 1);
        int target = std::clamp(
            line + (vk == VK_UP || vk == VK_PRIOR ? -step : step), 0, static_cast<int>(e.lines.size()) - 1);
        // The pixel column survives consecutive vertical moves, so passing a short line does not
        // lose the original column.
        int goal = e.goal_x >= 0 ? e.goal_x : point_of(h, e, e.caret).x;
        if (vk == VK_PRIOR || vk == VK_NEXT) {
            // Page keys scroll the view by as many lines as the caret moves. select then clamps
            // first_line through show_caret_pos.
            e.first_line = std::max(0, e.first_line + target - line);
            InvalidateRect(h, nullptr, TRUE);
        }
        move_caret(h, e, pos_in_line(h, e, target, goal), shift);
        e.goal_x = goal;
        return;
    }
    e.goal_x = -1;
    switch (vk) {
    case VK_LEFT:
    // VK_UP and VK_DOWN reach here only in a single-line control, where they act as Left and
    // Right.
    case VK_UP:
        // Without Shift or Ctrl, an existing selection collapses to its near end instead of moving
        // the caret.
        if (!shift && low(e) != high(e) && !ctrl) {
            move_caret(h, e, low(e), false);
        } else {
            move_caret(h, e, ctrl ? word_start(t, e.caret) : prev_unit(t, e.caret), shift);
        }
        return;
    case VK_RIGHT:
    case VK_DOWN:
        if (!shift && low(e) != high(e) && !ctrl) {
            move_caret(h, e, high(e), false);
        } else {
            move_caret(h, e, ctrl ? word_end(t, e.caret) : next_unit(t, e.caret), shift);
        }
        return;
    case VK_HOME:
        // Home and End go to the ends of the displayed line, which are the wrap points in wrapped
        // text.
        move_caret(h, e, ctrl ? 0 : e.lines[line].start, shift);
        return;
    case VK_END:
        move_caret(h, e, ctrl ? size : e.lines[line].end, shift);
        return;
    case VK_DELETE:
        if (shift) {
            // Shift+Delete copies and then erases. In a read-only control the copy still happens
            // and the erase beeps.
            copy(h, e);
            erase_selection(h, e, Edit::none);
        } else if (low(e) == high(e)) {
            if (e.caret < size) {
                // With nothing selected, the next unit is selected and erased, so a double-byte
                // character or CR LF goes in one press. Deletes and backspaces in a row form one
                // erasing run.
                e.anchor = next_unit(t, e.caret);
                user_replace(h, e, std::string(), Edit::erasing);
            }
        } else {
            erase_selection(h, e, Edit::none);
        }
        return;
    case VK_INSERT:
        if (shift) {
            // The clipboard keys are routed through messages, so a subclass sees them as WM_PASTE
            // and WM_COPY.
            SendMessageA(h, WM_PASTE, 0, 0);
        } else if (ctrl) {
            SendMessageA(h, WM_COPY, 0, 0);
        }
        return;
    default:
        return;
    }
}

void typed_char(HWND h, Edit& e, unsigned char c)
{
    const std::string& t = text(h);
    if (e.lead) {
        char both[2] = {static_cast<char>(e.lead), static_cast<char>(c)};
        e.lead = 0;
        // Both bytes are inserted together when the second is a valid trail byte; otherwise both
        // are dropped.
        if (cp932_is_trail(c)) {
            user_replace(h, e, std::string(both, 2), Edit::typing);
        }
        return;
    }
    // A lead byte waits for its trail byte in the next WM_CHAR.
    if (cp932_is_lead(c)) {
        e.lead = c;
        return;
    }
    switch (c) {
    case 0x08:  // backspace
        if (low(e) == high(e)) {
            if (e.caret == 0) {
                return;
            }
            e.anchor = prev_unit(t, e.caret);
            user_replace(h, e, std::string(), Edit::erasing);
        } else {
            erase_selection(h, e, Edit::none);
        }
        return;
    case 0x01:  // Ctrl+A
        select(h, e, 0, static_cast<int>(t.size()));
        return;
    case 0x03:  // Ctrl+C
        SendMessageA(h, WM_COPY, 0, 0);
        return;
    case 0x16:  // Ctrl+V
        SendMessageA(h, WM_PASTE, 0, 0);
        return;
    case 0x18:  // Ctrl+X
        SendMessageA(h, WM_CUT, 0, 0);
        return;
    case 0x1a:  // Ctrl+Z
        SendMessageA(h, WM_UNDO, 0, 0);
        return;
    case '\r':
        if (multiline(h)) {
            user_replace(h, e, "\r\n", Edit::none);
        }
        return;
    default:
        // Other control characters and DEL are ignored.
        if (c >= 0x20 && c != 0x7f) {
            user_replace(h, e, std::string(1, static_cast<char>(c)), Edit::typing);
        }
        return;
    }
}

// Read-only and disabled fields ask for static colours.
HBRUSH background(HWND h, HDC dc, bool greyed)
{
    // Greyed fields default to the button-face colour and the others to the window colour. Either
    // way, a brush the parent returns takes precedence.
    return greyed ? parent_brush(h, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE)
                  : parent_brush(h, dc, WM_CTLCOLOREDIT, COLOR_WINDOW);
}

void paint(HWND h, HDC dc)
{
    Edit* e = state(h);
    if (!e) {
        return;
    }
    bool enabled = IsWindowEnabled(h);
    HGDIOBJ old_font = SelectObject(dc, control_font(h, font_slot));
    // background sets the text colour through parent_brush first, so the grey ink below overrides
    // the parent's choice for a disabled control.
    HBRUSH bg = background(h, dc, read_only(h) || !enabled);
    RECT rc;
    GetClientRect(h, &rc);
    FillRect(dc, &rc, bg);
    if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    // The ink is captured after the colour message and greying, so each unselected run can restore
    // it after a selected run changes the colour.
    COLORREF ink = GetTextColor(dc);
    // SaveDC and RestoreDC undo the clip rectangle and the TRANSPARENT mode set below.
    int saved = SaveDC(dc);
    RECT fr = format_rect(h);
    // Clipping horizontally to the format rectangle keeps scrolled text out of the margins.
    IntersectClipRect(dc, fr.left, rc.top, fr.right, rc.bottom);
    SetBkMode(dc, TRANSPARENT);
    const std::string& t = text(h);
    int lo = low(*e), hi = high(*e);
    bool show_selection = lo != hi && (GetFocus() == h || (style(h) & ES_NOHIDESEL));
    Measure m(h);
    for (int i = multiline(h) ? e->first_line : 0; i < static_cast<int>(e->lines.size()); ++i) {
        int y = line_top(h, *e, i);
        if (y >= rc.bottom) {
            break;
        }
        const Line& l = e->lines[i];
        std::vector<int> xs = m.offsets(t, l.start, l.end);
        int x0 = line_left(h, *e, xs.back());
        // When the selection is hidden or empty, a and b are the line's end, so the whole line
        // goes out in the first run.
        int a = show_selection ? std::clamp(lo, l.start, l.end) : l.end;
        int b = show_selection ? std::clamp(hi, l.start, l.end) : l.end;
        auto run = [&](int from, int to, bool selected) {
            if (from >= to) {
                return;
            }
            int x = x0 + xs[from - l.start];
            if (selected) {
                RECT sel{x, y, x0 + xs[to - l.start], y + e->line_height};
                // The highlight is filled before the text. With TRANSPARENT background mode,
                // TextOutA draws no background of its own over it.
                FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                SetTextColor(dc, ink);
            }
            TextOutA(dc, x, y, t.data() + from, to - from);
        };
        run(l.start, a, false);
        run(a, b, true);
        run(b, l.end, false);
    }
    RestoreDC(dc, saved);
    SelectObject(dc, old_font);
}

void scroll_lines(HWND h, Edit& e, int first)
{
    int count = static_cast<int>(e.lines.size());
    // The view moves, but the caret keeps its text position and may leave the view.
    first = std::clamp(first, 0, std::max(0, count - visible_lines(h, e)));
    if (first == e.first_line) {
        return;
    }
    e.first_line = first;
    InvalidateRect(h, nullptr, TRUE);
    update_scroll_bars(h, e);
    place_caret(h, e);
}

void on_scroll(HWND h, Edit& e, int bar, int code)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(h, bar, &si);
    if (bar == SB_VERT) {
        int page = visible_lines(h, e);
        int first = e.first_line;
        // scroll_lines clamps whatever first scroll_request produces, so the view never scrolls
        // past the last full page.
        Scroll_steps steps{
            .line = 1, .page = page, .track = si.nTrackPos, .first = 0, .last = static_cast<int>(e.lines.size())};
        if (!scroll_request(code, steps, first)) {
            return;
        }
        scroll_lines(h, e, first);
        return;
    }
    // Horizontal line steps are half a line height in pixels (8 for a 16-pixel font), and a page
    // is the format width.
    int x = e.scroll_x, step = std::max(1, e.line_height / 2), page = format_width(h);
    switch (code) {
    case SB_LINELEFT:
        x -= step;
        break;
    case SB_LINERIGHT:
        x += step;
        break;
    case SB_PAGELEFT:
        x -= page;
        break;
    case SB_PAGERIGHT:
        x += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        x = si.nTrackPos;
        break;
    default:
        return;
    }
    // Clamped to the bar's range minus one page. A widest line of 300 with a page of 100 allows at
    // most 201.
    x = std::clamp(x, 0, std::max(0, si.nMax - page + 1));
    if (x != e.scroll_x) {
        e.scroll_x = x;
        InvalidateRect(h, nullptr, TRUE);
        update_scroll_bars(h, e);
        place_caret(h, e);
    }
}

LRESULT dialog_code(HWND h, LPARAM lp)
{
    // Tells the dialog manager that the control takes characters and arrows and supports
    // selection. Other keys, such as Tab, stay with the dialog.
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (multiline(h) && (style(h) & ES_WANTRETURN)) {
        const MSG* m = reinterpret_cast<const MSG*>(lp);
        // Enter makes a new line here instead of pressing the default button.
        if (!m || (m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
            || (m->message == WM_CHAR && m->wParam == '\r')) {
            code |= DLGC_WANTMESSAGE;
        }
    }
    return code;
}

LRESULT set_text(HWND h, Edit& e, LPCSTR s)
{
    text(h) = s ? s : "";
    // Any new text resets the selection, the scrolling, undo and the modified flag. A null pointer
    // becomes empty text.
    e.anchor = e.caret = 0;
    e.scroll_x = 0;
    e.first_line = 0;
    e.can_undo = false;
    e.modified = false;
    e.run = Edit::none;
    e.goal_x = -1;
    text_changed(h, e);
    return TRUE;
}

LRESULT on_set_font(HWND h, Edit& e, WPARAM wp, LPARAM lp)
{
    SetWindowLongPtrA(h, font_slot, static_cast<LONG_PTR>(wp));
    layout(h, e);
    if (GetFocus() == h) {
        // The caret is recreated in a focused control because its height follows the new line
        // height.
        CreateCaret(h, nullptr, 1, e.line_height);
        ShowCaret(h);
    }
    show_caret_pos(h, e);
    if (LOWORD(lp)) {
        InvalidateRect(h, nullptr, TRUE);
    }
    return 0;
}

// The size, the style or the margins changed: the lines are laid out anew.
LRESULT relayout(HWND h, Edit& e)
{
    layout(h, e);
    show_caret_pos(h, e);
    InvalidateRect(h, nullptr, TRUE);
    return 0;
}

LRESULT on_set_focus(HWND h, Edit& e)
{
    // The caret is one pixel wide and one line tall, and is shown only after it has been placed.
    CreateCaret(h, nullptr, 1, e.line_height);
    place_caret(h, e);
    ShowCaret(h);
    redraw_selection(h);
    notify_parent(h, EN_SETFOCUS);
    return 0;
}

LRESULT on_kill_focus(HWND h, Edit& e)
{
    // Losing focus abandons a pending lead byte and ends any drag. The redraw hides the selection
    // unless ES_NOHIDESEL is set.
    e.lead = 0;
    e.selecting = false;
    DestroyCaret();
    redraw_selection(h);
    notify_parent(h, EN_KILLFOCUS);
    return 0;
}

LRESULT on_char(HWND h, Edit& e, WPARAM wp)
{
    typed_char(h, e, static_cast<unsigned char>(wp));
    return 0;
}

// The keys that move the caret or erase; the rest go to the default
// procedure.
LRESULT on_key_down(HWND h, Edit& e, WPARAM wp, LPARAM lp)
{
    // These keys are handled here and never reach DefWindowProcA.
    if (wp == VK_LEFT || wp == VK_RIGHT || wp == VK_UP || wp == VK_DOWN || wp == VK_HOME || wp == VK_END
        || wp == VK_PRIOR || wp == VK_NEXT || wp == VK_DELETE || wp == VK_INSERT) {
        key_down(h, e, wp);
        return 0;
    }
    return DefWindowProcA(h, WM_KEYDOWN, wp, lp);
}

// A press takes the focus, places the caret (Shift extends the selection)
// and starts a selection that follows the mouse.
LRESULT on_button_down(HWND h, Edit& e, WPARAM wp, LPARAM lp)
{
    if (GetFocus() != h) {
        SetFocus(h);
    }
    // SetFocus runs focus handlers that may destroy the window or move the focus elsewhere. The
    // press is then ignored.
    if (!IsWindow(h) || GetFocus() != h) {
        return 0;
    }
    int pos = pos_at(h, e, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    move_caret(h, e, pos, (wp & MK_SHIFT) != 0);
    e.goal_x = -1;
    e.selecting = true;
    // Capture keeps mouse moves coming while dragging outside the window. Losing capture ends the
    // drag through WM_CAPTURECHANGED.
    SetCapture(h);
    return 0;
}

LRESULT on_mouse_move(HWND h, Edit& e, LPARAM lp)
{
    if (e.selecting && GetCapture() == h) {
        // A point outside the client area still maps to a position, because line_at clamps it to
        // an existing line.
        move_caret(h, e, pos_at(h, e, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)), true);
    }
    return 0;
}

LRESULT on_button_up(HWND h, Edit& e)
{
    if (e.selecting) {
        e.selecting = false;
        if (GetCapture() == h) {
            ReleaseCapture();
        }
    }
    return 0;
}

LRESULT on_capture_changed(Edit& e)
{
    e.selecting = false;
    return 0;
}

// A double click selects the run of characters of one class around the
// point.
LRESULT on_double_click(HWND h, Edit& e, LPARAM lp)
{
    const std::string& t = text(h);
    int pos = pos_at(h, e, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    int start = pos, end = pos;
    // At the text's end nothing is selected and only the caret moves. A double click on blanks
    // selects the run of blanks.
    if (pos < static_cast<int>(t.size())) {
        int cls = char_class(t, pos);
        while (start > 0 && char_class(t, prev_unit(t, start)) == cls) {
            start = prev_unit(t, start);
        }
        while (end < static_cast<int>(t.size()) && char_class(t, end) == cls) {
            end = next_unit(t, end);
        }
    }
    select(h, e, start, end);
    return 0;
}

LRESULT on_wheel(HWND h, Edit& e, WPARAM wp, LPARAM lp)
{
    if (!multiline(h)) {
        return DefWindowProcA(h, WM_MOUSEWHEEL, wp, lp);
    }
    // A positive delta, a turn away from the user, scrolls up three lines per WHEEL_DELTA. Integer
    // division drops partial notches, so a delta of 60 scrolls nothing.
    scroll_lines(h, e, e.first_line - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * wheel_lines);
    return 0;
}

LRESULT on_scroll_message(HWND h, Edit& e, int bar, WPARAM wp)
{
    // The scroll code is the signed low word of wParam.
    on_scroll(h, e, bar, static_cast<short>(LOWORD(wp)));
    return 0;
}

LRESULT on_cut(HWND h, Edit& e)
{
    // A read-only control beeps here without copying, unlike Shift+Delete, which copies first.
    if (read_only(h)) {
        MessageBeep(0);
        return 0;
    }
    copy(h, e);
    erase_selection(h, e, Edit::none);
    return 0;
}

LRESULT on_copy(HWND h, const Edit& e)
{
    copy(h, e);
    return 0;
}

LRESULT on_paste(HWND h, Edit& e)
{
    paste(h, e);
    return 0;
}

LRESULT on_clear(HWND h, Edit& e)
{
    erase_selection(h, e, Edit::none);
    return 0;
}

LRESULT empty_undo_buffer(Edit& e)
{
    e.can_undo = false;
    // Also frees the saved copy of the text.
    e.undo_text.clear();
    return 0;
}

LRESULT get_sel(const Edit& e, DWORD* start, DWORD* end)
{
    // The positions go through the optional pointers in full. The packed result keeps each in 16
    // bits.
    DWORD lo = static_cast<DWORD>(low(e)), hi = static_cast<DWORD>(high(e));
    if (start) {
        *start = lo;
    }
    if (end) {
        *end = hi;
    }
    return MAKELRESULT(lo, hi);
}

// A start of -1 removes the selection; an end of -1 is the text's end.
LRESULT set_sel(HWND h, Edit& e, int start, int end)
{
    int size = static_cast<int>(text(h).size());
    if (start < 0) {
        select(h, e, e.caret, e.caret);
        return 0;
    }
    // Both ends are clamped to the text's size and then snapped by select. A start after the end
    // is kept, so the caret lands at the start. EM_SETSEL(0, -1) selects all.
    select(h, e, std::min(start, size), end < 0 ? size : std::min(end, size));
    return 0;
}

LRESULT replace_sel(HWND h, Edit& e, LPCSTR s, bool undoable)
{
    // A null string counts as empty, and wParam decides whether the change can be undone. No
    // read-only check or beep applies.
    replace_selection(h, e, s ? s : "", Edit::none, undoable);
    return 0;
}

LRESULT limit_text(Edit& e, WPARAM wp)
{
    // Zero means INT_MAX - 1, and larger values are capped at INT_MAX.
    e.limit = wp ? static_cast<int>(std::min<WPARAM>(wp, INT_MAX)) : INT_MAX - 1;
    return 0;
}

LRESULT set_margins(HWND h, Edit& e, WPARAM wp, LPARAM lp)
{
    // EC_USEFONTINFO resets both sides to the default margin.
    if (wp == EC_USEFONTINFO) {
        e.left_margin = e.right_margin = margin;
    } else {
        if (wp & EC_LEFTMARGIN) {
            // The left margin comes from the low word and the right from the high word; only the
            // flagged sides change.
            e.left_margin = LOWORD(lp);
        }
        if (wp & EC_RIGHTMARGIN) {
            e.right_margin = HIWORD(lp);
        }
    }
    return relayout(h, e);
}

LRESULT set_modify(Edit& e, bool modified)
{
    e.modified = modified;
    return 0;
}

LRESULT set_read_only(HWND h, bool read_only)
{
    LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
    // Only the style bit changes. The next paint switches to the static-coloured background.
    SetWindowLongPtrA(h, GWL_STYLE, read_only ? (style | ES_READONLY) : (style & ~ES_READONLY));
    InvalidateRect(h, nullptr, TRUE);
    return TRUE;
}

LRESULT scroll_caret(HWND h, Edit& e)
{
    show_caret_pos(h, e);
    return TRUE;
}

LRESULT get_rect(HWND h, RECT* out)
{
    if (out) {
        *out = format_rect(h);
    }
    return 0;
}

// A negative line is the caret's.
LRESULT line_index(const Edit& e, int line)
{
    if (line < 0) {
        line = line_of(e, e.caret);
    }
    // A line past the last one gives -1.
    return line < static_cast<int>(e.lines.size()) ? e.lines[line].start : -1;
}

// A negative position is the selection's start.
LRESULT line_from_char(const Edit& e, int pos)
{
    return line_of(e, pos < 0 ? low(e) : pos);
}

LRESULT line_length(const Edit& e, int pos)
{
    // The length in bytes of the displayed line, without its CR LF.
    const Line& l = e.lines[line_of(e, pos < 0 ? low(e) : pos)];
    return l.end - l.start;
}

LRESULT pos_from_char(HWND h, const Edit& e, int pos)
{
    // The text's end gives -1 unless the text is empty, in which case 0 places the caret at the
    // start. A negative position snaps to 0.
    if (pos >= static_cast<int>(text(h).size()) && pos != 0) {
        return -1;
    }
    POINT p = point_of(h, e, snap(text(h), pos));
    return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

LRESULT char_from_pos(HWND h, const Edit& e, LPARAM lp)
{
    int line = line_at(h, e, GET_Y_LPARAM(lp));
    int pos = pos_in_line(h, e, line, GET_X_LPARAM(lp));
    // The position goes in the low word and the line in the high word.
    return MAKELRESULT(static_cast<WORD>(pos), static_cast<WORD>(line));
}

LRESULT other_message(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // WM_SETTEXT and WM_SETFONT are caught by dispatch first. Painting, erasing, printing and
    // enabling go to the shared handler with this control's paint, and the rest to DefWindowProcA.
    if (LRESULT r = 0; control_message(h, msg, wp, lp, paint, font_slot, r)) {
        return r;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

int signed_of(WPARAM wp)
{
    // Truncating to 32 bits first turns -1, whether sign-extended or passed as 0xFFFFFFFF, into
    // -1.
    return static_cast<int>(static_cast<LONG>(wp));
}

LRESULT dispatch(Edit& e, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = e.self;
    switch (msg) {
    case WM_CREATE:
        // Lays out whatever text the window record already holds, before the first paint.
        layout(h, e);
        return 0;
    case WM_SETTEXT:
        return set_text(h, e, reinterpret_cast<LPCSTR>(lp));
    case WM_SETFONT:
        return on_set_font(h, e, wp, lp);
    case WM_SIZE:
    case WM_STYLECHANGED:
        return relayout(h, e);
    case WM_GETDLGCODE:
        return dialog_code(h, lp);
    case WM_SETFOCUS:
        return on_set_focus(h, e);
    case WM_KILLFOCUS:
        return on_kill_focus(h, e);
    case WM_CHAR:
        return on_char(h, e, wp);
    case WM_KEYDOWN:
        return on_key_down(h, e, wp, lp);
    case WM_LBUTTONDOWN:
        return on_button_down(h, e, wp, lp);
    case WM_MOUSEMOVE:
        return on_mouse_move(h, e, lp);
    case WM_LBUTTONUP:
        return on_button_up(h, e);
    case WM_CAPTURECHANGED:
        return on_capture_changed(e);
    case WM_LBUTTONDBLCLK:
        return on_double_click(h, e, lp);
    case WM_MOUSEWHEEL:
        return on_wheel(h, e, wp, lp);
    case WM_VSCROLL:
        return on_scroll_message(h, e, SB_VERT, wp);
    case WM_HSCROLL:
        return on_scroll_message(h, e, SB_HORZ, wp);
    case WM_CUT:
        return on_cut(h, e);
    case WM_COPY:
        return on_copy(h, e);
    case WM_PASTE:
        return on_paste(h, e);
    case WM_CLEAR:
        return on_clear(h, e);
    case WM_UNDO:
    case EM_UNDO:
        return undo(h, e);
    case EM_CANUNDO:
        return e.can_undo;
    case EM_EMPTYUNDOBUFFER:
        return empty_undo_buffer(e);
    case EM_GETSEL:
        return get_sel(e, reinterpret_cast<DWORD*>(wp), reinterpret_cast<DWORD*>(lp));
    case EM_SETSEL:
        // Both positions are read as signed 32-bit values, so -1 is recognised.
        return set_sel(h, e, signed_of(wp), static_cast<int>(static_cast<LONG>(lp)));
    case EM_REPLACESEL:
        return replace_sel(h, e, reinterpret_cast<LPCSTR>(lp), wp != 0);
    case EM_LIMITTEXT:
        return limit_text(e, wp);
    case EM_GETLIMITTEXT:
        return e.limit;
    case EM_SETMARGINS:
        return set_margins(h, e, wp, lp);
    case EM_GETMARGINS:
        return MAKELONG(e.left_margin, e.right_margin);
    case EM_GETMODIFY:
        return e.modified;
    case EM_SETMODIFY:
        return set_modify(e, wp != 0);
    case EM_SETREADONLY:
        return set_read_only(h, wp != 0);
    case EM_SCROLLCARET:
        return scroll_caret(h, e);
    case EM_GETRECT:
        return get_rect(h, reinterpret_cast<RECT*>(lp));
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(e.lines.size());
    case EM_GETFIRSTVISIBLELINE:
        return multiline(h) ? e.first_line : 0;
    case EM_LINEINDEX:
        return line_index(e, signed_of(wp));
    case EM_LINEFROMCHAR:
        return line_from_char(e, signed_of(wp));
    case EM_LINELENGTH:
        return line_length(e, signed_of(wp));
    case EM_POSFROMCHAR:
        return pos_from_char(h, e, static_cast<int>(wp));
    case EM_CHARFROMPOS:
        return char_from_pos(h, e, lp);
    default:
        return other_message(h, msg, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK edit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // State is created after the default WM_NCCREATE handling and dropped at WM_NCDESTROY, and
    // windows without state fall through to DefWindowProcA. The shared_ptr copy held below keeps
    // the Edit alive through dispatch, even if a notification destroys the window mid-message.
    if (msg == WM_NCCREATE) {
        LRESULT r = DefWindowProcA(h, msg, wp, lp);
        states().make(h);
        return r;
    }
    std::shared_ptr<Edit> e = states().get(h);
    if (!e) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        states().drop(h);
        return DefWindowProcA(h, msg, wp, lp);
    }
    return dispatch(*e, msg, wp, lp);
}

}  // namespace w32i
