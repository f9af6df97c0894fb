#pragma once
// What the file fuzz targets share: a scratch folder of the process's own,
// whole-file reads and writes, failing with the cause, and the document
// written out as lines so that two states compare.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/exception.h"

namespace fuzz {

// The target's name in its failure messages.
extern const char* const target_name;

[[noreturn]] inline void fail(const std::string& what, const Exception* e = nullptr)
{
    std::fprintf(
        stderr, "%s fuzz: %s%s%s\n", target_name, what.c_str(), e ? ": " : "", e ? e->get_message().c_str() : "");
    std::abort();
}

// The scratch folders are named after their process and locked by it while
// it lives. A run ended by a signal, or by libFuzzer's crash, timeout and
// out-of-memory paths (which leave by _Exit), removes nothing: the next run
// removes the folders whose process is gone.
constexpr const char* work_dir_prefix = "korvalo-fuzz-run-";

inline void remove_tree(const std::string& dir)
{
    nftw(
        dir.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 8,
        FTW_DEPTH | FTW_PHYS);
}

// A folder of a process that ended: no process has its number, and its lock
// is free (a process of another PID namespace that holds it lives).
inline bool is_left_behind(const std::string& path, const char* name)
{
    char* end = nullptr;
    long pid = std::strtol(name + std::strlen(work_dir_prefix), &end, 10);
    // A process with the number is the owner, or a later process that took
    // the number: either way the folder waits for it to end.
    if (pid <= 0 || *end != '-' || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) {
        return false;
    }
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

inline void remove_left_behind(const std::string& base)
{
    DIR* d = opendir(base.c_str());
    if (!d) {
        return;
    }
    std::vector<std::string> gone;
    while (dirent* e = readdir(d)) {
        std::string path = base + "/" + e->d_name;
        if (std::strncmp(e->d_name, work_dir_prefix, std::strlen(work_dir_prefix)) == 0
            && is_left_behind(path, e->d_name)) {
            gone.push_back(path);
        }
    }
    closedir(d);
    for (const std::string& path : gone) {
        remove_tree(path);
    }
}

inline void remove_work_dir();

// Where the scratch folders are made: in memory when the system offers it.
inline std::string work_dir_base()
{
    const char* tmp = std::getenv("TMPDIR");
    return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
}

// A folder of the process's own, removed with what it holds when the process
// exits, or by a later run when it does not.
inline const std::string& work_dir()
{
    static const std::string dir = [] {
        std::string base = work_dir_base();
        remove_left_behind(base);
        std::string pattern = base + "/" + work_dir_prefix + std::to_string(getpid()) + "-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            fail("cannot make a folder in " + base + ": " + std::strerror(errno));
        }
        // Held until the process ends, however it ends.
        int fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
            fail("cannot lock " + pattern + ": " + std::strerror(errno));
        }
        return pattern;
    }();
    // Registered once the name is made, so that the removal runs before the
    // name itself is destroyed at exit.
    static const int removal = std::atexit(remove_work_dir);
    (void)removal;
    return dir;
}

inline void remove_work_dir()
{
    remove_tree(work_dir());
}

inline std::string path_in_work_dir(const char* name)
{
    return work_dir() + "/" + name;
}

inline void write_file(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(data, 1, size, f) == size;
    int error = errno;
    if (f && std::fclose(f) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        fail("cannot write the input file " + path + ": " + std::strerror(error));
    }
}

inline std::string read_file(const std::string& path)
{
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        fail("cannot read " + path + ": " + std::strerror(errno));
    }
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
        bytes.append(buf, n);
    }
    std::fclose(f);
    return bytes;
}

// Every game with every field the files carry, one line each.
inline std::vector<std::string> describe_games(const Data_mgr& doc)
{
    std::vector<std::string> out;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        const Game* g = doc.get_game(i);
        Bcl_str line;
        line.format("r%d d%s t%d:%d z%s %s-%s k%d %d-%d [", g->get_round().is_set() ? g->get_round().get_number() : -1,
            g->get_date().is_set() ? g->get_date().get_date().to_string(0).c_str() : "-",
            g->has_time() ? g->get_time().get_hour() : -1, g->has_time() ? g->get_time().get_minute() : -1,
            get_time_zone_label(g->get_time_zone()).c_str(), g->get_home()->get_name().c_str(),
            g->get_away()->get_name().c_str(), g->get_result(), g->get_raw_home_score(), g->get_raw_away_score());
        out.push_back(std::string(line.c_str()) + g->get_comment().c_str() + "]");
    }
    return out;
}

// The legs of every group and the leg records of every team, games as
// schedule positions, records with their counters.
inline std::vector<std::string> describe_links(const Data_mgr& doc)
{
    std::unordered_map<const Game*, int> position;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        position[doc.get_game(i)] = i;
    }
    std::vector<std::string> out;
    for (int k = 0; k < doc.get_group_count(); ++k) {
        const Group* group = doc.get_group(k);
        for (int m = 0; m < group->get_stage_count(); ++m) {
            std::string line = "leg " + std::to_string(k) + "." + std::to_string(m) + ":";
            for (int n = 0; n < group->get_stage_game_count(m); ++n) {
                line += " " + std::to_string(position.at(group->get_game(m, n)));
            }
            out.push_back(line);
        }
        for (int t = 0; t < group->get_team_count(); ++t) {
            const Team* team = group->get_team(t);
            for (int m = 0; m < team->get_stage_count(); ++m) {
                const Stage& s = team->get_stage(m);
                std::string line
                    = "record " + std::to_string(k) + "." + std::to_string(t) + "." + std::to_string(m) + ":";
                for (const Game* g : s.games) {
                    line += " " + std::to_string(position.at(g));
                }
                for (int n : {s.cancel_count, s.played_count, s.win_pt, s.win, s.lost, s.draw, s.score, s.lost_score}) {
                    line += " " + std::to_string(n);
                }
                out.push_back(line);
            }
        }
    }
    return out;
}

}  // namespace fuzz
