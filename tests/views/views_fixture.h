#pragma once
// A competition and a host window on the null backend for the tables'
// tests: games written as "A-B" with their round, venue date, kick-off time
// and zone, and the document reset around every test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/sort_mgr.h"
#include "platform/testing.h"
#include "tests/model/model_fixture.h"
#include "window/bcl_wnd.h"

class Views_test : public Model_test {
protected:
    void SetUp() override
    {
        Model_test::SetUp();
        w32test::use_null_backend();
        w32test::reset();
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Bcl_wnd::window_proc;
            wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = "ViewsHost";
            return RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        Bcl_wnd::creating_window = &host_;
        host_.set_hwnd(CreateWindowExA(0, "ViewsHost", "Korvalo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 600,
            nullptr, nullptr, nullptr, nullptr));
        Bcl_wnd::creating_window = nullptr;
    }
    void TearDown() override
    {
        w32test::reset();
        Model_test::TearDown();
    }

    // A game with a round (0: none), a venue date "YYYY-MM-DD" (empty: none),
    // a kick-off time "HH:MM" (empty: none) in the zone of `utc_offset`
    // hours.
    static Game at(const std::string& pair, int round, const std::string& date, const std::string& time,
        int utc_offset = 9, RESULT kind = RESULT_NONE, int home = 0, int away = 0)
    {
        Game g = game(pair, kind, home, away);
        if (round) {
            g.set_round(Round(round));
        }
        if (!date.empty()) {
            g.set_date(Date(
                Bcl_date(std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2)))));
        }
        if (!time.empty()) {
            g.set_time(Bcl_time(std::stoi(time.substr(0, 2)), std::stoi(time.substr(3, 2)), 0, 0));
        }
        g.set_time_zone(Bcl_time(12 + utc_offset, 0, 0, 0));
        return g;
    }

    // The points of points_conf, ranked by points.
    static Conf ranked_conf(bool lottery = false)
    {
        Conf conf = points_conf(lottery);
        conf.insert_sort(0, Sort_mgr::get_instance().get_sort(0));
        return conf;
    }

    // Two groups: G1 plays a double round robin of four teams (A to D)
    // over six rounds, the first three played; G2 (E, F) two games.
    static void two_group_league()
    {
        make_groups({{"A", "B", "C", "D"}, {"E", "F"}}, ranked_conf());
        set_games({
            at("A-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 2, 0),
            at("C-D", 1, "2024-04-06", "19:00", 9, RESULT_NORMAL, 0, 1),
            at("A-C", 2, "2024-04-13", "18:00", 9, RESULT_DRAW, 1, 1),
            at("B-D", 2, "2024-04-13", "18:00", 9, RESULT_NORMAL, 3, 0),
            at("D-A", 3, "2024-04-20", "18:00", 9, RESULT_NORMAL, 0, 2),
            at("B-C", 3, "2024-04-20", "18:00", 9, RESULT_NORMAL, 1, 0),
            at("B-A", 4, "2024-04-27", "18:00"),
            at("D-C", 4, "2024-04-27", "18:00"),
            at("C-A", 5, "2024-05-04", "18:00"),
            at("D-B", 5, "2024-05-04", "18:00"),
            at("A-D", 6, "2024-05-11", "18:00"),
            at("C-B", 6, "2024-05-11", "18:00"),
            at("E-F", 1, "2024-04-06", "13:00"),
            at("F-E", 2, "2024-04-13", "13:00"),
        });
    }

    static std::string read_file(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Unique to the test and the process: the tests run in parallel.
    static std::string temp_path(const std::string& name)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string owner = test ? std::string(test->test_suite_name()) + "." + test->name() + "." : "";
        return ::testing::TempDir() + owner + std::to_string(getpid()) + "." + name;
    }

    Bcl_wnd host_;
};
