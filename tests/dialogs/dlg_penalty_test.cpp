// The points adjustment dialogs on the program's own templates: the list in
// group and team order, adding into place, changing and deleting, what OK
// writes (and that an OK with nothing changed leaves the document alone),
// the entry dialog's enabling of OK, and the list's pop-up menu.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dlg_penalty.h"
#include "dialogs/dlg_penalty_list.h"
#include "resources/resource.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// What a person sets in the entry dialog; empty fields are left alone.
struct Entry_input {
    // Every int field here uses -1, and every string an empty value, to mean that fill() leaves
    // that control as the dialog set it, so a default Entry_input changes nothing.
    int group = -1;  // the entry of the group choice to pick
    int team = -1;
    int whole = -1;  // 1 tick "総合", 0 clear it
    std::string leg;
    int sign = -1;  // 0 "＋", 1 "－"
    std::string amount;
    std::string note;
};

using Rows = std::vector<std::vector<std::string>>;

// Each test starts from the document that build() makes, with three groups and seven games. The
// tests then add adjustments to it and drive the list and entry dialogs through scripted modal
// loops.
class Penalty_test : public Dialog_test {
protected:
    void SetUp() override
    {
        Dialog_test::SetUp();
        // build() runs after the base set-up, so every test starts from the same groups and games
        // in the singleton document.
        build();
    }

    // J1 (浦和, 鹿島, 川崎) meets twice: two legs; J2 (仙台, 山形) once; J3
    // (秋田, 岩手) has no game yet.
    static void build()
    {
        Data_mgr& doc = Data_mgr::get_instance();
        std::vector<Group_info> groups;
        for (auto [name, teams] : {std::pair<const char*, std::vector<const char*>>{"J1", {"浦和", "鹿島", "川崎"}},
                 {"J2", {"仙台", "山形"}}, {"J3", {"秋田", "岩手"}}}) {
            Group_info g;
            g.name = name;
            for (const char* t : teams) {
                Team_info ti;
                ti.name = t;
                g.teams.push_back(ti);
            }
            groups.push_back(g);
        }
        // The groups go in before any game is built, because add() takes its teams through team(),
        // and team() reads them back from the document's groups.
        doc.set_conf(Conf(), groups);
        std::vector<Game> games;
        // The arguments are the group index, the home and away team positions within that group,
        // and the round. For example, add(0, 0, 1, 1) is 浦和 at home to 鹿島 in round 1.
        auto add = [&](int group, int home, int away, int round) {
            Game g;
            g.set_teams(team(group, home), team(group, away));
            g.set_round(Round(round));
            games.push_back(g);
        };
        // Every ordered pair of J1's three teams plays once across rounds 1 to 6, so each pair
        // meets home and away.
        add(0, 0, 1, 1);
        add(0, 1, 2, 2);
        add(0, 2, 0, 3);
        add(0, 1, 0, 4);
        add(0, 2, 1, 5);
        add(0, 0, 2, 6);
        // J2's only game. J3 gets none, and the entry dialog's warning cases rely on that.
        add(1, 0, 1, 1);
        doc.set_games(games);
    }
    // With build()'s order, team(0, 1) is 鹿島, team(1, 0) is 仙台 and team(1, 1) is 山形.
    static Team* team(int group, int index) { return Data_mgr::get_instance().get_group(group)->get_team(index); }
    // Writes the adjustments straight to the document before any dialog runs. Each element is
    // stage, points and reason, in the order that adjustments() reads them back. Stage 0 is the
    // row the list shows as 総合.
    static void adjust(Team* t, std::vector<Inc_dec_win_pt> list)
    {
        Data_mgr::get_instance().set_inc_dec_win_pts(t, list);
    }
    // A document as saved: adjustments in, not modified.
    void settle()
    {
        // The file name carries the process id, so test processes running at once don't share a
        // file. After the save, is_modified() reports false, which the first test asserts.
        Bcl_str path = (::testing::TempDir() + "penalty_" + std::to_string(getpid()) + ".vtr").c_str();
        Data_mgr::get_instance().save(path);
        // Updates from build() and adjust() are dropped here, so each test counts only what its
        // dialogs cause.
        observer_.updates = 0;
    }

    // Each row holds the group, the team, the leg or 総合, the signed points and the note, as the
    // expectations below spell out.
    static Rows rows(HWND d) { return w32test::list_view_rows(GetDlgItem(d, IDC_PENALTY_LIST)); }
    static void select_row(HWND d, int row)
    {
        // Both the selected and the focused state are set, as a click would set them, so the
        // following change or delete command acts on this row.
        LVITEMA it{};
        it.state = it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendDlgItemMessageA(
            d, IDC_PENALTY_LIST, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
    }
    // Sends the command with notification code 0 and no control handle, as a menu item would.
    static void command(HWND d, int id) { SendMessageA(d, WM_COMMAND, static_cast<WPARAM>(id), 0); }
    // Controls are set in a person's order: group before team, and 総合 before leg. The leg field is
    // enabled only while 総合 is cleared, which the entry test checks against whole == 0.
    static void fill(HWND d, const Entry_input& in)
    {
        if (in.group >= 0) {
            w32test::choose_entry(d, IDC_PENALTY_GROUP, in.group);
        }
        if (in.team >= 0) {
            w32test::choose_entry(d, IDC_PENALTY_TEAM, in.team);
        }
        // Clicking the check box toggles it, so the click is made only when the current state
        // differs from the one asked for.
        if (in.whole >= 0 && static_cast<int>(IsDlgButtonChecked(d, IDC_PENALTY_WHOLE)) != in.whole) {
            w32test::click_text(d, "総合");
        }
        // Lets the dialog react to the group, team and 総合 changes, enabling or disabling the leg
        // field, before anything is typed into it.
        w32test::pump();
        if (!in.leg.empty()) {
            // The field is emptied before the keystrokes, so the dialog's per-key handling runs on
            // the new digits alone and not on digits appended to the old text.
            SetDlgItemTextA(d, IDC_PENALTY_LEG, "");
            w32test::type_into(d, IDC_PENALTY_LEG, in.leg);
            w32test::pump();
        }
        if (in.sign >= 0) {
            w32test::choose_entry(d, IDC_PENALTY_SIGN, in.sign);
        }
        if (!in.amount.empty()) {
            SetDlgItemTextA(d, IDC_PENALTY_POINTS, "");
            w32test::type_into(d, IDC_PENALTY_POINTS, in.amount);
            w32test::pump();
        }
        if (!in.note.empty()) {
            // The note is set without keystrokes. The pump that follows lets the dialog see the
            // change.
            SetDlgItemTextA(d, IDC_PENALTY_NOTE, in.note.c_str());
        }
        w32test::pump();
    }
    // The entry dialog, filled and ended with OK.
    static w32test::Modal_script enter(Entry_input in)
    {
        // in is captured by value because the script runs later, inside a modal loop that starts
        // after enter() has returned.
        return [in](HWND d) {
            fill(d, in);
            // A failed ASSERT returns from this script, so a disabled OK is never clicked.
            ASSERT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK))) << "the entry is complete";
            w32test::click_text(d, "ＯＫ");
        };
    }
    // Runs the list dialog: `scripts` answer its loop and those it opens, in turn.
    int run_list(std::vector<w32test::Modal_script> scripts)
    {
        // do_modal returns the code the dialog ended with. In these tests that is IDOK for OK and
        // 0 for Cancel.
        Dlg_penalty_list dlg(&owner_);
        w32test::set_modal_script(w32test::in_turn(std::move(scripts)));
        return dlg.do_modal();
    }
    // Turns each adjustment into a (stage, points, reason) tuple, so a whole list can be compared
    // with one EXPECT_EQ.
    static std::vector<std::tuple<int, int, std::string>> adjustments(Team* t)
    {
        std::vector<std::tuple<int, int, std::string>> out;
        for (const Inc_dec_win_pt& a : t->get_inc_dec_win_pts()) {
            out.emplace_back(a.stage, a.win_pt, a.reason.c_str());
        }
        return out;
    }
};

using Adjustments = std::vector<std::tuple<int, int, std::string>>;

}  // namespace

TEST_F(Penalty_test, TheListShowsEveryAdjustmentByGroupAndTeamAndOkWithoutChangeLeavesTheDocument)
{
    // 山形 in J2 is adjusted before 鹿島 in J1, so the expected J1-first order has to come from the
    // group and team order, not from the order of these calls.
    adjust(team(1, 1), {{0, -3, "違反"}});
    // The zero-point entry still gets a row, shown as "+0". 鹿島's stage 2 entry stays ahead of its
    // 総合 entry, as stored.
    adjust(team(0, 1), {{2, 5, "裁定"}, {0, 0, ""}});
    settle();
    ASSERT_FALSE(Data_mgr::get_instance().is_modified());
    Rows seen;
    int code = run_list({[&](HWND d) {
        seen = rows(d);
        w32test::click_text(d, "ＯＫ");
    }});
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(seen,
        (Rows{{"J1", "鹿島", "2", "+5", "裁定"}, {"J1", "鹿島", "総合", "+0", ""},
            {"J2", "山形", "総合", "-3", "違反"}}));
    // OK with no edit neither marks the document modified nor notifies the observer, and the
    // adjustments read back unchanged.
    EXPECT_FALSE(Data_mgr::get_instance().is_modified()) << "nothing changed, nothing written";
    EXPECT_EQ(observer_.updates, 0);
    EXPECT_EQ(adjustments(team(0, 1)), (Adjustments{{2, 5, "裁定"}, {0, 0, ""}}));
}

TEST_F(Penalty_test, AddedEntriesGoIntoPlaceAndOkWritesThemOnce)
{
    adjust(team(0, 2), {{1, -2, "旧"}});
    adjust(team(1, 0), {{0, 4, "J2"}});
    settle();
    Rows seen;
    int code = run_list({
        [&](HWND d) {
            for (int i = 0; i < 4; ++i) {
                // Each add opens the entry dialog modally. The command returns only after the next
                // script in turn has filled it and clicked OK.
                command(d, ID_LIST_ADD);
            }
            seen = rows(d);
            w32test::click_text(d, "ＯＫ");
        },
        enter({0, 0, -1, "", 0, "3", "首位"}),  // 浦和, whole season, +3: before everything
        enter({0, 2, 0, "1", 1, "2", "新"}),  // 川崎 leg 1 -2 again: after the older one
        enter({0, 2, 0, "2", -1, "1", ""}),  // 川崎 leg 2: after leg 1
        enter({1, 1, -1, "", 1, "6", ""}),  // 山形: after J2's 仙台
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(seen,
        (Rows{{"J1", "浦和", "総合", "+3", "首位"}, {"J1", "川崎", "1", "-2", "旧"}, {"J1", "川崎", "1", "-2", "新"},
            {"J1", "川崎", "2", "-1", ""}, {"J2", "仙台", "総合", "+4", "J2"}, {"J2", "山形", "総合", "-6", ""}}));
    // The +3 comes from sign 0 (＋) in the first entry. 山形's -6 comes from sign 1 (－).
    EXPECT_EQ(adjustments(team(0, 0)), (Adjustments{{0, 3, "首位"}}));
    // The third entry leaves the sign alone, and a new entry starts as a deduction, so its amount
    // of 1 is stored as -1.
    EXPECT_EQ(adjustments(team(0, 2)), (Adjustments{{1, -2, "旧"}, {1, -2, "新"}, {2, -1, ""}}));
    EXPECT_EQ(adjustments(team(1, 1)), (Adjustments{{0, -6, ""}}));
    EXPECT_EQ(adjustments(team(1, 0)), (Adjustments{{0, 4, "J2"}}));
    EXPECT_TRUE(Data_mgr::get_instance().is_modified());
    // Four adds within one list session lead to a single observer update, when OK writes them.
    EXPECT_EQ(observer_.updates, 1);
}

TEST_F(Penalty_test, ChangingKeepsOrMovesTheRowDeletingRemovesItAndCancelDiscards)
{
    adjust(team(0, 0), {{1, -1, "a"}, {2, -2, "b"}});
    adjust(team(0, 1), {{0, 7, "c"}});
    settle();
    Rows after_points, after_leg, after_delete;
    int code = run_list({
        [&](HWND d) {
            // The first change edits row 0 (浦和, leg 1, -1, "a"). The second script checks what
            // that entry dialog shows, then sets ＋9 with note "z". The leg stays 1, so the row
            // stays first.
            select_row(d, 0);
            command(d, ID_LIST_CHANGE);  // points and note only
            after_points = rows(d);
            select_row(d, 0);
            // Row 0 is now leg 1 with +9. Changing its leg to 2 moves it after the existing leg 2
            // row "b".
            command(d, ID_LIST_CHANGE);  // leg 1 becomes leg 2: after the other leg 2
            after_leg = rows(d);
            // Row 2 is 鹿島's 総合 +7. Deleting it leaves 鹿島 with no entries.
            select_row(d, 2);
            command(d, ID_LIST_DELETE);
            after_delete = rows(d);
            w32test::click_text(d, "ＯＫ");
        },
        [](HWND d) {
            // In a change, the group and team choices are disabled, and the sign choice shows
            // index 1 (－) for the stored -1.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_PENALTY_GROUP))) << "an entry keeps its team";
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_PENALTY_TEAM)));
            EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_PENALTY_LEG)), "1");
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_PENALTY_SIGN, CB_GETCURSEL, 0, 0), 1);
            EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_PENALTY_POINTS)), "1");
            // Runs the ordinary enter script on the same dialog handle once the checks are done.
            enter({-1, -1, -1, "", 0, "9", "z"})(d);
        },
        enter({-1, -1, -1, "2", -1, "", ""}),
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(after_points,
        (Rows{{"J1", "浦和", "1", "+9", "z"}, {"J1", "浦和", "2", "-2", "b"}, {"J1", "鹿島", "総合", "+7", "c"}}));
    EXPECT_EQ(after_leg,
        (Rows{{"J1", "浦和", "2", "-2", "b"}, {"J1", "浦和", "2", "+9", "z"}, {"J1", "鹿島", "総合", "+7", "c"}}));
    EXPECT_EQ(after_delete, (Rows{{"J1", "浦和", "2", "-2", "b"}, {"J1", "浦和", "2", "+9", "z"}}));
    EXPECT_EQ(adjustments(team(0, 0)), (Adjustments{{2, -2, "b"}, {2, 9, "z"}}));
    EXPECT_EQ(adjustments(team(0, 1)), Adjustments{}) << "a team left without entries gets an empty list";
    EXPECT_EQ(observer_.updates, 1);

    // Cancel throws away what was done in the list.
    observer_.updates = 0;
    // A second list session on the written document: after two deletes and Cancel, the return code
    // is 0, the document keeps both of 浦和's entries, and nothing is notified.
    code = run_list({[&](HWND d) {
        select_row(d, 0);
        command(d, ID_LIST_DELETE);
        // After the first delete no row is selected, so this delete changes nothing and one of the
        // two rows remains.
        command(d, ID_LIST_DELETE);
        EXPECT_EQ(rows(d).size(), 1u) << "the second delete had no row selected";
        w32test::click_text(d, "キャンセル");
    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(adjustments(team(0, 0)), (Adjustments{{2, -2, "b"}, {2, 9, "z"}}));
    EXPECT_EQ(observer_.updates, 0);
}

TEST_F(Penalty_test, TheEntryDialogEnablesOkOnlyForACompleteAdjustment)
{
    struct Case {
        const char* name;
        Entry_input input;
        bool ok;
        bool warned = false;  // OK asks first: the group has no such leg yet
    } cases[] = {
        {"as it opens: a deduction for the season, no amount", {}, false},
        {"an amount", {-1, -1, -1, "", -1, "3", ""}, true},
        {"an amount of 0", {-1, -1, -1, "", -1, "0", ""}, false},
        {"a leg, none typed", {-1, -1, 0, "", -1, "3", ""}, false},
        {"leg 0", {-1, -1, 0, "0", -1, "3", ""}, false},
        {"leg 2 of J1's two", {-1, -1, 0, "2", -1, "3", ""}, true},
        {"leg 1 of J2", {1, 0, 0, "1", -1, "3", ""}, true},
        // Legs come into being as their games are scheduled: an adjustment
        // may be entered before them.
        {"leg 3 of J1, not scheduled yet", {-1, -1, 0, "3", -1, "3", ""}, true, true},
        {"leg 2 of J2, not scheduled yet", {1, 0, 0, "2", -1, "3", ""}, true, true},
        {"leg 1 of J3, which has no game yet", {2, 1, 0, "1", -1, "3", ""}, true, true},
        {"the highest leg", {-1, -1, 0, "65535", -1, "3", ""}, true, true},
    };
    // A fresh dialog for each case. Message boxes raised by OK come through the same script and
    // are answered Yes, so a warned case still ends with IDOK.
    for (const Case& c : cases) {
        Dlg_penalty dlg(&owner_);
        bool ok = false, stage_enabled = false;
        std::string sign;
        std::vector<std::string> warnings;
        w32test::set_modal_script([&](HWND d) {
            if (w32test::is_message_box(d)) {
                warnings.push_back(w32test::message_box_text(d));
                w32test::answer_message_boxes(IDYES, nullptr)(d);
                return;
            }
            fill(d, c.input);
            ok = IsWindowEnabled(GetDlgItem(d, IDOK));
            stage_enabled = IsWindowEnabled(GetDlgItem(d, IDC_PENALTY_LEG));
            sign = w32test::text_of(GetDlgItem(d, IDC_PENALTY_SIGN));
            // When OK is disabled the click does nothing, and end_dialog(d, 0) then closes the
            // dialog, so do_modal returns 0.
            w32test::click_text(d, "ＯＫ");  // nothing happens while OK is disabled
            if (!ok) {
                w32test::end_dialog(d, 0);
            }
        });
        int code = dlg.do_modal();
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(code, c.ok ? IDOK : 0) << c.name;
        // Cases that leave whole at -1 keep the dialog's opening state, with 総合 checked. So the
        // leg field is expected to be enabled only where the case clears it with 0.
        EXPECT_EQ(stage_enabled, c.input.whole == 0) << c.name;
        EXPECT_EQ(sign, "－") << c.name << ": a new entry starts as a deduction";
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.name;
    }

    // Leg 3 of J1's two: OK warns; No keeps the dialog open, Yes takes the entry.
    {
        Dlg_penalty dlg(&owner_);
        std::vector<w32test::Message_box_seen> seen;
        bool open_after_no = false;
        // Three scripts in turn: the dialog itself, the first question answered No, and the second
        // answered Yes.
        w32test::set_modal_script(w32test::in_turn({
            [&](HWND d) {
                fill(d, {-1, -1, 0, "3", -1, "3", ""});
                w32test::click_text(d, "ＯＫ");
                w32test::pump();  // the question comes and is answered No
                open_after_no = IsWindow(d) && IsWindowVisible(d) && seen.size() == 1;
                // The second OK asks the same question again. Yes takes the entry, so the dialog
                // ends with IDOK and get_stage() returns 3.
                w32test::click_text(d, "ＯＫ");
            },
            w32test::answer_message_boxes(IDNO, &seen),
            w32test::answer_message_boxes(IDYES, &seen),
        }));
        EXPECT_EQ(dlg.do_modal(), IDOK);
        EXPECT_TRUE(open_after_no) << "No goes back to the dialog";
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].text,
            "ステージ3の試合はまだありません（現在2ステージ）。\n"
            "この勝点増減は、そのステージの試合が登録されるまで順位に反映されません。\n"
            "登録しますか？");
        EXPECT_EQ(seen[0].caption, "Korvalo");
        EXPECT_EQ(dlg.get_stage(), 3);
    }

    // What OK hands back.
    Dlg_penalty dlg(&owner_);
    // Group 1, team 1 is 山形, and sign 1 is －, so the amount 12 comes back from get_win_pt() as
    // -12.
    w32test::set_modal_script(enter({1, 1, 0, "1", 1, "12", "勝点剥奪"}));
    ASSERT_EQ(dlg.do_modal(), IDOK);
    EXPECT_EQ(dlg.get_team(), team(1, 1));
    EXPECT_EQ(dlg.get_stage(), 1);
    EXPECT_EQ(dlg.get_win_pt(), -12);
    EXPECT_EQ(std::string(dlg.get_note().c_str()), "勝点剥奪");
}

TEST_F(Penalty_test, AnEntryOfNoPointsOpensAsADeductionOfZeroAndTheDialogGrowsOnlyInWidth)
{
    Dlg_penalty dlg(&owner_);
    // Opens an existing entry of stage 0 with 0 points. The amount 0 keeps OK disabled, as in the
    // case table above.
    dlg.set_data(team(0, 1), 0, 0, "なし");
    w32test::set_modal_script([&](HWND d) {
        EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_PENALTY_SIGN)), "－");
        EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_PENALTY_POINTS)), "0");
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_PENALTY_WHOLE), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_PENALTY_LEG)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
        EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_PENALTY_TEAM)), "鹿島");
        // The dialog is then widened by 100 pixels at the same height, and the note field's right
        // edge must move out by more than half of that.
        RECT before = expect_grows_only_in_width(d);
        MoveWindow(d, before.left, before.top, before.right - before.left + 100, before.bottom - before.top, TRUE);
        RECT note;
        GetWindowRect(GetDlgItem(d, IDC_PENALTY_NOTE), &note);
        EXPECT_GT(note.right, before.right + 50) << "the note field follows the width";
        w32test::end_dialog(d, 0);
    });
    EXPECT_EQ(dlg.do_modal(), 0);
}

TEST_F(Penalty_test, TheListsPopupOffersChangeAndDeleteOnlyForASelectedRow)
{
    adjust(team(0, 0), {{1, -1, "a"}, {2, -2, "b"}});
    settle();
    struct Seen {
        bool change = false, remove = false, add = false;
        POINT at{};
    };
    std::vector<Seen> menus;
    // Records whether add, change and delete are enabled in the popup's menu, and the popup's
    // top-left corner in screen coordinates.
    auto look = [&](HWND popup) {
        HMENU m = w32test::menu_of_popup(popup);
        Seen s;
        s.add = !(GetMenuState(m, ID_LIST_ADD, MF_BYCOMMAND) & MF_GRAYED);
        s.change = !(GetMenuState(m, ID_LIST_CHANGE, MF_BYCOMMAND) & MF_GRAYED);
        s.remove = !(GetMenuState(m, ID_LIST_DELETE, MF_BYCOMMAND) & MF_GRAYED);
        RECT r;
        GetWindowRect(popup, &r);
        s.at = POINT{r.left, r.top};
        menus.push_back(s);
    };
    HWND list = nullptr;
    RECT row1{};
    POINT middle{}, top_middle{};
    run_list({
        [&](HWND d) {
            list = GetDlgItem(d, IDC_PENALTY_LIST);
            SetFocus(list);
            // The first menu opens with no row selected. Only add is enabled, and the menu opens
            // at the middle of the list's top edge.
            w32test::key(VK_APPS);  // nothing selected
            w32test::pump();
            // LVM_GETITEMRECT reads the rectangle kind from left on input. Row 1 here is 浦和's leg
            // 2 entry.
            row1 = RECT{LVIR_BOUNDS, 0, 0, 0};
            SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row1));
            middle = POINT{0, (row1.top + row1.bottom) / 2};
            ClientToScreen(list, &middle);
            RECT lr;
            GetClientRect(list, &lr);
            // (right - 1) / 2 is the horizontal middle of the client area, and y 0 is its top
            // edge. Both are turned into screen coordinates to compare with the popup's position.
            top_middle = POINT{(lr.right - 1) / 2, 0};
            ClientToScreen(list, &top_middle);
            // The right click at x 30 on row 1 selects that row and opens the second menu, which
            // the second popup script dismisses.
            w32test::click(list, 30, (row1.top + row1.bottom) / 2, VK_RBUTTON);
            w32test::pump();
            // The menu key with row 1 selected opens the third menu at the row's vertical middle.
            // Choosing 削除 there leaves one of the two rows.
            w32test::key(VK_APPS);
            w32test::pump();
            EXPECT_EQ(rows(d).size(), 1u) << "削除 was chosen";
            w32test::end_dialog(d, 0);
        },
        [&](HWND popup) {
            look(popup);
            w32test::dismiss_menu(popup);
        },
        [&](HWND popup) {
            look(popup);
            w32test::dismiss_menu(popup);
        },
        [&](HWND popup) {
            look(popup);
            EXPECT_TRUE(w32test::choose_menu_item(popup, "削除"));
        },
    });
    // One entry per popup script, in the order the menus opened.
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_TRUE(menus[0].add);
    EXPECT_FALSE(menus[0].change);
    EXPECT_FALSE(menus[0].remove);
    EXPECT_TRUE(menus[1].change && menus[1].remove) << "the right click selected row 1";
    EXPECT_TRUE(menus[2].change && menus[2].remove);
    EXPECT_EQ(menus[2].at.y, middle.y) << "the menu key opens at the row's middle";
    EXPECT_EQ(menus[0].at.x, top_middle.x) << "without a row, at the middle of the list's top edge";
    EXPECT_EQ(menus[0].at.y, top_middle.y);
}

TEST_F(Penalty_test, F1InEitherDialogAsksForHelp)
{
    std::vector<w32test::Message_box_seen> seen;
    auto f1 = [](HWND d) {
        w32test::key(VK_F1);
        w32test::pump();
        EXPECT_TRUE(IsWindowVisible(d));
    };
    // Scripts in turn: the list, the box from its F1, the entry dialog opened by the add, and the
    // box from that dialog's F1. Both boxes carry the same text.
    run_list({
        [&](HWND d) {
            f1(d);
            // Opens the entry dialog modally. The command returns after that dialog's script has
            // pressed F1 and cancelled, and then the list is cancelled too.
            command(d, ID_LIST_ADD);
            w32test::click_text(d, "キャンセル");
        },
        w32test::answer_message_boxes(IDOK, &seen),
        [&](HWND d) {
            f1(d);
            w32test::click_text(d, "キャンセル");
        },
        w32test::answer_message_boxes(IDOK, &seen),
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "HtmlHelpを開けません。");
    EXPECT_EQ(seen[1].text, seen[0].text);
}
