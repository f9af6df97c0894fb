/*
 * Drives the Task base through workers that the test holds in place by hand. start runs run on
 * another thread, cancel stops is_running, wait blocks until run returns, and on_complete, called
 * by the test afterwards, hands a result over only when take_over agrees. Step_task advances one
 * unit per gate value, Lingering_task shows that destruction waits for the worker, and the last
 * test checks get_percent on large counts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "standings/task.h"
#include "standings/task_receiver.h"

namespace {

const int THREAD_PRIORITY_NORMAL = 0;

// Works through `units` steps, each one let through by the test (gate), so
// that the test decides where the worker stands without any clock.
class Step_task final : public Task {
public:
    Step_task(Task_receiver<Step_task>* view, int64_t units) : view_(view), units_(units) {}
    ~Step_task() override { close_handle(); }

    uint32_t run() override
    {
        int64_t n = 0;
        // The loop ends when every unit is done or once cancel has stopped the task; only the
        // first case reaches finish below.
        while (n < units_ && is_running()) {
            // Unit n+1 runs only once gate exceeds n, so a gate of 3 allows exactly three units.
            if (gate.load() <= n) {
                std::this_thread::yield();
                continue;
            }
            // Adds 1, 2, … up to units_, so four units leave sum 10, the figure the first test
            // expects.
            sum += n + 1;
            set_done(++n);
        }
        // A cancelled run leaves n below units_ and never finishes; a zero-unit task finishes at
        // once with sum 0.
        if (n == units_) {
            finish(units_);
        }
        return 0;
    }
    int64_t get_total() const override { return units_; }
    void on_complete() override
    {
        // take_over is false for a cancelled task and for one never started, so neither reaches
        // the table; a null view only skips the handover.
        if (take_over() && view_) {
            view_->apply_task(this);
        }
    }
    Bcl_str get_title() const override { return "step"; }

    std::atomic<int64_t> gate{0};
    int64_t sum = 0;

private:
    Task_receiver<Step_task>* view_;
    int64_t units_;
};

struct Receiver final : Task_receiver<Step_task> {
    void apply_task(const Step_task* task) override { sums.push_back(task->sum); }
    std::vector<int64_t> sums;
};

// Spins with no timeout, so a worker that never reaches done hangs the test.
void wait_for_done(const Task& task, int64_t done)
{
    while (task.get_done() < done) {
        std::this_thread::yield();
    }
}

TEST(Task, FinishedTaskHandsItsResultToItsTable)
{
    Receiver table;
    Step_task task(&table, 4);
    EXPECT_EQ(4, task.get_total());
    EXPECT_EQ(0, task.get_done());
    task.start(THREAD_PRIORITY_NORMAL, 0);
    task.gate = 4;
    wait_for_done(task, task.get_total());
    task.wait();
    EXPECT_TRUE(task.is_finished());
    task.on_complete();
    EXPECT_EQ(std::vector<int64_t>{10}, table.sums);
}

TEST(Task, CancelledTaskStopsAndHandsNothingOver)
{
    Receiver table;
    Step_task task(&table, 10);
    task.start(THREAD_PRIORITY_NORMAL, 0);
    task.gate = 3;
    wait_for_done(task, 3);
    // Cancel comes once three units are done and the gate holds back the fourth, so done stays at
    // 3.
    task.cancel();
    task.wait();
    EXPECT_EQ(3, task.get_done());
    EXPECT_FALSE(task.is_finished());
    task.on_complete();
    EXPECT_TRUE(table.sums.empty());
}

TEST(Task, TaskThatNeverRanHandsNothingOver)
{
    Receiver table;
    Step_task empty(&table, 0);
    // Nothing to do, but nothing done either until run has been through.
    EXPECT_EQ(empty.get_done(), empty.get_total());
    empty.on_complete();
    EXPECT_TRUE(table.sums.empty());

    empty.start(THREAD_PRIORITY_NORMAL, 0);
    empty.wait();
    empty.on_complete();
    EXPECT_EQ(std::vector<int64_t>{0}, table.sums);
}

TEST(Task, TaskWithoutTableCompletesQuietly)
{
    Step_task task(nullptr, 2);
    task.start(THREAD_PRIORITY_NORMAL, 0);
    task.gate = 2;
    task.wait();
    task.on_complete();
    EXPECT_EQ(3, task.sum);
}

// A task whose run, once cancelled, goes on until its destructor has begun,
// and only then says that it has ended.
class Lingering_task final : public Task {
public:
    Lingering_task(std::atomic<bool>& destroying, std::atomic<bool>& ended) : destroying_(destroying), ended_(ended) {}
    ~Lingering_task() override
    {
        destroying_ = true;
        close_handle();
    }

    uint32_t run() override
    {
        set_done(1);
        // Keeps running after cancel until the destructor sets destroying_, so ended_ can turn
        // true only during destruction.
        while (is_running() || !destroying_) {
            std::this_thread::yield();
        }
        ended_ = true;
        return 0;
    }
    int64_t get_total() const override { return 2; }
    void on_complete() override {}
    Bcl_str get_title() const override { return "lingering"; }

private:
    std::atomic<bool>& destroying_;
    std::atomic<bool>& ended_;
};

TEST(Task, DestroyingARunningTaskWaitsForItsThread)
{
    std::atomic<bool> destroying{false}, ended{false};
    auto task = std::make_unique<Lingering_task>(destroying, ended);
    ASSERT_EQ(1, task->start(THREAD_PRIORITY_NORMAL, 0));
    wait_for_done(*task, 1);
    task->cancel();
    EXPECT_FALSE(ended) << "the worker ends only once its task is being destroyed";
    // The destructor sets destroying_, then calls close_handle; ended being true afterwards shows
    // that close_handle waited for run to return.
    task.reset();
    EXPECT_TRUE(ended) << "the task was gone while its worker still ran";
}

TEST(Task, PercentIsComputedInSixtyFourBits)
{
    struct Case {
        int64_t done, total;
        int percent;
    } cases[] = {
        {0, 10, 0},
        {5, 10, 50},
        {10, 10, 100},
        {0, 0, 100},
        // Sums of several tasks beyond 32 bits, and done * 100 beyond 32 bits.
        {3000000000LL, 4000000000LL, 75},
        {2147483647LL, 2147483647LL * 2, 50},
        {30000000, 100000000, 30},
    };
    for (const Case& c : cases) {
        // 30000000 * 100 is 3000000000, past the 2147483647 that a signed 32-bit int holds,
        // although the result is only 30; a total of 0 counts as complete.
        EXPECT_EQ(c.percent, Task::get_percent(c.done, c.total)) << c.done << "/" << c.total;
    }
}

}  // namespace
