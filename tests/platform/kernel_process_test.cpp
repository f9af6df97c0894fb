// Processes: the entry's command line, the executable's and full paths,
// starting a process with an argument vector, and the registry through
// which the program's processes find and raise each other's windows.
#include "tests/platform/wm_fixture.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/internal/instances.h"
#include "platform/internal/process.h"
#include "tests/processes.h"

namespace {

std::string temp_folder()
{
    char name[] = "/tmp/korvalo-test-XXXXXX";
    return mkdtemp(name) ? name : "";
}

}  // namespace

TEST(Command_line_test, TheArgumentsAfterTheProgramsNameJoinedByBlanks)
{
    struct Case {
        const char* name;
        std::vector<std::string> argv;  // UTF-8, as the system gives them
        bool ok;
        std::string line;  // CP932
    } cases[] = {
        {"none", {"korvalo"}, true, ""},
        {"an option", {"korvalo", "-n"}, true, "-n"},
        {"a path with blanks stays whole", {"korvalo", "/home/u/my data/a.vtr"}, true, "/home/u/my data/a.vtr"},
        {"quotes are the program's to strip", {"korvalo", "\"a.vtr\""}, true, "\"a.vtr\""},
        {"several arguments", {"korvalo", "a", "b"}, true, "a b"},
        {"Japanese becomes CP932", {"korvalo", utf8(u8"/データ/節.vtr")}, true, "/データ/節.vtr"},
        {"a character CP932 cannot hold", {"korvalo", utf8(u8"/x/\U0001F600.vtr")}, false, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv;
        for (const std::string& a : c.argv) {
            argv.push_back(a.c_str());
        }
        std::string line;
        EXPECT_EQ(w32i::command_line_of(static_cast<int>(argv.size()), argv.data(), line), c.ok) << c.name;
        EXPECT_EQ(line, c.line) << c.name;
    }
}

TEST(Process_test, TheExecutablesPathAndFullPaths)
{
    char buf[4096];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    ASSERT_GT(n, 0u);
    std::string exe(buf, n);
    EXPECT_EQ(exe.substr(exe.rfind('/') + 1), "tests_platform");
    EXPECT_EQ(GetModuleFileNameA(nullptr, buf, 5), 5u);  // cut
    EXPECT_EQ(std::string(buf), exe.substr(0, 4));

    std::string dir = temp_folder();
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_EQ(symlink(dir.c_str(), (dir + "/link").c_str()), 0);
    struct Case {
        const char* name;
        std::string path;
        std::string full;
    } cases[] = {
        {"relative, not there", "a/../b.vtr", dir + "/b.vtr"},
        {"dots of an absolute path", dir + "/./x/../y.vtr", dir + "/y.vtr"},
        {"a link that exists is followed", "link", dir},
    };
    for (const Case& c : cases) {
        LPSTR part = nullptr;
        DWORD len = GetFullPathNameA(c.path.c_str(), sizeof buf, buf, &part);
        EXPECT_EQ(std::string(buf, len), c.full) << c.name;
        EXPECT_EQ(std::string(part), c.full.substr(c.full.rfind('/') + 1)) << c.name;
    }
    EXPECT_EQ(GetFullPathNameA("b.vtr", 3, buf, nullptr), dir.size() + 7);  // the size it needs
    ASSERT_EQ(chdir("/"), 0);
}

TEST(Process_test, AProcessGetsItsArgumentsWholeWithoutAShell)
{
    std::string dir = temp_folder();
    ASSERT_FALSE(dir.empty());
    // Blanks, quotes and a shell's special characters stay in the one argument.
    std::string target = dir + "/a b \"c\" $(x);.txt";
    const char* argv[] = {"touch", target.c_str()};
    ASSERT_TRUE(StartProcessA("/usr/bin/touch", argv, 2));
    struct stat st {};
    EXPECT_TRUE(eventually([&] { return stat(target.c_str(), &st) == 0; }));
    const char* none[] = {"none"};
    EXPECT_FALSE(StartProcessA((dir + "/no such program").c_str(), none, 1));

    std::vector<std::string> seen;
    w32test::set_process_starter([&](const std::string& path, const std::vector<std::string>& args) {
        seen = args;
        seen.insert(seen.begin(), path);
        return false;
    });
    const char* args[] = {"korvalo", "-n"};
    EXPECT_FALSE(StartProcessA("/opt/korvalo", args, 2));
    EXPECT_EQ(seen, (std::vector<std::string>{"/opt/korvalo", "korvalo", "-n"}));
    w32test::set_process_starter(nullptr);
}

class Instance_test : public Wm_test {
protected:
    void SetUp() override
    {
        Wm_test::SetUp();
        runtime_.emplace("korvalo-test");
        folder_ = runtime_->path();
        ASSERT_FALSE(folder_.empty());
        setenv("KORVALO_BACKEND", "null", 1);
        ASSERT_TRUE(w32i::start_instance_registry());
    }
    void TearDown() override
    {
        peers_.end_all();
        w32i::stop_instance_registry();
        runtime_.reset();
        unsetenv("KORVALO_BACKEND");
        Wm_test::TearDown();
    }
    // Starts a peer showing a window; its socket's process number.
    pid_t start_peer(const char* class_name, const char* title)
    {
        std::vector<std::string> before = sockets();
        const char* argv[] = {"instance_peer", class_name, title};
        if (!StartProcessA(KORVALO_INSTANCE_PEER, argv, 3)) {
            return 0;
        }
        pid_t pid = 0;
        eventually([&] {
            for (const std::string& s : sockets()) {
                if (std::find(before.begin(), before.end(), s) == before.end()) {
                    pid = std::atoi(s.c_str());
                }
            }
            return pid != 0;
        });
        if (pid) {
            peers_.add(pid);
        }
        return pid;
    }
    std::vector<std::string> sockets()
    {
        std::vector<std::string> out;
        std::string own = std::to_string(getpid()) + ".sock";
        if (DIR* d = opendir((folder_ + "/korvalo").c_str())) {
            while (dirent* e = readdir(d)) {
                if (std::string(e->d_name).find(".sock") != std::string::npos && e->d_name != own) {
                    out.push_back(e->d_name);
                }
            }
            closedir(d);
        }
        return out;
    }
    // The other processes' windows of a class, as EnumWindows lists them.
    static std::vector<HWND> listed(const char* class_name)
    {
        struct Search {
            const char* cls;
            std::vector<HWND> found;
        } s{class_name, {}};
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                auto* search = reinterpret_cast<Search*>(p);
                char cls[64];
                if (GetClassNameA(h, cls, sizeof cls) && std::string(cls) == search->cls) {
                    search->found.push_back(h);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    // A request written straight to a peer's socket, its answer not yet read.
    int raw_request(pid_t pid, const std::string& request)
    {
        std::string path = folder_ + "/korvalo/" + std::to_string(pid) + ".sock";
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        std::string line = request + "\n";
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
            || send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
            if (fd >= 0) {
                close(fd);
            }
            return -1;
        }
        return fd;
    }
    static std::string raw_reply(int fd)
    {
        std::string out;
        char buf[512];
        ssize_t n;
        while ((n = recv(fd, buf, sizeof buf, 0)) > 0) {
            out.append(buf, static_cast<std::size_t>(n));
        }
        close(fd);
        return out;
    }
    // A peer listed here whose GUI thread is held: asked straight over its
    // socket to minimize, it is busy from then on with the request still
    // unanswered (`pending`), until `hold` is closed.
    struct Busy_peer {
        int hold = -1;
        int pending = -1;
        pid_t pid = 0;
        HWND window = nullptr;
    };
    bool make_busy_peer(const char* title, Busy_peer& out)
    {
        // The peer's GUI thread is held from its window's minimizing until
        // `hold` is closed here; it writes to `hold` then.
        out.hold = peers_.start_with_socket(KORVALO_INSTANCE_PEER, {"VantorWinMDIFrameWnd", title, "3"}, out.pid);
        if (out.hold < 0) {
            return false;
        }
        std::vector<HWND> found;
        if (!eventually([&] { return (found = listed("VantorWinMDIFrameWnd")).size() == 1; })) {
            return false;
        }
        out.window = found[0];
        out.pending = raw_request(out.pid, "show " + own_handle(out.pid) + " " + std::to_string(SW_MINIMIZE));
        pollfd held{out.hold, POLLIN, 0};
        return out.pending >= 0 && poll(&held, 1, 60000) == 1;
    }
    // The handle of a peer's one window in its own process.
    std::string own_handle(pid_t pid)
    {
        std::string list = raw_reply(raw_request(pid, "list"));
        return list.substr(0, list.find(' '));
    }

    std::optional<Runtime_dir> runtime_;
    std::string folder_;
    Child_processes peers_;
};

TEST_F(Instance_test, AnotherProcesssWindowIsFoundReadAndRaised)
{
    struct stat st {};
    ASSERT_EQ(stat((folder_ + "/korvalo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    pid_t pid = start_peer("VantorWinMDIFrameWnd", "Korvalo - /データ/a.vtr");
    ASSERT_NE(pid, 0);
    std::vector<HWND> found;
    ASSERT_TRUE(eventually([&] { return (found = listed("VantorWinMDIFrameWnd")).size() == 1; }));
    HWND h = found[0];
    char title[100];
    EXPECT_EQ(GetWindowTextA(h, title, sizeof title), static_cast<int>(std::string("Korvalo - /データ/a.vtr").size()));
    EXPECT_STREQ(title, "Korvalo - /データ/a.vtr");
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    EXPECT_EQ(owner, static_cast<DWORD>(pid));
    EXPECT_EQ(FindWindowA("VantorWinMDIFrameWnd", "Korvalo - /データ/a.vtr"), h);
    EXPECT_TRUE(IsWindowVisible(h));

    // Minimized and restored through its own process, asked anew each time:
    // a busy process carries a request out late.
    auto shown_as = [&](bool iconic) {
        return eventually(
            [&] { return listed("VantorWinMDIFrameWnd") == std::vector<HWND>{h} && IsIconic(h) == iconic; });
    };
    ShowWindow(h, SW_MINIMIZE);
    EXPECT_TRUE(shown_as(true));
    ShowWindow(h, SW_RESTORE);
    EXPECT_TRUE(shown_as(false));
    EXPECT_TRUE(eventually([&] { return SetForegroundWindow(h) != FALSE; }));
}

TEST_F(Instance_test, AProcessThatDiedLeavesNothingBehind)
{
    pid_t pid = start_peer("VantorWinMDIFrameWnd", "Korvalo - a.vtr");
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(eventually([&] { return listed("VantorWinMDIFrameWnd").size() == 1; }));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(listed("VantorWinMDIFrameWnd").empty());
    EXPECT_TRUE(sockets().empty());  // its socket went when it was met
    EXPECT_EQ(FindWindowA("VantorWinMDIFrameWnd", nullptr), nullptr);
}

TEST_F(Instance_test, ASocketThatRefusesCallersIsRemovedOnlyOnceItsProcessHasEnded)
{
    // A process between binding its socket and listening on it refuses
    // callers as one that died does; only the process tells them apart.
    struct Case {
        const char* name;
        bool ended;
    } cases[] = {{"a process still starting", false}, {"a process that ended", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            pause();
            _exit(0);
        }
        if (c.ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::string path = folder_ + "/korvalo/" + std::to_string(pid) + ".sock";
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

        EXPECT_TRUE(listed("VantorWinMDIFrameWnd").empty());
        EXPECT_EQ(access(path.c_str(), F_OK) == 0, !c.ended);

        close(fd);
        unlink(path.c_str());
        if (!c.ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
}

TEST_F(Instance_test, ABusyProcessStillShowsItsWindowsAndActsOnceFree)
{
    Busy_peer busy;
    ASSERT_TRUE(make_busy_peer("Korvalo - busy.vtr", busy));
    int hold = busy.hold, pending = busy.pending;
    HWND h = busy.window;

    // Other callers are answered meanwhile, at once.
    EXPECT_EQ(listed("VantorWinMDIFrameWnd"), std::vector<HWND>{h}) << "a busy process is not one that is gone";
    EXPECT_EQ(FindWindowA("VantorWinMDIFrameWnd", "Korvalo - busy.vtr"), h);
    EXPECT_FALSE(IsIconic(h));

    // Once free, it carries out what it was asked and says so.
    close(hold);
    EXPECT_EQ(raw_reply(pending).rfind("ok ", 0), 0u);
    EXPECT_TRUE(eventually([&] { return listed("VantorWinMDIFrameWnd").size() == 1 && IsIconic(h); }));
}

TEST_F(Instance_test, AProcessKilledWhileItIsAskedIsFoundGoneAtOnce)
{
    Busy_peer busy;
    ASSERT_TRUE(make_busy_peer("Korvalo - killed.vtr", busy));
    int hold = busy.hold, pending = busy.pending;
    pid_t pid = busy.pid;
    HWND h = busy.window;

    // Listed, then killed while a request to it waits for its GUI thread
    // (or, on a slow machine, before the request reaches it): either way
    // the caller hears at once that it is gone, long before its limit.
    std::thread killer([&] {
        usleep(200000);
        kill(pid, SIGKILL);
    });
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(SetForegroundWindow(h));
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    killer.join();
    waitpid(pid, nullptr, 0);
    EXPECT_LT(waited.count(), w32i::instance_answer_limit_ms / 2);
    EXPECT_TRUE(listed("VantorWinMDIFrameWnd").empty());
    EXPECT_TRUE(sockets().empty());
    close(pending);
    close(hold);
}
