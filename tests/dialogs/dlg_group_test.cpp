// The group dialog on the program's template: OK needs a name and two
// teams, the team list with its note and colour columns, adding, changing
// and deleting teams through the pop-up menu, and which teams may go.
#include "dialogs/dlg_group.h"
#include "tests/dialogs/conf_fixture.h"

namespace {

using Group_test = Conf_test;

// A team dialog answered with a name, a note and OK.
w32test::Modal_script team_script(const std::string& name, const std::string& note)
{
    // The name and note are captured by value because the script runs later, when the team dialog
    // opens, after this function has returned.
    return [name, note](HWND d) {
        w32test::type_into(d, IDC_TEAM_NAME, name);
        // Each pump lets the dialog handle the typed text before the next input reaches it.
        w32test::pump();
        w32test::type_into(d, IDC_TEAM_NOTE, note);
        w32test::pump();
        w32test::press_button(d, IDOK);
    };
}

}  // namespace

TEST_F(Group_test, ANewGroupNeedsANameAndTwoTeams)
{
    // One entry per check call, in order; the expected {false, false, false, true, false} reads:
    // empty, a name only, one team, two teams, one team after the delete, so OK needs a name and
    // at least two teams.
    std::vector<bool> ok;
    Texts names, notes;
    // delete_menu is filled by both the second and the third menu; the third, opened on 浦和 which
    // was added in this run, writes last, so its remove flag is the one tested.
    Menu_seen first_menu, delete_menu;
    auto check = [&](HWND d) {
        w32test::pump();
        ok.push_back(enabled(d, IDOK));
    };
    // in_turn hands each script to the next modal window in order: this group dialog first, then
    // each pop-up menu and team dialog that its right clicks open.
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            check(d);  // empty
            w32test::type_into(d, IDC_GROUP_NAME, "Ｊ１");
            check(d);  // a name, no team
            // Row -1 clicks where there is no row, so nothing is selected and the menu offers add
            // but not change or delete.
            right_click(d, IDC_GROUP_TEAMS, -1);
            check(d);  // the first team added
            right_click(d, IDC_GROUP_TEAMS, -1);
            check(d);  // the second
            // Row 0 is 浦和; deleting it leaves only 鹿島, whose empty note is what the note column
            // (2) then shows.
            right_click(d, IDC_GROUP_TEAMS, 0);
            check(d);  // the first deleted
            HWND list = GetDlgItem(d, IDC_GROUP_TEAMS);
            names = column(list, 0);
            notes = column(list, 2);
            // Escape cancels, so do_modal returns 0.
            w32test::key(VK_ESCAPE);
        },
        menu_script(first_menu, ID_LIST_ADD),
        team_script("浦和", "埼玉\r\n1950年"),
        menu_script(delete_menu, ID_LIST_ADD),
        team_script("鹿島", ""),
        menu_script(delete_menu, ID_LIST_DELETE),
    }));
    Group_info info;
    Dlg_group dlg(&owner_, info);
    EXPECT_EQ(dlg.do_modal(), 0);
    EXPECT_EQ(ok, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_TRUE(first_menu.add);
    EXPECT_FALSE(first_menu.change) << "no row selected";
    EXPECT_FALSE(first_menu.remove);
    EXPECT_TRUE(delete_menu.remove) << "teams added in this run can go";
    EXPECT_EQ(names, (Texts{"鹿島"}));
    EXPECT_EQ(notes, (Texts{""}));
}

TEST_F(Group_test, TeamsWithAnyGameStayAndOkHandsBackTheEditedRecord)
{
    Conf conf;
    // Builds one group J1 of these four teams in this order.
    build(conf, {{"J1", {"浦和", "鹿島", "川崎", "柏"}}});
    Group* group = Data_mgr::get_instance().get_group(0);
    // 浦和 and 鹿島 played, 川崎's only game was cancelled, 柏 has none.
    Data_mgr::get_instance().set_games(
        {round_game(team(0, 0), team(0, 1), 1, RESULT_NORMAL), round_game(team(0, 2), team(0, 0), 2, RESULT_CANCEL)});
    // has_games is passed in as true and is expected back unchanged in the output record.
    Group_info info{group, true, "J1", {}};
    for (int i = 0; i < group->get_team_count(); ++i) {
        Team* t = group->get_team(i);
        // Colours step by 60 in red: 浦和 0, 鹿島 60, 川崎 120, 柏 180; the swatch read on row 3 is 180
        // and 川崎 keeps 120 after its rename.
        info.teams.push_back(Team_info{t, t->get_name(), static_cast<int32_t>(RGB(i * 60, 0, 0)), t->get_note()});
    }
    // The CRLF in this note shows in the list as a space, giving "千葉県 柏市"; the other teams' notes
    // are empty.
    info.teams[3].note = "千葉県\r\n柏市";

    std::vector<bool> deletable;
    Texts notes;
    COLORREF swatch = 0;
    std::vector<w32test::Modal_script> scripts;
    // One record per pop-up menu, opened on rows 0 to 3 in that order.
    std::vector<Menu_seen> menus(4);
    scripts.push_back([&](HWND d) {
        HWND list = GetDlgItem(d, IDC_GROUP_TEAMS);
        notes = column(list, 2);
        // For LVM_GETSUBITEMRECT the rect carries the request: left holds the LVIR flag and top
        // the subitem, 1 being the colour column, while wParam 3 picks 柏's row; the centre pixel
        // is then the painted swatch.
        RECT cell{LVIR_BOUNDS, 1, 0, 0};
        SendMessageA(list, LVM_GETSUBITEMRECT, 3, reinterpret_cast<LPARAM>(&cell));
        swatch = w32test::pixel(list, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        for (int row = 0; row < 4; ++row) {
            right_click(d, IDC_GROUP_TEAMS, row);
            w32test::pump();
        }
        // The last menu deleted 柏; 川崎 is renamed by a double click.
        double_click(d, IDC_GROUP_TEAMS, 2);
        w32test::type_into(d, IDC_GROUP_NAME, "Ｊ１リーグ");
        w32test::pump();
        w32test::press_button(d, IDOK);
    });
    for (int i = 0; i < 4; ++i) {
        // Menus on rows 0 to 2 are dismissed with no command (0); only the fourth, on 柏, picks
        // delete.
        scripts.push_back(menu_script(menus[static_cast<std::size_t>(i)], i == 3 ? ID_LIST_DELETE : 0));
    }
    scripts.push_back([](HWND d) {
        w32test::type_into(d, IDC_TEAM_NAME, "川崎Ｆ");
        w32test::pump();
        w32test::press_button(d, IDOK);
    });
    w32test::set_modal_script(w32test::in_turn(scripts));
    Dlg_group dlg(&owner_, info);
    ASSERT_EQ(dlg.do_modal(), IDOK);
    for (int i = 0; i < 4; ++i) {
        deletable.push_back(menus[static_cast<std::size_t>(i)].remove);
    }
    EXPECT_EQ(deletable, (std::vector<bool>{false, false, false, true})) << "played, played, cancelled, none";
    EXPECT_EQ(notes, (Texts{"", "", "", "千葉県 柏市"}));
    EXPECT_EQ(swatch, RGB(180, 0, 0));
    const Group_info& out = dlg.get_group_info();
    EXPECT_EQ(out.group, group);
    EXPECT_TRUE(out.has_games);
    EXPECT_EQ(std::string(out.name.c_str()), "Ｊ１リーグ");
    // 柏 was deleted, so three teams remain and 川崎 is still at index 2.
    ASSERT_EQ(out.teams.size(), 3u);
    EXPECT_EQ(std::string(out.teams[2].name.c_str()), "川崎Ｆ");
    EXPECT_EQ(out.teams[2].team, team(0, 2)) << "a changed team stays the document's team";
    EXPECT_EQ(out.teams[2].color, static_cast<int32_t>(RGB(120, 0, 0)));
}

TEST_F(Group_test, CancellingTheTeamDialogLeavesTheTeamAsItWas)
{
    Group_info info;
    info.name = "J1";
    // Both teams have no document team; with a name and two teams OK is enabled, so the final OK
    // press closes the dialog with IDOK.
    info.teams = {Team_info{nullptr, "浦和", 0, "メモ"}, Team_info{nullptr, "鹿島", 0, ""}};
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            // The double click opens the team dialog on 浦和, which the second script fills with 別名
            // and then cancels; OK then closes the group dialog.
            double_click(d, IDC_GROUP_TEAMS, 0);
            w32test::press_button(d, IDOK);
        },
        [](HWND d) {
            w32test::type_into(d, IDC_TEAM_NAME, "別名");
            w32test::pump();
            w32test::key(VK_ESCAPE);
        },
    }));
    Dlg_group dlg(&owner_, info);
    ASSERT_EQ(dlg.do_modal(), IDOK);
    EXPECT_EQ(std::string(dlg.get_group_info().teams[0].name.c_str()), "浦和");
    EXPECT_EQ(std::string(dlg.get_group_info().teams[0].note.c_str()), "メモ");
}
