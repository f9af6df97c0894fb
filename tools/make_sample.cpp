// Writes a sample competition for a newcomer to open: one real season, its
// schedule and results read from a file of the shared league data (round,
// date, kick-off time in the venue's local time, home, away, home goals,
// away goals; a header line first), saved by the program's own data file
// writer.
//
//     korvalo_make_sample <season.csv> <name of the group> <out.vtr>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/sort_mgr.h"

namespace {

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> items;
    std::istringstream in(line);
    std::string item;
    while (std::getline(in, item, ',')) {
        items.push_back(item);
    }
    return items;
}

// British summer time (UTC+1) from the last Sunday of March to the last
// Sunday of October, Greenwich time (UTC+0) otherwise; as a time zone,
// 12:00 plus the offset.
Bcl_time venue_zone(const Bcl_date& day)
{
    auto last_sunday = [](int year, int month) {
        Bcl_date d(year, month, 31);
        while (d.get_week() != 0) {
            d--;
        }
        return d;
    };
    int year = day.get_year();
    bool summer = day >= last_sunday(year, 3) && day < last_sunday(year, 10);
    return Bcl_time(summer ? 13 : 12, 0, 0, 0);
}

// Dark colours (0x00bbggrr) that tell twenty teams apart in the tables
// and charts and read well as text on white.
const int32_t palette[] = {0x0000b0, 0xb00000, 0x007000, 0x800080, 0x0050a0, 0x807000, 0x006060, 0x903050, 0x6000c0,
    0x505000, 0x202070, 0xa06020, 0x303030, 0x006090, 0x408000, 0xa00060, 0x3030a0, 0x803000, 0x207050, 0x604080};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: korvalo_make_sample <season.csv> <group name> <out.vtr>\n");
        return 2;
    }
    // The shell hands over UTF-8; the document holds CP932.
    std::string group_name, out_path;
    if (!utf8_to_cp932(argv[2], group_name) || !utf8_to_cp932(argv[3], out_path)) {
        std::fprintf(stderr, "a name Shift_JIS cannot hold\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string line;
    if (!std::getline(in, line)) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> r = split(line);
        if (r.size() != 7) {
            std::fprintf(stderr, "%s: not seven items: %s\n", argv[1], line.c_str());
            return 1;
        }
        records.push_back(r);
        for (int side : {3, 4}) {
            if (std::find(names.begin(), names.end(), r[side]) == names.end()) {
                names.push_back(r[side]);
            }
        }
    }
    std::sort(names.begin(), names.end());

    // 3 points a win, 1 a draw; no extra time, lot or replay; ranked by
    // points, goal difference and goals scored.
    Conf conf;
    conf.set_lottery(false);
    conf.set_extra_time(false);
    conf.set_replay(false);
    conf.set_win_pt(3);
    conf.set_draw_pt(1);
    conf.set_lost_pt(0);
    conf.set_time_zone(Bcl_time(12, 0, 0, 0));
    for (int number : {0, 3, 4}) {
        conf.insert_sort(conf.get_sort_count(), Sort_mgr::get_instance().get_sort(number));
    }
    Group_info group;
    group.name = group_name.c_str();
    for (std::size_t k = 0; k < names.size(); ++k) {
        Team_info t;
        t.name = names[k].c_str();
        t.color = palette[k % (sizeof palette / sizeof palette[0])];
        group.teams.push_back(t);
    }
    Data_mgr& doc = Data_mgr::get_instance();
    doc.set_conf(conf, {group});

    std::vector<Game> games;
    for (const std::vector<std::string>& r : records) {
        Bcl_date day(std::stoi(r[1].substr(0, 4)), std::stoi(r[1].substr(5, 2)), std::stoi(r[1].substr(8, 2)));
        Bcl_time kick_off(std::stoi(r[2].substr(0, 2)), std::stoi(r[2].substr(3, 2)), 0, 0);
        Game g(Round(std::stoi(r[0])), Date(day), true, kick_off, venue_zone(day));
        g.set_teams(doc.get_team_by_name(r[3].c_str()), doc.get_team_by_name(r[4].c_str()));
        int home = std::stoi(r[5]);
        int away = std::stoi(r[6]);
        g.set_result(home, away, home == away ? RESULT_DRAW : RESULT_NORMAL);
        games.push_back(g);
    }
    doc.set_games(games);
    try {
        doc.save(out_path.c_str());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s%s\n", argv[3], e.get_message().c_str());
        return 1;
    }
    return 0;
}
