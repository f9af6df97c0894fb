#include "app/table/task_mgr.h"

#include <algorithm>

#include "app/table/dlg_progress.h"
#include "app/table/view.h"
#include "standings/task.h"

Task_mgr& Task_mgr::get_instance()
{
    static Task_mgr instance;
    return instance;
}

void Task_mgr::add_view(View* view)
{
    if (view && std::find(views_.begin(), views_.end(), view) == views_.end()) {
        views_.push_back(view);
    }
}

void Task_mgr::remove_view(View* view)
{
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    for (Run* r = running_; r; r = r->outer) {
        for (Job& job : r->jobs) {
            if (job.view == view) {
                job.view = nullptr;
            }
        }
    }
}

void Task_mgr::run(Bcl_wnd* parent)
{
    if (views_.empty()) {
        return;
    }
    Run run{{}, running_};
    running_ = &run;
    // Also when a table's task cannot be made: the run is over either way.
    struct Leave {
        Task_mgr& mgr;
        Run& run;
        ~Leave() { mgr.running_ = run.outer; }
    } leave{*this, run};
    // A table that leaves while the others make their tasks is not asked.
    std::vector<View*> stale = views_;
    for (View* view : stale) {
        if (std::find(views_.begin(), views_.end(), view) == views_.end()) {
            continue;
        }
        if (std::unique_ptr<Task> task = view->create_task()) {
            run.jobs.push_back(Job{view, std::move(task)});
        }
    }
    // A table that becomes stale while these run waits for the next run.
    views_.clear();
    if (!run.jobs.empty()) {
        Dlg_progress dialog(parent);
        for (Job& job : run.jobs) {
            dialog.add_task(job.task.get());
        }
        dialog.do_modal();
        hand_over(run);
    }
}

void Task_mgr::hand_over(Run& run)
{
    for (Job& job : run.jobs) {
        job.task->wait();
        // A table that closed while the dialog was up (or while an earlier
        // table took its results) gets nothing.
        if (job.view && job.task->get_done() >= job.task->get_total()) {
            job.task->on_complete();
        }
        job.task.reset();
    }
}
