// The null backend's watch over loops that wait on timers alone: a loop
// that nobody answers ends the program with a message rather than spinning
// until the test times out, but one whose timer polls a worker that is
// still computing (a progress dialog on a loaded machine) waits for it.
#include <atomic>
#include <thread>

#include "tests/platform/wm_fixture.h"

namespace {

std::atomic<bool> worker_done{false};

// Runs a message loop that ends when a 100 ms timer finds the worker done.
void loop_until_worker_done()
{
    UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        if (worker_done) {
            PostQuitMessage(0);
        }
    });
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
        DispatchMessageA(&m);
    }
    KillTimer(nullptr, timer);
}

}  // namespace

class Null_loop_test : public Wm_test {};

TEST_F(Null_loop_test, ALoopPollingAWorkerThatComputesWaitsForItPastTheLimit)
{
    // The worker computes for several times the limit of the loop's wait.
    w32test::set_idle_limit(1000);
    worker_done = false;
    std::thread worker([] {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
        volatile std::uint64_t sum = 0;
        while (std::chrono::steady_clock::now() < until) {
            for (int k = 0; k < 100000; ++k) {
                sum = sum + static_cast<std::uint64_t>(k);
            }
        }
        worker_done = true;
    });
    loop_until_worker_done();
    worker.join();
    EXPECT_TRUE(worker_done);
}

TEST_F(Null_loop_test, ALoopThatOnlyWaitsOnTimersForNobodyEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            w32test::set_idle_limit(300);
            worker_done = false;
            loop_until_worker_done();
        },
        "only timers to run and nobody answers it");
}
