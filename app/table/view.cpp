/*
 * Implements the table base: routing of output, print, help and context-menu messages, observation
 * of the document, and the close that waits for modal steps. run_modal raises modal_depth_ and
 * end_modal lowers it. A WM_CLOSE that arrives while the depth is above zero only sets
 * close_pending_; when the last step ends, close_view leaves the task list and posts WM_CLOSE
 * again. Record requests go to the frame, and the game dialog is followed by run_tasks.
 */
#include "app/table/view.h"

#include <algorithm>

#include "app/output/output_command.h"
#include "app/output/print_command.h"
#include "app/table/task_mgr.h"
#include "dialogs/dlg_match.h"
#include "model/data_mgr.h"
#include "resources/resource.h"
#include "window/bcl_htmlhelp.h"

namespace {

void output_file(View& table)
{
    run_output_command(table, table);
}

void print(View& table)
{
    run_print_command(table, table);
}

// These are module-level defaults that set_commands replaces for every table at once; a null one
// makes the command do nothing.
View::Command output_command = output_file;
View::Command print_command = print;

}  // namespace

View::View(View_frame& frame) : Bcl_mdichild(&frame), frame_(frame)
{
    add_command(ID_FILE_OUTPUT, &View::on_output_file);
    add_command(ID_FILE_PRINT, &View::on_print);
    add_message(WM_HELP, &View::on_help);
    add_message(WM_CONTEXTMENU, &View::on_context_menu);
}

View::~View()
{
    stop_observing();
    Task_mgr::get_instance().remove_view(this);
}

void View::set_commands(Command output_file, Command print)
{
    output_command = output_file;
    print_command = print;
}

// A table whose figures are out of date refuses both, also when the command
// comes some other way than the greyed menu.
void View::on_output_file(WPARAM, LPARAM)
{
    if (output_command && can_output()) {
        run_modal([&] { output_command(*this); });
    }
}

void View::on_print(WPARAM, LPARAM)
{
    if (print_command && can_output()) {
        run_modal([&] { print_command(*this); });
    }
}

void View::on_help(WPARAM, LPARAM)
{
    Bcl_htmlhelp::get_instance().show_context(static_cast<std::uint32_t>(get_help_context()));
}

void View::on_context_menu(WPARAM wParam, LPARAM lParam)
{
    // A keyboard-made WM_CONTEXTMENU carries -1, -1 as its point, and wParam is the window it came
    // from.
    if (GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) {
        open_key_menu(reinterpret_cast<HWND>(wParam));
        return;
    }
    set_result(DefMDIChildProcA(hwnd_, WM_CONTEXTMENU, wParam, lParam));
}

void View::start_observing()
{
    if (!observing_) {
        Data_mgr::get_instance().add_observer(this);
        observing_ = true;
    }
}

void View::stop_observing()
{
    if (observing_) {
        // The flag is cleared before the call, so a second call to stop_observing does nothing.
        observing_ = false;
        Data_mgr::get_instance().remove_observer(this);
    }
}

void View::close(WPARAM wParam, LPARAM lParam)
{
    if (modal_depth_ > 0) {
        close_pending_ = true;
        return;
    }
    Bcl_mdichild::close(wParam, lParam);
}

void View::end_modal()
{
    // Nested modal steps each add one; only the outermost end acts on a close that arrived under
    // any of them.
    if (--modal_depth_ == 0 && close_pending_) {
        close_pending_ = false;
        close_view();
    }
}

void View::close_view()
{
    // Out of the stale list at once: no forecast is made for a table that
    // is going, nor handed to it.
    Task_mgr::get_instance().remove_view(this);
    // With no window there is nothing to post to, but the table has still left the task list.
    if (hwnd_) {
        post_message(WM_CLOSE, 0, 0);
    }
}

bool View::can_open_view(int command) const
{
    return frame_.can_open_view(command);
}

void View::open_team_record(const Team* team, Disp_stage stage)
{
    frame_.open_team_view(const_cast<Team*>(team), stage);
}

void View::open_vs_team_record(const Team* team, const Team* opponent, Disp_stage stage)
{
    frame_.open_vs_team_view(const_cast<Team*>(team), const_cast<Team*>(opponent), stage);
}

void View::show_game_detail(Game* game, const Group* group, Disp_stage stage)
{
    run_modal([&] {
        // The dialog gets the address of this call's own copy of the stage, which outlives the
        // dialog.
        Dlg_match dialog(this, game, const_cast<Group*>(group), &stage);
        dialog.do_modal();
    });
    // This runs after the dialog's modal scope has ended, as a modal step of its own, whatever the
    // dialog did.
    run_tasks();
}

void View::run_tasks()
{
    run_modal([&] { frame_.run_tasks(); });
}

bool View::has_group(const Group* group)
{
    const Data_mgr& doc = Data_mgr::get_instance();
    if (!group) {
        return true;
    }
    for (int i = 0; i < doc.get_group_count(); ++i) {
        if (doc.get_group(i) == group) {
            return true;
        }
    }
    return false;
}

View* View::find_view(HWND hwnd) const
{
    // dynamic_cast gives null for a child of the frame that is not a table.
    return hwnd ? dynamic_cast<View*>(frame_.find_child(hwnd)) : nullptr;
}

std::vector<View*> get_views(const Bcl_mdi& frame)
{
    std::vector<View*> views;
    for (Bcl_mdichild* child : frame.get_children()) {
        if (auto* view = dynamic_cast<View*>(child)) {
            views.push_back(view);
        }
    }
    return views;
}

View* create_view(View_frame& frame, Bcl_cld_creator& creator)
{
    auto* view = dynamic_cast<View*>(frame.add_child(creator));
    if (!view) {
        return nullptr;
    }
    if (view->create_window()) {
        return view;
    }
    // A table without a window would stay in the list, where the lookup
    // finds it and the frame never deletes it. A window that was made and
    // destroyed again has deleted its table already.
    const auto& children = frame.get_children();
    if (std::find(children.begin(), children.end(), view) != children.end()) {
        delete view;
    }
    return nullptr;
}
