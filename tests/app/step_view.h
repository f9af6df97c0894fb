#pragma once
// A stale forecast table without a window, for the task manager: each task
// it hands out is a new Step_task, and what a task hands back is noted in
// the shared log under the table's name.
#include <string>
#include <utility>

#include "app/output/output_scope.h"
#include "app/table/view.h"
#include "tests/app/step_task.h"

class Step_view final : public View {
public:
    Step_view(View_frame& frame, std::string name, const char* title, int64_t total, Step_log* log)
        : View(frame), name_(std::move(name)), title_(title), total_(total), log_(log)
    {}

    std::unique_ptr<Task> create_task() override
    {
        ++asked;
        auto task = std::make_unique<Step_task>(name_, title_, total_, log_);
        task->set_receiver(this, [](void* view, Step_task*) {
            Step_view* v = static_cast<Step_view*>(view);
            v->log_->completed.push_back(v->name_);
        });
        last = task.get();
        return task;
    }
    bool has_task() override { return true; }
    void update(bool) override {}
    void write_file(const Bcl_str&, const Print_info&) override {}
    Output_scope get_output_scope() override { return Output_scope(); }
    bool is_text_output() override { return false; }
    int get_print_page_count(Bcl_printer&, const Print_info&) override { return 0; }
    void print_page(Bcl_printer&, const Print_info&, int) override {}
    bool create_window() override { return false; }
    void focus_next_pane(Bcl_wnd*) override {}
    void focus_prev_pane(Bcl_wnd*) override {}
    void set_focus_pane(Bcl_wnd*) override {}
    bool can_output() const override { return false; }
    int get_help_context() const override { return 0; }

    int asked = 0;
    Step_task* last = nullptr;

private:
    std::string name_;
    const char* title_;
    int64_t total_;
    Step_log* log_;
};
