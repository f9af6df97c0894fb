#include "fuzz/fuzz_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

const char* const fuzz::target_name = "scratch folder test";

namespace {

bool exists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// A run in a child process: it makes its scratch folder with a file in it,
// tells the folder's name, waits for a byte and then ends as `end` says.
struct Child_run {
    pid_t pid = -1;
    std::string dir;
    int go = -1;
};

Child_run start_run(void (*end)())
{
    int names[2];
    int gos[2];
    if (pipe(names) != 0 || pipe(gos) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        std::string file = fuzz::path_in_work_dir("in.csv");
        fuzz::write_file(file, reinterpret_cast<const uint8_t*>("1,2\r\n"), 5);
        const std::string& dir = fuzz::work_dir();
        if (write(names[1], dir.c_str(), dir.size() + 1) != static_cast<ssize_t>(dir.size() + 1)) {
            _exit(2);
        }
        char byte;
        if (read(gos[0], &byte, 1) != 1) {
            _exit(3);
        }
        end();
        _exit(4);
    }
    close(names[1]);
    close(gos[0]);
    Child_run run;
    run.pid = pid;
    run.go = gos[1];
    char c;
    while (read(names[0], &c, 1) == 1 && c) {
        run.dir += c;
    }
    close(names[0]);
    return run;
}

// The run ends, and its status tells how.
int finish(Child_run& run)
{
    EXPECT_EQ(1, write(run.go, "x", 1));
    close(run.go);
    int status = 0;
    EXPECT_EQ(run.pid, waitpid(run.pid, &status, 0));
    return status;
}

}  // namespace

TEST(Fuzz_work_dir, FoldersOfEndedRunsAreRemovedByTheNextRun)
{
    // libFuzzer leaves by _Exit after a crash, a timeout or running out of
    // memory; a signal ends a run without any handler.
    Child_run killed = start_run([] { raise(SIGKILL); });
    Child_run crashed = start_run([] { _Exit(77); });
    Child_run living = start_run([] { std::exit(0); });
    ASSERT_FALSE(killed.dir.empty());
    ASSERT_FALSE(crashed.dir.empty());
    ASSERT_FALSE(living.dir.empty());
    EXPECT_NE(killed.dir, crashed.dir);

    int status = finish(killed);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    status = finish(crashed);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 77);
    EXPECT_TRUE(exists(killed.dir + "/in.csv"));
    EXPECT_TRUE(exists(crashed.dir + "/in.csv"));

    // The next run clears what the ended ones left, and not the folder of a
    // run still going.
    const std::string& mine = fuzz::work_dir();
    EXPECT_TRUE(exists(mine));
    EXPECT_FALSE(exists(killed.dir));
    EXPECT_FALSE(exists(crashed.dir));
    EXPECT_TRUE(exists(living.dir + "/in.csv"));

    // A run that exits removes its own.
    status = finish(living);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(exists(living.dir));
}
