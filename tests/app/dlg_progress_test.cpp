// The progress dialog over tasks that the test moves step by step: the
// order they run in, never two at a time, the joint percentage, Cancel, and
// a thread that cannot be started.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/table/dlg_progress.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "tests/app/step_task.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

class Dlg_progress_test : public Dialog_owner_test<> {
protected:
    Step_task& add(const char* name, const char* title, int64_t total)
    {
        tasks_.push_back(std::make_unique<Step_task>(name, title, total, &log_));
        return *tasks_.back();
    }

    // Runs the dialog over the tasks; `act` gets the dialog once it is up.
    // Message boxes are recorded and answered with OK.
    int run(const std::function<void(HWND)>& act)
    {
        auto boxes = w32test::answer_message_boxes(IDOK, &seen_);
        Dlg_progress dialog(&owner_);
        running_ = &dialog;
        w32test::set_modal_script([&, boxes](HWND modal) {
            if (w32test::is_message_box(modal)) {
                boxes(modal);
                return;
            }
            if (!ended() && act) {
                act(modal);
            }
            // A dialog that fails to end by itself would keep the test waiting.
            if (!ended()) {
                w32test::end_dialog(modal, 99);
            }
        });
        for (auto& t : tasks_) {
            dialog.add_task(t.get());
        }
        int result = dialog.do_modal();
        running_ = nullptr;
        return result;
    }
    // Whether the dialog has ended itself (its window goes after its loop).
    bool ended() const { return running_->get_hwnd() == nullptr; }

    Step_log log_;
    std::vector<std::unique_ptr<Step_task>> tasks_;
    std::vector<w32test::Message_box_seen> seen_;
    Dlg_progress* running_ = nullptr;
};

void tick()
{
    w32test::pump_for(Dlg_progress::tick_ms);
}

std::string label(HWND d)
{
    return w32test::text_of(GetDlgItem(d, IDC_PROGRESS_TEXT));
}

int bar_pos(HWND d)
{
    return static_cast<int>(SendMessageA(GetDlgItem(d, IDC_PROGRESS_BAR), PBM_GETPOS, 0, 0));
}

}  // namespace

TEST_F(Dlg_progress_test, RunsTheTasksOneAfterAnotherAndShowsTheJointPercentage)
{
    Step_task& a = add("a", "クリンチナンバー", 4);
    Step_task& b = add("b", "確率", 4);
    Step_task& c = add("c", "クリンチナンバー", 2);
    std::string caption;
    std::vector<std::string> labels;
    std::vector<int> positions;
    std::vector<std::vector<std::string>> started;
    int result = run([&](HWND d) {
        caption = w32test::text_of(d);
        // Another program taking the focus and giving it back starts nothing.
        HWND other = CreateWindowExA(0, dialog_owner_class, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
            nullptr, nullptr, nullptr, nullptr);
        SetActiveWindow(other);
        SetActiveWindow(d);
        DestroyWindow(other);
        struct Step {
            Step_task* task;
            int64_t allow;
        } steps[] = {{&a, 1}, {&a, 4}, {&b, 3}, {&b, 4}, {&c, 1}, {&c, 2}};
        for (const Step& s : steps) {
            ASSERT_TRUE(s.task->allow(s.allow)) << s.task->get_name() << " never got to " << s.allow;
            started.push_back(log_.get_started());
            tick();
            if (ended()) {
                break;
            }
            labels.push_back(label(d));
            positions.push_back(bar_pos(d));
        }
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("クリンチナンバー・確率", caption);
    EXPECT_EQ(
        (std::vector<std::string>{"計算中  10%", "計算中  40%", "計算中  70%", "計算中  80%", "計算中  90%"}), labels);
    EXPECT_EQ((std::vector<int>{10, 40, 70, 80, 90}), positions);
    // Each task starts on the tick that finds the one before it complete.
    using Names = std::vector<std::string>;
    EXPECT_EQ((std::vector<Names>{{"a"}, {"a"}, {"a", "b"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}}), started);
    EXPECT_EQ((Names{"a", "b", "c"}), log_.get_started());
    EXPECT_FALSE(log_.overlap);
    EXPECT_EQ(0, log_.in_run);
    EXPECT_TRUE(seen_.empty());
}

TEST_F(Dlg_progress_test, CancelStopsTheRunningTaskAndStartsNoOther)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> press;
    } cases[] = {
        {"the button", [](HWND d) { w32test::click_text(d, "キャンセル"); }},
        {"Esc", [](HWND) { w32test::key(VK_ESCAPE); }},
        {"Enter", [](HWND) { w32test::key(VK_RETURN); }},
        {"Alt+F4", [](HWND) { w32test::key_with(VK_MENU, VK_F4); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tasks_.clear();
        log_.started.clear();
        Step_task& a = add("a", "確率", 2);
        Step_task& b = add("b", "確率", 4);
        add("c", "確率", 2);
        std::string shown;
        int result = run([&](HWND d) {
            ASSERT_TRUE(a.allow(2));
            tick();
            ASSERT_TRUE(b.allow(1));
            tick();
            shown = label(d);
            k.press(d);
            w32test::pump();
        });
        EXPECT_EQ(0, result);
        EXPECT_EQ("計算中  37%", shown);  // 3 of 8, truncated
        EXPECT_EQ((std::vector<std::string>{"a", "b"}), log_.get_started());
        EXPECT_TRUE(a.is_finished());
        EXPECT_FALSE(b.is_finished());
        EXPECT_EQ(0, log_.in_run);  // the cancelled thread has ended before the dialog did
        EXPECT_EQ(nullptr, tasks_[2]->get_handle());
        EXPECT_TRUE(seen_.empty());
    }
}

TEST_F(Dlg_progress_test, AThreadThatCannotStartEndsTheDialogWithAnError)
{
    struct Case {
        const char* name;
        int failing;  // the task whose thread cannot start
    } cases[] = {{"the first task", 0}, {"the second task", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tasks_.clear();
        log_.started.clear();
        seen_.clear();
        Step_task& a = add("a", "確率", 2);
        add("b", "確率", 2);
        add("c", "確率", 2);
        // A task whose thread object is spent: starting it again is refused.
        Step_task& spent = *tasks_[k.failing];
        spent.start(THREAD_PRIORITY_NORMAL, 0);
        spent.cancel();
        spent.wait();
        log_.started.clear();
        int result = run([&](HWND) {
            if (k.failing > 0) {
                ASSERT_TRUE(a.allow(2));
                tick();
            }
        });
        EXPECT_EQ(Dlg_progress::failed, result);
        ASSERT_EQ(1u, seen_.size());
        EXPECT_EQ("警告", seen_[0].caption);
        EXPECT_EQ(k.failing > 0 ? std::vector<std::string>{"a"} : std::vector<std::string>{}, log_.get_started());
        EXPECT_EQ(k.failing > 0, a.is_finished());
        EXPECT_EQ(nullptr, tasks_[2]->get_handle());
        EXPECT_EQ(0, log_.in_run);
    }
}
