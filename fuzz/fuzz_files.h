#pragma once
// What the file fuzz targets share: a scratch folder of the process's own,
// whole-file reads and writes, failing with the cause, and the document
// written out as lines so that two states compare.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <unistd.h>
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

inline void remove_work_dir();

// A folder of the process's own, in memory when the system offers one;
// removed with what it holds when the process exits.
inline const std::string& work_dir()
{
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
        std::string pattern = base + "/korvalo-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            fail("cannot make a folder in " + base + ": " + std::strerror(errno));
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
    nftw(
        work_dir().c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 8,
        FTW_DEPTH | FTW_PHYS);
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
