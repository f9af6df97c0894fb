#pragma once
// The program's one list of forecast tables that a change of the data has
// made stale, in the order they registered, none twice, none owned. Running
// it reruns all their forecasts under one progress dialog and hands each
// finished result to its table.
#include <memory>
#include <vector>

class Bcl_wnd;
class Task;

// What the task manager needs of a registered table. The table registers
// when a change of the data makes it stale, and leaves the list as soon as
// it asks to be closed (not only when its window is destroyed), so that no
// task is made for a table that is going.
class Task_view {
public:
    // A new forecast for the table's current conditions, whose results the
    // task hands to this table (Task::on_complete); null for a table
    // without one.
    virtual std::unique_ptr<Task> create_task() = 0;

protected:
    ~Task_view() = default;
};

class Task_mgr {
public:
    Task_mgr() = default;
    Task_mgr(const Task_mgr&) = delete;
    Task_mgr& operator=(const Task_mgr&) = delete;

    static Task_mgr& get_instance();

    // Appends the table unless it is registered already.
    void add_view(Task_view* view);
    // Takes the table out of the list, and out of a run in progress: its
    // task's results will not be handed to it.
    void remove_view(Task_view* view);
    // Reruns the forecasts of every registered table under one progress
    // dialog owned by `parent`, in the order of registration; the list is
    // empty afterwards, whatever became of the tasks. Each task whose work
    // is complete hands its results to its table if that table is still
    // there. Shows nothing when no table is registered.
    void run(Bcl_wnd* parent);

    const std::vector<Task_view*>& get_views() const { return views_; }

private:
    struct Job {
        Task_view* view;  // null once the table has left
        std::unique_ptr<Task> task;
    };
    struct Run {
        std::vector<Job> jobs;
        Run* outer;
    };

    void hand_over(Run& run);

    std::vector<Task_view*> views_;
    Run* running_ = nullptr;  // the innermost run in progress
};
