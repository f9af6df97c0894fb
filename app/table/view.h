#pragma once
// The base of every table window: an MDI child of the main window and an
// observer of the document. The rest of the program deals with any table
// through these operations without knowing its kind. A table computes its
// content when it is built, registers with the document as the last step
// of its window's creation, and deletes itself when its window is
// destroyed; a table that must go only posts WM_CLOSE to itself.
#include <memory>
#include <vector>

#include "app/output/output_scope.h"
#include "app/output/output_table.h"
#include "app/table/table_owner.h"
#include "app/table/view_frame.h"
#include "foundation/bcl_str.h"
#include "model/observer.h"
#include "model/print_info.h"
#include "window/bcl_mdichild.h"

class Group;
class Task;

class View : public Bcl_mdichild, public Observer, public Output_table, public Table_owner {
public:
    ~View() override;

    // WM_CLOSE: the MDI child's close, unless one of the table's own modal
    // dialogs is open under it; then the close waits until it has ended.
    void close(WPARAM wParam, LPARAM lParam) override;

    // The table as a file (text, or a bitmap for the transition chart),
    // within the range of the choices where the table has one. Failures
    // are thrown as the model's exceptions.
    void write_file(const Bcl_str& path, const Print_info& choices) override = 0;
    // The range the print and output dialogs offer.
    Output_scope get_output_scope() override = 0;
    bool is_text_output() override = 0;
    // The pages under the print dialog's choices: their count, and one page
    // (from 0) on the printer's current page.
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override = 0;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override = 0;
    // Creates the table's MDI window with its title; false when it could
    // not be made (the framework has said so).
    virtual bool create_window() = 0;
    View_frame& get_frame() const { return frame_; }
    virtual void focus_next_pane(Bcl_wnd* pane) = 0;
    virtual void focus_prev_pane(Bcl_wnd* pane) = 0;
    virtual void set_focus_pane(Bcl_wnd* pane) = 0;
    // A new forecast for the table's conditions, owned by the caller; null
    // for a table without a forecast.
    virtual std::unique_ptr<Task> create_task() = 0;
    virtual bool has_task() = 0;
    // Leaves the task manager's list of stale tables and posts WM_CLOSE
    // to the table's own window.
    virtual void close_view();
    virtual bool can_output() const = 0;
    // The table's page in the help file, opened on F1 (WM_HELP from any of
    // its panes): the help file's context number for this kind of table.
    virtual int get_help_context() const = 0;

    // Commands 3806 and 3807 on the active table: the program's output and
    // print commands (run_output_command, run_print_command) unless others
    // are given (none: the commands do nothing).
    using Command = void (*)(View& table);
    static void set_commands(Command output_file, Command print);
    void on_output_file(WPARAM wParam, LPARAM lParam);
    void on_print(WPARAM wParam, LPARAM lParam);
    void on_help(WPARAM wParam, LPARAM lParam);
    // WM_CONTEXTMENU, from any of the table's panes. One the keyboard asks
    // for (the menu key, Shift+F10) names no point: it opens the menu of
    // what the keyboard has chosen (open_key_menu), never of whatever the
    // mouse pointer happens to rest on. One from the mouse goes on to the
    // default processing (a right click on the caption: the system menu);
    // the panes open their own menus on the right button. The schedule and
    // the standings also open the menu under the pointer when the menu key
    // goes down; the context menu that follows it opens nothing more there.
    void on_context_menu(WPARAM wParam, LPARAM lParam);

    bool is_observing() const { return observing_; }

    // What the table's painters and panes ask of it: the frame's answer and
    // record tables; the game detail dialog and the forecasts' rerun as the
    // table's own modal steps.
    bool can_open_view(int command) const override;
    void open_team_record(const Team* team, Disp_stage stage) override;
    void open_vs_team_record(const Team* team, const Team* opponent, Disp_stage stage) override;
    void show_game_detail(Game* game, const Group* group, Disp_stage stage) override;
    void run_tasks() override;

protected:
    explicit View(View_frame& frame);

    // The menu for a keyboard-made WM_CONTEXTMENU in the pane `from` (the
    // window that has the keyboard): that of the row the keyboard has
    // selected there. Nothing by default: a table whose cells only the mouse
    // points at has nothing for the keyboard to open.
    virtual void open_key_menu(HWND /*from*/) {}

    // The last step of on_create, and the first of a table's destructor.
    void start_observing();
    void stop_observing();
    // Runs one of the table's own modal dialogs (or the forecasts' progress
    // dialog): a close that arrives meanwhile, posted by the table itself
    // after a change of the data, takes effect after it.
    template <class F> void run_modal(F&& f)
    {
        struct Scope {
            View& view;
            ~Scope() { view.end_modal(); }
        } scope{*this};
        ++modal_depth_;
        f();
    }
    // Whether the group is still one of the document's (null, all groups,
    // always is): a table checks it before it touches its group.
    static bool has_group(const Group* group);
    // The frame's child of that window, as a table (null for none).
    View* find_view(HWND hwnd) const;

private:
    void end_modal();

    View_frame& frame_;
    bool observing_ = false;
    int modal_depth_ = 0;
    bool close_pending_ = false;
};

// Every table window of the frame, in the order they were created.
std::vector<View*> get_views(const Bcl_mdi& frame);
// The new table from the factory, with its window; null when the frame
// made nothing or the window could not be made (the table is then
// forgotten: out of the frame's list and deleted).
View* create_view(View_frame& frame, Bcl_cld_creator& creator);
