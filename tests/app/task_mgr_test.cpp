// The task manager over tables that hand out tasks the test moves step by
// step: registration, one progress dialog for every stale table, the
// hand-over of finished results, Cancel, and tables that close meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/table/dlg_progress.h"
#include "app/table/task_mgr.h"
#include "app/table/view.h"
#include "platform/testing.h"
#include "tests/app/step_view.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// The main window as the tables see it; the tests need none of it.
class Test_frame final : public View_frame {
public:
    void update_menu(Bcl_mdichild*) override {}
    bool can_open_view(int) const override { return false; }
    void open_team_view(Team*, const Disp_stage&) override {}
    void open_vs_team_view(Team*, Team*, const Disp_stage&) override {}
    void run_tasks() override {}
};

class Task_mgr_test : public Dialog_owner_test<> {
protected:
    void TearDown() override
    {
        views_.clear();
        EXPECT_TRUE(mgr().get_views().empty());
        Dialog_owner_test::TearDown();
    }

    static Task_mgr& mgr() { return Task_mgr::get_instance(); }

    Step_view* add(const char* name, const char* title, int64_t total)
    {
        views_.push_back(std::make_unique<Step_view>(frame_, name, title, total, &log_));
        return views_.back().get();
    }
    // A table closing: it asks to be closed, and its window (had it one)
    // is destroyed later, the table with it.
    void close(Step_view* view, bool destroyed)
    {
        view->close_view();
        EXPECT_EQ(mgr().get_views().end(), std::find(mgr().get_views().begin(), mgr().get_views().end(), view));
        for (auto& v : views_) {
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
            modals_.push_back(w32test::text_of(modal));
            if (act) {
                act(modal);
            }
        });
        mgr().run(&owner_);
    }

    Test_frame frame_;
    Step_log log_;
    std::vector<std::unique_ptr<Step_view>> views_;
    std::vector<std::string> modals_;
};

void tick()
{
    w32test::pump_for(Dlg_progress::tick_ms);
}

using Names = std::vector<std::string>;

}  // namespace

TEST_F(Task_mgr_test, TablesRegisterOnceInOrderAndLeaveWhereverTheyStand)
{
    Step_view* a = add("a", "確率", 1);
    Step_view* b = add("b", "確率", 1);
    Step_view* c = add("c", "確率", 1);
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
    EXPECT_TRUE(modals_.empty());
    EXPECT_EQ(0, a->asked + b->asked + c->asked);
}

TEST_F(Task_mgr_test, OneDialogRerunsEveryStaleTableAndHandsTheResultsOver)
{
    Step_view* p1 = add("p1", "確率", 2);
    Step_view* p2 = add("p2", "確率", 2);
    Step_view* c = add("c", "クリンチナンバー", 2);
    for (Step_view* v : {p1, c, p2, p1}) {
        mgr().add_view(v);
    }
    run([&](HWND) {
        for (Step_view* v : {p1, c, p2}) {
            ASSERT_TRUE(v->last->allow(2));
            tick();
        }
    });
    EXPECT_EQ((Names{"確率・クリンチナンバー"}), modals_);
    EXPECT_EQ((Names{"p1", "c", "p2"}), log_.get_started());
    EXPECT_EQ((Names{"p1", "c", "p2"}), log_.completed);
    EXPECT_FALSE(log_.overlap);
    EXPECT_TRUE(mgr().get_views().empty());
    EXPECT_EQ(1, p1->asked);
}

TEST_F(Task_mgr_test, AfterCancelOnlyTheFinishedTablesTakeResults)
{
    Step_view* a = add("a", "確率", 2);
    Step_view* b = add("b", "確率", 2);
    Step_view* c = add("c", "エリミネーションナンバー", 2);
    for (Step_view* v : {a, b, c}) {
        mgr().add_view(v);
    }
    run([&](HWND d) {
        ASSERT_TRUE(a->last->allow(2));
        tick();
        ASSERT_TRUE(b->last->allow(1));
        tick();
        w32test::click_text(d, "キャンセル");
    });
    EXPECT_EQ((Names{"a", "b"}), log_.get_started());
    EXPECT_EQ((Names{"a"}), log_.completed);
    EXPECT_EQ(0, log_.in_run);
    EXPECT_TRUE(mgr().get_views().empty());
}

TEST_F(Task_mgr_test, ATableThatClosesIsNotAskedAndGetsNoResults)
{
    Step_view* a = add("a", "確率", 2);
    Step_view* b = add("b", "確率", 2);
    Step_view* c = add("c", "確率", 2);
    Step_view* d = add("d", "確率", 2);
    for (Step_view* v : {a, b, c, d}) {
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
    EXPECT_EQ((Names{"a", "c", "d"}), log_.get_started());
    EXPECT_EQ((Names{"a"}), log_.completed);
    EXPECT_EQ(0, b->asked);
    EXPECT_TRUE(mgr().get_views().empty());
}
