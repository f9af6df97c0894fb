#pragma once
// What the tests of the settings dialog, the dialogs it opens and the
// schedule entry dialog share on top of the document dialogs' fixture:
// competitions built group by group, the tie-break rules, reading a list
// view's column, and the document's notifications counted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/sort_mgr.h"
#include "resources/resource.h"
#include "tests/dialogs/doc_dialog_fixture.h"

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

class Conf_test : public Doc_dialog_test {
protected:
    void SetUp() override
    {
        Doc_dialog_test::SetUp();
        doc().add_observer(&observer_);
    }

    using Doc_dialog_test::team;

    static const Sort* rule(int number) { return Sort_mgr::get_instance().get_sort(number); }
    static std::string rule_name(int number) { return rule(number)->get_name().c_str(); }
    // The document's rules by number.
    static std::vector<int> rule_numbers()
    {
        std::vector<int> out;
        const Conf& conf = doc().get_conf();
        for (int i = 0; i < conf.get_sort_count(); ++i) {
            out.push_back(Sort_mgr::get_instance().get_sort_index(conf.get_sort(i)));
        }
        return out;
    }
    static Conf with_rules(const std::vector<int>& numbers)
    {
        Conf conf;
        for (int n : numbers) {
            conf.insert_sort(conf.get_sort_count(), rule(n));
        }
        return conf;
    }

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
        doc().set_conf(conf, records);
    }
    static Team* team(int group, int index) { return doc().get_group(group)->get_team(index); }
    static Game round_game(Team* home, Team* away, int round, RESULT kind = RESULT_NONE)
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
        Bcl_str path = (::testing::TempDir() + "conf_test_" + std::to_string(getpid()) + ".vtr").c_str();
        doc().save(path);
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
    // The middle of a row of a list, in its client coordinates; row -1: the
    // empty space below the rows.
    static POINT row_point(HWND list, int row)
    {
        if (row < 0) {
            RECT c;
            GetClientRect(list, &c);
            return POINT{20, c.bottom - 4};
        }
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return POINT{20, (r.top + r.bottom) / 2};
    }
    // A right click on a row of a dialog's list (a while after any click
    // before, so that two clicks never make a double click).
    static void right_click(HWND d, int list_id, int row)
    {
        HWND list = GetDlgItem(d, list_id);
        POINT at = row_point(list, row);
        w32test::advance_clock(GetDoubleClickTime() + 1);
        w32test::click(list, at.x, at.y, VK_RBUTTON);
        w32test::pump();
    }
    static void double_click(HWND d, int list_id, int row)
    {
        HWND list = GetDlgItem(d, list_id);
        POINT at = row_point(list, row);
        w32test::advance_clock(GetDoubleClickTime() + 1);
        w32test::double_click(list, at.x, at.y);
        w32test::pump();
    }

    // Drags row `from` of a dialog's list with the left button onto row
    // `to` and lets go; `before_drop` runs with the mouse over the target.
    static void drag_row(HWND d, int list_id, int from, int to, const std::function<void()>& before_drop = nullptr)
    {
        HWND list = GetDlgItem(d, list_id);
        POINT a = row_point(list, from), b = row_point(list, to);
        w32test::advance_clock(GetDoubleClickTime() + 1);
        w32test::mouse_down(list, a.x, a.y);
        w32test::pump();
        w32test::mouse_move(list, a.x, a.y + (b.y > a.y ? 8 : -8));
        w32test::pump();
        w32test::mouse_move(list, b.x, b.y);
        w32test::pump();
        if (before_drop) {
            before_drop();
        }
        w32test::mouse_up(list, b.x, b.y);
        w32test::pump();
    }

    Notice_counter observer_;
};

// What a list's pop-up menu offered; its script chooses `command` (0 none).
struct Menu_seen {
    bool shown = false;
    bool add = false;
    bool change = false;
    bool remove = false;
};

inline w32test::Modal_script menu_script(Menu_seen& seen, UINT command)
{
    return [&seen, command](HWND popup) {
        seen.shown = true;
        HMENU m = w32test::menu_of_popup(popup);
        auto on = [m](UINT id) { return !(GetMenuState(m, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)); };
        seen.add = on(ID_LIST_ADD);
        seen.change = on(ID_LIST_CHANGE);
        seen.remove = on(ID_LIST_DELETE);
        if (command && on(command)) {
            w32test::choose_menu_command(popup, command);
        } else {
            w32test::dismiss_menu(popup);
        }
    };
}
