#pragma once
// What the file and colour choosers share inside the layer: their last
// error, the dialogs they run on, and how tests recognise them. Below the
// API line.
#include <string>
#include <vector>

#include "platform/w32_commdlg.h"

namespace w32i {

void set_commdlg_error(DWORD error);

// A chooser's window: a dialog of the dialog manager with no controls of
// its template, whose procedure makes them in pixels at WM_INITDIALOG.
HWND create_chooser_dialog(HWND owner, const char* caption, DWORD style, DLGPROC proc, LPARAM param);
// A control of a chooser at a place in pixels, in the layer's font.
HWND add_chooser_control(
    HWND dialog, const char* class_name, const char* text, int id, DWORD style, int x, int y, int w, int h);

bool is_file_chooser(HWND h);
bool is_color_chooser(HWND h);

// The colour chooser's controls.
enum Color_chooser_id {
    color_id_lum_bar = 702,
    color_id_hue = 703,
    color_id_sat = 704,
    color_id_lum = 705,
    color_id_red = 706,
    color_id_green = 707,
    color_id_blue = 708,
    color_id_preview = 709,
    color_id_spectrum = 710,
    color_id_add = 712,
    color_id_define = 719,
    color_id_basic = 720,
    color_id_custom = 721
};

// The middle of a swatch of a colour grid, in the grid's coordinates.
POINT color_swatch_center(int index);

// What a file chooser shows: its folder, and its entries in order (a
// folder's name ending in "/").
std::string file_chooser_folder(HWND chooser);
std::vector<std::string> file_chooser_names(HWND chooser);

// The file chooser's own buttons beside the standard controls.
enum File_chooser_id {
    file_id_up = 0x04a0,
    file_id_home = 0x04a1
};

// HLS on the scale the colour chooser shows: hue 0-239, saturation and
// luminance 0-240. A grey keeps the hue it is given.
struct Hls {
    int h;
    int l;
    int s;
};
Hls rgb_to_hls(COLORREF rgb, int grey_hue);
COLORREF hls_to_rgb(const Hls& hls);

}  // namespace w32i
