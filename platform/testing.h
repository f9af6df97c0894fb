#pragma once
// What tests use to drive the platform layer and everything built on it.
// Tests run on the null backend: no OS windows, surfaces in memory, a virtual
// clock that moves only when told (or when a blocking message loop has
// nothing to do but wait for a timer), input injected into the queue.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/w32.h"

namespace w32i {
struct Res_tables;
}

namespace w32test {

// Selects the null backend; call before the first window, DC or font (a
// static initialiser in the test program will do). KORVALO_BACKEND=qt|null
// in the environment overrides it.
void use_null_backend();

// Destroys every window, empties the queue, kills timers, clears the key
// state, capture, focus, the clipboard and the modal script: a clean start
// for a test.
void reset();

// Dispatches what is queued (posted, input, paint, due timers) until nothing
// is left; returns how many messages it dispatched. A WM_QUIT met on the way
// is put back and ends the pump. Stops after 100000 messages (a window that
// never validates what it paints keeps sending WM_PAINT), and on the Qt
// backend when a timer comes due a second time (a handler slower than its
// timer's interval keeps it due).
int pump();

// Dispatches messages until `done` holds, checked after every pump and, on
// the Qt backend, at least every 20 ms; false when it did not hold within
// `limit_ms` of the backend's clock (real time on the Qt backend, virtual
// time on the null backend, where timers fire as due). A WM_QUIT waiting
// stays in the queue, and the wait goes on.
// The limit is for a failing run: make it generous (a minute), far above
// what a passing run needs on a loaded machine.
bool pump_until(const std::function<bool()>& done, unsigned limit_ms = 60000);

// Dispatches messages for `ms` milliseconds of the backend's clock: the
// virtual clock's run on of the null backend, timers firing as they fall
// due. On the Qt backend it is a pause of real time that proves nothing:
// wait for what is to be seen with pump_until instead.
void pump_for(unsigned ms);

// Finding windows. Class names compare case-insensitively, texts exactly
// (CP932 bytes); a null class or text matches any.
HWND find_window(const char* class_name, const char* text = nullptr);  // top-level, visible
HWND find_child(HWND parent, const char* class_name, const char* text = nullptr);  // any descendant
HWND find_control(HWND parent, int id);  // any descendant
std::string text_of(HWND hwnd);
std::string class_of(HWND hwnd);

// Input, through the queue as the OS would deliver it. Points are in the
// client coordinates of `hwnd`; the pointer moves there first.
void mouse_move(HWND hwnd, int x, int y);
void mouse_down(HWND hwnd, int x, int y, int button = VK_LBUTTON);
void mouse_up(HWND hwnd, int x, int y, int button = VK_LBUTTON);
void click(HWND hwnd, int x, int y, int button = VK_LBUTTON);
void click(HWND hwnd);  // the middle of the client area
void double_click(HWND hwnd, int x, int y);
// Screen coordinates, for the non-client area (caption, borders).
void mouse_screen(UINT client_msg, int x, int y);
void wheel(int delta);
void key_down(int vk, const std::string& text = {});
void key_up(int vk);
void key(int vk);  // down and up
void key_with(int modifier_vk, int vk);  // e.g. key_with(VK_MENU, VK_F4)
void type(const std::string& cp932);  // characters, as an input method commits them
// The input method composing `cp932` (empty: composing ends) with its cursor
// at a byte offset; the layer shows it at the caret in a window of class "IME".
void compose(const std::string& cp932, int cursor);
// Whether the window that takes typing has the input method on (it is off
// for a window associated with no input context).
bool input_method_on();
// The input method committing `utf8`, as the OS hands it over: converted to
// CP932, or refused with a beep when CP932 cannot hold it. Nothing when the
// input method is off for the focus window.
void input_method_commit(const std::string& utf8);

// How many times the layer has beeped (MessageBeep) since the program started.
int beep_count();

// The system's clipboard as another program would fill it (UTF-8).
void set_system_clipboard(const std::string& utf8);

// Files dropped from the desktop at a client point of `hwnd` (CP932 paths).
void drop_files(HWND hwnd, int x, int y, const std::vector<std::string>& paths);

// The virtual clock.
void advance_clock(unsigned ms);
std::uint64_t clock_ms();
// How long (real time) a message loop may wait with only timers to run
// while no other thread of the process works, before the null backend ends
// the program as one that nobody answers: a minute, unless a test of that
// rule sets it.
void set_idle_limit(unsigned ms);

// The screen and its work area (the screen less the task bar), null backend
// only: 1280 x 1024, all of it work area, until a test sets others; reset()
// goes back to that.
void set_screen(const RECT& screen, const RECT& work_area);

// Pixels. pixel() reads a window's client area (client coordinates) as
// drawn into its top-level surface, as a COLORREF (RGB()).
COLORREF pixel(HWND hwnd, int x, int y);
// Writes the window (whole window, frame included) as a PNG file.
bool capture_png(HWND hwnd, const std::string& path);
// The top-level window that the display shows at a screen point, by the
// OS's own stacking: a window comes up there when it is raised or
// activated, not when it is shown. Null backend only (null elsewhere, and
// where no window is shown).
HWND shown_at(int x, int y);

// The modal script: called with the modal window each time a modal loop
// starts: dialogs (DialogBoxParamA, Bcl_dlg), message boxes, menus (see
// below), the mouse moving and sizing a window, scroll-bar and
// caption-button tracking. It
// can read the window, inject input or send messages; the loop runs what it
// queued after it returns. Without a script a modal loop on the null
// backend that waits for input ends the test program with a message.
//
// Every modal loop of the layer runs through w32i::run_modal_loop
// (platform/internal/modal.h), which calls the script; a loop added later
// (pop-up menus, the file and colour choosers) does the same, with its own
// window (the menu's pop-up window, the chooser's dialog) as `modal`, and
// tests recognise it by its class or text.
using Modal_script = std::function<void(HWND modal)>;
void set_modal_script(Modal_script script);
// Scripts for loops that start one after another or inside each other: the
// n-th loop to start runs the n-th script; later loops run none.
Modal_script in_turn(std::vector<Modal_script> scripts);

// Dialogs.
bool is_dialog(HWND hwnd);
// The control of a dialog (or any window) whose text is `text` once the "&"
// of a mnemonic is taken out ("開く" finds "開く(&O)"); null when none.
HWND find_text(HWND dialog, const std::string& text);
// Clicks the control with that text, as the mouse would.
void click_text(HWND dialog, const std::string& text);
// Chooses a radio button or check box: clicks it unless it is checked.
void choose(HWND dialog, int id);
// Gives the control the focus, as Tab would, and types the text into it.
void type_into(HWND dialog, int id, const std::string& cp932);
// Ends the dialog with a code, as a handler of its own would.
void end_dialog(HWND dialog, int code);

// Resources from tables other than the program's (a test's own script,
// compiled at build time by korvalo_resource_tables): the module instance to
// load them through (DialogBoxParamA, LoadIconA, LoadStringA ...).
HINSTANCE resource_module(const w32i::Res_tables& tables);

// Message boxes.
bool is_message_box(HWND hwnd);
std::string message_box_text(HWND box);
std::string message_box_caption(HWND box);
std::vector<int> message_box_buttons(HWND box);  // button ids, left to right
// Clicks the control with that id inside `parent` (with injected input).
void press_button(HWND parent, int id);

// The file chooser (GetOpenFileNameA, GetSaveFileNameA) as the modal
// script meets it.
bool is_file_chooser(HWND hwnd);
// Answers it as a person would: types the path (CP932, a full path or a
// name in the folder shown) into the name field and presses OK.
void choose_file(HWND chooser, const std::string& cp932_path);
// The folder it shows, and its entries in order (a folder's name ending in "/").
std::string file_chooser_folder(HWND chooser);
std::vector<std::string> file_chooser_names(HWND chooser);
// Double-clicks the entry of that name (a folder's with its "/"); false
// when it is not listed.
bool double_click_entry(HWND chooser, const std::string& name);

// The colour chooser (ChooseColorA) as the modal script meets it.
bool is_color_chooser(HWND hwnd);
// Answers it as a person would: opens its right half when it is closed,
// types red, green and blue into their fields and presses OK.
void choose_color(HWND chooser, COLORREF color);
// A swatch of the basic (custom false) or custom colours: its grid, and
// the middle of the swatch in the grid's client coordinates.
HWND color_swatch(HWND chooser, bool custom, int index, POINT& at);
// A field of its right half: 'H' hue, 'S' saturation, 'L' luminance,
// 'R', 'G', 'B'.
HWND color_field(HWND chooser, char which);
// Its spectrum and luminance bar.
HWND color_spectrum(HWND chooser);
HWND color_lum_bar(HWND chooser);

// The month calendar (SysMonthCal32): the middle of a day's cell as the
// calendar shows it now (false when that day is not on display), and of its
// button to the previous or next month; client coordinates.
bool monthcal_day_point(HWND calendar, int year, int month, int day, POINT& at);
POINT monthcal_button_point(HWND calendar, bool next);

// List views (SysListView32): the texts of every row, cell by cell, as many
// cells as the list has columns.
std::vector<std::vector<std::string>> list_view_rows(HWND list);
// Combo boxes: the texts of the entries; choosing one as the drop-down list
// does, so that the dialog hears CBN_SELCHANGE.
std::vector<std::string> combo_entries(HWND combo);
void choose_entry(HWND dialog, int id, int entry);

struct Message_box_seen {
    std::string text;
    std::string caption;
    std::vector<int> buttons;
    bool has_owner;
};
// A script that records every message box into `seen` and answers it with
// `answer` (a button id).
Modal_script answer_message_boxes(int answer, std::vector<Message_box_seen>* seen);

// Menus. The modal script gets the pop-up window of a menu when
// TrackPopupMenu opens it, or when the menu bar opens with one of its
// pop-ups (Alt or F10 alone give it the window whose bar it is).
bool is_menu_popup(HWND hwnd);
HMENU menu_of_popup(HWND popup);
// Where an item is on the screen: an item of a pop-up window, or of the
// menu bar of a window; empty when there is none.
RECT menu_item_rect(HWND popup_or_window, int position);
// In the modal script: presses the keys a person would to reach the
// enabled item of that text (without "&" and the shortcut) or command, in
// the pop-up or a sub-menu of it, and choose it. False, pressing nothing,
// when there is no such item.
bool choose_menu_item(HWND popup, const std::string& text);
bool choose_menu_command(HWND popup, UINT id);
// Presses Esc until the whole menu is closed.
void dismiss_menu(HWND popup);

// Processes: the starter sees every process the program would start (the
// path and the argument vector, CP932) instead of the system, and answers
// whether it started. Null (and reset()) starts them for real.
using Process_starter = std::function<bool(const std::string& path, const std::vector<std::string>& argv)>;
void set_process_starter(Process_starter starter);

}  // namespace w32test

namespace w32test {

// A screenshot of the whole screen through the backend (the X display for
// the Qt backend on xcb), as 0x00RRGGBB rows. False on the null backend.
bool grab_screen(std::vector<std::uint32_t>& pixels, int& width, int& height);
// The same screenshot written as a PNG file, for what spans several OS
// windows (a menu bar with its pop-ups).
bool capture_screen_png(const std::string& path);

}  // namespace w32test

namespace w32test {

// Printing. set_printers stands in for the system's printers: EnumPrintersA
// lists these (the PDF printer still follows them) and a DC made for one
// records what is drawn on it instead of printing. Their pages are the
// sheet at `dpi` less a quarter-inch margin on every side. An empty list
// leaves only the PDF printer; reset() goes back to that.
struct Test_printer {
    std::string name;  // CP932
    std::string port;
    bool is_default = false;
    int dpi = 300;
    bool refuses_documents = false;  // StartDocA fails, as an offline printer's
};
void set_printers(const std::vector<Test_printer>& printers);
// The PDF printer's name as EnumPrintersA lists it (CP932).
std::string pdf_printer_name();

// What a recording printer was given, in device pixels of its page.
struct Printed_item {
    enum class Kind {
        line,  // from (rect.left, rect.top) to (rect.right, rect.bottom), the end excluded
        rectangle,  // rect, right and bottom excluded; fill is the brush
        ellipse,
        polygon,  // points
        fill,  // rect filled with fill (FillRect, PatBlt ...)
        pixel,
        text,  // text (CP932) whose first cell's top-left is (rect.left, rect.top)
        bitmap  // a picture stretched over rect
    };
    Kind kind = Kind::line;
    RECT rect{0, 0, 0, 0};
    std::vector<POINT> points;
    COLORREF color = 0;  // the pen's, or the text's
    COLORREF fill = CLR_INVALID;  // the brush's solid colour, CLR_INVALID for none
    std::string text;
    int font_height = 0;  // the em, in device pixels
    int weight = FW_NORMAL;
    bool underline = false;
};
struct Printed_page {
    std::vector<Printed_item> items;
    // The texts in the order they were drawn.
    std::vector<std::string> texts() const;
    // The first text item that is `text`, or null.
    const Printed_item* find_text(const std::string& text) const;
};
struct Print_job {
    std::string printer;
    std::string doc_name;
    std::string output;  // lpszOutput, if any
    short paper = 0;  // DMPAPER_...
    short orientation = 0;  // DMORIENT_...
    int dpi = 0;
    int width = 0;  // the printable page, device pixels
    int height = 0;
    std::vector<Printed_page> pages;
    bool ended = false;  // EndDoc
    bool aborted = false;  // AbortDoc, or the DC deleted before EndDoc
};
// Every document started on a recording printer since the last reset().
const std::vector<Print_job>& print_jobs();

}  // namespace w32test
