#include "app/main_window.h"

#include <optional>
#include <vector>

#include "app/dlg_start.h"
#include "app/dlg_ver.h"
#include "app/start_request.h"
#include "app/table/task_mgr.h"
#include "dialogs/dlg_conf.h"
#include "dialogs/dlg_penalty_list.h"
#include "dialogs/dlg_result_date.h"
#include "dialogs/dlg_result_round.h"
#include "dialogs/dlg_schedule.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/sort.h"
#include "resources/resource.h"
#include "window/bcl_filedlg.h"
#include "window/bcl_htmlhelp.h"
#include "window/bcl_mdichild.h"
#include "window/bcl_menu.h"

namespace {

const char title_prefix[] = "Korvalo - ";
const char untitled[] = "無題";
const char modified_mark[] = " *";

// Positions on the menu bar while no table window is maximized.
constexpr int file_menu = 0;
constexpr int edit_menu = 1;
constexpr int view_menu = 2;
constexpr int time_menu = 3;
constexpr int window_menu = 4;
// The 結果登録 pop-up inside 編集.
constexpr int result_submenu = 3;
// The toolbar's strip holds a picture for each of the main window's own
// buttons besides the standard ones, the first four before those of the
// table commands, the rest after them.
constexpr int own_pictures = 7;

// The path as the system names it in full ("/" separated, "." and ".."
// resolved, links followed where the file exists); the path itself when
// it cannot be made full.
Bcl_str full_path(const Bcl_str& path)
{
    if (path.length() == 0) {
        return path;
    }
    std::vector<char> buffer(4096);
    DWORD n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (n == 0 || n >= buffer.size()) {
        return path;
    }
    return Bcl_str(buffer.data());
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the settings' first rule allows forecasts; a competition without
// any rule (only an old or foreign file can hold one) does not.
bool can_forecast()
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    return conf.get_sort_count() > 0 && conf.get_sort(0)->can_forecast();
}

struct Window_search {
    Bcl_str path;
    HWND self;
    HWND found;
};

BOOL CALLBACK enum_main_windows(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Window_search*>(param);
    if (window == search->self) {
        return TRUE;
    }
    char class_name[64] = "";
    GetClassNameA(window, class_name, sizeof class_name);
    if (Bcl_str(class_name) != Main_window::class_name) {
        return TRUE;
    }
    std::vector<char> title(4096);
    GetWindowTextA(window, title.data(), static_cast<int>(title.size()));
    if (!shows_file(title.data(), search->path)) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

// The main window of another process that shows the file; null when none does.
HWND main_window_showing(const Bcl_str& path, HWND self)
{
    Window_search search{path, self, nullptr};
    EnumWindows(enum_main_windows, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void raise_window(HWND window)
{
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
}

// A process's claim on a file while it looks for a window that shows the
// file and, finding none, reads the file and names it in its title: the
// user's processes do this one at a time for one file, so that of several
// started on it at once the first opens it and the others find its window.
// A claim goes with the process that held it, however that ends.
class File_claim {
public:
    explicit File_claim(const Bcl_str& path)
        : mutex_(CreateMutexA(nullptr, FALSE, (Bcl_str("Korvalo file ") + path).c_str()))
    {
        // Reading a big file on a busy machine takes a while; a process that
        // holds the claim for longer than this is taken to hang, and the
        // file is looked for without it rather than never.
        const DWORD limit_ms = 120000;
        owned_ = mutex_ && WaitForSingleObject(mutex_, limit_ms) == WAIT_OBJECT_0;
    }
    ~File_claim()
    {
        release();
        if (mutex_) {
            CloseHandle(mutex_);
        }
    }
    File_claim(const File_claim&) = delete;
    File_claim& operator=(const File_claim&) = delete;

    void release()
    {
        if (owned_) {
            ReleaseMutex(mutex_);
            owned_ = false;
        }
    }

private:
    HANDLE mutex_;
    bool owned_ = false;
};

// The file chooser on CSV files, to open one (mode 1) or to save under a
// name (mode 0): the path chosen, none on Cancel.
std::optional<Bcl_str> choose_csv_file(Bcl_wnd* owner, int mode)
{
    Bcl_filedlg chooser(owner);
    chooser.set_mode(mode);
    chooser.add_filter("ＣＳＶファイル", "*.csv");
    chooser.add_filter("全てのファイル", "*.*");
    if (!chooser.run()) {
        return std::nullopt;
    }
    return chooser.get_file(0);
}

}  // namespace

bool shows_file(const Bcl_str& title, const Bcl_str& path)
{
    std::string text = title.c_str();
    if (text.compare(0, sizeof title_prefix - 1, title_prefix) != 0) {
        return false;
    }
    text.erase(0, sizeof title_prefix - 1);
    if (text.empty()) {
        return false;
    }
    Bcl_str wanted = full_path(path);
    if (full_path(text.c_str()) == wanted) {
        return true;
    }
    // The mark of a modified document is not part of its path.
    if (ends_with(text, modified_mark)) {
        text.erase(text.size() - (sizeof modified_mark - 1));
        return !text.empty() && full_path(text.c_str()) == wanted;
    }
    return false;
}

Main_window::Main_window()
{
    add_message(WM_SIZE, &Main_window::on_size);
    add_message(WM_NOTIFY, &Main_window::on_notify);
    add_message(WM_HELP, &Main_window::on_help);
    add_message(WM_DROPFILES, &Main_window::on_drop_files);
    add_command(ID_FILE_NEW, &Main_window::on_new);
    add_command(ID_FILE_OPEN, &Main_window::on_open);
    add_command(ID_FILE_SAVE, &Main_window::on_save);
    add_command(ID_FILE_SAVE_AS, &Main_window::on_save_as);
    add_command(ID_FILE_CSV_EXPORT, &Main_window::on_csv_export);
    add_command(ID_FILE_CSV_IMPORT, &Main_window::on_csv_import);
    add_command(ID_FILE_EXIT, &Main_window::on_exit);
    add_command(ID_EDIT_CONF, &Main_window::on_conf);
    add_command(ID_EDIT_PENALTY, &Main_window::on_penalty);
    add_command(ID_EDIT_SCHEDULE, &Main_window::on_schedule);
    add_command(ID_EDIT_RESULT_ROUND, &Main_window::on_result_round);
    add_command(ID_EDIT_RESULT_DATE, &Main_window::on_result_date);
    add_command(ID_TIME_JAPAN, &Main_window::on_japan_time);
    add_command(ID_TIME_LOCAL, &Main_window::on_local_time);
    add_command(ID_WINDOW_CASCADE, &Main_window::on_cascade);
    add_command(ID_WINDOW_TILE_VERT, &Main_window::on_tile_horizontal);
    add_command(ID_WINDOW_TILE_HORZ, &Main_window::on_tile_vertical);
    add_command(ID_WINDOW_ARRANGE, &Main_window::on_arrange_icons);
    add_command(ID_HELP_TOPICS, &Main_window::on_help);
    add_command(ID_HELP_VERSION, &Main_window::on_version);
}

Main_window::~Main_window()
{
    // The document outlives the window: it must not call a gone observer.
    // (A document emptied for a new competition has forgotten it already.)
    if (observing_) {
        try {
            Data_mgr::get_instance().remove_observer(this);
        } catch (const Exception&) {}
    }
}

void Main_window::set_table_commands(Table_commands* commands)
{
    tables_ = commands;
    if (tables_) {
        for (const Table_command& c : tables_->get_commands()) {
            add_command(static_cast<uint32_t>(c.command), &Main_window::on_table);
        }
    }
}

bool Main_window::create_frame(HINSTANCE instance)
{
    set_menu_name("IDM_MAIN");
    set_background(COLOR_BTNFACE + 1);
    set_cursor(32512);  // IDC_ARROW
    set_title(Bcl_str(title_prefix) + untitled);
    set_style(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    set_window_menu_pos(window_menu);
    Bcl_htmlhelp::get_instance().set_file("vantor.chm");
    return create(class_name, instance, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void Main_window::on_create(WPARAM, LPARAM)
{
    set_icon("IDI_ICON");
    accept_files(true);

    add_toolbar_buttons();
    // The window has its size already: the first WM_SIZE came before the
    // window was the object's.
    on_size(0, 0);

    Bcl_menu time = Bcl_menu(*this).get_sub_menu(time_menu);
    time.check_item(ID_TIME_JAPAN, true);
    time.check_item(ID_TIME_LOCAL, false);
    toolbar_.check_button(ID_TIME_JAPAN, true);
    toolbar_.check_button(ID_TIME_LOCAL, false);
    Data_mgr::get_instance().set_time_mode(Game::japan_time);

    Data_mgr::get_instance().add_observer(this);
    observing_ = true;
}

void Main_window::add_toolbar_buttons()
{
    toolbar_.create(this, toolbar_id);
    int table_pictures = toolbar_.add_bitmap(IDB_TOOLBAR) - own_pictures;
    const BYTE on = TBSTATE_ENABLED;
    toolbar_.add_button(STD_FILENEW, ID_FILE_NEW, on, TBSTYLE_BUTTON, "新規");
    toolbar_.add_button(STD_FILEOPEN, ID_FILE_OPEN, on, TBSTYLE_BUTTON, "データを開く");
    toolbar_.add_button(STD_FILESAVE, ID_FILE_SAVE, on, TBSTYLE_BUTTON, "データの保存");
    toolbar_.add_button(STD_PRINT, ID_FILE_PRINT, 0, TBSTYLE_BUTTON, "印刷");
    toolbar_.add_separator();
    toolbar_.add_button(STD_PROPERTIES, ID_EDIT_CONF, on, TBSTYLE_BUTTON, "環境変更");
    toolbar_.add_user_button(ID_EDIT_PENALTY, on, TBSTYLE_BUTTON, "勝点増減設定");
    toolbar_.add_user_button(ID_EDIT_SCHEDULE, on, TBSTYLE_BUTTON, "日程登録");
    toolbar_.add_user_button(ID_EDIT_RESULT_DATE, 0, TBSTYLE_BUTTON, "結果登録（日）");
    toolbar_.add_user_button(ID_EDIT_RESULT_ROUND, 0, TBSTYLE_BUTTON, "結果登録（節）");
    toolbar_.add_separator();
    if (tables_) {
        for (const Table_command& c : tables_->get_commands()) {
            toolbar_.add_user_button(c.command, 0, TBSTYLE_BUTTON, c.tip);
            --table_pictures;
        }
        toolbar_.add_separator();
    }
    // Without the table windows their pictures stay unused.
    toolbar_.skip_user_images(table_pictures);
    toolbar_.add_user_button(ID_TIME_JAPAN, on, TBSTYLE_CHECK, "日本時間");
    toolbar_.add_user_button(ID_TIME_LOCAL, on, TBSTYLE_CHECK, "現地時間");
    toolbar_.add_separator();
    toolbar_.add_user_button(ID_HELP_TOPICS, on, TBSTYLE_BUTTON, "ヘルプ");
    toolbar_.apply_buttons();
}

bool Main_window::start_up(const Bcl_str& command_line)
{
    Start_request request = read_command_line(command_line);
    if (request.kind == Start_request::ask) {
        Dlg_start start(this);
        if (start.do_modal() != IDOK) {
            return false;
        }
        request.kind = start.is_new() ? Start_request::new_competition : Start_request::open_dialog;
    }
    switch (request.kind) {
    case Start_request::new_competition: {
        Dlg_conf conf(this);
        if (conf.do_modal() != IDOK) {
            return false;
        }
        return finish_start_up();
    }
    case Start_request::open_dialog: {
        Bcl_filedlg chooser(this);
        chooser.set_mode(1);
        chooser.add_filter("Korvaloデータ", "*.vtr");
        chooser.add_filter("Fennimoデータ", "*.fnm");
        chooser.add_filter("全てのファイル", "*.*");
        if (!chooser.run()) {
            return false;
        }
        return start_with_path(chooser.get_file(0));
    }
    default:
        return start_with_path(request.path);
    }
}

bool Main_window::start_with_path(const Bcl_str& given)
{
    // Held in full, so that other processes, started elsewhere, recognise it.
    Bcl_str path = full_path(given);
    File_claim claim(path);
    if (HWND other = main_window_showing(path, hwnd_)) {
        // The other process answers once it is free: nobody waits on this one meanwhile.
        claim.release();
        raise_window(other);
        return false;
    }
    try {
        Data_mgr::get_instance().load(path);
    } catch (const Exception& e) {
        // Another process may try while this one's message is up.
        claim.release();
        show_file_error(path, e.get_message());
        return false;
    }
    return finish_start_up();
}

bool Main_window::finish_start_up()
{
    update_title();
    update_menu(nullptr);
    return true;
}

void Main_window::close(WPARAM, LPARAM)
{
    Data_mgr& doc = Data_mgr::get_instance();
    if (doc.is_modified()) {
        Bcl_str name = doc.get_file_name().length() ? doc.get_file_name() : Bcl_str(untitled);
        int answer
            = message_box(name + "は更新されています。保存しますか？", "Dravik", MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDYES) {
            // A file of the sibling program is never written over.
            if (!save(doc.is_fnm_file() ? Bcl_str() : doc.get_file_name())) {
                return;
            }
        } else if (answer != IDNO) {
            return;
        }
    }
    Bcl_htmlhelp::get_instance().close(hwnd_);
    DestroyWindow(hwnd_);
}

void Main_window::update(bool)
{
    update_title();
}

void Main_window::update_title()
{
    const Data_mgr& doc = Data_mgr::get_instance();
    Bcl_str title = Bcl_str(title_prefix) + (doc.get_file_name().length() ? doc.get_file_name() : Bcl_str(untitled));
    if (doc.is_modified()) {
        title += modified_mark;
    }
    set_text(title);
}

void Main_window::update_menu(Bcl_mdichild* table)
{
    const Data_mgr& doc = Data_mgr::get_instance();
    bool has_table = table != nullptr;
    bool can_output = has_table && tables_ && tables_->can_output(*table);
    // A maximized table's system menu stands first on the bar, also while
    // the last table, being closed, says that none is active any more.
    HMENU first = GetSubMenu(GetMenu(hwnd_), 0);
    int offset = first && GetMenuItemID(first, 0) != ID_FILE_NEW ? 1 : 0;
    bool has_games = doc.get_game_count() > 0;
    bool forecasts = can_forecast();
    // Without the table windows there is nothing to open.
    bool tables = has_games && tables_ != nullptr;

    Bcl_menu bar(*this);
    Bcl_menu file = bar.get_sub_menu(offset + file_menu);
    file.enable_item(ID_FILE_OUTPUT, can_output);
    file.enable_item(ID_FILE_PRINT, can_output);
    bar.get_sub_menu(offset + edit_menu).enable_item_by_pos(result_submenu, has_games);
    bar.enable_item_by_pos(offset + view_menu, tables);
    if (tables_) {
        enable_view_menu(bar.get_sub_menu(offset + view_menu));
    }
    bar.enable_item_by_pos(offset + window_menu, has_table);
    bar.draw_bar();

    toolbar_.enable_button(ID_FILE_PRINT, can_output);
    toolbar_.enable_button(ID_EDIT_RESULT_ROUND, has_games);
    toolbar_.enable_button(ID_EDIT_RESULT_DATE, has_games);
    if (tables_) {
        for (const Table_command& c : tables_->get_commands()) {
            toolbar_.enable_button(c.command, tables && (forecasts || !c.forecast) && tables_->can_open(c.command));
        }
    }
}

void Main_window::enable_view_menu(const Bcl_menu& view) const
{
    // Every item of 表示 opens a table: those the program does not have
    // stay greyed in an enabled menu.
    HMENU items = view.get_menu();
    int count = GetMenuItemCount(items);
    for (int k = 0; k < count; ++k) {
        UINT id = GetMenuItemID(items, k);
        if (id != 0 && id != static_cast<UINT>(-1)) {
            view.enable_item(id, tables_->can_open(static_cast<int>(id)));
        }
    }
}

bool Main_window::save(const Bcl_str& given)
{
    Bcl_str path = given;
    if (path.length() == 0) {
        Bcl_filedlg chooser(this);
        chooser.set_mode(0);
        chooser.add_filter("Korvaloデータ", "*.vtr");
        chooser.add_filter("全てのファイル", "*.*");
        if (!chooser.run()) {
            return false;
        }
        path = chooser.get_file(0);
    }
    try {
        Data_mgr::get_instance().save(path);
    } catch (const Exception& e) {
        show_file_error(path, e.get_message());
        return false;
    }
    update_title();
    return true;
}

void Main_window::launch(const Bcl_str& argument)
{
    std::vector<char> exe(4096);
    DWORD n = GetModuleFileNameA(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0 || n >= exe.size()) {
        return;
    }
    LPCSTR argv[] = {exe.data(), argument.c_str()};
    StartProcessA(exe.data(), argv, 2);
}

void Main_window::show_file_error(const Bcl_str& path, const Bcl_str& message) const
{
    message_box(path + message, "Korvalo", MB_OK | MB_ICONERROR);
}

void Main_window::after_data_entry()
{
    run_tasks();
    update_menu(get_active_child());
}

void Main_window::set_time_mode(int mode)
{
    Bcl_mdichild* active = get_active_child();
    int offset = active && active->is_maximized() ? 1 : 0;
    Bcl_menu time = Bcl_menu(*this).get_sub_menu(offset + time_menu);
    time.check_item(ID_TIME_JAPAN, mode == Game::japan_time);
    time.check_item(ID_TIME_LOCAL, mode == Game::local_time);
    toolbar_.check_button(ID_TIME_JAPAN, mode == Game::japan_time);
    toolbar_.check_button(ID_TIME_LOCAL, mode == Game::local_time);
    Data_mgr& doc = Data_mgr::get_instance();
    doc.set_time_mode(mode);
    doc.notify(false);
}

void Main_window::on_size(WPARAM, LPARAM)
{
    toolbar_.autosize();
    set_client_area(toolbar_.get_window_height(), 0);
}

void Main_window::on_notify(WPARAM, LPARAM lParam)
{
    toolbar_.on_notify(reinterpret_cast<NMHDR*>(lParam));
}

void Main_window::on_help(WPARAM, LPARAM)
{
    Bcl_htmlhelp::get_instance().show_contents();
}

void Main_window::on_drop_files(WPARAM wParam, LPARAM)
{
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT k = 0; k < count; ++k) {
        std::vector<char> path(4096);
        if (DragQueryFileA(drop, k, path.data(), static_cast<UINT>(path.size()))) {
            launch(path.data());
        }
    }
    DragFinish(drop);
}

void Main_window::on_new(WPARAM, LPARAM)
{
    launch("-n");
}

void Main_window::on_open(WPARAM, LPARAM)
{
    launch("-o");
}

void Main_window::on_save(WPARAM, LPARAM)
{
    const Data_mgr& doc = Data_mgr::get_instance();
    save(doc.is_fnm_file() ? Bcl_str() : doc.get_file_name());
}

void Main_window::on_save_as(WPARAM, LPARAM)
{
    save(Bcl_str());
}

void Main_window::on_csv_export(WPARAM, LPARAM)
{
    std::optional<Bcl_str> path = choose_csv_file(this, 0);
    if (!path) {
        return;
    }
    try {
        Data_mgr::get_instance().export_csv(*path);
    } catch (const Exception& e) {
        show_file_error(*path, e.get_message());
    }
}

void Main_window::on_csv_import(WPARAM, LPARAM)
{
    std::optional<Bcl_str> path = choose_csv_file(this, 1);
    if (!path) {
        return;
    }
    try {
        Data_mgr& doc = Data_mgr::get_instance();
        doc.import_csv(*path);
        doc.notify(true);
    } catch (const Exception& e) {
        show_file_error(*path, e.get_message());
    }
    update_title();
    update_menu(get_active_child());
}

void Main_window::on_exit(WPARAM wParam, LPARAM lParam)
{
    close(wParam, lParam);
}

void Main_window::on_conf(WPARAM, LPARAM)
{
    Dlg_conf dialog(this);
    if (dialog.do_modal() == IDOK) {
        after_data_entry();
    }
}

void Main_window::on_penalty(WPARAM, LPARAM)
{
    Dlg_penalty_list dialog(this);
    if (dialog.do_modal() == IDOK) {
        after_data_entry();
    }
}

void Main_window::on_schedule(WPARAM, LPARAM)
{
    Dlg_schedule dialog(this);
    if (dialog.do_modal() == IDOK) {
        after_data_entry();
    }
}

void Main_window::on_result_round(WPARAM, LPARAM)
{
    Dlg_result_round dialog(this);
    dialog.do_modal();
    after_data_entry();
}

void Main_window::on_result_date(WPARAM, LPARAM)
{
    Dlg_result_date dialog(this);
    dialog.do_modal();
    after_data_entry();
}

void Main_window::on_table(WPARAM wParam, LPARAM)
{
    if (tables_ && Data_mgr::get_instance().get_game_count() > 0) {
        tables_->open_table(*this, LOWORD(wParam));
    }
}

bool Main_window::can_open_view(int command) const
{
    return tables_ && tables_->can_open(command);
}

void Main_window::open_team_view(Team* team, const Disp_stage& stage)
{
    if (can_open_view(ID_VIEW_TEAM)) {
        tables_->open_record(*this, team, nullptr, stage);
    }
}

void Main_window::open_vs_team_view(Team* team, Team* opponent, const Disp_stage& stage)
{
    if (can_open_view(ID_VIEW_VS_TEAM)) {
        tables_->open_record(*this, team, opponent, stage);
    }
}

void Main_window::run_tasks()
{
    Task_mgr::get_instance().run(this);
}

void Main_window::on_japan_time(WPARAM, LPARAM)
{
    set_time_mode(Game::japan_time);
}

void Main_window::on_local_time(WPARAM, LPARAM)
{
    set_time_mode(Game::local_time);
}

void Main_window::on_cascade(WPARAM, LPARAM)
{
    cascade();
}

void Main_window::on_tile_horizontal(WPARAM, LPARAM)
{
    tile_horizontal();
}

void Main_window::on_tile_vertical(WPARAM, LPARAM)
{
    tile_vertical();
}

void Main_window::on_arrange_icons(WPARAM, LPARAM)
{
    arrange_icons();
}

void Main_window::on_version(WPARAM, LPARAM)
{
    Dlg_ver dialog(this);
    dialog.do_modal();
}
