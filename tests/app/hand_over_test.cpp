// One process holds one competition: a second process asked for a file
// that a running one shows brings that one forward and ends; other files,
// and files of processes that are gone, open in the new process. Of many
// processes started on one file at once, exactly one opens it.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "model/exception.h"
#include "platform/internal/instances.h"
#include "tests/app/main_window_fixture.h"
#include "tests/processes.h"

namespace {

// The other processes' main windows whose title is `title`.
HWND listed(const std::string& title)
{
    // EnumWindows takes a plain callback, so the lambda captures nothing; the wanted title goes in
    // and the handle found comes out through this struct, passed as the LPARAM. found stays
    // nullptr when no window matches.
    struct Search {
        std::string title;
        HWND found;
    } s{title, nullptr};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* search = reinterpret_cast<Search*>(p);
            char cls[64], text[512];
            // Windows of this process are passed over, as are those whose class cannot be read or
            // is not the main window's. Returning TRUE keeps the walk going. A class name longer
            // than the buffer comes back cut short and so never matches.
            if (!w32i::is_remote_window(h) || !GetClassNameA(h, cls, sizeof cls)
                || std::string(cls) != Main_window::class_name) {
                return TRUE;
            }
            GetWindowTextA(h, text, sizeof text);
            // Titles are compared whole, so a window titled with the path plus the modified mark
            // does not match a search for the path alone. A title longer than 511 bytes is read
            // cut short.
            if (search->title == text) {
                search->found = h;
                // FALSE stops the walk at the first match, so if two processes show the same
                // title, the one enumerated first is returned.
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
            // Every window of another process counts here, whatever its class. Each title is
            // quoted and followed by a space, so an empty title still shows as a pair of quotes.
            if (w32i::is_remote_window(h)) {
                GetWindowTextA(h, text, sizeof text);
                *reinterpret_cast<std::string*>(p) += std::string("\"") + text + "\" ";
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

// One top-level window of another process, as one walk saw it. process is compared with child pids
// after a cast to DWORD.
struct Listed_window {
    HWND handle;
    DWORD process;
    std::string class_name;
    std::string title;
};

// Every window the other processes list.
std::vector<Listed_window> listed_windows()
{
    std::vector<Listed_window> out;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            // The buffers start empty, so a class or title that cannot be read is stored as an
            // empty string. The larger title buffer leaves room for long paths.
            char cls[64] = "", text[4096] = "";
            if (w32i::is_remote_window(h)) {
                GetClassNameA(h, cls, sizeof cls);
                GetWindowTextA(h, text, sizeof text);
                reinterpret_cast<std::vector<Listed_window>*>(p)->push_back({h, w32i::remote_process(h), cls, text});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

// A stand-in for a process of the program in the registry that leaves the
// first other process to ask it for its windows without an answer until it
// is let go: that process is then held in its look for a window that shows
// its file. Everyone else is told at once that it shows nothing.
class Silent_peer {
public:
    // The path is copied into sun_path with snprintf, so a path longer than sun_path is cut short.
    // If socket, bind or listen fails, a non-fatal failure is recorded and no thread starts;
    // held() then stays 0 and the destructor only closes and unlinks.
    explicit Silent_peer(const std::string& socket_path) : path_(socket_path)
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path_.c_str());
        listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
            || listen(listen_fd_, SOMAXCONN) != 0) {
            ADD_FAILURE() << "the stand-in does not listen at " << path_;
            return;
        }
        // The serving thread starts only once the socket listens; a process that connects earlier
        // waits in the listen backlog.
        thread_ = std::thread([this] { serve(); });
    }
    ~Silent_peer()
    {
        // stop_ is set before the join, and serve's poll wakes at least every 20 ms, so the join
        // ends soon. The descriptors are closed only after the join, so serve never uses a closed
        // one. A held connection that was never released is closed here without an answer.
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (held_fd_ >= 0) {
            close(held_fd_);
        }
        if (listen_fd_ >= 0) {
            close(listen_fd_);
        }
        unlink(path_.c_str());
    }
    // The process kept waiting, 0 while none is.
    pid_t held() const { return held_; }
    // From now on everyone is answered; the one kept waiting is let go.
    void release()
    {
        // lock_ orders this against serve: a connection is either held and then answered here, or
        // answered there, never both. held_ keeps its pid afterwards.
        std::lock_guard<std::mutex> g(lock_);
        released_ = true;
        if (held_fd_ >= 0) {
            answer(held_fd_);
            held_fd_ = -1;
        }
    }

private:
    static void answer(int fd)
    {
        // MSG_NOSIGNAL matters because the held process may have been killed meanwhile. A send to
        // its closed end then fails with an error instead of raising SIGPIPE in the test process.
        send(fd, "end\n", 4, MSG_NOSIGNAL);
        close(fd);
    }
    void serve()
    {
        while (!stop_) {
            pollfd p{listen_fd_, POLLIN, 0};
            // The 20 ms timeout lets the loop look at stop_ between connections; timeouts and poll
            // errors just go round again.
            if (poll(&p, 1, 20) <= 0) {
                continue;
            }
            int c = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) {
                continue;
            }
            // SO_PEERCRED gives the pid of the connecting process, which is how the first other
            // process is told apart from this test process.
            ucred cred{};
            socklen_t len = sizeof cred;
            getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len);
            std::lock_guard<std::mutex> g(lock_);
            // Only the first connection from another process, made before release, is kept
            // waiting. This process's own connections and all later ones are answered at once, so
            // start_up in the test never blocks on the silent peer.
            if (!released_ && held_ == 0 && cred.pid != getpid()) {
                held_fd_ = c;
                held_ = cred.pid;
            } else {
                answer(c);
            }
        }
    }

    std::string path_;
    int listen_fd_ = -1;
    std::thread thread_;
    // stop_ and held_ are atomic because the test thread and serve use them without the lock;
    // released_ and held_fd_ are only touched under lock_.
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    bool released_ = false;
    int held_fd_ = -1;
    std::atomic<pid_t> held_{0};
};

class Hand_over_test : public Main_window_test {
protected:
    void SetUp() override
    {
        // The runtime folder, the environment and the registry are set up in that order, all
        // before any process starts. A failed assertion here leaves the test unrun.
        Main_window_test::SetUp();
        runtime_.emplace("korvalo-run");
        ASSERT_FALSE(runtime_->path().empty());
        // The other processes run on the null backend, and their leaks at a
        // kill are not this test's concern.
        setenv("KORVALO_BACKEND", "null", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ASSERT_TRUE(w32i::start_instance_registry());
    }
    void TearDown() override
    {
        // The order matters: the child processes end before the registry they talk to stops, and
        // the runtime folder goes after both. The variables are then unset so that later tests in
        // this process do not run with them.
        processes_.end_all();
        w32i::stop_instance_registry();
        runtime_.reset();
        unsetenv("KORVALO_BACKEND");
        unsetenv("ASAN_OPTIONS");
        Main_window_test::TearDown();
    }

    pid_t start(const char* program, std::vector<std::string> args)
    {
        // Returns 0 when the process could not be started; every caller asserts on that.
        return processes_.start(program, std::move(args));
    }
    int exit_code(pid_t pid) { return processes_.exit_code(pid); }
    // A main window of another process showing `title`; its handle.
    HWND start_peer(const std::string& title)
    {
        // The peer is given the main window's class name and the title to show, so that listed()
        // finds it as it would a main window of the program.
        pid_t pid = start(KORVALO_INSTANCE_PEER, {Main_window::class_name, title});
        if (!pid) {
            ADD_FAILURE() << "the peer did not start";
            return nullptr;
        }
        HWND h = nullptr;
        // The handle is assigned inside the predicate, so the last successful lookup is the one
        // returned.
        if (!eventually([&] { return (h = listed(title)) != nullptr; })) {
            int status = 0;
            // On a timeout, the message tells a peer that ended, with its exit code or signal,
            // apart from one that runs but lists other titles. Either way nullptr is returned.
            if (processes_.reap(pid, status)) {
                ADD_FAILURE() << "the peer ended: " << (WIFEXITED(status) ? "exit code " : "signal ")
                              << (WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            } else {
                ADD_FAILURE() << "the peer runs and lists no window of that title in a minute; listed: "
                              << listed_titles();
            }
        }
        return h;
    }
    std::vector<std::string> lock_files(int* held = nullptr) const { return runtime_->lock_files(held); }
    // A league that takes a while to read: twenty teams playing each other
    // eight times, every game with a long comment.
    std::string big_league(const std::string& name)
    {
        // Four passes over every ordered pair of distinct teams give 4 × 20 × 19 = 1520 games, so
        // each pair meets 8 times. With 800-byte comments, the file is slow enough to read that
        // processes started together overlap.
        doc().reset();
        Conf conf;
        conf.set_win_pt(3);
        conf.set_draw_pt(1);
        conf.insert_sort(0, Sort_mgr::get_instance().get_sort(0));
        Group_info group;
        group.name = "Ａ組";
        for (int k = 0; k < 20; ++k) {
            Team_info t;
            t.name = ("チーム" + std::to_string(k)).c_str();
            group.teams.push_back(t);
        }
        doc().set_conf(conf, {group});
        Bcl_str comment(std::string(800, 'x').c_str());
        std::vector<Game> games;
        for (int pass = 0; pass < 4; ++pass) {
            for (int home = 0; home < 20; ++home) {
                for (int away = 0; away < 20; ++away) {
                    if (home == away) {
                        continue;
                    }
                    Game g;
                    g.set_teams(doc().get_group(0)->get_team(home), doc().get_group(0)->get_team(away));
                    // Rounds are pass * 38 + home + 1: pass 0, home 0 gives round 1, and pass 3,
                    // home 19 gives round 134.
                    g.set_round(Round(pass * 38 + home + 1));
                    // The home side scores 2 to 4 and the away side 0 or 1, so every game is a
                    // home win.
                    g.set_result(2 + home % 3, away % 2, RESULT_NORMAL);
                    g.set_comment(comment);
                    games.push_back(g);
                }
            }
        }
        doc().set_games(games);
        std::string path = (folder_ / name).string();
        doc().save(path.c_str());
        // As in saved_competition, the document is emptied again and the window made its observer
        // once more, so the test starts from an untitled window.
        doc().reset();
        doc().add_observer(window_.get());
        return path;
    }

    std::optional<Runtime_dir> runtime_;
    Child_processes processes_;
};

}  // namespace

TEST_F(Hand_over_test, AFileShownElsewhereRaisesThatWindowAndAnyOtherOpensHere)
{
    std::string a = saved_competition("a.vtr");
    // Only the exact title, or that title followed by the modified mark, counts as the file being
    // shown. A longer name, other letter case or another program's title prefix must not hand
    // over.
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
        // Each case gets a fresh window and document, so one case's start_up does not decide the
        // next.
        close_window();
        doc().reset();
        open_window(true);
        HWND other = start_peer(c.shown);
        ASSERT_NE(other, nullptr);
        // A busy process carries out a request late: the outcome is waited for.
        ShowWindow(other, SW_MINIMIZE);
        ASSERT_TRUE(eventually([&] { return listed(c.shown) == other && IsIconic(other); }));
        // start_up returns false when it hands over, since this process then shows nothing; it
        // returns true when it reads the file itself.
        EXPECT_EQ(window_->start_up(a.c_str()), !c.handed_over);
        if (c.handed_over) {
            EXPECT_TRUE(eventually([&] { return listed(c.shown) == other && !IsIconic(other); })) << "restored";
        } else {
            EXPECT_TRUE(IsIconic(other)) << "restored only when handed over";
        }
        // The saved competition has one game, so 1 means this process read it and 0 means it did
        // not.
        EXPECT_EQ(doc().get_game_count(), c.handed_over ? 0 : 1) << "read only here";
        // The peer is the last process started. It is killed and reaped so that the next case's
        // peer is the only one listed.
        kill(processes_.back(), SIGKILL);
        exit_code(processes_.back());
    }
}

TEST_F(Hand_over_test, TheProgramHandsOverToItsFirstProcessAndAKilledOneBlocksNothing)
{
    std::string a = saved_competition("a.vtr");
    std::string b = saved_competition("b.vtr");
    // This is a real process of the program on file a, found by its title once it shows the file.
    pid_t first = start(KORVALO_PROGRAM, {a});
    ASSERT_NE(first, 0);
    HWND shown = nullptr;
    ASSERT_TRUE(eventually([&] { return (shown = listed("Korvalo - " + a)) != nullptr; }));

    // A second process for the same file ends at once with 0, and the first keeps it.
    pid_t second = start(KORVALO_PROGRAM, {a});
    EXPECT_EQ(exit_code(second), 0);
    // The handle must be the same as before: the first process kept its window rather than a new
    // one taking its place.
    EXPECT_TRUE(eventually([&] { return listed("Korvalo - " + a) == shown; }));

    // Another file opens in a process of its own.
    pid_t third = start(KORVALO_PROGRAM, {b});
    EXPECT_TRUE(eventually([&] { return listed("Korvalo - " + b) != nullptr; }));
    kill(third, SIGKILL);
    exit_code(third);

    // Once the first is gone, its file opens anew.
    kill(first, SIGKILL);
    exit_code(first);
    // start_up in the test process now succeeds, because a killed process's claim on file a does
    // not block it.
    EXPECT_TRUE(window_->start_up(a.c_str()));
    EXPECT_EQ(title(), "Korvalo - " + a);
}

TEST_F(Hand_over_test, OfManyProcessesStartedOnOneFileAtOnceOneOpensItAndTheOthersRaiseIt)
{
    std::string league = big_league("league.vtr");
    // A sub folder and a symbolic link give four spellings of the one file. Each must count as the
    // same file, or two processes could both open it.
    std::filesystem::create_directory(folder_ / "sub");
    std::filesystem::create_symlink(league, folder_ / "link.vtr");
    // One file, however it is spelt.
    const std::string spellings[] = {league, (folder_ / "." / "league.vtr").string(),
        (folder_ / "sub" / ".." / "league.vtr").string(), (folder_ / "link.vtr").string()};
    const std::string shown = "Korvalo - " + league;
    std::map<pid_t, int> ended;  // exit codes
    // Each poll reaps the processes that ended, recording -101 for a signal so that such an end
    // never passes as 0. It then collects the ids of processes whose main window shows the plain
    // league path. It is done when every pid has ended or shows the file; showing holds the last
    // poll's set.
    auto wait_for_all = [&](const std::vector<pid_t>& pids, std::set<DWORD>& showing) {
        return eventually([&] {
            for (pid_t pid : pids) {
                int status = 0;
                if (!ended.count(pid) && processes_.reap(pid, status)) {
                    ended[pid] = WIFEXITED(status) ? WEXITSTATUS(status) : -101;
                }
            }
            showing.clear();
            for (const Listed_window& w : listed_windows()) {
                if (w.class_name == Main_window::class_name && w.title == shown) {
                    showing.insert(w.process);
                }
            }
            // Whichever spelling the opening process was given, only a window titled with the
            // plain path counts as showing the file.
            return std::all_of(pids.begin(), pids.end(),
                [&](pid_t pid) { return ended.count(pid) || showing.count(static_cast<DWORD>(pid)); });
        });
    };

    std::vector<pid_t> first_wave;
    // Twelve processes are started without waiting between them, each spelling three times (k %
    // 4).
    for (int k = 0; k < 12; ++k) {
        first_wave.push_back(start(KORVALO_PROGRAM, {spellings[k % 4]}));
        ASSERT_NE(first_wave.back(), 0);
    }
    std::set<DWORD> showing;
    ASSERT_TRUE(wait_for_all(first_wave, showing))
        << "each process ends or shows the file; listed: " << listed_titles();
    // Exactly one process shows the file, and the other eleven ended, each with exit code 0.
    EXPECT_EQ(showing.size(), 1u) << "one window shows the file";
    EXPECT_EQ(ended.size(), first_wave.size() - 1);
    for (const auto& [pid, code] : ended) {
        EXPECT_EQ(code, 0) << "process " << pid;
    }
    HWND window = listed(shown);
    ASSERT_NE(window, nullptr);

    // Started together once more while it is minimized: they raise it and end.
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(eventually([&] { return listed(shown) == window && IsIconic(window); }));
    // This time one process is started per spelling.
    std::vector<pid_t> second_wave;
    for (int k = 0; k < 4; ++k) {
        second_wave.push_back(start(KORVALO_PROGRAM, {spellings[k]}));
        ASSERT_NE(second_wave.back(), 0);
    }
    std::set<DWORD> still;
    ASSERT_TRUE(wait_for_all(second_wave, still));
    // The showing set must be the one from the first wave, so no second window appeared.
    EXPECT_EQ(still, showing) << "the same one window";
    for (pid_t pid : second_wave) {
        EXPECT_EQ(ended[pid], 0) << "process " << pid;
    }
    EXPECT_TRUE(eventually([&] { return listed(shown) == window && !IsIconic(window); })) << "restored";
    EXPECT_TRUE(lock_files().empty()) << "nothing is left behind";
}

TEST_F(Hand_over_test, AClaimIsHeldWhileItsProcessLooksAndGoesWithAKilledProcess)
{
    std::string a = saved_competition("a.vtr");
    // The silent peer listens where a process of the program would. The first process started next
    // asks it for its windows and is kept waiting.
    Silent_peer silent(runtime_->path() + "/korvalo/1.sock");
    pid_t first = start(KORVALO_PROGRAM, {a});
    ASSERT_NE(first, 0);
    ASSERT_TRUE(eventually([&] { return silent.held() == first; })) << "the first process looks";
    int held = 0;
    // While it waits, there is one lock file and its claim on it is held.
    EXPECT_EQ(lock_files(&held).size(), 1u);
    EXPECT_EQ(held, 1) << "and holds its claim on the file meanwhile";

    kill(first, SIGKILL);
    exit_code(first);
    // The count of held claims is read again after the kill.
    lock_files(&held);
    EXPECT_EQ(held, 0) << "the claim went with the process";
    // Release answers the dead connection (see answer) and lets every later connection through,
    // including this process's own.
    silent.release();
    EXPECT_TRUE(window_->start_up(a.c_str()));
    EXPECT_EQ(title(), "Korvalo - " + a);
    EXPECT_TRUE(lock_files().empty()) << "what the killed process left is gone";
}

TEST_F(Hand_over_test, AProcessThatCannotReadTheFileHoldsNoClaimWhileItSaysSo)
{
    std::string broken = (folder_ / "broken.vtr").string();
    // The file's content cannot be read as a competition.
    std::ofstream(broken) << "not a competition";
    pid_t first = start(KORVALO_PROGRAM, {broken});
    ASSERT_NE(first, 0);
    // The process has no file open, so its window carries the bare program title. Finding that
    // title with this pid means its message is up.
    ASSERT_TRUE(eventually([&] {
        for (const Listed_window& w : listed_windows()) {
            if (w.process == static_cast<DWORD>(first) && w.title == "Korvalo") {
                return true;
            }
        }
        return false;
    })) << "its message is up";
    int held = 0;
    lock_files(&held);
    // No claim is held while the message is shown, so the test process can try for itself below.
    ASSERT_EQ(held, 0);

    // Another process tries for itself and says so too.
    std::vector<w32test::Message_box_seen> seen;
    // Message boxes are answered with OK and recorded; start_up fails and exactly one box names
    // the path.
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
    EXPECT_FALSE(window_->start_up(broken.c_str()));
    w32test::set_modal_script(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, broken + "はKorvaloのファイルではありません。");
}
