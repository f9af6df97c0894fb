/*
 * Exercises Bcl_thread through subclasses whose run() does the work on the started thread. The
 * fixture installs capture() as the reporter before each test, so warnings land in the shared
 * reports vector, and removes it afterwards. The tests check four things: start() returns 1 and
 * hands out a handle, start() returns 0 with one warning while a handle is still held,
 * close_handle() lets the object start again, and deleting a running object waits for its thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "foundation/bcl_thread.h"

namespace {

struct Report {
    std::string text;
    std::string caption;
    unsigned style;
};
// Shared by every test; SetUp clears it so each test sees only its own warnings.
std::vector<Report> reports;

void capture(const char* text, const char* caption, unsigned style)
{
    reports.push_back({text, caption, style});
}

class Bcl_thread_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        // Without this, warnings go to standard error. TearDown resets to nullptr so that path is
        // the default again.
        Bcl_thread::set_reporter(capture);
    }
    void TearDown() override { Bcl_thread::set_reporter(nullptr); }
};

class Counter : public Bcl_thread {
public:
    ~Counter() override { close_handle(); }
    uint32_t run() override
    {
        for (int i = 0; i < 100000; ++i) {
            // Relaxed order suffices because join() happens before count is read.
            count.fetch_add(1, std::memory_order_relaxed);
        }
        ++runs;
        return 0;
    }
    std::atomic<int> count{0};
    std::atomic<int> runs{0};
};

const int THREAD_PRIORITY_NORMAL = 0;

TEST_F(Bcl_thread_test, RunsTheWorkOnAThreadAndWaits)
{
    Counter c;
    EXPECT_EQ(nullptr, c.get_handle());
    EXPECT_FALSE(c.close_handle());
    // start returns 1 when a thread was made; a refused start returns 0.
    EXPECT_EQ(1, c.start(THREAD_PRIORITY_NORMAL, 0));
    ASSERT_NE(nullptr, c.get_handle());
    EXPECT_NE(std::this_thread::get_id(), c.get_handle()->get_id());
    c.join();
    EXPECT_EQ(100000, c.count.load());
    EXPECT_TRUE(c.close_handle());
    EXPECT_EQ(nullptr, c.get_handle());
    EXPECT_TRUE(reports.empty());
}

TEST_F(Bcl_thread_test, ASecondStartIsRefusedWithAWarning)
{
    Counter c;
    c.start(THREAD_PRIORITY_NORMAL, 0);
    c.join();
    // The finished thread's handle is still held, so the start is refused and reported once.
    EXPECT_EQ(0, c.start(THREAD_PRIORITY_NORMAL, 0));  // also after the thread has ended
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("このThreadは既に作られています。", reports[0].text);
    EXPECT_EQ("警告", reports[0].caption);
    EXPECT_EQ(0x10u, reports[0].style);
    // runs staying 1 shows the refused start ran nothing.
    c.join();
    EXPECT_EQ(1, c.runs.load());

    // After the handle is closed the object may start again.
    EXPECT_TRUE(c.close_handle());
    EXPECT_EQ(1, c.start(THREAD_PRIORITY_NORMAL, 0));
    c.join();
    EXPECT_EQ(2, c.runs.load());
    EXPECT_EQ(1u, reports.size());
}

TEST_F(Bcl_thread_test, WithoutAReporterTheWarningGoesToStandardErrorInUtf8)
{
    Bcl_thread::set_reporter(nullptr);
    Counter c;
    c.start(THREAD_PRIORITY_NORMAL, 0);
    testing::internal::CaptureStderr();
    // Refused because the first thread's handle is still held; only this call's output is
    // captured, as the caption, ": ", the text and a newline.
    c.start(THREAD_PRIORITY_NORMAL, 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(u8"警告: このThreadは既に作られています。\n")), err);
}

// Set by Slow::run and reset at the start of the test.
std::atomic<bool> entered{false};
std::atomic<bool> finished{false};

// Touches nothing of its own, so that the base destructor alone must keep it alive.
class Slow : public Bcl_thread {
public:
    uint32_t run() override
    {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
        return 0;
    }
};

TEST_F(Bcl_thread_test, DestroyingTheObjectWaitsForItsThread)
{
    entered = false;
    finished = false;
    auto* s = new Slow;
    s->start(THREAD_PRIORITY_NORMAL, 0);
    // Spin until run has begun, so the delete lands during the 50 ms sleep.
    while (!entered.load()) {
        std::this_thread::yield();
    }
    delete s;
    // Only true if the delete blocked until run returned.
    EXPECT_TRUE(finished.load());

    // Never started: nothing to wait for.
    Slow idle;
}

}  // namespace
