/*
 * Gives tests one surface over the windowing layer: most functions forward to w32i internals, and
 * the rest walk the layer's window tree or post input into its queue. Lookups start from
 * top_levels() and search each window's children depth-first; input and drops are posted against
 * the target's top-level window at screen coordinates. pump_pass() is the single dispatch loop
 * behind pump() and pump_until(), and it lets modal_filter() take messages meant for a modal loop
 * the test is running inside. The modal script, the process starter, the clipboard, the queue and
 * the null backend's clock and screen are shared state that reset() restores.
 */
#include "platform/testing.h"

#include <algorithm>
#include <memory>

#include "foundation/cp932.h"
#include "platform/internal/backend_select.h"
#include "platform/internal/commdlg.h"
#include "platform/internal/dialog.h"
#include "platform/internal/menu.h"
#include "platform/internal/modal.h"
#include "platform/internal/print.h"
#include "platform/internal/process.h"
#include "platform/internal/resources.h"

namespace w32i {
// Internals called by name; these declarations must match their definitions exactly or linking
// fails.
bool is_message_box(HWND h);
void reset_queue_for_tests();
extern int beeps;
bool write_png(const Surface& s, const RECT& r, const std::string& path);
bool grab_screen(std::vector<std::uint32_t>& pixels, int& width, int& height);
}  // namespace w32i

using namespace w32i;

namespace w32test {

void use_null_backend()
{
    select_null_backend();
}

void reset()
{
    set_modal_script(nullptr);
    w32i::set_process_starter(nullptr);
    // The list is fetched again on every pass because destroying a window changes it; the loop
    // ends only once DestroyWindow has taken every window out of top_levels().
    for (;;) {
        std::vector<Window*>& tops = top_levels();
        if (tops.empty()) {
            break;
        }
        DestroyWindow(tops.back()->hwnd);
    }
    reset_queue_for_tests();
    CloseClipboard();
    // Only the null backend owns these. The idle limit goes back to a minute and the screen to
    // 1280 x 1024, all of it work area.
    if (backend().is_null()) {
        backend().set_clipboard_text(std::string());
        null_set_idle_limit(60000);
        null_set_screen(RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 1024});
    }
    reset_print_for_tests();
}

namespace {

// What pump() does; `quit` tells whether it ended at a WM_QUIT.
int pump_pass(bool& quit)
{
    // On a real clock a timer whose handler takes longer than its interval
    // is due again at once: a pump fires each timer at most twice, or it
    // would never end on a loaded machine.
    const bool real_clock = !backend().is_null();
    // Each (window, timer id) pair already dispatched in this pass; meeting one again ends the
    // pass.
    std::vector<std::pair<HWND, WPARAM>> fired;
    quit = false;
    int n = 0;
    MSG m;
    // A window that never validates its update region would paint forever.
    while (n < 100000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        // Removing WM_QUIT would hide it from any loop outside the pump, so it is posted again
        // with the same exit code and the pass stops.
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            quit = true;
            break;
        }
        // WM_QUIT is not counted, so a pump that meets only a quit returns 0.
        ++n;
        if (!modal_filter(m)) {  // else the modal loop the test runs in took it (the dialog keys)
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        // Counted after dispatch, so a timer runs twice at most. If timer 5 of window A is
        // dispatched and another WM_TIMER for (A, 5) follows, that second one is still dispatched
        // before the break.
        if (real_clock && m.message == WM_TIMER) {
            std::pair<HWND, WPARAM> timer{m.hwnd, m.wParam};
            if (std::find(fired.begin(), fired.end(), timer) != fired.end()) {
                break;
            }
            fired.push_back(timer);
        }
    }
    return n;
}

}  // namespace

int pump()
{
    // pump() discards the quit flag; the re-posted WM_QUIT stays queued for the caller to meet.
    bool quit = false;
    return pump_pass(quit);
}

void pump_for(unsigned ms)
{
    // The predicate never holds, so this always runs until the limit and the false result is
    // ignored.
    pump_until([] { return false; }, ms);
}

bool pump_until(const std::function<bool()>& done, unsigned limit_ms)
{
    // Measured on the backend's own clock, which is virtual on the null backend and real
    // otherwise.
    std::uint64_t until = now() + limit_ms;
    bool quit = false;
    if (backend().is_null()) {
        for (;;) {
            pump_pass(quit);
            // Tested before the deadline, so a condition that first holds at the deadline still
            // counts as met.
            if (done()) {
                return true;
            }
            std::uint64_t t = now();
            if (t >= until) {
                return false;
            }
            // The next due timer, or the end.
            MSG m;
            // A pending WM_QUIT would make the peek succeed forever and freeze the clock, so it
            // counts as an empty queue. The clock moves at most 10 ms per step: with 25 ms left it
            // advances 10, 10, then 5, and the next check returns false.
            if (quit || !PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
                null_advance_clock(std::min<std::uint64_t>(until - t, 10));
            }
        }
    }
    // Checked after every pass over what is queued, and at least every 20 ms
    // of real time when nothing comes.
    UINT_PTR tick = SetTimer(nullptr, 0, 20, nullptr);
    // Set only when done() held, so reaching the deadline or leaving the loop otherwise returns
    // false.
    bool held = false;
    for (;;) {
        pump_pass(quit);
        if (done()) {
            held = true;
            break;
        }
        if (now() >= until) {
            break;
        }
        if (quit) {
            // A waiting WM_QUIT ends every wait for messages at once: the
            // OS's events are waited for instead.
            backend().wait(20);
        } else {
            WaitMessage();
        }
    }
    KillTimer(nullptr, tick);
    return held;
}

namespace {

// A null class or text matches anything. Classes are lower-cased on both sides; texts compare as
// exact CP932 bytes.
bool matches(Window* w, const char* class_name, const char* text)
{
    return (!class_name || lower(class_name) == lower(w->cls->name)) && (!text || w->text == text);
}

// Depth-first and pre-order, in child-list order, returning the first match; `w` itself is never
// tested.
Window* search(Window* w, const std::function<bool(Window*)>& pred)
{
    for (Window* c : w->children) {
        if (pred(c)) {
            return c;
        }
        if (Window* d = search(c, pred)) {
            return d;
        }
    }
    return nullptr;
}

POINT to_screen(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

// Input is posted against the top-level window; an unknown handle gives null.
HWND top_of(HWND hwnd)
{
    Window* w = win(hwnd);
    return w ? root_of(w)->hwnd : nullptr;
}

// Any button other than right or middle is taken as left. mouse_up relies on each WM_*BUTTONUP
// being its WM_*BUTTONDOWN plus one.
UINT down_msg(int button)
{
    return button == VK_RBUTTON ? WM_RBUTTONDOWN : button == VK_MBUTTON ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
}

}  // namespace

HWND find_window(const char* class_name, const char* text)
{
    for (Window* t : top_levels()) {
        // Only visible windows qualify, and the first one in top_levels() order wins.
        if ((t->style & WS_VISIBLE) && matches(t, class_name, text)) {
            return t->hwnd;
        }
    }
    return nullptr;
}

HWND find_child(HWND parent, const char* class_name, const char* text)
{
    Window* p = win(parent);
    if (!p) {
        return nullptr;
    }
    Window* c = search(p, [&](Window* w) { return matches(w, class_name, text); });
    return c ? c->hwnd : nullptr;
}

HWND find_control(HWND parent, int id)
{
    Window* p = win(parent);
    if (!p) {
        return nullptr;
    }
    // Compares the control id, cast to int, with `id`; the parent itself is never a candidate.
    Window* c = search(p, [&](Window* w) { return static_cast<int>(w->id) == id; });
    return c ? c->hwnd : nullptr;
}

std::string text_of(HWND hwnd)
{
    Window* w = win(hwnd);
    return w ? w->text : std::string();
}

std::string class_of(HWND hwnd)
{
    Window* w = win(hwnd);
    return w ? w->cls->name : std::string();
}

void mouse_move(HWND hwnd, int x, int y)
{
    post_input_mouse(top_of(hwnd), WM_MOUSEMOVE, to_screen(hwnd, x, y), 0);
}

void mouse_down(HWND hwnd, int x, int y, int button)
{
    // The pointer moves to the spot first, so hover and hit state match the press as they would
    // for a real mouse.
    mouse_move(hwnd, x, y);
    post_input_mouse(top_of(hwnd), down_msg(button), to_screen(hwnd, x, y), 0);
}

void mouse_up(HWND hwnd, int x, int y, int button)
{
    post_input_mouse(top_of(hwnd), down_msg(button) + 1, to_screen(hwnd, x, y), 0);
}

void click(HWND hwnd, int x, int y, int button)
{
    mouse_down(hwnd, x, y, button);
    mouse_up(hwnd, x, y, button);
}

void click(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // Client rectangles start at 0,0, so halving right and bottom gives the middle: a 100 x 40
    // client area is clicked at (50, 20).
    click(hwnd, r.right / 2, r.bottom / 2);
}

void double_click(HWND hwnd, int x, int y)
{
    // Two full clicks with no clock change between them, so they share one timestamp on the
    // virtual clock.
    click(hwnd, x, y);
    click(hwnd, x, y);
}

void mouse_screen(UINT client_msg, int x, int y)
{
    // No target window; the point is passed on as screen coordinates unchanged.
    post_input_mouse(nullptr, client_msg, POINT{x, y}, 0);
}

void wheel(int delta)
{
    POINT p;
    GetCursorPos(&p);
    // The wheel turns wherever the cursor is now.
    post_input_mouse(nullptr, WM_MOUSEWHEEL, p, delta);
}

void key_down(int vk, const std::string& text)
{
    post_input_key(vk, true, text);
}
void key_up(int vk)
{
    post_input_key(vk, false, {});
}

void key(int vk)
{
    key_down(vk);
    key_up(vk);
}

void key_with(int modifier_vk, int vk)
{
    key_down(modifier_vk);
    // The modifier stays down across the whole press and release of `vk`.
    key(vk);
    key_up(modifier_vk);
}

void type(const std::string& cp932)
{
    os_commit(cp932);
}
void compose(const std::string& cp932, int cursor)
{
    os_preedit(cp932, cursor);
}
bool input_method_on()
{
    return w32i::input_method_on();
}
void input_method_commit(const std::string& utf8)
{
    // An input method that is off takes nothing, so the commit is dropped rather than forced into
    // the focus window.
    if (w32i::input_method_on()) {
        os_input_method_commit(utf8);
    }
}

int beep_count()
{
    return beeps;
}

void set_system_clipboard(const std::string& utf8)
{
    backend().set_clipboard_text(utf8);
}

void drop_files(HWND hwnd, int x, int y, const std::vector<std::string>& paths)
{
    os_drop(top_of(hwnd), to_screen(hwnd, x, y), paths);
}

void advance_clock(unsigned ms)
{
    null_advance_clock(ms);
}
void set_idle_limit(unsigned ms)
{
    null_set_idle_limit(ms);
}
std::uint64_t clock_ms()
{
    return now();
}

void set_screen(const RECT& screen, const RECT& work_area)
{
    null_set_screen(screen, work_area);
}

COLORREF pixel(HWND hwnd, int x, int y)
{
    Window* w = win(hwnd);
    if (!w) {
        return CLR_INVALID;
    }
    Window* r = root_of(w);
    // Client coordinates become coordinates on the top-level surface by adding the client area's
    // offset inside the root window.
    POINT o = client_origin_in_root(w);
    int sx = o.x + x, sy = o.y + y;
    // Points outside the surface, or windows without one, read as CLR_INVALID instead of touching
    // memory outside the rows.
    if (!r->surface || sx < 0 || sy < 0 || sx >= r->surface->width || sy >= r->surface->height) {
        return CLR_INVALID;
    }
    std::uint32_t v = r->surface->row(sy)[sx];
    // Surface pixels are 0x00RRGGBB; RGB() repacks the three bytes into COLORREF order, so
    // 0x00123456 becomes RGB(0x12, 0x34, 0x56).
    return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

bool capture_png(HWND hwnd, const std::string& path)
{
    Window* w = win(hwnd);
    if (!w) {
        return false;
    }
    Window* r = root_of(w);
    if (!r->surface) {
        return false;
    }
    POINT o = window_origin_in_root(w);
    // The whole window, frame included: its size comes from w->rect, placed at the window's own
    // origin in the root.
    RECT area{o.x, o.y, o.x + w->rect.right - w->rect.left, o.y + w->rect.bottom - w->rect.top};
    return write_png(*r->surface, area, path);
}

void set_modal_script(Modal_script script)
{
    modal_script() = std::move(script);
}

Modal_script in_turn(std::vector<Modal_script> scripts)
{
    // The counter lives in shared storage, so every copy of the returned function advances the
    // same count.
    auto next = std::make_shared<std::size_t>(0);
    return [scripts = std::move(scripts), next](HWND modal) {
        // The count rises on every call, including past the end, so with three scripts the fourth
        // and later loops run nothing; an empty entry also runs nothing.
        std::size_t n = (*next)++;
        if (n < scripts.size() && scripts[n]) {
            scripts[n](modal);
        }
    };
}

bool is_dialog(HWND hwnd)
{
    return w32i::is_dialog(hwnd);
}

namespace {

std::string without_mnemonic(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A two-byte CP932 character is copied whole, so its trail byte is never taken for "&". A
        // lone byte at the end is copied as it stands.
        if (cp932_is_lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            out += text[i];
            out += text[++i];
            continue;
        }
        // "&&" leaves one "&", and a trailing "&" is kept.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    std::size_t open = out.rfind('(');
    // "開く(O)": the mnemonic's letter in brackets goes with its "&".
    if (open != std::string::npos && out.size() == open + 3 && out.back() == ')'
        && text.find('&') != std::string::npos) {
        out.erase(open);
    }
    return out;
}

}  // namespace

HWND find_text(HWND dialog, const std::string& text)
{
    Window* p = win(dialog);
    if (!p) {
        return nullptr;
    }
    // The raw text is tried first, so a caller may also pass the text with its "&" in it.
    Window* c = search(p, [&](Window* w) { return w->text == text || without_mnemonic(w->text) == text; });
    return c ? c->hwnd : nullptr;
}

void click_text(HWND dialog, const std::string& text)
{
    if (HWND c = find_text(dialog, text)) {
        click(c);
    }
}

void choose(HWND dialog, int id)
{
    HWND c = find_control(dialog, id);
    // Clicking a checked check box would uncheck it, so a control already at BST_CHECKED is left
    // alone.
    if (c && SendMessageA(c, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        click(c);
    }
}

std::vector<std::vector<std::string>> list_view_rows(HWND list)
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    // A list without header columns still yields one cell per row, its item text.
    int columns = std::max(1, static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)));
    int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) {
            // Zeroed, so a request that writes nothing gives an empty cell; longer texts are cut
            // to fit 1024 bytes.
            char buf[1024] = {};
            LVITEMA it{};
            it.iSubItem = c;
            it.pszText = buf;
            it.cchTextMax = sizeof buf;
            SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
            row.push_back(buf);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> combo_entries(HWND combo)
{
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        LRESULT len = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // One byte more for the terminator. An error length counts as 0, leaving a zeroed one-byte
        // buffer that reads as an empty string.
        std::vector<char> buf(static_cast<std::size_t>(std::max<LRESULT>(0, len)) + 1);
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
        out.push_back(buf.data());
    }
    return out;
}

void choose_entry(HWND dialog, int id, int entry)
{
    HWND combo = find_control(dialog, id);
    if (!combo) {
        return;
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    // CB_SETCURSEL sends no notification, so the CBN_SELCHANGE a drop-down choice would cause is
    // sent to the combo's parent by hand.
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void type_into(HWND dialog, int id, const std::string& cp932)
{
    if (HWND c = find_control(dialog, id)) {
        // With lParam TRUE, wParam is the control to focus, so the text then typed lands in that
        // control.
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c), TRUE);
        type(cp932);
    }
}

void end_dialog(HWND dialog, int code)
{
    EndDialog(dialog, code);
}

HINSTANCE resource_module(const w32i::Res_tables& tables)
{
    return module_of_tables(&tables);
}

bool is_message_box(HWND hwnd)
{
    return w32i::is_message_box(hwnd);
}

std::string message_box_text(HWND box)
{
    // The message text is read from the box's child with id 0xFFFF.
    return text_of(GetDlgItem(box, 0xFFFF));
}
std::string message_box_caption(HWND box)
{
    return text_of(box);
}

std::vector<int> message_box_buttons(HWND box)
{
    std::vector<int> ids;
    Window* b = win(box);
    if (!b) {
        return ids;
    }
    // Direct children only, in child-list order, with the class compared case-insensitively.
    for (Window* c : b->children) {
        if (lower(c->cls->name) == "button") {
            ids.push_back(static_cast<int>(c->id));
        }
    }
    return ids;
}

void press_button(HWND parent, int id)
{
    if (HWND b = find_control(parent, id)) {
        click(b);
    }
}

Modal_script answer_message_boxes(int answer, std::vector<Message_box_seen>* seen)
{
    // Other modal windows pass through untouched. `seen` is written from inside the loop, so it
    // must outlive every loop that runs this script.
    return [answer, seen](HWND modal) {
        if (!is_message_box(modal)) {
            return;
        }
        if (seen) {
            seen->push_back(Message_box_seen{message_box_text(modal), message_box_caption(modal),
                message_box_buttons(modal), GetWindow(modal, GW_OWNER) != nullptr});
        }
        press_button(modal, answer);
    };
}

bool is_file_chooser(HWND hwnd)
{
    return w32i::is_file_chooser(hwnd);
}

void choose_file(HWND chooser, const std::string& cp932_path)
{
    HWND name = GetDlgItem(chooser, edt1);
    SendMessageA(chooser, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(name), TRUE);
    type(cp932_path);
    // The typed text is dispatched into the name field before OK reads it.
    pump();
    press_button(chooser, IDOK);
}

std::string file_chooser_folder(HWND chooser)
{
    return w32i::file_chooser_folder(chooser);
}

std::vector<std::string> file_chooser_names(HWND chooser)
{
    return w32i::file_chooser_names(chooser);
}

bool double_click_entry(HWND chooser, const std::string& name)
{
    std::vector<std::string> names = file_chooser_names(chooser);
    auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) {
        return false;
    }
    HWND list = GetDlgItem(chooser, lst1);
    // The row is the entry's place in file_chooser_names(), so this relies on the list showing
    // rows in that order.
    WPARAM row = static_cast<WPARAM>(at - names.begin());
    // Scrolled into view first so the label rectangle lies in the visible client area;
    // LVM_GETITEMRECT reads which part to measure from `left`, hence LVIR_LABEL there.
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    RECT r{LVIR_LABEL, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    // 30 pixels into the label and halfway down, so the double click lands on the label rather
    // than on its edge.
    double_click(list, r.left + 30, (r.top + r.bottom) / 2);
    return true;
}

bool is_color_chooser(HWND hwnd)
{
    return w32i::is_color_chooser(hwnd);
}

HWND color_field(HWND chooser, char which)
{
    const std::pair<char, int> ids[] = {{'H', color_id_hue}, {'S', color_id_sat}, {'L', color_id_lum},
        {'R', color_id_red}, {'G', color_id_green}, {'B', color_id_blue}};
    for (auto [letter, id] : ids) {
        if (letter == which) {
            return GetDlgItem(chooser, id);
        }
    }
    // Any letter outside H, S, L, R, G, B gives null.
    return nullptr;
}

void choose_color(HWND chooser, COLORREF color)
{
    HWND define = GetDlgItem(chooser, color_id_define);
    // A hidden red field means the right half is closed; it is opened only through an enabled
    // define button, then pumped so the fields exist before typing.
    if (!IsWindowVisible(GetDlgItem(chooser, color_id_red)) && define && IsWindowEnabled(define)) {
        click(define);
        pump();
    }
    const std::pair<char, int> parts[] = {{'R', GetRValue(color)}, {'G', GetGValue(color)}, {'B', GetBValue(color)}};
    for (auto [letter, value] : parts) {
        // Each part is typed as decimal text and pumped before the next: RGB(255, 128, 0) types
        // "255", "128", then "0".
        type_into(chooser, GetDlgCtrlID(color_field(chooser, letter)), std::to_string(value));
        pump();
    }
    press_button(chooser, IDOK);
}

HWND color_swatch(HWND chooser, bool custom, int index, POINT& at)
{
    // The same centre serves both grids; only the returned grid window differs.
    at = color_swatch_center(index);
    return GetDlgItem(chooser, custom ? color_id_custom : color_id_basic);
}

HWND color_spectrum(HWND chooser)
{
    return GetDlgItem(chooser, color_id_spectrum);
}

HWND color_lum_bar(HWND chooser)
{
    return GetDlgItem(chooser, color_id_lum_bar);
}

bool is_menu_popup(HWND hwnd)
{
    return w32i::menu_of_popup(hwnd) != nullptr;
}

HMENU menu_of_popup(HWND popup)
{
    Menu* m = w32i::menu_of_popup(popup);
    return m ? m->handle : nullptr;
}

RECT menu_item_rect(HWND popup_or_window, int position)
{
    RECT none{0, 0, 0, 0};
    Window* w = win(popup_or_window);
    if (!w || position < 0) {
        return none;
    }
    RECT wr = window_rect_screen(w);
    if (Menu* m = w32i::menu_of_popup(popup_or_window)) {
        // Pop-up item rectangles are taken relative to the pop-up window, so only its screen
        // origin is added.
        return static_cast<std::size_t>(position) < m->items.size()
            ? rect_offset(m->items[position].rect, wr.left, wr.top)
            : none;
    }
    Menu* bar = menu_of(GetMenu(popup_or_window));
    // Called before the bar's item rectangles are read, since it is the call that lays them out.
    RECT band = menu_bar_rect(w);  // lays the bar out
    if (!bar || static_cast<std::size_t>(position) >= bar->items.size()) {
        return none;
    }
    // Bar items are offset by the window's screen origin plus the band's place within the window.
    return rect_offset(bar->items[position].rect, wr.left + band.left, wr.top + band.top);
}

namespace {

// What the item shows: its text before the shortcut, the "&" markers gone.
std::string shown_label(const Menu_item& i)
{
    std::string l = i.label(), out;
    for (std::size_t k = 0; k < l.size(); ++k) {
        if (l[k] == '&' && k + 1 < l.size()) {
            // "&&" shows as one "&"; a final lone "&" is kept.
            ++k;
        }
        out += l[k];
    }
    return out;
}

bool press_keys(const std::vector<int>& keys)
{
    for (int vk : keys) {
        key(vk);
    }
    // An empty key list means no item was found, so nothing was pressed and false goes back to the
    // caller.
    return !keys.empty();
}

}  // namespace

bool choose_menu_item(HWND popup, const std::string& text)
{
    return press_keys(keys_to_choose(popup, [&](const Menu_item& i) { return shown_label(i) == text; }));
}

bool choose_menu_command(HWND popup, UINT id)
{
    return press_keys(keys_to_choose(popup, [&](const Menu_item& i) { return i.id == id; }));
}

void dismiss_menu(HWND popup)
{
    press_keys(keys_to_dismiss(popup));
}

}  // namespace w32test

namespace w32test {

bool grab_screen(std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    // The null backend has no display to read.
    if (backend().is_null()) {
        return false;
    }
    return w32i::grab_screen(pixels, width, height);
}

HWND shown_at(int x, int y)
{
    // Only the null backend keeps the stacking order this needs; other backends always answer
    // null.
    return backend().is_null() ? null_window_shown_at(POINT{x, y}) : nullptr;
}

bool capture_screen_png(const std::string& path)
{
    Surface screen;
    if (!grab_screen(screen.pixels, screen.width, screen.height)) {
        return false;
    }
    // The whole grabbed image is written, and grabbing fails, returning false, on the null
    // backend.
    return write_png(screen, RECT{0, 0, screen.width, screen.height}, path);
}

void set_process_starter(Process_starter starter)
{
    w32i::set_process_starter(std::move(starter));
}

}  // namespace w32test
