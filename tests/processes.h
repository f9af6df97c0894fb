#pragma once
// What the tests that start processes of their own share: waiting for what
// another process does, a runtime folder of the test's own (where the
// registry's sockets and the mutexes' lock files go), and the processes
// started, ended with the test.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

// Polls until `done` holds, for a minute at least. The deadline is
// generous: on a loaded machine (sanitizers, many tests at once) a new
// process may take many seconds to start, and nothing here waits longer
// than it must when all goes well.
inline bool eventually(const std::function<bool()>& done)
{
    for (int k = 0; k < 6000; ++k) {
        if (done()) {
            return true;
        }
        usleep(10000);
    }
    return done();
}

// Starts `program` with `args` after its name, `actions` done on its
// descriptors; 0 when it could not be started.
inline pid_t spawn_process(
    const char* program, std::vector<std::string> args, const posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, actions, nullptr, argv.data(), environ) != 0) {
        return 0;
    }
    return pid;
}

// XDG_RUNTIME_DIR names, while this stands, a new folder of its own, short
// for the sockets' names and made for the user alone; the folder goes with
// all in it at the end, and the old value comes back.
class Runtime_dir {
public:
    // The folder is /tmp/<prefix>-XXXXXX.
    explicit Runtime_dir(const char* prefix)
    {
        std::string name = std::string("/tmp/") + prefix + "-XXXXXX";
        if (!mkdtemp(name.data())) {
            return;
        }
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            saved_ = old;
        }
        path_ = name;
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~Runtime_dir()
    {
        if (path_.empty()) {
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        if (saved_) {
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    Runtime_dir(const Runtime_dir&) = delete;
    Runtime_dir& operator=(const Runtime_dir&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

    // The lock files in the program's folder in it, and in `held` how many
    // of them a process holds.
    std::vector<std::string> lock_files(int* held = nullptr) const
    {
        std::vector<std::string> out;
        if (held) {
            *held = 0;
        }
        std::string folder = path_ + "/korvalo";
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

private:
    std::string path_;
    std::optional<std::string> saved_;
};

// The processes a test started: those still there at its end are killed
// and waited for.
class Child_processes {
public:
    Child_processes() = default;
    Child_processes(const Child_processes&) = delete;
    Child_processes& operator=(const Child_processes&) = delete;
    ~Child_processes() { end_all(); }

    // As spawn_process; 0 when it could not be started.
    pid_t start(const char* program, std::vector<std::string> args, const posix_spawn_file_actions_t* actions = nullptr)
    {
        pid_t pid = spawn_process(program, std::move(args), actions);
        if (pid) {
            pids_.push_back(pid);
        }
        return pid;
    }
    // Started with one end of a new socket pair as its descriptor 3; the
    // other end, -1 when it could not be started. Its process number in
    // `pid`.
    int start_with_socket(const char* program, std::vector<std::string> args, pid_t& pid)
    {
        pid = 0;
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            return -1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        pid = start(program, std::move(args), &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (!pid) {
            close(ends[0]);
            return -1;
        }
        return ends[0];
    }
    // A process started otherwise, to be ended with the others.
    void add(pid_t pid) { pids_.push_back(pid); }

    // The last one started or added.
    pid_t back() const { return pids_.back(); }

    // Whether the process has ended, without waiting; its status (as
    // waitpid gives it) in `status`. An ended one is no longer the test's
    // to end.
    bool reap(pid_t pid, int& status)
    {
        if (waitpid(pid, &status, WNOHANG) != pid) {
            return false;
        }
        std::erase(pids_, pid);
        return true;
    }
    // The exit code of a process that ends within a minute; -100 when it
    // does not, -101 when a signal ended it.
    int exit_code(pid_t pid)
    {
        int status = 0;
        if (!eventually([&] { return reap(pid, status); })) {
            return -100;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -101;
    }

    void end_all()
    {
        for (pid_t p : pids_) {
            kill(p, SIGKILL);
            waitpid(p, nullptr, 0);
        }
        pids_.clear();
    }

private:
    std::vector<pid_t> pids_;
};
