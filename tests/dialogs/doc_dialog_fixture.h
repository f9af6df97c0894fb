#pragma once
// Dialogs on a document of named teams, with helpers to run a dialog with a
// script and to work its date pickers and lists as a person would.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "model/group.h"
#include "model/team.h"
#include "platform/testing.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/model/group_records.h"
#include "window/dtpicker/bcl_dtpicker.h"

class Doc_dialog_test : public Dialog_test {
protected:
    void SetUp() override
    {
        Dialog_test::SetUp();
        static bool registered = Bcl_dtpicker().register_class(nullptr);
        ASSERT_TRUE(registered);
    }

    static Data_mgr& doc() { return Data_mgr::get_instance(); }

    // Groups "G1", "G2", ... of the named teams.
    static void make_groups(std::initializer_list<std::vector<std::string>> groups, bool extra_time = true)
    {
        Conf conf;
        conf.set_extra_time(extra_time);
        conf.set_win_pt(3);
        conf.set_draw_pt(1);
        doc().set_conf(conf, group_records(groups));
    }
    static Team* team(const char* name) { return doc().get_team_by_name(name); }
    // "A-B": A at home against B.
    static Game game(const std::string& pair, RESULT kind = RESULT_NONE, int home = 0, int away = 0)
    {
        Game g;
        std::string::size_type dash = pair.find('-');
        g.set_teams(team(pair.substr(0, dash).c_str()), team(pair.substr(dash + 1).c_str()));
        g.set_result(home, away, kind);
        return g;
    }
    // A game on a day at a kick-off in a zone (12:00 plus the offset).
    static Game game_at(const std::string& pair, int y, int m, int d, int hour, int minute, Bcl_time zone)
    {
        Game g = game(pair);
        g.set_time_zone(zone);
        g.set_date(Date(Bcl_date(y, m, d)));
        g.set_time(Bcl_time(hour, minute, 0, 0));
        return g;
    }

    // Runs the dialog; `act` runs once it is up and may end it. A dialog
    // still open afterwards is ended with 0.
    static int run(Bcl_dlg& dlg, const std::function<void(HWND)>& act)
    {
        w32test::set_modal_script([&](HWND d) {
            act(d);
            w32test::pump();
            if (dlg.get_hwnd()) {  // not ended by the dialog itself
                w32test::end_dialog(d, 0);
            }
        });
        return dlg.do_modal();
    }

    static std::string text(HWND d, int id) { return w32test::text_of(GetDlgItem(d, id)); }
    static bool enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)); }
    // The picker's fields as shown, empty when its check box is cleared.
    static std::string picker(HWND d, int id)
    {
        HWND p = GetDlgItem(d, id);
        HWND box = GetDlgItem(p, 100);
        HWND edit = GetDlgItem(p, 101);
        if (box && !IsWindowEnabled(edit)) {
            return "";
        }
        return w32test::text_of(edit);
    }
    // Focuses the picker's first field and types; ":" and "/" move on.
    static void type_in_picker(HWND d, int id, const std::string& keys)
    {
        HWND p = GetDlgItem(d, id);
        SetFocus(p);
        w32test::pump();
        if (GetDlgItem(p, 100) && GetFocus() == GetDlgItem(p, 100)) {
            w32test::key(VK_RIGHT);
        }
        w32test::type(keys);
        w32test::pump();
    }
    // Gives the field the focus as Tab would and types into it.
    static void type_field(HWND d, int id, const std::string& cp932)
    {
        w32test::type_into(d, id, cp932);
        w32test::pump();
    }
    // Clicks the picker's check box (a while after any click before, so
    // that two clicks never make a double click).
    static void click_check(HWND d, int id)
    {
        w32test::advance_clock(GetDoubleClickTime() + 1);
        w32test::click(GetDlgItem(GetDlgItem(d, id), 100));
        w32test::pump();
    }
    static std::vector<std::string> entries(HWND d, int id) { return w32test::combo_entries(GetDlgItem(d, id)); }
    // Chooses the entry of a drop-down list with the keys, as a person would
    // (the list gets the focus first).
    static void pick(HWND d, int id, const std::string& entry)
    {
        SetFocus(GetDlgItem(d, id));
        w32test::pump();
        w32test::key(VK_HOME);
        w32test::pump();
        for (int i = 0; i < 100 && selected_text(d, id) != entry; ++i) {
            w32test::key(VK_DOWN);
            w32test::pump();
        }
        ASSERT_EQ(selected_text(d, id), entry);
    }
    static std::string selected_text(HWND d, int id)
    {
        int i = static_cast<int>(SendDlgItemMessageA(d, id, CB_GETCURSEL, 0, 0));
        return i < 0 ? "" : entries(d, id)[static_cast<std::size_t>(i)];
    }
};
