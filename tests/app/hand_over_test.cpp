// One process holds one competition: a second process asked for a file
// that a running one shows brings that one forward and ends; other files,
// and files of processes that are gone, open in the new process.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/internal/instances.h"
#include "tests/app/main_window_fixture.h"

extern char** environ;

namespace {

// Polls until `done` holds, for a minute at least. The deadline is
// generous: on a loaded machine (sanitizers, many tests at once) a new
// process of the program may take many seconds to start, and nothing here
// waits longer than it must when all goes well.
bool eventually(const std::function<bool()>& done)
{
    for (int k = 0; k < 3000; ++k) {
        if (done()) {
            return true;
        }
        usleep(20000);
    }
    return false;
}

// The other processes' main windows whose title is `title`.
HWND listed(const std::string& title)
{
    struct Search {
        std::string title;
        HWND found;
    } s{title, nullptr};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* search = reinterpret_cast<Search*>(p);
            char cls[64], text[512];
            if (!w32i::is_remote_window(h) || !GetClassNameA(h, cls, sizeof cls)
                || std::string(cls) != Main_window::class_name) {
                return TRUE;
            }
            GetWindowTextA(h, text, sizeof text);
            if (search->title == text) {
                search->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// The titles of every window the other processes list, for a failure.
std::string listed_titles()
{
    std::string out;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            char text[512];
            if (w32i::is_remote_window(h)) {
                GetWindowTextA(h, text, sizeof text);
                *reinterpret_cast<std::string*>(p) += std::string("\"") + text + "\" ";
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

class Hand_over_test : public Main_window_test {
protected:
    void SetUp() override
    {
        Main_window_test::SetUp();
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            saved_runtime_dir_ = old;
        }
        // Short, for the sockets' names; made for the user alone.
        char run[] = "/tmp/korvalo-run-XXXXXX";
        ASSERT_NE(mkdtemp(run), nullptr);
        runtime_dir_ = run;
        setenv("XDG_RUNTIME_DIR", run, 1);
        // The other processes run on the null backend, and their leaks at a
        // kill are not this test's concern.
        setenv("KORVALO_BACKEND", "null", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ASSERT_TRUE(w32i::start_instance_registry());
    }
    void TearDown() override
    {
        for (pid_t p : processes_) {
            kill(p, SIGKILL);
            waitpid(p, nullptr, 0);
        }
        w32i::stop_instance_registry();
        if (!runtime_dir_.empty()) {
            std::filesystem::remove_all(runtime_dir_);
        }
        if (saved_runtime_dir_.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", saved_runtime_dir_.c_str(), 1);
        }
        unsetenv("KORVALO_BACKEND");
        unsetenv("ASAN_OPTIONS");
        Main_window_test::TearDown();
    }

    pid_t start(const char* program, std::vector<std::string> args)
    {
        std::vector<char*> argv{const_cast<char*>(program)};
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) {
            return 0;
        }
        processes_.push_back(pid);
        return pid;
    }
    // A main window of another process showing `title`; its handle.
    HWND start_peer(const std::string& title)
    {
        pid_t pid = start(KORVALO_INSTANCE_PEER, {Main_window::class_name, title});
        if (!pid) {
            ADD_FAILURE() << "the peer did not start";
            return nullptr;
        }
        HWND h = nullptr;
        if (!eventually([&] { return (h = listed(title)) != nullptr; })) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                processes_.erase(std::remove(processes_.begin(), processes_.end(), pid), processes_.end());
                ADD_FAILURE() << "the peer ended: " << (WIFEXITED(status) ? "exit code " : "signal ")
                              << (WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            } else {
                ADD_FAILURE() << "the peer runs and lists no window of that title in a minute; listed: "
                              << listed_titles();
            }
        }
        return h;
    }
    // The exit code of a process that ends in time; -100 otherwise.
    int exit_code(pid_t pid)
    {
        int status = 0;
        bool ended = eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended) {
            return -100;
        }
        processes_.erase(std::remove(processes_.begin(), processes_.end(), pid), processes_.end());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -101;
    }

    std::string saved_runtime_dir_;
    std::string runtime_dir_;
    std::vector<pid_t> processes_;
};

}  // namespace

TEST_F(Hand_over_test, AFileShownElsewhereRaisesThatWindowAndAnyOtherOpensHere)
{
    std::string a = saved_competition("a.vtr");
    struct Case {
        const char* name;
        std::string shown;  // the other process's title
        bool handed_over;
    } cases[] = {
        {"the same file", "Korvalo - " + a, true},
        {"the same file, modified there", "Korvalo - " + a + " *", true},
        {"a longer name that begins with it", "Korvalo - " + a + ".bak", false},
        {"its name in other letter case", "Korvalo - " + folder_.string() + "/A.vtr", false},
        {"the same file in a window of another program's title", "Dravik - " + a, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_window();
        doc().reset();
        open_window(true);
        HWND other = start_peer(c.shown);
        ASSERT_NE(other, nullptr);
        // A busy process carries out a request late: the outcome is waited for.
        ShowWindow(other, SW_MINIMIZE);
        ASSERT_TRUE(eventually([&] { return listed(c.shown) == other && IsIconic(other); }));
        EXPECT_EQ(window_->start_up(a.c_str()), !c.handed_over);
        if (c.handed_over) {
            EXPECT_TRUE(eventually([&] { return listed(c.shown) == other && !IsIconic(other); })) << "restored";
        } else {
            EXPECT_TRUE(IsIconic(other)) << "restored only when handed over";
        }
        EXPECT_EQ(doc().get_game_count(), c.handed_over ? 0 : 1) << "read only here";
        kill(processes_.back(), SIGKILL);
        exit_code(processes_.back());
    }
}

TEST_F(Hand_over_test, TheProgramHandsOverToItsFirstProcessAndAKilledOneBlocksNothing)
{
    std::string a = saved_competition("a.vtr");
    std::string b = saved_competition("b.vtr");
    pid_t first = start(KORVALO_PROGRAM, {a});
    ASSERT_NE(first, 0);
    HWND shown = nullptr;
    ASSERT_TRUE(eventually([&] { return (shown = listed("Korvalo - " + a)) != nullptr; }));

    // A second process for the same file ends at once with 0, and the first keeps it.
    pid_t second = start(KORVALO_PROGRAM, {a});
    EXPECT_EQ(exit_code(second), 0);
    EXPECT_TRUE(eventually([&] { return listed("Korvalo - " + a) == shown; }));

    // Another file opens in a process of its own.
    pid_t third = start(KORVALO_PROGRAM, {b});
    EXPECT_TRUE(eventually([&] { return listed("Korvalo - " + b) != nullptr; }));
    kill(third, SIGKILL);
    exit_code(third);

    // Once the first is gone, its file opens anew.
    kill(first, SIGKILL);
    exit_code(first);
    EXPECT_TRUE(window_->start_up(a.c_str()));
    EXPECT_EQ(title(), "Korvalo - " + a);
}
