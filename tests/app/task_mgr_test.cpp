// The task manager over tables that hand out tasks the test moves step by
// step: registration, one progress dialog for every stale table, the
// hand-over of finished results, Cancel, and tables that close meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dlg_progress.h"
#include "app/task_mgr.h"
#include "app/view.h"
#include "platform/testing.h"
#include "tests/app/step_task.h"

namespace {

// The main window as the tables see it; the tests need none of it.
class Test_frame final : public View_frame {
public:
    void update_menu(Bcl_mdichild*) override {}
    void open_team_view(Team*, const Disp_stage&) override {}
    void open_vs_team_view(Team*, Team*, const Disp_stage&) override {}
    void run_tasks() override {}
};

// A stale forecast table without a window: each task it hands out is new,
// and what a task hands back is noted in the shared log under the table's
// name.
class Test_view final : public View {
public:
    Test_view(View_frame& frame, std::string name, const char* title, int64_t total, Step_log* log)
        : View(frame), name_(std::move(name)), title_(title), total_(total), log_(log)
    {}

    Task* create_task() override
    {
        ++asked;
        auto* task = new Step_task(name_, title_, total_, log_);
        task->set_receiver(this, [](void* view, Step_task*) {
            Test_view* v = static_cast<Test_view*>(view);
            v->log_->completed.push_back(v->name_);
        });
        last = task;
        return task;
    }
    bool has_task() override { return true; }
    void update(bool) override {}
    void write_file(const Bcl_str&, const Print_info&) override {}
    Output_scope get_output_scope() override { return Output_scope(); }
    bool is_text_output() override { return false; }
    int get_print_page_count(Bcl_printer&, const Print_info&) override { return 0; }
    void print_page(Bcl_printer&, const Print_info&, int) override {}
    void accept(View_visitor&) override {}
    bool create_window() override { return false; }
    void focus_next_pane(Bcl_wnd*) override {}
    void focus_prev_pane(Bcl_wnd*) override {}
    void set_focus_pane(Bcl_wnd*) override {}
    bool can_output() const override { return false; }

    int asked = 0;
    Step_task* last = nullptr;

private:
    std::string name_;
    const char* title_;
    int64_t total_;
    Step_log* log_;
};

class Task_mgr_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "TaskMgrOwner";
            return RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        owner.set_hwnd(CreateWindowExA(0, "TaskMgrOwner", "Korvalo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 700,
            500, nullptr, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        views.clear();
        EXPECT_TRUE(mgr().get_views().empty());
        w32test::reset();
    }

    static Task_mgr& mgr() { return Task_mgr::get_instance(); }

    Test_view* add(const char* name, const char* title, int64_t total)
    {
        views.push_back(std::make_unique<Test_view>(frame, name, title, total, &log));
        return views.back().get();
    }
    // A table closing: it asks to be closed, and its window (had it one)
    // is destroyed later, the table with it.
    void close(Test_view* view, bool destroyed)
    {
        view->close_view();
        EXPECT_EQ(mgr().get_views().end(), std::find(mgr().get_views().begin(), mgr().get_views().end(), view));
        for (auto& v : views) {
            if (v.get() == view && destroyed) {
                v.reset();
            }
        }
    }

    // Runs the manager; `act` gets its progress dialog. Every dialog and
    // message box is noted.
    void run(const std::function<void(HWND)>& act)
    {
        w32test::set_modal_script([&](HWND modal) {
            modals.push_back(w32test::text_of(modal));
            if (act) {
                act(modal);
            }
        });
        mgr().run(&owner);
    }

    Bcl_wnd owner;
    Test_frame frame;
    Step_log log;
    std::vector<std::unique_ptr<Test_view>> views;
    std::vector<std::string> modals;
};

void tick()
{
    w32test::pump_for(Dlg_progress::tick_ms);
}

using Names = std::vector<std::string>;

}  // namespace

TEST_F(Task_mgr_test, TablesRegisterOnceInOrderAndLeaveWhereverTheyStand)
{
    Test_view* a = add("a", "確率", 1);
    Test_view* b = add("b", "確率", 1);
    Test_view* c = add("c", "確率", 1);
    mgr().add_view(a);
    mgr().add_view(b);
    mgr().add_view(a);
    mgr().add_view(c);
    EXPECT_EQ((std::vector<View*>{a, b, c}), mgr().get_views());
    mgr().remove_view(b);
    mgr().remove_view(b);
    EXPECT_EQ((std::vector<View*>{a, c}), mgr().get_views());
    mgr().remove_view(a);
    mgr().remove_view(c);

    // Nothing registered: no dialog.
    run(nullptr);
    EXPECT_TRUE(modals.empty());
    EXPECT_EQ(0, a->asked + b->asked + c->asked);
}

TEST_F(Task_mgr_test, OneDialogRerunsEveryStaleTableAndHandsTheResultsOver)
{
    Test_view* p1 = add("p1", "確率", 2);
    Test_view* p2 = add("p2", "確率", 2);
    Test_view* c = add("c", "クリンチナンバー", 2);
    for (Test_view* v : {p1, c, p2, p1}) {
        mgr().add_view(v);
    }
    run([&](HWND) {
        for (Test_view* v : {p1, c, p2}) {
            ASSERT_TRUE(v->last->allow(2));
            tick();
        }
    });
    EXPECT_EQ((Names{"確率・クリンチナンバー"}), modals);
    EXPECT_EQ((Names{"p1", "c", "p2"}), log.get_started());
    EXPECT_EQ((Names{"p1", "c", "p2"}), log.completed);
    EXPECT_FALSE(log.overlap);
    EXPECT_TRUE(mgr().get_views().empty());
    EXPECT_EQ(1, p1->asked);
}

TEST_F(Task_mgr_test, AfterCancelOnlyTheFinishedTablesTakeResults)
{
    Test_view* a = add("a", "確率", 2);
    Test_view* b = add("b", "確率", 2);
    Test_view* c = add("c", "エリミネーションナンバー", 2);
    for (Test_view* v : {a, b, c}) {
        mgr().add_view(v);
    }
    run([&](HWND d) {
        ASSERT_TRUE(a->last->allow(2));
        tick();
        ASSERT_TRUE(b->last->allow(1));
        tick();
        w32test::click_text(d, "キャンセル");
    });
    EXPECT_EQ((Names{"a", "b"}), log.get_started());
    EXPECT_EQ((Names{"a"}), log.completed);
    EXPECT_EQ(0, log.in_run);
    EXPECT_TRUE(mgr().get_views().empty());
}

TEST_F(Task_mgr_test, ATableThatClosesIsNotAskedAndGetsNoResults)
{
    Test_view* a = add("a", "確率", 2);
    Test_view* b = add("b", "確率", 2);
    Test_view* c = add("c", "確率", 2);
    Test_view* d = add("d", "確率", 2);
    for (Test_view* v : {a, b, c, d}) {
        mgr().add_view(v);
    }
    // Asked to close after it became stale (its group went), still there
    // when the run starts.
    close(b, false);
    run([&](HWND) {
        Step_task* c_task = c->last;
        Step_task* d_task = d->last;
        ASSERT_TRUE(a->last->allow(1));
        // Closed while its task is still to come.
        close(c, true);
        tick();
        ASSERT_TRUE(a->last->allow(2));
        tick();
        ASSERT_TRUE(c_task->allow(2));
        tick();
        // Closed while its own task runs.
        ASSERT_TRUE(d_task->allow(1));
        close(d, true);
        ASSERT_TRUE(d_task->allow(2));
        tick();
    });
    // The tasks of closed tables still run (they only read the document),
    // but their results reach nobody.
    EXPECT_EQ((Names{"a", "c", "d"}), log.get_started());
    EXPECT_EQ((Names{"a"}), log.completed);
    EXPECT_EQ(0, b->asked);
    EXPECT_TRUE(mgr().get_views().empty());
}
