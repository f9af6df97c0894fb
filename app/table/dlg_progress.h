#pragma once
// The progress dialog of the forecasts: runs its tasks one after another,
// each on its own worker thread, shows their joint progress and ends with 1
// when all their work is done, 0 on Cancel, and `failed` when a task's
// thread could not be started (the thread class has said why).
#include <vector>

#include "window/bcl_ctrl.h"
#include "window/bcl_dlg.h"
#include "window/bcl_progressbar.h"
#include "window/bcl_timer.h"

class Task;

class Dlg_progress : public Bcl_dlg {
public:
    explicit Dlg_progress(Bcl_wnd* owner);
    ~Dlg_progress() override;

    // Before do_modal. The dialog does not own the task; the caller keeps
    // it until the dialog has ended (its thread has ended by then).
    void add_task(Task* task);

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;
    // Alt+F4 stops the work as Cancel does.
    void close(WPARAM wParam, LPARAM lParam) override;

    // The percentage of the work done over all tasks, as the label shows it.
    int get_percent() const;
    // The label's text for a percentage.
    static Bcl_str label_text(int percent);

    // Neither OK nor Cancel, nor the -1 of a dialog that cannot be made.
    static constexpr int failed = IDABORT;
    static constexpr unsigned tick_ms = 100;

private:
    void on_activate(WPARAM wParam, LPARAM lParam);
    void on_timer(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);

    // Starts the current task's thread; false, the dialog ended, when it
    // could not be started.
    bool start_current();
    void finish(int code);
    void show_progress(int percent) const;

    Bcl_ctrl label_;
    Bcl_progressbar bar_;
    Bcl_timer timer_;
    std::vector<Task*> tasks_;
    int current_ = 0;
    bool started_ = false;
    bool ended_ = false;
};
