#pragma once
// A competition and a host window on the null backend for the tables'
// tests: games written as "A-B" with their round, venue date, kick-off time
// and zone, and the document reset around every test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "../model/model_fixture.h"
#include "platform/testing.h"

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
        Bcl_wnd::creating_window = &host;
        host.set_hwnd(CreateWindowExA(0, "ViewsHost", "Korvalo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 600,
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

    Bcl_wnd host;
};
