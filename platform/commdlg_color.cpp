// ChooseColorA: the colour chooser. On the left the 48 basic colours and
// the caller's 16 custom colours; "色の作成" opens the right half: a
// spectrum of hue (across) and saturation (up), a luminance bar, the
// colour itself, and hue, saturation, luminance, red, green and blue
// fields, all kept in step, with "作成した色に追加" writing the colour into
// the caller's custom colours.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/internal/commdlg.h"
#include "platform/internal/dialog.h"
#include "platform/internal/user.h"
#include "platform/w32_edit.h"

namespace w32i {

namespace {

// Window class for the owner-drawn parts: both swatch grids, the spectrum, the luminance bar and
// the preview. ChooseColorA registers it once, and part_proc tells the parts apart by their
// control id.
const char part_class[] = "ColorChooserPart";

// Pixels of the layout.
constexpr int margin = 8;
constexpr int cell_w = 26, cell_h = 22;
constexpr int grid_cols = 8;
// The width with only the left half: 8 + 8 * 26 + 8 = 224. Opening the right half widens the
// client area to full_w.
constexpr int compact_w = margin + grid_cols * cell_w + margin;  // 224
constexpr int full_w = 500;
constexpr int client_h = 300;
constexpr int right_x = 232;
constexpr int spectrum_w = 228, spectrum_h = 160;
// The bar starts 8 pixels right of the spectrum (232 + 228 + 8 = 468) and is 14 wide plus 10 for
// the arrow, so it ends at 492, inside the 500 of the full width.
constexpr int bar_x = right_x + spectrum_w + 8, bar_w = 14, arrow_w = 10;

// State of one open chooser. It lives on ChooseColorA's stack and is reached from window handles
// through choosers().
struct Chooser {
    // The caller's structure: lpCustColors is written in place by Add, and rgbResult only on OK.
    CHOOSECOLORA* cc = nullptr;
    // Filled by fill_basic; index i is row i / 8, column i % 8 of the basic grid.
    COLORREF basic[48]{};
    // rgb and hls describe one colour: set_rgb and set_hls each store one and derive the other.
    COLORREF rgb = 0;
    Hls hls{160, 0, 0};
    // The swatch marked as current: a grid's id and the index in it.
    int current_grid = 0;
    // -1 while no swatch is marked, and current_grid stays 0 until set_current first runs.
    int current = -1;
    // The custom slot the next Add writes when no custom swatch is marked; it wraps from 15 to 0.
    int next_custom = 0;
    // Set once the right half is showing, either at init or by open_full.
    bool full = false;
    bool updating = false;  // the fields are being written, not typed
    // Made by build_spectrum in init and deleted in on_nc_destroy.
    HBITMAP spectrum = nullptr;
};

// Maps each dialog handle to its Chooser; init adds the entry and on_nc_destroy erases it.
std::map<HWND, Chooser*>& choosers()
{
    static std::map<HWND, Chooser*> m;
    return m;
}

Chooser* chooser_of(HWND part_or_dialog)
{
    // Parts are children of the dialog, so walking up the parents from a part reaches the dialog's
    // entry. The result is null before init and after WM_NCDESTROY, and every handler checks for
    // that.
    for (HWND h = part_or_dialog; h; h = GetParent(h)) {
        auto it = choosers().find(h);
        if (it != choosers().end()) {
            return it->second;
        }
    }
    return nullptr;
}

void fill_basic(Chooser& c)
{
    // Five rows of eight hues from light to dark, then greys from black to white.
    const int hues[grid_cols] = {0, 20, 40, 60, 80, 120, 160, 200};
    const int lums[5] = {200, 160, 120, 80, 40};
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < grid_cols; ++col) {
            // Hue from hues, luminance from lums and saturation 240, in the argument order
            // field_changed also uses.
            c.basic[row * grid_cols + col] = hls_to_rgb(Hls{hues[col], lums[row], 240});
        }
    }
    for (int col = 0; col < grid_cols; ++col) {
        // Greys are col * 255 / 7: 0, 36, 72 and so on up to 255, so the last cell is white.
        int v = col * 255 / (grid_cols - 1);
        c.basic[5 * grid_cols + col] = RGB(v, v, v);
    }
}

int grid_count(int id)
{
    // Any id other than the basic grid's is counted as the 16-cell custom grid.
    return id == color_id_basic ? 48 : 16;
}

COLORREF swatch(const Chooser& c, int id, int index)
{
    return id == color_id_basic ? c.basic[index] : c.cc->lpCustColors[index];
}

RECT shrink(RECT r, int by)
{
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

RECT cell_rect(int index)
{
    int col = index % grid_cols, row = index / grid_cols;
    // Relative to the grid's own client area. For example, index 10 is column 2, row 1, giving
    // {52, 22, 78, 44}.
    return RECT{col * cell_w, row * cell_h, (col + 1) * cell_w, (row + 1) * cell_h};
}

void invalidate_part(HWND dialog, int id)
{
    // GetDlgItem gives null when the dialog has no control with that id, and then nothing is
    // invalidated.
    if (HWND p = GetDlgItem(dialog, id)) {
        InvalidateRect(p, nullptr, FALSE);
    }
}

void set_field(HWND dialog, int id, int value)
{
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), FALSE);
}

// Shows the colour everywhere but in the field `typed_in` (0: none), which
// keeps what the user is typing.
void show_colour(HWND dialog, Chooser& c, int typed_in)
{
    // field_changed returns at once while this is set, so the writes below are not read back as
    // typing.
    c.updating = true;
    const std::pair<int, int> fields[] = {{color_id_hue, c.hls.h}, {color_id_sat, c.hls.s}, {color_id_lum, c.hls.l},
        {color_id_red, GetRValue(c.rgb)}, {color_id_green, GetGValue(c.rgb)}, {color_id_blue, GetBValue(c.rgb)}};
    for (auto [id, value] : fields) {
        // The field being typed in keeps its text, for example "300" before it is capped at 255,
        // until field_left rewrites it.
        if (id != typed_in) {
            set_field(dialog, id, value);
        }
    }
    c.updating = false;
    invalidate_part(dialog, color_id_spectrum);
    invalidate_part(dialog, color_id_lum_bar);
    invalidate_part(dialog, color_id_preview);
}

void set_rgb(HWND dialog, Chooser& c, COLORREF rgb, int typed_in)
{
    // The top byte is dropped so the colour compares equal to swatch values; mark_matching_swatch
    // masks the custom colours the same way.
    c.rgb = rgb & 0xffffff;
    // The current hue is handed to rgb_to_hls as its second argument.
    c.hls = rgb_to_hls(c.rgb, c.hls.h);
    show_colour(dialog, c, typed_in);
}

void set_hls(HWND dialog, Chooser& c, Hls hls, int typed_in)
{
    c.hls = hls;
    c.rgb = hls_to_rgb(hls);
    show_colour(dialog, c, typed_in);
}

void set_current(HWND dialog, Chooser& c, int grid, int index)
{
    int old_grid = c.current_grid;
    c.current_grid = grid;
    c.current = index;
    // Both the old and the new grid repaint, so the mark leaves one grid and appears in the other.
    invalidate_part(dialog, old_grid);
    invalidate_part(dialog, grid);
}

void mark_matching_swatch(HWND dialog, Chooser& c)
{
    // Basic colours are searched first and custom ones only if none matches. With no match, the
    // mark is left as it was.
    for (int i = 0; i < 48; ++i) {
        if (c.basic[i] == c.rgb) {
            set_current(dialog, c, color_id_basic, i);
            return;
        }
    }
    for (int i = 0; i < 16; ++i) {
        if ((c.cc->lpCustColors[i] & 0xffffff) == c.rgb) {
            set_current(dialog, c, color_id_custom, i);
            // A later Add then overwrites this matching slot instead of the next free one.
            c.next_custom = i;
            return;
        }
    }
}

void pick_swatch(HWND dialog, Chooser& c, int grid, int index)
{
    set_current(dialog, c, grid, index);
    if (grid == color_id_custom) {
        c.next_custom = index;
    }
    // typed_in 0 rewrites all six fields with the picked colour.
    set_rgb(dialog, c, swatch(c, grid, index), 0);
}

// The caller keeps the custom colours: written at once, whatever the
// chooser's answer, and the mark moves on to the next slot.
void add_custom(HWND dialog, Chooser& c)
{
    // A marked custom swatch is overwritten; otherwise next_custom is. For example, with slot 3
    // marked, Add writes slot 3 and then marks slot 4.
    int slot = c.current_grid == color_id_custom && c.current >= 0 ? c.current : c.next_custom;
    // Written at once, so the colour stays even if the dialog is then cancelled.
    c.cc->lpCustColors[slot] = c.rgb;
    c.next_custom = (slot + 1) % 16;
    set_current(dialog, c, color_id_custom, c.next_custom);
}

// The ids plus 100 are the fields' labels, as make_controls creates them.
const int right_half[] = {color_id_spectrum, color_id_lum_bar, color_id_preview, color_id_hue, color_id_sat,
    color_id_lum, color_id_red, color_id_green, color_id_blue, color_id_add, color_id_hue + 100, color_id_sat + 100,
    color_id_lum + 100, color_id_red + 100, color_id_green + 100, color_id_blue + 100};

void open_full(HWND dialog, Chooser& c)
{
    c.full = true;
    for (int id : right_half) {
        ShowWindow(GetDlgItem(dialog, id), SW_SHOW);
    }
    // Define is disabled because the right half can only be opened once.
    EnableWindow(GetDlgItem(dialog, color_id_define), FALSE);
    RECT r{0, 0, full_w, client_h};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    // SWP_NOMOVE keeps the top-left corner in place, so the dialog only grows to the right.
    SetWindowPos(dialog, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    // DM_REPOSITION brings the dialog back inside the display if the growth pushed it off.
    SendMessageA(dialog, DM_REPOSITION, 0, 0);
}

void make_controls(HWND d, const Chooser& c)
{
    add_chooser_control(d, "Static", "基本色(&B):", color_id_basic + 100, SS_LEFT, margin, margin, 200, 16);
    add_chooser_control(
        d, part_class, "", color_id_basic, WS_TABSTOP | WS_GROUP, margin, margin + 18, grid_cols * cell_w, 6 * cell_h);
    add_chooser_control(d, "Static", "作成した色(&C):", color_id_custom + 100, SS_LEFT, margin, 166, 200, 16);
    add_chooser_control(
        d, part_class, "", color_id_custom, WS_TABSTOP | WS_GROUP, margin, 184, grid_cols * cell_w, 2 * cell_h);
    add_chooser_control(d, "Button", "色の作成(&D) >>", color_id_define, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, margin,
        236, compact_w - 2 * margin, 24);
    add_chooser_control(d, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, margin, 268, 100, 24);
    add_chooser_control(d, "Button", "キャンセル", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 116, 268, 100, 24);

    // When the chooser starts compact, each right-half control is hidden right after it is made;
    // open_full later shows the same ids.
    DWORD hidden = c.full ? 0 : WS_VISIBLE;
    auto add = [&](const char* cls, const char* text, int id, DWORD style, int x, int y, int w, int h) {
        HWND h_ = add_chooser_control(d, cls, text, id, style, x, y, w, h);
        if (hidden && h_) {
            ShowWindow(h_, SW_HIDE);
        }
    };
    add(part_class, "", color_id_spectrum, 0, right_x, margin, spectrum_w, spectrum_h);
    add(part_class, "", color_id_lum_bar, 0, bar_x, margin, bar_w + arrow_w, spectrum_h);
    add(part_class, "", color_id_preview, 0, right_x, 176, 60, 68);
    const struct {
        int id;
        const char* label;
        int x, y;
    } fields[] = {{color_id_hue, "色合い(&E):", 298, 176}, {color_id_sat, "鮮やかさ(&S):", 298, 200},
        {color_id_lum, "明るさ(&L):", 298, 224}, {color_id_red, "赤(&R):", 418, 176},
        {color_id_green, "緑(&G):", 418, 200}, {color_id_blue, "青(&U):", 418, 224}};
    for (const auto& f : fields) {
        // The label column is 78 wide for the HLS fields and 40 for the RGB ones. So the hue edit
        // runs from 376 to 410, and the red edit from 458 to 492.
        int label_w = f.x == 298 ? 78 : 40;
        add("Static", f.label, f.id + 100, SS_RIGHT, f.x, f.y + 3, label_w - 4, 16);
        add("Edit", "", f.id, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_RIGHT, f.x + label_w, f.y, 34, 20);
        // Three digits at most: up to 999 can be typed, and field_changed caps the value.
        SendDlgItemMessageA(d, f.id, EM_LIMITTEXT, 3, 0);
    }
    add("Button", "作成した色に追加(&A)", color_id_add, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, right_x, 268,
        full_w - margin - right_x, 24);
}

void build_spectrum(Chooser& c)
{
    std::vector<BYTE> bits(static_cast<std::size_t>(spectrum_w) * spectrum_h * 4);
    for (int y = 0; y < spectrum_h; ++y) {
        for (int x = 0; x < spectrum_w; ++x) {
            // x from 0 to 227 gives hue 0 to 239 (x = 114 gives 120), and y from 0 to 159 gives
            // saturation 240 to 0, at luminance 120.
            COLORREF rgb = hls_to_rgb(Hls{x * 239 / (spectrum_w - 1), 120, 240 - y * 240 / (spectrum_h - 1)});
            BYTE* p = &bits[(static_cast<std::size_t>(y) * spectrum_w + x) * 4];
            // The bytes of each 32-bit pixel go in blue, green, red order, and the fourth byte
            // stays zero.
            p[0] = GetBValue(rgb);
            p[1] = GetGValue(rgb);
            p[2] = GetRValue(rgb);
        }
    }
    c.spectrum = CreateBitmap(spectrum_w, spectrum_h, 1, 32, bits.data());
}

void init(HWND d, Chooser& c, CHOOSECOLORA* cc)
{
    c.cc = cc;
    // Registered before the controls are made and the fields written, so messages sent during
    // those steps find the chooser.
    choosers()[d] = &c;
    fill_basic(c);
    // CC_PREVENTFULLOPEN wins over CC_FULLOPEN.
    c.full = (cc->Flags & CC_FULLOPEN) && !(cc->Flags & CC_PREVENTFULLOPEN);
    // Built before the controls exist, so the spectrum's first paint finds the bitmap.
    build_spectrum(c);
    make_controls(d, c);
    if (cc->Flags & CC_PREVENTFULLOPEN) {
        EnableWindow(GetDlgItem(d, color_id_define), FALSE);
    }
    if (c.full) {
        EnableWindow(GetDlgItem(d, color_id_define), FALSE);
    }
    SendMessageA(d, DM_SETDEFID, IDOK, 0);
    // Without CC_RGBINIT the chooser starts at black.
    set_rgb(d, c, (cc->Flags & CC_RGBINIT) ? cc->rgbResult : 0, 0);
    mark_matching_swatch(d, c);

    RECT r{0, 0, c.full ? full_w : compact_w, client_h};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrA(d, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongPtrA(d, GWL_EXSTYLE)));
    int w = r.right - r.left, h = r.bottom - r.top;
    RECT around;
    if (HWND owner = GetWindow(d, GW_OWNER)) {
        GetWindowRect(owner, &around);
    } else {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
    }
    // Centred on the owner's rectangle, or on the work area when there is no owner. For example,
    // an area from 0 to 800 and a width of 230 give a left edge of 285.
    SetWindowPos(d, nullptr, around.left + (around.right - around.left - w) / 2,
        around.top + (around.bottom - around.top - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(d, DM_REPOSITION, 0, 0);
    HWND first = GetDlgItem(d, color_id_basic);
    // With lParam TRUE, wParam is the control that gets the focus, here the basic grid.
    SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

// A field typed into: the number read as far as it goes, kept in range.
void field_changed(HWND d, Chooser& c, int id)
{
    if (c.updating) {
        return;
    }
    BOOL ok = FALSE;
    // Read as unsigned. ok is false for an empty or non-numeric entry, which is ignored until the
    // field loses focus.
    int v = static_cast<int>(GetDlgItemInt(d, id, &ok, FALSE));
    if (!ok) {
        return;
    }
    switch (id) {
    case color_id_hue:
        // Hue is capped at 239, saturation and luminance at 240, and red, green and blue at 255.
        set_hls(d, c, Hls{std::min(v, 239), c.hls.l, c.hls.s}, id);
        break;
    case color_id_sat:
        set_hls(d, c, Hls{c.hls.h, c.hls.l, std::min(v, 240)}, id);
        break;
    case color_id_lum:
        set_hls(d, c, Hls{c.hls.h, std::min(v, 240), c.hls.s}, id);
        break;
    case color_id_red:
        set_rgb(d, c, RGB(std::min(v, 255), GetGValue(c.rgb), GetBValue(c.rgb)), id);
        break;
    case color_id_green:
        set_rgb(d, c, RGB(GetRValue(c.rgb), std::min(v, 255), GetBValue(c.rgb)), id);
        break;
    case color_id_blue:
        set_rgb(d, c, RGB(GetRValue(c.rgb), GetGValue(c.rgb), std::min(v, 255)), id);
        break;
    default:
        break;
    }
}

// Leaving a field shows the value it stands for (an empty or too large
// entry is put right).
void field_left(HWND d, Chooser& c)
{
    show_colour(d, c, 0);
}

INT_PTR on_init_dialog(HWND d, LPARAM lp)
{
    auto* init_with = reinterpret_cast<std::pair<Chooser*, CHOOSECOLORA*>*>(lp);
    init(d, *init_with->first, init_with->second);
    // FALSE keeps the dialog manager from moving the focus that init has already set.
    return FALSE;
}

INT_PTR on_command(HWND d, Chooser* c, int id, int code)
{
    if (!c) {
        return FALSE;
    }
    // Every id from hue through blue is taken as one of the six edit fields.
    if (id >= color_id_hue && id <= color_id_blue) {
        if (code == EN_CHANGE) {
            field_changed(d, *c, id);
        } else if (code == EN_KILLFOCUS) {
            field_left(d, *c);
        }
        return TRUE;
    }
    if (code != BN_CLICKED) {
        return FALSE;
    }
    switch (id) {
    case IDOK:
        // Only OK writes rgbResult; Cancel leaves it untouched.
        c->cc->rgbResult = c->rgb;
        EndDialog(d, IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(d, IDCANCEL);
        return TRUE;
    case color_id_define:
        open_full(d, *c);
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, color_id_red)), TRUE);
        return TRUE;
    case color_id_add:
        add_custom(d, *c);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR on_nc_destroy(HWND d, Chooser* c)
{
    if (c) {
        // With the map entry gone, chooser_of returns null for any messages that arrive later.
        DeleteObject(c->spectrum);
        choosers().erase(d);
    }
    return FALSE;
}

INT_PTR CALLBACK chooser_proc(HWND d, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null during WM_INITDIALOG, since init has not registered the dialog yet; on_init_dialog
    // takes the chooser from lParam instead.
    Chooser* c = chooser_of(d);
    switch (msg) {
    case WM_INITDIALOG:
        return on_init_dialog(d, lp);
    case WM_COMMAND:
        return on_command(d, c, LOWORD(wp), HIWORD(wp));
    case WM_NCDESTROY:
        return on_nc_destroy(d, c);
    default:
        return FALSE;
    }
}

void paint_grid(HWND h, HDC dc, const Chooser& c, int id)
{
    RECT all;
    GetClientRect(h, &all);
    // The whole client area is filled here, so skipping WM_ERASEBKGND leaves nothing unpainted.
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    bool focused = GetFocus() == h;
    for (int i = 0; i < grid_count(id); ++i) {
        RECT cell = cell_rect(i);
        RECT well{cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3};
        // The marked swatch gets two black frames, plus a focus rectangle while its grid has the
        // focus.
        if (c.current_grid == id && c.current == i) {
            HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            RECT outer = cell, inner = shrink(cell, 1), focus = shrink(cell, 2);
            FrameRect(dc, &outer, black);
            FrameRect(dc, &inner, black);
            if (focused) {
                DrawFocusRect(dc, &focus);
            }
        }
        // BF_ADJUST shrinks the well to the inside of the edge, so the fill does not cover the
        // edge.
        DrawEdge(dc, &well, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        HBRUSH b = CreateSolidBrush(swatch(c, id, i) & 0xffffff);
        FillRect(dc, &well, b);
        DeleteObject(b);
    }
    // A focused grid with no marked swatch shows the focus on cell 0, where grid_key starts.
    if (focused && !(c.current_grid == id && c.current >= 0)) {
        RECT first = shrink(cell_rect(0), 1);
        DrawFocusRect(dc, &first);
    }
}

void paint_spectrum(HWND h, HDC dc, const Chooser& c)
{
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, c.spectrum);
    BitBlt(dc, 0, 0, spectrum_w, spectrum_h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    // The cross at the colour's hue and saturation, open in the middle.
    int x = c.hls.h * (spectrum_w - 1) / 239, y = (240 - c.hls.s) * (spectrum_h - 1) / 240;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Four arms 3 pixels thick, each running from 3 to 9 pixels off the centre, which leaves the
    // middle open.
    const RECT arms[] = {{x - 9, y - 1, x - 3, y + 2}, {x + 3, y - 1, x + 9, y + 2}, {x - 1, y - 9, x + 2, y - 3},
        {x - 1, y + 3, x + 2, y + 9}};
    for (const RECT& a : arms) {
        FillRect(dc, &a, black);
    }
    (void)h;
}

void paint_lum_bar(HWND h, HDC dc, const Chooser& c)
{
    RECT all;
    GetClientRect(h, &all);
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    for (int y = 0; y < spectrum_h; ++y) {
        // The top row is luminance 240 and row 159 is luminance 0, the same mapping track uses.
        int lum = 240 - y * 240 / (spectrum_h - 1);
        HBRUSH b = CreateSolidBrush(hls_to_rgb(Hls{c.hls.h, lum, c.hls.s}));
        RECT line{0, y, bar_w, y + 1};
        FillRect(dc, &line, b);
        DeleteObject(b);
    }
    // For example, l = 120 puts the arrow at 120 * 159 / 240 = 79.
    int y = (240 - c.hls.l) * (spectrum_h - 1) / 240;
    POINT tri[3] = {{bar_w + 1, y}, {bar_w + arrow_w - 1, y - 5}, {bar_w + arrow_w - 1, y + 5}};
    HGDIOBJ ob = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, tri, 3);
    SelectObject(dc, ob);
}

void paint_preview(HWND h, HDC dc, const Chooser& c)
{
    RECT r;
    GetClientRect(h, &r);
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH b = CreateSolidBrush(c.rgb);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void grid_click(HWND h, Chooser& c, int id, POINT p)
{
    // For example, a click at (60, 30) is column 2, row 1, index 10.
    int col = p.x / cell_w, row = p.y / cell_h;
    int index = row * grid_cols + col;
    // The index check drops clicks below the last cell, such as row 2 of the 16-cell custom grid.
    if (p.x < 0 || p.y < 0 || col >= grid_cols || index >= grid_count(id)) {
        return;
    }
    pick_swatch(GetParent(h), c, id, index);
}

void grid_key(HWND h, Chooser& c, int id, WPARAM vk)
{
    int n = grid_count(id);
    // Moves from the marked swatch if it is in this grid, else from cell 0.
    int i = c.current_grid == id && c.current >= 0 ? c.current : 0;
    switch (vk) {
    case VK_LEFT:
        // Arrows stop at the grid's edges. In the custom grid, Down from 10 would give 18, which
        // is not below 16, so it stays at 10.
        i = i % grid_cols ? i - 1 : i;
        break;
    case VK_RIGHT:
        i = i % grid_cols < grid_cols - 1 ? i + 1 : i;
        break;
    case VK_UP:
        i = i >= grid_cols ? i - grid_cols : i;
        break;
    case VK_DOWN:
        i = i + grid_cols < n ? i + grid_cols : i;
        break;
    // Space picks the current cell again.
    case VK_SPACE:
        break;
    default:
        return;
    }
    pick_swatch(GetParent(h), c, id, i);
}

void track(HWND h, Chooser& c, int id, POINT p)
{
    HWND d = GetParent(h);
    if (id == color_id_spectrum) {
        // Clamped, so a drag past an edge pins the value to that edge.
        int x = std::clamp<int>(p.x, 0, spectrum_w - 1), y = std::clamp<int>(p.y, 0, spectrum_h - 1);
        // The spectrum sets hue and saturation and keeps luminance; the bar changes luminance
        // only.
        set_hls(d, c, Hls{x * 239 / (spectrum_w - 1), c.hls.l, 240 - y * 240 / (spectrum_h - 1)}, 0);
    } else if (id == color_id_lum_bar) {
        int y = std::clamp<int>(p.y, 0, spectrum_h - 1);
        set_hls(d, c, Hls{c.hls.h, 240 - y * 240 / (spectrum_h - 1), c.hls.s}, 0);
    }
}

bool is_grid(int id)
{
    return id == color_id_basic || id == color_id_custom;
}

LRESULT on_part_paint(HWND h, Chooser* c, int id)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    if (c) {
        if (is_grid(id)) {
            paint_grid(h, dc, *c, id);
        } else if (id == color_id_spectrum) {
            paint_spectrum(h, dc, *c);
        } else if (id == color_id_lum_bar) {
            paint_lum_bar(h, dc, *c);
        } else {
            paint_preview(h, dc, *c);
        }
    }
    EndPaint(h, &ps);
    return 0;
}

// A grid takes the focus and a swatch; the spectrum and the bar follow the
// mouse until the button goes up.
LRESULT on_part_button_down(HWND h, Chooser* c, int id, POINT p)
{
    if (!c) {
        return 0;
    }
    if (is_grid(id)) {
        // The focus moves first, so the repaint the pick causes already shows the focus rectangle.
        SetFocus(h);
        grid_click(h, *c, id, p);
    } else if (id != color_id_preview) {
        // The capture keeps WM_MOUSEMOVE coming outside the part until on_part_button_up releases
        // it.
        SetCapture(h);
        track(h, *c, id, p);
    }
    return 0;
}

LRESULT on_part_mouse_move(HWND h, Chooser* c, int id, POINT p)
{
    if (c && GetCapture() == h) {
        track(h, *c, id, p);
    }
    return 0;
}

LRESULT on_part_button_up(HWND h)
{
    if (GetCapture() == h) {
        ReleaseCapture();
    }
    return 0;
}

LRESULT on_part_key_down(HWND h, Chooser* c, int id, WPARAM key)
{
    if (c && is_grid(id)) {
        grid_key(h, *c, id, key);
    }
    return 0;
}

LRESULT on_part_focus(HWND h)
{
    // Repainting on a focus change draws or clears a grid's focus rectangle.
    InvalidateRect(h, nullptr, FALSE);
    return 0;
}

LRESULT CALLBACK part_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Chooser* c = chooser_of(h);
    int id = GetDlgCtrlID(h);
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_PAINT:
        return on_part_paint(h, c, id);
    case WM_ERASEBKGND:
        // Nonzero means the background counts as erased; each painter covers its own part.
        return 1;
    case WM_GETDLGCODE:
        // The grids ask for arrow keys, so the dialog manager delivers them as WM_KEYDOWN instead
        // of moving the focus.
        return is_grid(id) ? DLGC_WANTARROWS : DLGC_STATIC;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return on_part_focus(h);
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS, a quick second click arrives as a double click and is handled as a plain
    // press.
    case WM_LBUTTONDBLCLK:
        return on_part_button_down(h, c, id, p);
    case WM_MOUSEMOVE:
        return on_part_mouse_move(h, c, id, p);
    case WM_LBUTTONUP:
        return on_part_button_up(h);
    case WM_KEYDOWN:
        return on_part_key_down(h, c, id, wp);
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

// Centre of a swatch in grid client coordinates; for example, index 10 gives (65, 33).
POINT color_swatch_center(int index)
{
    RECT r = cell_rect(index);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool is_color_chooser(HWND h)
{
    // True only between init and WM_NCDESTROY.
    return choosers().count(h) != 0;
}

}  // namespace w32i

using namespace w32i;

BOOL ChooseColorA(LPCHOOSECOLORA cc)
{
    set_commdlg_error(0);
    // Checked in order: structure size, custom colours, then hook and template flags, which end
    // with a dialog failure.
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLORA)) {
        set_commdlg_error(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!cc->lpCustColors) {
        set_commdlg_error(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (cc->Flags & (CC_ENABLEHOOK | CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE)) {
        set_commdlg_error(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    register_system_classes();
    // The part class is registered only on the first call.
    static bool registered = [] {
        register_system_class(part_class, part_proc, CS_DBLCLKS, 0, nullptr, IDC_ARROW);
        return true;
    }();
    (void)registered;
    // The chooser and init_with live in this frame; init stores a pointer to the chooser in
    // choosers(), which WM_NCDESTROY erases.
    Chooser chooser;
    std::pair<Chooser*, CHOOSECOLORA*> init_with{&chooser, cc};
    HWND d = create_chooser_dialog(cc->hwndOwner, "色の設定", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        chooser_proc, reinterpret_cast<LPARAM>(&init_with));
    if (!d) {
        set_commdlg_error(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    INT_PTR r = run_dialog(d, cc->hwndOwner, IDCANCEL);
    // TRUE only when the dialog ends with IDOK, the one path that writes rgbResult.
    return r == IDOK;
}
