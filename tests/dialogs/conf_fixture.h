#pragma once
// What the tests of the settings dialog and the dialogs it opens share: an
// owner window over a fresh document whose notifications are counted,
// competitions built through the document's own edits, and reading what
// the dialogs show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "model/group.h"
#include "model/sort_mgr.h"
#include "model/team.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "window/bcl_wnd.h"

using Texts = std::vector<std::string>;

struct Notice_counter final : Observer {
    int updates = 0;
    bool last_changed = false;  // the flag of the last notification
    void update(bool data_changed) override
    {
        ++updates;
        last_changed = data_changed;
    }
};

class Conf_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
        Data_mgr::get_instance().reset();
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "ConfOwner";
            return RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        owner_.set_hwnd(CreateWindowExA(0, "ConfOwner", "Korvalo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40, 800, 600,
            nullptr, nullptr, nullptr, nullptr));
        Data_mgr::get_instance().add_observer(&observer_);
    }
    void TearDown() override
    {
        w32test::reset();
        Data_mgr::get_instance().reset();
    }

    static const Sort* rule(int number) { return Sort_mgr::get_instance().get_sort(number); }
    static std::string rule_name(int number) { return rule(number)->get_name().c_str(); }

    // Groups of teams by name, under `conf`.
    static void build(const Conf& conf, const std::vector<std::pair<const char*, Texts>>& groups)
    {
        std::vector<Group_info> records;
        for (const auto& [name, teams] : groups) {
            Group_info g;
            g.name = name;
            for (const std::string& t : teams) {
                Team_info ti;
                ti.name = t.c_str();
                g.teams.push_back(ti);
            }
            records.push_back(g);
        }
        Data_mgr::get_instance().set_conf(conf, records);
    }
    static Team* team(int group, int index) { return Data_mgr::get_instance().get_group(group)->get_team(index); }
    static Game game(Team* home, Team* away, int round, RESULT kind = RESULT_NONE)
    {
        Game g;
        g.set_teams(home, away);
        g.set_round(Round(round));
        if (kind != RESULT_NONE) {
            g.set_result(1, 0, kind);
        }
        return g;
    }
    // The document as just saved: nothing modified, nobody told.
    void settle()
    {
        Bcl_str path = (::testing::TempDir() + "conf_test.vtr").c_str();
        Data_mgr::get_instance().save(path);
        observer_.updates = 0;
    }

    // The texts of a list view's column, row by row.
    static Texts column(HWND list, int col = 0)
    {
        Texts out;
        int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[256] = {};
            LVITEMA it{};
            it.iSubItem = col;
            it.pszText = buf;
            it.cchTextMax = sizeof buf;
            SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
            out.push_back(buf);
        }
        return out;
    }
    static int selected(HWND list)
    {
        return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    static bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

    Bcl_wnd owner_;
    Notice_counter observer_;
};
