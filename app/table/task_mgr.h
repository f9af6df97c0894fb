#pragma once
// The program's one list of forecast tables that a change of the data has
// made stale, in the order they registered, none twice, none owned. Running
// it reruns all their forecasts under one progress dialog and hands each
// finished result to its table.
#include <memory>
#include <vector>

class Bcl_wnd;
class Task;
class View;

class Task_mgr {
public:
    Task_mgr() = default;
    Task_mgr(const Task_mgr&) = delete;
    Task_mgr& operator=(const Task_mgr&) = delete;

    static Task_mgr& get_instance();

    // Appends the table unless it is registered already.
    void add_view(View* view);
    // Takes the table out of the list, and out of a run in progress: its
    // task's results will not be handed to it. A table leaves as soon as it
    // asks to be closed, and again when it is destroyed.
    void remove_view(View* view);
    // Reruns the forecasts of every registered table (View::create_task)
    // under one progress dialog owned by `parent`, in the order of
    // registration; the list is empty afterwards, whatever became of the
    // tasks. Each task whose work is complete hands its results to its
    // table if that table is still there. Shows nothing when no table is
    // registered.
    void run(Bcl_wnd* parent);

    const std::vector<View*>& get_views() const { return views_; }

private:
    struct Job {
        View* view;  // null once the table has left
        std::unique_ptr<Task> task;
    };
    struct Run {
        std::vector<Job> jobs;
        Run* outer;
    };

    void hand_over(Run& run);

    std::vector<View*> views_;
    Run* running_ = nullptr;  // the innermost run in progress
};
