// HTML Help: the help file's folder of pages, opened in the user's browser
// through xdg-open (or the program that KORVALO_HELP_OPENER names), with
// the page's path as its one argument. The engine "library" is there when
// that opener is.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "foundation/cp932.h"
#include "platform/internal/backend_select.h"
#include "platform/internal/process.h"
#include "platform/w32_htmlhelp.h"
#include "platform/w32_process.h"
#include "platform/w32_user.h"

namespace {

const char engine_name[] = "hhctrl.ocx";
const char caption[] = "HTML ヘルプ";
// The one module the layer loads at run time.
HMODULE const engine = reinterpret_cast<HMODULE>(0x4000);

bool executable(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The opener's full path (UTF-8): a name with a "/" as it is, another
// looked up along PATH; empty when there is none. On the null backend
// (tests) only an opener named in KORVALO_HELP_OPENER opens anything.
std::string opener()
{
    const char* named = std::getenv("KORVALO_HELP_OPENER");
    if ((!named || !*named) && w32i::null_backend_selected()) {
        return {};
    }
    std::string name = named && *named ? named : "xdg-open";
    if (name.find('/') != std::string::npos) {
        return executable(name) ? name : std::string();
    }
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && executable(dir + "/" + name)) {
            return dir + "/" + name;
        }
    }
    return {};
}

// "<dir>/<name>.chm" is the folder "<dir>/<name>" (UTF-8).
std::string folder_of(LPCSTR file)
{
    std::string utf8;
    if (!file || !cp932_to_utf8(file, utf8)) {
        return {};
    }
    std::size_t dot = utf8.rfind('.');
    std::size_t slash = utf8.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        utf8.erase(dot);
    }
    return utf8;
}

// The page of a context number from the folder's contexts.txt; empty when
// it names none.
std::string page_of(const std::string& folder, DWORD_PTR context)
{
    std::ifstream map(folder + "/contexts.txt");
    std::string line;
    while (std::getline(map, line)) {
        std::istringstream f(line);
        unsigned long number = 0;
        std::string page;
        if ((f >> number >> page) && number == context) {
            return page;
        }
    }
    return {};
}

void report(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), caption, MB_OK | MB_ICONWARNING);
}

// Reports that arrive from the opener's watcher wait for the message loop
// (a timer), so that the box never opens inside the queue's own work.
std::deque<std::string>& pending_reports()
{
    static std::deque<std::string> reports;
    return reports;
}

void CALLBACK show_pending_report(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (pending_reports().empty()) {
        return;
    }
    std::string text = pending_reports().front();
    pending_reports().pop_front();
    report(text);
}

void report_later(const std::string& text)
{
    pending_reports().push_back(text);
    SetTimer(nullptr, 0, 0, show_pending_report);
}

bool exists(const std::string& utf8)
{
    struct stat st {};
    return stat(utf8.c_str(), &st) == 0;
}

void open_page(LPCSTR file, const std::string& folder, const std::string& page)
{
    std::string path = folder + "/" + page;
    std::string shown;
    if (!exists(path)) {
        report(std::string(file ? file : "") + " のページ " + (utf8_to_cp932(page, shown) ? shown : "")
            + " がありません。");
        return;
    }
    std::string program = opener(), program_cp932, path_cp932;
    if (program.empty() || !utf8_to_cp932(program, program_cp932) || !utf8_to_cp932(path, path_cp932)) {
        report("ヘルプを表示するプログラムが見つかりません。");
        return;
    }
    // The opener may start no browser (none installed, no desktop session):
    // it ends with a failure, which is said as soon as it is known.
    std::string failure = "ヘルプのページ " + path_cp932 + " を表示できませんでした。\n" + program_cp932
        + " がブラウザーを起動できませんでした。";
    if (!w32i::start_watched(program_cp932, {program_cp932, path_cp932}, [failure] { report_later(failure); })) {
        report(program_cp932 + " を起動できませんでした。");
    }
}

HWND display(LPCSTR file, UINT command, DWORD_PTR data)
{
    std::string folder = folder_of(file);
    if (folder.empty() || !exists(folder + "/index.html")) {
        report(std::string("ヘルプファイル ") + (file ? file : "") + " を開けません。");
        return nullptr;
    }
    if (command != HH_HELP_CONTEXT) {
        open_page(file, folder, "index.html");
        return nullptr;
    }
    std::string page = page_of(folder, data);
    if (page.empty()) {
        report("ヘルプの項目 " + std::to_string(data) + " が見つかりません。");
        return nullptr;
    }
    open_page(file, folder, page);
    return nullptr;
}

}  // namespace

HWND WINAPI HtmlHelpA(HWND, LPCSTR file, UINT command, DWORD_PTR data)
{
    switch (command) {
    case HH_DISPLAY_TOPIC:
    case HH_DISPLAY_TOC:
    case HH_HELP_CONTEXT:
        return display(file, command, data);
    case HH_INITIALIZE:
        if (data) {
            *reinterpret_cast<DWORD*>(data) = 1;
        }
        return nullptr;
    default:
        return nullptr;
    }
}

HMODULE LoadLibraryA(LPCSTR name)
{
    std::string n = name ? name : "";
    for (char& c : n) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return n == engine_name && !opener().empty() ? engine : nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    if (module != engine || !name || std::string(name) != "HtmlHelpA") {
        return nullptr;
    }
    // Through void*, as a module's entry is handed out by address.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&HtmlHelpA));
}

BOOL FreeLibrary(HMODULE module)
{
    return module == engine;
}
