// The program started where there is no display to show it on: one line
// says what it needs, and it ends with 1.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exit_code = -1;
    std::string error;  // what it wrote to its standard error
};

// Runs the program with the environment's DISPLAY as given (null: unset)
// and without a Wayland display; what it wrote and how it ended.
Outcome run_without_display(const char* display)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string var = *e;
        for (const char* drop :
            {"DISPLAY=", "WAYLAND_DISPLAY=", "KORVALO_BACKEND=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR="}) {
            if (var.rfind(drop, 0) == 0) {
                var.clear();
            }
        }
        if (!var.empty()) {
            env.push_back(var);
        }
    }
    if (display) {
        env.push_back(std::string("DISPLAY=") + display);
    }
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    // Its registry of running processes in a folder of its own.
    char runtime[] = "/tmp/korvalo-nodisplay-XXXXXX";
    if (!mkdtemp(runtime)) {
        return Outcome{};
    }
    env.push_back(std::string("XDG_RUNTIME_DIR=") + runtime);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    Outcome out;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::string program = KORVALO_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (err == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0) {
            out.error.append(buf, static_cast<std::size_t>(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(pipe_fds[0]);
    std::filesystem::remove_all(runtime);
    return out;
}

}  // namespace

TEST(No_display, TheProgramSaysInOneLineThatItNeedsADesktopAndEndsWith1)
{
    struct Case {
        const char* name;
        const char* display;
        const char* names;
    } cases[] = {
        {"no display set", nullptr, "DISPLAY is not set"},
        {"a display nobody serves", ":4093", "cannot open display :4093"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = run_without_display(c.display);
        EXPECT_EQ(o.exit_code, 1);
        ASSERT_FALSE(o.error.empty());
        EXPECT_EQ(o.error.find('\n'), o.error.size() - 1) << o.error;
        EXPECT_NE(o.error.find("graphical desktop (X11, or Wayland through XWayland)"), std::string::npos) << o.error;
        EXPECT_NE(o.error.find(c.names), std::string::npos) << o.error;
    }
}
