/*
 * Runs the forecast tasks in order on worker threads behind a modal dialog. Activation starts the
 * first task. Each timer tick waits for the current task's finished thread, starts the next, and
 * refreshes the label and bar from the joint totals. Cancel, Alt+F4, completion and a failed start
 * all go through finish, which stops the timer, waits for every thread and ends the dialog. After
 * that, ended_ keeps later ticks and cancels from acting again.
 */
#include "app/table/dlg_progress.h"

#include <algorithm>
#include <cstdio>

#include "resources/resource.h"
#include "standings/task.h"

namespace {

const uint32_t timer_id = 1;

}  // namespace

Dlg_progress::Dlg_progress(Bcl_wnd* owner) : Bcl_dlg(owner, "IDD_PROGRESS"), timer_(timer_id, tick_ms)
{
    add_message(WM_ACTIVATE, &Dlg_progress::on_activate);
    add_message(WM_TIMER, &Dlg_progress::on_timer);
    add_command(IDCANCEL, &Dlg_progress::on_cancel);
}

Dlg_progress::~Dlg_progress() = default;

void Dlg_progress::add_task(Task* task)
{
    tasks_.push_back(task);
}

void Dlg_progress::on_init_dialog(WPARAM, LPARAM)
{
    label_.attach(this, IDC_PROGRESS_TEXT);
    bar_.attach(this, IDC_PROGRESS_BAR);
    std::vector<Bcl_str> titles;
    for (const Task* t : tasks_) {
        Bcl_str title = t->get_title();
        // Repeated titles give one part of the caption: titles A, B, A give the caption A・B.
        if (std::find(titles.begin(), titles.end(), title) == titles.end()) {
            titles.push_back(title);
        }
    }
    Bcl_str caption;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        caption = i == 0 ? titles[i] : caption + "・" + titles[i];
    }
    bar_.set_range(0, 100);
    timer_.start(this);
    set_text(caption);
    center();
}

void Dlg_progress::close(WPARAM wParam, LPARAM lParam)
{
    on_cancel(wParam, lParam);
}

// The first task starts once the dialog is up, so that the user sees the
// dialog before any work is done.
void Dlg_progress::on_activate(WPARAM wParam, LPARAM)
{
    set_unhandled();
    // set_unhandled lets default activation go on. started_ keeps a later reactivation from
    // restarting the tasks.
    if (started_ || ended_ || LOWORD(wParam) == WA_INACTIVE) {
        return;
    }
    started_ = true;
    current_ = 0;
    if (!tasks_.empty()) {
        start_current();
    }
}

void Dlg_progress::on_timer(WPARAM wParam, LPARAM)
{
    if (wParam != timer_id || ended_ || !started_) {
        return;
    }
    int count = static_cast<int>(tasks_.size());
    if (current_ < count && tasks_[current_]->get_done() >= tasks_[current_]->get_total()) {
        // The finished task's thread ends at once; never two threads at a time.
        tasks_[current_]->wait();
        ++current_;
        if (current_ < count && !start_current()) {
            return;
        }
    }
    // Completion is judged over all tasks, not by current_ reaching the end, so an empty task list
    // finishes with IDOK on its first tick.
    bool complete
        = std::all_of(tasks_.begin(), tasks_.end(), [](const Task* t) { return t->get_done() >= t->get_total(); });
    show_progress(get_percent());
    if (complete) {
        finish(IDOK);
    }
}

void Dlg_progress::on_cancel(WPARAM, LPARAM)
{
    if (ended_) {
        return;
    }
    // Once every task has moved on, current_ equals the count and there is nothing left to cancel.
    if (current_ < static_cast<int>(tasks_.size())) {
        tasks_[current_]->cancel();
    }
    finish(0);
}

bool Dlg_progress::start_current()
{
    if (tasks_[current_]->start(THREAD_PRIORITY_NORMAL, 0) == 1) {
        return true;
    }
    // Nothing would ever move on: the dialog ends instead of waiting.
    finish(failed);
    return false;
}

void Dlg_progress::finish(int code)
{
    ended_ = true;
    timer_.stop();
    for (Task* t : tasks_) {
        t->wait();
    }
    end(code);
}

int Dlg_progress::get_percent() const
{
    int64_t done = 0, total = 0;
    for (const Task* t : tasks_) {
        int64_t task_total = t->get_total();
        total += task_total;
        // Each task's done count is clamped to 0 through its total, so an overshooting task counts
        // no more than its share: 150 of 100 and 20 of 100 give 120 of 200.
        done += std::clamp<int64_t>(t->get_done(), 0, task_total);
    }
    return Task::get_percent(done, total);
}

Bcl_str Dlg_progress::label_text(int percent)
{
    char text[32];
    std::snprintf(text, sizeof text, "計算中 %3d%%", percent);
    return text;
}

void Dlg_progress::show_progress(int percent) const
{
    label_.set_text(label_text(percent));
    bar_.set_pos(percent);
}
