// Named mutexes: one owner at a time among threads and processes, free
// again when the owning process ends however it ends, and no lock file
// left behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/w32.h"

extern char** environ;

namespace {

// Waits until `done` holds, for a minute at most: a new process with the
// sanitizers takes its time on a busy machine.
bool eventually(const std::function<bool()>& done)
{
    for (int k = 0; k < 6000; ++k) {
        if (done()) {
            return true;
        }
        usleep(10000);
    }
    return done();
}

class Mutex_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            saved_runtime_dir_ = old;
        }
        char run[] = "/tmp/korvalo-mutex-XXXXXX";
        ASSERT_NE(mkdtemp(run), nullptr);
        runtime_dir_ = run;
        setenv("XDG_RUNTIME_DIR", run, 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    void TearDown() override
    {
        for (pid_t p : peers_) {
            kill(p, SIGKILL);
            waitpid(p, nullptr, 0);
        }
        std::filesystem::remove_all(runtime_dir_);
        if (saved_runtime_dir_.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", saved_runtime_dir_.c_str(), 1);
        }
        unsetenv("ASAN_OPTIONS");
    }

    pid_t start_peer(std::vector<std::string> args, posix_spawn_file_actions_t* actions = nullptr)
    {
        std::vector<char*> argv{const_cast<char*>("mutex_peer")};
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, KORVALO_MUTEX_PEER, actions, nullptr, argv.data(), environ) != 0) {
            return 0;
        }
        peers_.push_back(pid);
        return pid;
    }
    // A peer that holds the mutex `name` once it has written to the
    // returned socket, until that socket is closed; its process number in
    // `pid`.
    int start_holder(const std::string& name, pid_t& pid)
    {
        int hold[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, hold) != 0) {
            return -1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, hold[1], 3);
        pid = start_peer({"hold", name, "3"}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(hold[1]);
        char c = 0;
        if (!pid || read(hold[0], &c, 1) != 1 || c != 'h') {
            close(hold[0]);
            return -1;
        }
        return hold[0];
    }
    // The exit code of a peer that ends within a minute; -100 otherwise.
    int exit_code(pid_t pid)
    {
        int status = 0;
        if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
            return -100;
        }
        std::erase(peers_, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -101;
    }
    // The lock files in the folder, and how many of them someone holds.
    std::vector<std::string> lock_files(int* held = nullptr) const
    {
        std::vector<std::string> out;
        if (held) {
            *held = 0;
        }
        std::string folder = runtime_dir_ + "/korvalo";
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string name = e->d_name;
                if (name.size() > 5 && name.substr(name.size() - 5) == ".lock") {
                    out.push_back(name);
                    int fd = open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
                    if (held && fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) != 0) {
                        ++*held;
                    }
                    if (fd >= 0) {
                        close(fd);
                    }
                }
            }
            closedir(d);
        }
        return out;
    }

    std::string saved_runtime_dir_;
    std::string runtime_dir_;
    std::vector<pid_t> peers_;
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
    std::string file = runtime_dir_ + "/count";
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
