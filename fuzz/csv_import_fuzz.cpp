// Fuzz target of the CSV schedule import, into a competition that already
// holds games. The first byte of an input chooses the settings and the
// display mode, the rest is the file. Any file must be imported or refused
// with one of the program's errors, never crash; a refusal leaves every
// game, leg and leg record as it was; an import takes a game from every
// record a scanner that knows no double-byte characters finds (so no byte of
// a character ever hid a quote, comma or line end); what is imported saves
// and reads back unchanged, and exports, imports and exports again to the
// same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "model/group_info.h"

const char* const fuzz::target_name = "CSV import";

namespace {

Team_info team(const char* name)
{
    Team_info t;
    t.name = name;
    return t;
}

// Three kinds of settings: draws and extra time; lottery with words of its
// own and a zone west of UTC; lottery and extra time with one word for
// both sides. Two groups, names that need quotes, games between the groups.
void build_competition(int kind)
{
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();
    doc.set_time_mode(kind / 3 % 2);
    Conf conf;
    conf.set_win_pt(3);
    conf.set_draw_pt(1);
    conf.set_extra_win_pt(2);
    conf.set_extra_lost_pt(1);
    conf.set_lottery_win_pt(2);
    conf.set_lottery_lost_pt(1);
    switch (kind % 3) {
    case 0:
        conf.set_extra_time(true);
        break;
    case 1:
        conf.set_lottery(true);
        conf.set_home_name("先攻");
        conf.set_away_name("後攻");
        conf.set_time_zone(Bcl_time(7, 0, 0, 0));
        break;
    default:
        conf.set_lottery(true);
        conf.set_extra_time(true);
        conf.set_replay(true);
        conf.set_home_name("同");
        conf.set_away_name("同");
        break;
    }
    Group_info east;
    east.name = "East";
    east.teams = {team("A"), team("B,C"), team("\"D\""), team("東京")};
    Group_info west;
    west.name = "West";
    west.teams = {team("ｱ"), team("X")};
    doc.set_conf(conf, {east, west});

    std::vector<Game> games;
    auto add = [&doc, &games](int g1, int t1, int g2, int t2, RESULT kind_of_result, int home, int away) {
        Game g;
        g.set_teams(doc.get_group(g1)->get_team(t1), doc.get_group(g2)->get_team(t2));
        g.set_result(home, away, kind_of_result);
        games.push_back(g);
    };
    add(0, 0, 0, 1, RESULT_NORMAL, 2, 1);
    add(0, 2, 0, 3, RESULT_CANCEL, 0, 0);
    add(0, 3, 0, 0, RESULT_NONE, 0, 0);
    add(1, 1, 0, 0, RESULT_NORMAL, 0, 3);
    add(1, 0, 1, 1, RESULT_NONE, 0, 0);
    add(0, 1, 0, 0, RESULT_NORMAL, 1, 0);
    games[0].set_round(Round(1));
    games[0].set_comment("開幕\r\nC:\\data");
    doc.set_games(games);
}

struct State {
    std::vector<std::string> games;
    std::vector<std::string> links;
    std::vector<const Game*> objects;
    bool modified = false;

    bool operator==(const State&) const = default;
};

State state_of(const Data_mgr& doc)
{
    State s{fuzz::describe_games(doc), fuzz::describe_links(doc), {}, doc.is_modified()};
    for (int i = 0; i < doc.get_game_count(); ++i) {
        s.objects.push_back(doc.get_game(i));
    }
    return s;
}

void must(const char* what, void (Data_mgr::*operation)(const Bcl_str&), const std::string& path)
{
    try {
        (Data_mgr::get_instance().*operation)(path.c_str());
    } catch (const Exception& e) {
        fuzz::fail(what, &e);
    }
}

// The records of the file as the CSV rules give them when every byte is a
// character of its own: carriage returns dropped (a line of nothing else is
// a line), 0x1A ending the file, a quote opening a field only at its start
// (a NUL byte is no part of the field), a doubled quote inside quotes.
int plain_record_count(const uint8_t* data, size_t size)
{
    std::string line;
    auto next_line = [&](size_t& at) {
        line.clear();
        bool any = false;
        for (; at < size && data[at] != 0x1A; ++at) {
            any = true;
            if (data[at] == '\n') {
                ++at;
                return true;
            }
            if (data[at] != '\r') {
                line += static_cast<char>(data[at]);
            }
        }
        return any;
    };
    int records = 0;
    size_t at = 0;
    bool in_quotes = false;
    bool field_empty = true;
    while (next_line(at)) {
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (c == 0) {
                continue;
            }
            if (!in_quotes && field_empty && c == '"') {
                in_quotes = true;
            } else if (!in_quotes && c == ',') {
                field_empty = true;
            } else if (in_quotes && c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field_empty = false;
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                field_empty = false;
            }
        }
        if (in_quotes) {
            field_empty = false;
        } else {
            ++records;
            field_empty = true;
        }
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string in = fuzz::path_in_work_dir("in.csv");
    const std::string saved = fuzz::path_in_work_dir("saved.vtr");
    const std::string first = fuzz::path_in_work_dir("first.csv");
    const std::string second = fuzz::path_in_work_dir("second.csv");
    fuzz::write_file(in, data + 1, size - 1);
    build_competition(data[0]);
    Data_mgr& doc = Data_mgr::get_instance();
    State before = state_of(doc);
    try {
        doc.import_csv(in.c_str());
    } catch (const Exception&) {
        if (!(state_of(doc) == before)) {
            fuzz::fail("a refused import changed the games, legs or leg records");
        }
        return 0;
    }

    if (doc.get_game_count() != plain_record_count(data + 1, size - 1)) {
        fuzz::fail("an import took another number of games than the file has records");
    }

    // Whatever imports can be saved, and reads back as it was imported.
    State imported = state_of(doc);
    int mode = doc.get_time_mode();
    must("an imported schedule could not be saved", &Data_mgr::save, saved);
    doc.reset();
    doc.set_time_mode(mode);
    must("a saved import was refused", &Data_mgr::load, saved);
    State loaded = state_of(doc);
    if (loaded.games != imported.games || loaded.links != imported.links) {
        fuzz::fail("a saved import read back as something else");
    }

    must("an import could not be exported", &Data_mgr::export_csv, first);
    must("an export was refused by the import", &Data_mgr::import_csv, first);
    must("a re-imported export could not be exported", &Data_mgr::export_csv, second);
    if (fuzz::read_file(first) != fuzz::read_file(second)) {
        fuzz::fail("an export imported and exported again gave other bytes");
    }
    return 0;
}
