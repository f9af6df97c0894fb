#pragma once
// The program's main window: the MDI frame with the menu bar, the toolbar
// and the client in which the table windows live. It is the document's
// first observer and keeps its title in step with the document's path and
// modified flag, enables its menus and buttons for the active table, asks
// before a modified competition is closed, saves, and starts a new process
// of the program for every other competition (one process holds one).
#include "app/table/table_commands.h"
#include "app/table/view_frame.h"
#include "model/observer.h"
#include "window/bcl_toolbar.h"

class Bcl_menu;

class Main_window final : public View_frame, public Observer {
public:
    static constexpr const char* class_name = "VantorWinMDIFrameWnd";
    static constexpr int toolbar_id = 4001;

    Main_window();
    ~Main_window() override;

    // The frame's class and window: menu, background, cursor, the untitled
    // title, the window menu's position, the help file; false when the
    // class or the window cannot be made (the class library has said so).
    bool create_frame(HINSTANCE instance);
    // Runs once the window exists: the command line decides what the
    // process holds. False when the process is to end now (a dialog was
    // cancelled, the file could not be read, or another process of the
    // program shows it and has been brought forward).
    bool start_up(const Bcl_str& command_line);

    void on_create(WPARAM wParam, LPARAM lParam) override;
    // WM_CLOSE and 終了: asks before a modified competition goes.
    void close(WPARAM wParam, LPARAM lParam) override;
    void update(bool data_changed) override;

    void update_title();
    // Menus and toolbar for the active table, or for none.
    void update_menu(Bcl_mdichild* table) override;
    bool can_open_view(int command) const override;
    // The record tables that the tables' pop-up commands ask for; nothing
    // opens while can_open_view answers false for them.
    void open_team_view(Team* team, const Disp_stage& stage) override;
    void open_vs_team_view(Team* team, Team* opponent, const Disp_stage& stage) override;
    // After a table's own edit of a game and after the data-entry dialogs:
    // the task manager reruns the forecast tables that became stale, under
    // its progress dialog owned by this window.
    void run_tasks() override;
    // Writes the document; an empty path asks for one. False when it was
    // not written (the chooser cancelled, or the error shown).
    bool save(const Bcl_str& path);
    // A new process of the program with one argument; a failure is not reported.
    void launch(const Bcl_str& argument);

    // The table windows plug in here, before the frame is made: their
    // commands, with the toolbar's buttons for them. Null leaves the 表示
    // menu greyed and the toolbar without them.
    void set_table_commands(Table_commands* commands);
    const Bcl_toolbar& get_toolbar() const { return toolbar_; }

private:
    bool start_with_path(const Bcl_str& path);
    bool finish_start_up();
    // After a data-entry dialog: stale forecasts rerun, menus refreshed.
    void after_data_entry();
    void set_time_mode(int mode);
    void show_file_error(const Bcl_str& path, const Bcl_str& message) const;

    void on_size(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_help(WPARAM wParam, LPARAM lParam);
    void on_drop_files(WPARAM wParam, LPARAM lParam);
    void on_new(WPARAM wParam, LPARAM lParam);
    void on_open(WPARAM wParam, LPARAM lParam);
    void on_save(WPARAM wParam, LPARAM lParam);
    void on_save_as(WPARAM wParam, LPARAM lParam);
    void on_csv_export(WPARAM wParam, LPARAM lParam);
    void on_csv_import(WPARAM wParam, LPARAM lParam);
    void on_exit(WPARAM wParam, LPARAM lParam);
    void on_conf(WPARAM wParam, LPARAM lParam);
    void on_penalty(WPARAM wParam, LPARAM lParam);
    void on_schedule(WPARAM wParam, LPARAM lParam);
    void on_result_round(WPARAM wParam, LPARAM lParam);
    void on_result_date(WPARAM wParam, LPARAM lParam);
    void on_table(WPARAM wParam, LPARAM lParam);
    void on_japan_time(WPARAM wParam, LPARAM lParam);
    void on_local_time(WPARAM wParam, LPARAM lParam);
    void on_cascade(WPARAM wParam, LPARAM lParam);
    void on_tile_horizontal(WPARAM wParam, LPARAM lParam);
    void on_tile_vertical(WPARAM wParam, LPARAM lParam);
    void on_arrange_icons(WPARAM wParam, LPARAM lParam);
    void on_version(WPARAM wParam, LPARAM lParam);

    void add_toolbar_buttons();
    void enable_view_menu(const Bcl_menu& view) const;

    Bcl_toolbar toolbar_;
    Table_commands* tables_ = nullptr;
    bool observing_ = false;
};

// Whether a top-level window is a main window of the program that shows the
// file at `path` (a full path): its title is "Korvalo - " and the whole
// path, with " *" after it while modified; both paths compared as full paths.
bool shows_file(const Bcl_str& title, const Bcl_str& path);
