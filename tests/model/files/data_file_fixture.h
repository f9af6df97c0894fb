/*
 * Shared helpers for the data-file tests: a one-line-per-record dump of the whole document and a
 * fixture that gives each test its own scratch folder. load_bytes resets the singleton document,
 * writes the bytes to a file in that folder and loads it, so each read starts from an empty
 * document. expect_refused builds on it, requiring one exception type and a document left with no
 * groups or games. describe_document reads only through the Data_mgr and Sort_mgr singletons, so
 * it shows whatever the last load or reset left there.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/disp_text.h"
#include "model/sort_mgr.h"
#include "tests/foundation/test_files.h"
#include "tests/model/files/data_bytes.h"
#include "tests/model/model_fixture.h"

namespace data_file_test {

// Copies exactly length() bytes so the text compares as a std::string.
inline std::string str(const Bcl_str& s)
{
    return std::string(s.c_str(), s.length());
}

inline std::string num(long long v)
{
    return std::to_string(v);
}

// Everything the data file carries of the document, one line a record, so
// that two documents compare as lists of lines.
inline std::vector<std::string> describe_document()
{
    const Data_mgr& doc = Data_mgr::get_instance();
    const Conf& c = doc.get_conf();
    std::vector<std::string> out;
    // Booleans print as 0 or 1; the seven points run win, extra win, lottery win, draw, lost,
    // extra lost and lottery lost, followed by the settings' zone.
    out.push_back("conf lottery=" + num(c.is_lottery()) + " extra=" + num(c.is_extra_time())
        + " replay=" + num(c.is_replay()) + " pts=" + num(c.get_win_pt()) + "," + num(c.get_extra_win_pt()) + ","
        + num(c.get_lottery_win_pt()) + "," + num(c.get_draw_pt()) + "," + num(c.get_lost_pt()) + ","
        + num(c.get_extra_lost_pt()) + "," + num(c.get_lottery_lost_pt()) + " "
        + str(get_time_zone_label(c.get_time_zone())));
    std::string rules = "rules";
    // Each rule is written as its Sort_mgr index, so rule lists compare as plain numbers.
    for (int i = 0; i < c.get_sort_count(); ++i) {
        rules += " " + num(Sort_mgr::get_instance().get_sort_index(c.get_sort(i)));
    }
    out.push_back(rules);
    out.push_back("words " + str(c.get_home_name()) + "/" + str(c.get_away_name()));
    for (int i = 0; i < doc.get_group_count(); ++i) {
        const Group* group = doc.get_group(i);
        out.push_back("group " + str(group->get_name()));
        for (int k = 0; k < group->get_team_count(); ++k) {
            const Team* t = group->get_team(k);
            char color[16];
            // Eight zero-padded hex digits, so a colour of 0 prints as 00000000.
            std::snprintf(color, sizeof color, "%08X", t->get_color());
            std::string line = " team " + str(t->get_name()) + " " + color + " note[" + str(t->get_note()) + "]";
            // Each adjustment prints stage, signed win points and reason, so a deduction appears
            // as a negative value.
            for (const Inc_dec_win_pt& a : t->get_inc_dec_win_pts()) {
                line += " adj(" + num(a.stage) + "," + num(a.win_pt) + "," + str(a.reason) + ")";
            }
            out.push_back(line);
        }
    }
    for (int i = 0; i < doc.get_game_count(); ++i) {
        const Game* g = doc.get_game(i);
        // r- marks an unset round; a set round prints its number even when that number is 0.
        std::string line = "game " + (g->get_round().is_set() ? "r" + num(g->get_round().get_number()) : "r-");
        if (g->get_date().is_set()) {
            const Bcl_date& d = g->get_date().get_date();
            line += " " + num(d.get_year()) + "/" + num(d.get_month()) + "/" + num(d.get_day());
        } else {
            line += " -";
        }
        // Hours are printed as stored, so a time past midnight such as 30:15 stays 30:15.
        if (g->has_time()) {
            char time[16];
            std::snprintf(time, sizeof time, " %d:%02d", g->get_time().get_hour(), g->get_time().get_minute());
            line += time;
        } else {
            line += " -";
        }
        line += " " + str(get_time_zone_label(g->get_time_zone())) + " " + str(g->get_home()->get_name()) + "-"
            + str(g->get_away()->get_name()) + " k" + num(g->get_result()) + " " + num(g->get_raw_home_score()) + "-"
            + num(g->get_raw_away_score()) + " [" + str(g->get_comment()) + "]";
        if (!g->is_real()) {
            line += " not-real";
        }
        out.push_back(line);
    }
    return out;
}

// A document test with a folder of its own for the files it reads and writes.
class Data_file_test : public Model_test {
protected:
    void SetUp() override
    {
        Model_test::SetUp();
        dir_ = make_scratch_dir("korvalo-data-file");
        // An empty name means no folder was made; the fatal assertion in SetUp keeps the test body
        // from running.
        ASSERT_NE("", dir_);
    }

    void TearDown() override
    {
        remove_scratch_dir(dir_);
        Model_test::TearDown();
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    static void write_file(const std::string& file, const std::string& bytes)
    {
        // trunc keeps a reused file name from holding bytes of an earlier, longer write.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << file;
    }

    static std::string read_file(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        // Reading through rdbuf copies every byte, NULs included.
        s << in.rdbuf();
        return s.str();
    }

    // Writes the bytes to a file and reads it into the empty document.
    void load_bytes(const std::string& bytes, const std::string& name = "in.vtr")
    {
        // Resetting first means a refused file is judged against an empty document rather than an
        // earlier load's.
        doc().reset();
        write_file(path(name), bytes);
        doc().load(path(name).c_str());
    }

    // Reading must fail with E and leave the document without any group or game.
    template <class E> void expect_refused(const std::string& bytes, const std::string& label = "")
    {
        try {
            load_bytes(bytes);
            ADD_FAILURE() << "read without error: " << label;
        } catch (const E&) {
        } catch (const Exception& e) {
            ADD_FAILURE() << "another error [" << str(e.get_message()) << "]: " << label;
        }
        // A failed read must not leave groups or games behind.
        EXPECT_EQ(0, doc().get_group_count()) << label;
        EXPECT_EQ(0, doc().get_game_count()) << label;
    }

    // The names in the test's folder.
    std::vector<std::string> files() const { return dir_names(dir_); }

    std::string dir_;
};

}  // namespace data_file_test
