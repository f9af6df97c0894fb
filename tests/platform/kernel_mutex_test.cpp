// Named mutexes: one owner at a time among threads and processes, free
// again when the owning process ends however it ends, and no lock file
// left behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/w32.h"
#include "tests/processes.h"

namespace {

class Mutex_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime_.emplace("korvalo-mutex");
        ASSERT_FALSE(runtime_->path().empty());
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    void TearDown() override
    {
        peers_.end_all();
        runtime_.reset();
        unsetenv("ASAN_OPTIONS");
    }

    pid_t start_peer(std::vector<std::string> args) { return peers_.start(KORVALO_MUTEX_PEER, std::move(args)); }
    // A peer that holds the mutex `name` once it has written to the
    // returned socket, until that socket is closed; its process number in
    // `pid`.
    int start_holder(const std::string& name, pid_t& pid)
    {
        int hold = peers_.start_with_socket(KORVALO_MUTEX_PEER, {"hold", name, "3"}, pid);
        char c = 0;
        if (hold < 0 || read(hold, &c, 1) != 1 || c != 'h') {
            if (hold >= 0) {
                close(hold);
            }
            return -1;
        }
        return hold;
    }
    // The exit code of a peer that ends within a minute; -100 otherwise.
    int exit_code(pid_t pid) { return peers_.exit_code(pid); }
    // The lock files in the folder, and how many of them someone holds.
    std::vector<std::string> lock_files(int* held = nullptr) const { return runtime_->lock_files(held); }

    std::optional<Runtime_dir> runtime_;
    Child_processes peers_;
};

}  // namespace

TEST_F(Mutex_test, AThreadOwnsAMutexAsOftenAsItWaitsAndOtherThreadsWait)
{
    HANDLE a = CreateMutexA(nullptr, FALSE, "one");
    HANDLE b = CreateMutexA(nullptr, FALSE, "one");  // the same mutex
    HANDLE other = CreateMutexA(nullptr, FALSE, "two");
    ASSERT_TRUE(a && b && other);
    auto from_another_thread = [](HANDLE h) {
        DWORD got = WAIT_FAILED;
        std::thread([&] {
            got = WaitForSingleObject(h, 0);
            if (got == WAIT_OBJECT_0) {
                ReleaseMutex(h);
            }
        }).join();
        return got;
    };

    EXPECT_EQ(from_another_thread(a), WAIT_OBJECT_0) << "free at first";
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0) << "again, through the other handle";
    EXPECT_EQ(from_another_thread(b), WAIT_TIMEOUT);
    EXPECT_EQ(from_another_thread(other), WAIT_OBJECT_0) << "another name is another mutex";
    int held = 0;
    EXPECT_EQ(lock_files(&held).size(), 1u);
    EXPECT_EQ(held, 1);

    EXPECT_TRUE(ReleaseMutex(a));
    EXPECT_EQ(from_another_thread(a), WAIT_TIMEOUT) << "owned once more";
    EXPECT_TRUE(ReleaseMutex(b));
    EXPECT_EQ(from_another_thread(a), WAIT_OBJECT_0);
    SetLastError(0);
    EXPECT_FALSE(ReleaseMutex(a)) << "not owned";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    EXPECT_TRUE(lock_files().empty()) << "released, the file goes";

    // A thread that waits gets it when the owner lets go.
    ASSERT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
    std::atomic<DWORD> waited{WAIT_FAILED};
    std::thread waiter([&] {
        waited = WaitForSingleObject(b, 60000);
        ReleaseMutex(b);
    });
    EXPECT_TRUE(ReleaseMutex(a));
    waiter.join();
    EXPECT_EQ(waited, WAIT_OBJECT_0);

    // Closing the last handles lets go of a mutex still owned.
    ASSERT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(a));
    EXPECT_EQ(from_another_thread(b), WAIT_TIMEOUT) << "one handle left";
    EXPECT_TRUE(CloseHandle(b));
    EXPECT_TRUE(CloseHandle(other));
    EXPECT_TRUE(lock_files().empty());
    EXPECT_FALSE(CloseHandle(a));
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_FAILED);
    EXPECT_EQ(CreateMutexA(nullptr, FALSE, nullptr), nullptr) << "a name is needed";
}

TEST_F(Mutex_test, AnotherProcessHoldsAMutexUntilItLetsGoOrIsKilled)
{
    HANDLE mine = CreateMutexA(nullptr, FALSE, "/home/u/a.vtr");
    ASSERT_NE(mine, nullptr);
    struct Case {
        const char* name;
        bool killed;
    } cases[] = {{"released", false}, {"killed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pid_t pid = 0;
        int hold = start_holder("/home/u/a.vtr", pid);
        ASSERT_GE(hold, 0);
        EXPECT_EQ(WaitForSingleObject(mine, 0), WAIT_TIMEOUT);
        EXPECT_EQ(WaitForSingleObject(mine, 50), WAIT_TIMEOUT);
        if (c.killed) {
            kill(pid, SIGKILL);
        }
        close(hold);
        EXPECT_EQ(exit_code(pid), c.killed ? -101 : 0);
        EXPECT_EQ(WaitForSingleObject(mine, 0), WAIT_OBJECT_0) << "free at once";
        EXPECT_TRUE(ReleaseMutex(mine));
    }
    CloseHandle(mine);

    // A killed owner leaves its file; the next process to make a mutex
    // removes it.
    pid_t pid = 0;
    int hold = start_holder("/home/u/b.vtr", pid);
    ASSERT_GE(hold, 0);
    kill(pid, SIGKILL);
    exit_code(pid);
    close(hold);
    EXPECT_EQ(lock_files().size(), 1u);
    HANDLE later = CreateMutexA(nullptr, FALSE, "/home/u/c.vtr");
    EXPECT_TRUE(lock_files().empty());
    CloseHandle(later);
}

TEST_F(Mutex_test, ProcessesThatTakeTurnsLoseNoCount)
{
    std::string file = runtime_->path() + "/count";
    std::ofstream(file) << 0;
    const int peers = 6;
    const int times = 40;
    std::vector<pid_t> pids;
    for (int k = 0; k < peers; ++k) {
        pids.push_back(start_peer({"count", "counter", file, std::to_string(times)}));
        ASSERT_NE(pids.back(), 0);
    }
    for (pid_t pid : pids) {
        EXPECT_EQ(exit_code(pid), 0);
    }
    long n = 0;
    std::ifstream(file) >> n;
    EXPECT_EQ(n, peers * times);
    EXPECT_TRUE(lock_files().empty());
}
