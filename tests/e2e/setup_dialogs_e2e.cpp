// End to end on the real backend: the file chooser and the colour chooser
// over a main window, shown through Qt on the X display. The file chooser
// lists a scratch folder with Japanese names and saves under a new name;
// the colour chooser opens its right half and a colour typed into it comes
// back. KORVALO_E2E_PNG names the pictures ("-file", "-colour" before its
// extension). Run it with --interactive to use both choosers by hand.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/e2e.h"
#include "window/bcl_colordlg.h"
#include "window/bcl_filedlg.h"

using e2e::check;

namespace {

namespace fs = std::filesystem;

void save(HWND window, const char* suffix)
{
    const char* png = std::getenv("KORVALO_E2E_PNG");
    if (!png) {
        return;
    }
    std::string path = png;
    std::size_t dot = path.rfind('.');
    path.insert(dot == std::string::npos ? path.size() : dot, suffix);
    w32test::capture_png(window, path);
}

// Waits until the screen shows the window's top left corner in the face
// colour of a dialog, then keeps its picture.
bool shown(e2e::Screen& screen, HWND window, const char* suffix)
{
    bool seen = screen.wait_for([&] {
        POINT at{4, 4};
        ClientToScreen(window, &at);
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        std::uint32_t rgb = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
        return IsWindowVisible(window) && screen.at(at.x, at.y) == rgb;
    });
    w32test::pump_for(200);
    save(window, suffix);
    return seen;
}

// A scratch folder the file chooser starts in.
fs::path make_folder()
{
    fs::path dir = fs::temp_directory_path() / ("korvalo-e2e-choosers-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / u8"2023年");
    fs::create_directories(dir / u8"古いデータ");
    std::ofstream(dir / u8"Ｊリーグ.vtr") << std::string(3000, 'x');
    std::ofstream(dir / u8"ワールドカップ予選.vtr") << std::string(12000, 'x');
    std::ofstream(dir / "cup.vtr") << "x";
    std::ofstream(dir / u8"メモ.txt") << "x";
    return dir;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!e2e::register_class("E2eMain", DefWindowProcA)) {
        return 2;
    }
    HWND main_window = CreateWindowExA(0, "E2eMain", "Korvalo - 無題", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 760,
        560, nullptr, nullptr, nullptr, nullptr);
    if (!main_window) {
        return 2;
    }
    Bcl_wnd owner;
    owner.set_hwnd(main_window);
    w32test::pump_for(300);
    fs::path dir = make_folder();
    std::string root = dir.string();
    if (chdir(root.c_str()) != 0) {
        return 2;
    }

    if (e2e::interactive(argc, argv)) {
        Bcl_filedlg files(&owner);
        files.set_mode(0);
        files.add_filter("データファイル", "*.vtr");
        files.add_filter("全てのファイル", "*.*");
        std::printf("file chooser: %d\n", files.run());
        Bcl_colordlg colours(&owner);
        std::printf("colour chooser: %d, colour %06x\n", colours.run(), static_cast<unsigned>(colours.get_color()));
        fs::remove_all(dir);
        return 0;
    }

    e2e::Screen screen;
    bool file_seen = false;
    std::vector<std::string> listed;
    w32test::set_modal_script([&](HWND d) {
        if (!w32test::is_file_chooser(d)) {
            return;
        }
        file_seen = shown(screen, d, "-file");
        listed = w32test::file_chooser_names(d);
        w32test::choose_file(d, "新しいリーグ");
    });
    Bcl_filedlg files(&owner);
    files.set_mode(0);
    files.add_filter("データファイル", "*.vtr");
    files.add_filter("全てのファイル", "*.*");
    check(files.run(), "the file chooser ends with a name to save under");
    check(file_seen, "the screen shows the file chooser");
    check(listed
            == std::vector<std::string>{"2023年/", "古いデータ/", "cup.vtr", "Ｊリーグ.vtr", "ワールドカップ予選.vtr"},
        "it lists the folders first, then the data files, in Japanese");
    check(std::string(files.get_file(0).c_str()) == root + "/新しいリーグ.vtr",
        "the name typed gets the filter's extension in the folder shown");

    bool colour_seen = false;
    w32test::set_modal_script([&](HWND d) {
        if (!w32test::is_color_chooser(d)) {
            return;
        }
        w32test::click_text(d, "色の作成(&D) >>");
        w32test::pump_for(100);
        colour_seen = shown(screen, d, "-colour");
        w32test::choose_color(d, RGB(20, 110, 200));
    });
    Bcl_colordlg colours(&owner);
    bool white = true;
    for (int i = 0; i < 16; ++i) {
        white = white && Bcl_colordlg::get_custom_colors()[i] == RGB(255, 255, 255);
    }
    check(white, "a new process starts with 16 white custom colours");
    colours.set_color(RGB(200, 30, 30));
    check(colours.run() && colours.get_color() == RGB(20, 110, 200), "the colour chooser hands back the colour typed");
    check(colour_seen, "the screen shows the colour chooser opened in full");

    fs::remove_all(dir);
    DestroyWindow(main_window);
    return e2e::failures ? 1 : 0;
}
