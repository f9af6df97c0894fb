// The settings dialog on the program's template: how a new competition
// opens, the points grid under each choice of extra time and lot (and what
// is kept across a change of choice), the time zone both ways, when OK is
// enabled, the locks once a result exists, what OK writes and notifies,
// and the rule and group lists with their menu and the dragging of rules.
#include "dialogs/dlg_conf.h"
#include "tests/dialogs/conf_fixture.h"

namespace {

using Settings_test = Conf_test;

// False for a control that the dialog hides under the current choices; the points grid reads its
// hidden labels and fields as "-".
bool visible(HWND dialog, int id)
{
    return IsWindowVisible(GetDlgItem(dialog, id));
}

// Picks entry `entry` of a drop-down list with the keys, so that the
// dialog hears of it.
void pick_at(HWND dialog, int id, int entry)
{
    // WM_NEXTDLGCTL with a lParam of TRUE takes wParam as the control to focus, so the arrow keys
    // go to this combo box.
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
    // Steps from the current entry one key at a time. With entry 0 selected and entry 1 wanted,
    // one VK_DOWN is sent. With nothing selected (-1), entry + 1 VK_DOWN presses are sent.
    int now = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    for (; now < entry; ++now) {
        w32test::key(VK_DOWN);
    }
    for (; now > entry; --now) {
        w32test::key(VK_UP);
    }
    w32test::pump();
}

// Sets a number field through keystrokes, so the dialog handles the value as typed input and not
// as a text it was given.
void type_number(HWND dialog, int id, const std::string& digits)
{
    w32test::type_into(dialog, id, "");
    w32test::pump();
    // Append mode: the field is emptied with backspace down to "0", then typed.
    for (int i = 0; i < 4; ++i) {
        w32test::key(VK_BACK);
    }
    w32test::type(digits);
    w32test::pump();
}

// The rule dialog's script: records its candidates and picks one by name.
w32test::Modal_script sort_script(Texts& offered, const std::string& choice)
{
    // The script holds `offered` by reference, so the caller's vector must outlive the rule
    // dialog; `choice` is copied.
    return [&offered, choice](HWND d) {
        HWND combo = GetDlgItem(d, IDC_SORT_LIST);
        offered.clear();
        int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        int at = -1;
        for (int i = 0; i < n; ++i) {
            char buf[128] = {};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            offered.push_back(buf);
            // Each entry name is recorded. When two entries have the same name, the last one is
            // picked.
            at = offered.back() == choice ? i : at;
        }
        // When the wanted rule is not offered, Escape closes the rule dialog and nothing is added.
        if (at < 0) {
            w32test::key(VK_ESCAPE);
            return;
        }
        pick_at(d, IDC_SORT_LIST, at);
        w32test::press_button(d, IDOK);
    };
}

}  // namespace

TEST_F(Settings_test, ANewCompetitionOpensWithTheDefaults)
{
    struct Seen {
        std::string extra, lottery, zone_sign, zone, home, away;
        std::vector<std::string> points;
        // Starting at true makes the EXPECT_FALSE checks fail if the script never ran.
        bool replay = true, ok = true;
        Texts rules, groups;
    } seen;
    w32test::set_modal_script([&](HWND d) {
        seen.extra = selected_text(d, IDC_CONF_EXTRA_TIME);
        seen.lottery = selected_text(d, IDC_CONF_LOTTERY);
        seen.replay = IsDlgButtonChecked(d, IDC_CONF_REPLAY) == BST_CHECKED;
        for (int id : {IDC_CONF_WIN, IDC_CONF_WIN_B, IDC_CONF_WIN_C, IDC_CONF_LOSS, IDC_CONF_LOSS_B, IDC_CONF_LOSS_C}) {
            seen.points.push_back(text(d, id));
        }
        seen.zone_sign = selected_text(d, IDC_CONF_ZONE_SIGN);
        seen.zone = picker(d, IDC_CONF_ZONE);
        seen.home = text(d, IDC_CONF_HOME_WORD);
        seen.away = text(d, IDC_CONF_AWAY_WORD);
        seen.rules = column(GetDlgItem(d, IDC_CONF_SORTS));
        seen.groups = column(GetDlgItem(d, IDC_CONF_GROUPS));
        seen.ok = enabled(d, IDOK);
        // Escape closes the dialog with 0. The checks below show that opening and cancelling
        // neither notifies nor marks the document modified.
        w32test::key(VK_ESCAPE);
    });
    Dlg_conf dlg(&owner_);
    EXPECT_EQ(dlg.do_modal(), 0);
    EXPECT_EQ(seen.extra, "あり");
    EXPECT_EQ(seen.lottery, "あり");
    EXPECT_FALSE(seen.replay);
    EXPECT_EQ(seen.points, (std::vector<std::string>(6, "0")));
    EXPECT_EQ(seen.zone_sign, "UTC＋");
    EXPECT_NE(seen.zone.find("09:00"), std::string::npos) << seen.zone;
    EXPECT_EQ(seen.home, "ホーム");
    EXPECT_EQ(seen.away, "アウェイ");
    EXPECT_TRUE(seen.rules.empty());
    EXPECT_TRUE(seen.groups.empty());
    EXPECT_FALSE(seen.ok);
    EXPECT_EQ(observer_.updates, 0);
    EXPECT_FALSE(Data_mgr::get_instance().is_modified());
}

TEST_F(Settings_test, ThePointsGridFollowsTheChoicesAndKeepsWhatWasTyped)
{
    // Each points value is different, so each field shows which value it holds. Extra-time win is
    // 2, lot win is 5, extra-time loss is 1, lot loss is 4 and the draw is 6.
    Conf conf;
    conf.set_win_pt(3);
    conf.set_lost_pt(0);
    conf.set_extra_win_pt(2);
    conf.set_extra_lost_pt(1);
    conf.set_lottery_win_pt(5);
    conf.set_lottery_lost_pt(4);
    conf.set_draw_pt(6);
    // No groups are given; the grid depends only on the two choices.
    build(conf, {});
    struct Case {
        const char* name;
        int extra;  // entry: 0 あり, 1 なし
        int lottery;
        Texts labels;  // 905, 907, 911, 913; "-" hidden
        Texts values;  // 906, 908, 912, 914; "-" hidden
    } cases[] = {
        {"extra time and lot", 0, 0, {"延長勝ち", "抽選勝ち", "延長勝ち", "抽選勝ち"}, {"2", "5", "1", "4"}},
        {"extra time, no lot", 0, 1, {"延長勝ち", "引き分け", "延長勝ち", "-"}, {"2", "6", "1", "-"}},
        {"lot, no extra time", 1, 0, {"抽選勝ち", "-", "抽選勝ち", "-"}, {"5", "-", "4", "-"}},
        {"neither", 1, 1, {"引き分け", "-", "-", "-"}, {"6", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texts labels, values;
        w32test::set_modal_script([&](HWND d) {
            // Extra time is set first and the lot second. Each pick uses keys, so the dialog
            // rebuilds the grid after each one.
            pick_at(d, IDC_CONF_EXTRA_TIME, c.extra);
            pick_at(d, IDC_CONF_LOTTERY, c.lottery);
            for (int id : {IDC_CONF_WIN_B_LABEL, IDC_CONF_WIN_C_LABEL, IDC_CONF_LOSS_B_LABEL, IDC_CONF_LOSS_C_LABEL}) {
                labels.push_back(visible(d, id) ? text(d, id) : "-");
            }
            for (int id : {IDC_CONF_WIN_B, IDC_CONF_WIN_C, IDC_CONF_LOSS_B, IDC_CONF_LOSS_C}) {
                values.push_back(visible(d, id) ? text(d, id) : "-");
            }
            // Escape keeps the conf unchanged, so every case opens on the same values.
            w32test::key(VK_ESCAPE);
        });
        Dlg_conf dlg(&owner_);
        dlg.do_modal();
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(values, c.values);
    }

    // Values typed before a change of choice are stored under the old
    // choice, and come back with it.
    Texts back;
    // Trace: 9 replaces the extra-time win (2). With extra time turned off, win B becomes the lot
    // win and shows the stored 5, which 7 then replaces. With extra time back on, win B shows the
    // kept 9 and win C shows the lot win 7.
    w32test::set_modal_script([&](HWND d) {
        type_number(d, IDC_CONF_WIN_B, "9");  // extra-time win, under あり/あり
        pick_at(d, IDC_CONF_EXTRA_TIME, 1);
        back.push_back(text(d, IDC_CONF_WIN_B));  // now the lot win
        type_number(d, IDC_CONF_WIN_B, "7");
        pick_at(d, IDC_CONF_EXTRA_TIME, 0);
        back.push_back(text(d, IDC_CONF_WIN_B));
        back.push_back(text(d, IDC_CONF_WIN_C));
        w32test::key(VK_ESCAPE);
    });
    Dlg_conf dlg(&owner_);
    dlg.do_modal();
    EXPECT_EQ(back, (Texts{"5", "9", "7"}));
}

// Examples: 21:00 shows UTC＋09:00. 8:30 is 3:30 before noon, so UTC－03:30. Noon is +00:00, and
// turning its sign keeps 12:00. 15:00 (+03:00) with the sign turned to entry 1 (minus) is stored
// as 9:00.
TEST_F(Settings_test, TheZoneIsShownAsSignAndSizeAndStoredAsNoonPlusTheOffset)
{
    struct Case {
        const char* name;
        Bcl_time stored;
        std::string sign;
        std::string size;
        int new_sign;  // entry picked before OK, -1 none
        Bcl_time after;
    } cases[] = {
        {"Japan", Bcl_time(21, 0, 0, 0), "UTC＋", "09:00", -1, Bcl_time(21, 0, 0, 0)},
        {"behind UTC", Bcl_time(8, 30, 0, 0), "UTC－", "03:30", -1, Bcl_time(8, 30, 0, 0)},
        {"UTC itself", Bcl_time(12, 0, 0, 0), "UTC＋", "00:00", 1, Bcl_time(12, 0, 0, 0)},
        {"the sign turned", Bcl_time(15, 0, 0, 0), "UTC＋", "03:00", 1, Bcl_time(9, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conf conf;
        conf.set_time_zone(c.stored);
        // A rule and a group make OK available, as the next test shows, so the script can press
        // it.
        conf.insert_sort(0, rule(0));
        build(conf, {{"J1", {"浦和", "鹿島"}}});
        std::string sign, size;
        w32test::set_modal_script([&](HWND d) {
            sign = selected_text(d, IDC_CONF_ZONE_SIGN);
            size = picker(d, IDC_CONF_ZONE);
            if (c.new_sign >= 0) {
                pick_at(d, IDC_CONF_ZONE_SIGN, c.new_sign);
            }
            w32test::press_button(d, IDOK);
        });
        Dlg_conf dlg(&owner_);
        EXPECT_EQ(dlg.do_modal(), IDOK);
        EXPECT_EQ(sign, c.sign);
        EXPECT_NE(size.find(c.size), std::string::npos) << size;
        EXPECT_TRUE(Data_mgr::get_instance().get_conf().get_time_zone() == c.after);
    }
}

TEST_F(Settings_test, OkNeedsARuleAGroupAndTwoDifferentWords)
{
    struct Case {
        const char* name;
        bool rule;
        bool group;
        const char* home;
        const char* away;
        // The trailing-blank case expects OK enabled, so the two words are compared untrimmed.
        bool ok;
    } cases[] = {
        {"all there", true, true, "ホーム", "アウェイ", true},
        {"the same word twice", true, true, "ホーム", "ホーム", false},
        {"a trailing blank makes them differ", true, true, "ホーム", "ホーム ", true},
        {"no home word", true, true, "", "アウェイ", false},
        {"no away word", true, true, "ホーム", "", false},
        {"no rule", false, true, "ホーム", "アウェイ", false},
        {"no group", true, false, "ホーム", "アウェイ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conf conf;
        if (c.rule) {
            conf.insert_sort(0, rule(0));
        }
        // Each case first rebuilds with no groups, so a group from an earlier case never remains;
        // only cases that need a group get J1.
        build(conf, {});
        if (c.group) {
            build(conf, {{"J1", {"浦和", "鹿島"}}});
        }
        // Starts opposite to the expected value, so a script that never ran fails.
        bool ok = !c.ok;
        w32test::set_modal_script([&](HWND d) {
            w32test::type_into(d, IDC_CONF_HOME_WORD, c.home);
            w32test::key(VK_DELETE);
            w32test::pump();
            w32test::type_into(d, IDC_CONF_AWAY_WORD, c.away);
            w32test::key(VK_DELETE);
            w32test::pump();
            ok = enabled(d, IDOK);
            w32test::key(VK_ESCAPE);
        });
        Dlg_conf dlg(&owner_);
        dlg.do_modal();
        EXPECT_EQ(ok, c.ok);
    }
}

TEST_F(Settings_test, ExtraTimeAndTheLotAreLockedOnceAResultExists)
{
    Conf conf;
    conf.insert_sort(0, rule(0));
    build(conf, {{"J1", {"浦和", "鹿島"}}});
    struct Case {
        const char* name;
        RESULT kind;
        bool locked;
    } cases[] = {
        {"no result", RESULT_NONE, false},
        {"a played game", RESULT_NORMAL, true},
        {"a cancelled game counts as a result", RESULT_CANCEL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the games with one round-1 game between J1's two teams. RESULT_NONE
        // leaves it without a result, and the cancelled game locks like a played one.
        Data_mgr::get_instance().set_games({round_game(team(0, 0), team(0, 1), 1, c.kind)});
        bool extra = false, lottery = false, replay = false;
        w32test::set_modal_script([&](HWND d) {
            extra = enabled(d, IDC_CONF_EXTRA_TIME);
            lottery = enabled(d, IDC_CONF_LOTTERY);
            replay = enabled(d, IDC_CONF_REPLAY);
            w32test::key(VK_ESCAPE);
        });
        Dlg_conf dlg(&owner_);
        dlg.do_modal();
        EXPECT_EQ(extra, !c.locked);
        EXPECT_EQ(lottery, !c.locked);
        // The replay box stays enabled in every case.
        EXPECT_TRUE(replay);
    }
}

TEST_F(Settings_test, OkWritesEverythingIntoTheDocumentAndNotifiesOnce)
{
    Conf conf;
    conf.insert_sort(0, rule(0));
    build(conf, {{"J1", {"浦和", "鹿島"}}});
    Group* j1 = Data_mgr::get_instance().get_group(0);
    Team* urawa = team(0, 0);
    // After settle the document is unmodified and the count is 0, so the checks at the end show
    // what OK alone did.
    settle();
    Texts offered;
    Menu_seen rule_menu, group_menu, team_menu;
    // in_turn hands one script to each modal window as it opens: the dialog itself, the rule menu,
    // the rule dialog, the group menu, then the group dialog. The group dialog's two right clicks
    // each open a team menu and then a team dialog, nested inside it.
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            // Entry 1 is なし, so the lot is off and extra time stays on. Under these choices win C
            // is the draw, which is why get_draw_pt is 1 below.
            pick_at(d, IDC_CONF_LOTTERY, 1);
            type_number(d, IDC_CONF_WIN, "3");
            type_number(d, IDC_CONF_WIN_C, "1");  // the draw, with extra time and no lot
            // Clicking the box turns replay on, as is_replay confirms below.
            w32test::click(GetDlgItem(d, IDC_CONF_REPLAY));
            w32test::pump();
            w32test::type_into(d, IDC_CONF_HOME_WORD, "Ｈ");
            w32test::pump();
            w32test::type_into(d, IDC_CONF_AWAY_WORD, "Ａ");
            w32test::pump();
            // A second rule at the end, and a second group of two teams.
            right_click(d, IDC_CONF_SORTS, -1);
            right_click(d, IDC_CONF_GROUPS, -1);
            w32test::press_button(d, IDOK);
        },
        menu_script(rule_menu, ID_LIST_ADD),
        sort_script(offered, "得失点差"),
        menu_script(group_menu, ID_LIST_ADD),
        [](HWND d) {
            w32test::type_into(d, IDC_GROUP_NAME, "J2");
            w32test::pump();
            for (int i = 0; i < 2; ++i) {
                right_click(d, IDC_GROUP_TEAMS, -1);
            }
            w32test::press_button(d, IDOK);
        },
        menu_script(team_menu, ID_LIST_ADD),
        [](HWND d) {
            w32test::type_into(d, IDC_TEAM_NAME, "仙台");
            w32test::press_button(d, IDOK);
        },
        menu_script(team_menu, ID_LIST_ADD),
        [](HWND d) {
            w32test::type_into(d, IDC_TEAM_NAME, "山形");
            w32test::press_button(d, IDOK);
        },
    }));
    Dlg_conf dlg(&owner_);
    ASSERT_EQ(dlg.do_modal(), IDOK);
    Data_mgr& doc = Data_mgr::get_instance();
    const Conf& out = doc.get_conf();
    EXPECT_TRUE(out.is_extra_time());
    EXPECT_FALSE(out.is_lottery());
    EXPECT_TRUE(out.is_replay());
    EXPECT_EQ(out.get_win_pt(), 3);
    EXPECT_EQ(out.get_draw_pt(), 1);
    EXPECT_EQ(std::string(out.get_home_name().c_str()), "Ｈ");
    EXPECT_EQ(std::string(out.get_away_name().c_str()), "Ａ");
    ASSERT_EQ(out.get_sort_count(), 2);
    EXPECT_EQ(out.get_sort(1), rule(3));
    ASSERT_EQ(doc.get_group_count(), 2);
    // Pointer equality shows that OK keeps the existing group and team objects instead of building
    // new ones.
    EXPECT_EQ(doc.get_group(0), j1) << "the group kept";
    EXPECT_EQ(doc.get_group(0)->get_team(0), urawa) << "its teams kept";
    EXPECT_EQ(std::string(doc.get_group(1)->get_name().c_str()), "J2");
    EXPECT_EQ(doc.get_group(1)->get_team_count(), 2);
    EXPECT_TRUE(doc.is_modified());
    EXPECT_EQ(observer_.updates, 1);
    EXPECT_TRUE(observer_.last_changed);
}

TEST_F(Settings_test, CancelLeavesTheDocumentAlone)
{
    Conf conf;
    conf.insert_sort(0, rule(0));
    build(conf, {{"J1", {"浦和", "鹿島"}}});
    settle();
    w32test::set_modal_script([](HWND d) {
        // The typed 3 is dropped with the dialog, so win points stay 0.
        type_number(d, IDC_CONF_WIN, "3");
        w32test::key(VK_ESCAPE);
    });
    Dlg_conf dlg(&owner_);
    EXPECT_EQ(dlg.do_modal(), 0);
    EXPECT_EQ(Data_mgr::get_instance().get_conf().get_win_pt(), 0);
    EXPECT_FALSE(Data_mgr::get_instance().is_modified());
    EXPECT_EQ(observer_.updates, 0);
}

TEST_F(Settings_test, TheRuleMenuAddsWhereTheSelectionIsAndNeverAHeadToHeadRuleFirst)
{
    struct Case {
        const char* name;
        std::vector<int> rules;
        int row;  // right-clicked, -1 below the rows
        Texts offered;
        std::string choice;
        std::vector<int> after;
        int selected_after;
    } cases[] = {
        {"an empty list offers the whole-team rules", {}, -1, {"勝ち点", "勝ち数", "勝率", "得失点差", "得点", "失点"},
            "勝率", {2}, -1},
        {"nothing selected: at the end", {0, 3}, -1, {}, "当該チーム間成績（勝ち点）", {0, 3, 6}, -1},
        {"before the selected row, which stays selected", {0, 3, 4}, 2, {}, "勝ち数", {0, 3, 1, 4}, 3},
        {"before the first row: no head-to-head rule", {0, 6}, 0, {"勝ち数", "勝率", "得失点差", "得点", "失点"},
            "勝率", {2, 0, 6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(with_rules(c.rules), {{"J1", {"浦和", "鹿島"}}});
        Texts offered;
        Menu_seen menu;
        // -2 is neither a row nor -1 (no selection), so a script that never ran fails.
        int selected_after = -2;
        w32test::set_modal_script(w32test::in_turn({
            [&](HWND d) {
                right_click(d, IDC_CONF_SORTS, c.row);
                // The right click returns only after its menu and the rule dialog have closed, so
                // this reads the selection after the insertion.
                selected_after = selected(GetDlgItem(d, IDC_CONF_SORTS));
                w32test::press_button(d, IDOK);
            },
            menu_script(menu, ID_LIST_ADD),
            sort_script(offered, c.choice),
        }));
        Dlg_conf dlg(&owner_);
        ASSERT_EQ(dlg.do_modal(), IDOK);
        // An empty expected offer means the case does not check what was offered.
        if (!c.offered.empty()) {
            EXPECT_EQ(offered, c.offered);
        }
        EXPECT_EQ(rule_numbers(), c.after);
        EXPECT_EQ(selected_after, c.selected_after);
    }
}

TEST_F(Settings_test, RulesAreDraggedIntoPlaceWithALineWhereTheyWouldLand)
{
    struct Case {
        const char* name;
        std::vector<int> rules;
        int from;
        int to;
        bool line_below;  // where the line is drawn in the target row
        std::vector<int> after;
    } cases[] = {
        {"A onto C: after C", {0, 1, 2}, 0, 2, true, {1, 2, 0}},
        {"C onto A: before A", {0, 1, 2}, 2, 0, false, {2, 0, 1}},
        {"a head-to-head rule onto the first row: refused", {0, 1, 6}, 2, 0, false, {0, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(with_rules(c.rules), {{"J1", {"浦和", "鹿島"}}});
        bool line = false, line_elsewhere = false, cursor_no = false;
        w32test::set_modal_script([&](HWND d) {
            HWND list = GetDlgItem(d, IDC_CONF_SORTS);
            drag_row(d, IDC_CONF_SORTS, c.from, c.to, [&] {
                RECT r{LVIR_BOUNDS, 0, 0, 0};
                SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(c.to), reinterpret_cast<LPARAM>(&r));
                // The line is sampled at x = 40 in the highlight colour, on the target's top row
                // of pixels or two above its bottom. The opposite edge is also checked, to catch a
                // line drawn on the wrong side.
                int y = c.line_below ? r.bottom - 2 : r.top;
                COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
                line = w32test::pixel(list, 40, y) == highlight;
                line_elsewhere = w32test::pixel(list, 40, c.line_below ? r.top : r.bottom - 2) == highlight;
                cursor_no = GetCursor() == LoadCursorA(nullptr, IDC_NO);
            });
            w32test::press_button(d, IDOK);
        });
        Dlg_conf dlg(&owner_);
        ASSERT_EQ(dlg.do_modal(), IDOK);
        std::vector<int> after = rule_numbers();
        EXPECT_EQ(after, c.after);
        // A drop counts as accepted only if it changed the order; the line and the cursor must
        // agree with that.
        bool accepted = after != c.rules;
        EXPECT_EQ(line, accepted);
        EXPECT_FALSE(line_elsewhere);
        EXPECT_EQ(cursor_no, !accepted);
    }
}

TEST_F(Settings_test, EscDuringADragEndsTheDragAndASecondEscTheDialog)
{
    build(with_rules({0, 1, 2}), {{"J1", {"浦和", "鹿島"}}});
    bool open_after_first = false;
    w32test::set_modal_script([&](HWND d) {
        HWND list = GetDlgItem(d, IDC_CONF_SORTS);
        POINT a = row_point(list, 0), b = row_point(list, 2);
        w32test::advance_clock(GetDoubleClickTime() + 1);
        w32test::mouse_down(list, a.x, a.y);
        w32test::mouse_move(list, a.x, a.y + 8);
        w32test::mouse_move(list, b.x, b.y);
        w32test::pump();
        // The first Escape ends the drag while the button is still down. The dialog must survive
        // it without holding the mouse capture.
        w32test::key(VK_ESCAPE);
        w32test::pump();
        open_after_first = IsWindow(d) && GetCapture() != d;
        // Releasing over row 2 after the drag has ended moves nothing, and the second Escape
        // closes the dialog with 0.
        w32test::mouse_up(list, b.x, b.y);
        w32test::pump();
        w32test::key(VK_ESCAPE);
    });
    Dlg_conf dlg(&owner_);
    EXPECT_EQ(dlg.do_modal(), 0);
    EXPECT_TRUE(open_after_first);
    EXPECT_EQ(Data_mgr::get_instance().get_conf().get_sort(0), rule(0)) << "nothing moved";
}

TEST_F(Settings_test, GroupsWithAnyGameCannotBeDeleted)
{
    Conf conf;
    conf.insert_sort(0, rule(0));
    build(conf, {{"J1", {"浦和", "鹿島"}}, {"J2", {"仙台", "山形"}}, {"J3", {"八戸", "岩手"}}});
    // J1 played, J2's only game was cancelled, J3 has none.
    Data_mgr::get_instance().set_games(
        {round_game(team(0, 0), team(0, 1), 1, RESULT_NORMAL), round_game(team(1, 0), team(1, 1), 1, RESULT_CANCEL)});
    std::vector<Menu_seen> menus(3);
    std::vector<w32test::Modal_script> scripts;
    scripts.push_back([&](HWND d) {
        for (int row = 0; row < 3; ++row) {
            right_click(d, IDC_CONF_GROUPS, row);
        }
        w32test::press_button(d, IDOK);
    });
    for (int i = 0; i < 3; ++i) {
        // The menus for the first two rows are only looked at and then dismissed (command 0). The
        // third menu deletes J3, the only group without games, leaving two groups after OK.
        scripts.push_back(menu_script(menus[static_cast<std::size_t>(i)], i == 2 ? ID_LIST_DELETE : 0));
    }
    w32test::set_modal_script(w32test::in_turn(scripts));
    Dlg_conf dlg(&owner_);
    ASSERT_EQ(dlg.do_modal(), IDOK);
    EXPECT_FALSE(menus[0].remove);
    EXPECT_FALSE(menus[1].remove) << "cancelled games count";
    EXPECT_TRUE(menus[2].remove);
    EXPECT_EQ(Data_mgr::get_instance().get_group_count(), 2);
}
