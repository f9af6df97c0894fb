// The option dialogs asked before a table opens, on the program's own
// templates: the lists they offer for the document, how the lists follow a
// change of group (or, in the head-to-head dialog, of each list above), what
// OK hands back, Cancel, and resizing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/sort_mgr.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/model/model_fixture.h"
#include "views/options/dlg_group_stage.h"
#include "views/options/dlg_group_stage_order.h"
#include "views/options/dlg_rank.h"
#include "views/options/dlg_team_stage.h"
#include "views/options/dlg_transition.h"
#include "views/options/dlg_vs_team.h"

namespace {

using Entries = std::vector<std::string>;

// Each test builds its groups and games in the fixture's document, then opens a dialog owned by
// `owner_`. The static helpers read and drive the dialog's combo boxes only through window
// messages, as the dialog itself sees them.
class Option_dialog_test : public Dialog_owner_test<Model_test> {
protected:
    // Runs the dialog, lets `act` look and choose, and then presses OK
    // unless `act` ends the dialog itself; the dialog's code.
    static int run(Bcl_dlg& dlg, const std::function<void(HWND)>& act, bool press_ok = true)
    {
        // The script is installed before `do_modal` so it runs once the dialog is up. Capturing by
        // reference is enough because `run` does not return until the dialog has ended. Callers
        // that close the dialog in `act` pass `press_ok` false, so OK is not looked for in a
        // dialog that has already ended.
        w32test::set_modal_script([&](HWND d) {
            act(d);
            if (press_ok) {
                w32test::click_text(d, "ＯＫ");
            }
        });
        // The tests expect 1 after OK and 0 after Cancel or the close box.
        return dlg.do_modal();
    }

    // Reads every item's text in list order. If the control is missing, CB_GETCOUNT yields no
    // positive count, the loop does not run, and an empty list comes back.
    static Entries entries(HWND d, int id)
    {
        HWND c = GetDlgItem(d, id);
        Entries out;
        // The buffer is zeroed per item, so an item whose text cannot be read is recorded as an
        // empty string.
        int n = static_cast<int>(SendMessageA(c, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[256] = {};
            SendMessageA(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }
    // CB_GETCURSEL gives -1 when nothing is chosen.
    static int selected(HWND d, int id) { return static_cast<int>(SendDlgItemMessageA(d, id, CB_GETCURSEL, 0, 0)); }
    static std::string selected_text(HWND d, int id)
    {
        Entries e = entries(d, id);
        int i = selected(d, id);
        // A missing selection reads as "(none)", so a failed comparison prints something readable
        // instead of indexing out of range.
        return i >= 0 && i < static_cast<int>(e.size()) ? e[static_cast<std::size_t>(i)] : "(none)";
    }
    // Chooses an entry as the list does when the user picks it.
    static void choose(HWND d, int id, const std::string& text)
    {
        Entries e = entries(d, id);
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (e[i] == text) {
                // CB_SETCURSEL alone does not notify the parent. The CBN_SELCHANGE command is
                // therefore sent by hand, so that the dialog refills the lists that depend on this
                // one.
                SendDlgItemMessageA(d, id, CB_SETCURSEL, i, 0);
                SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
                return;
            }
        }
        // A missing entry is a non-fatal failure, so the script goes on and OK is still pressed.
        ADD_FAILURE() << "no entry " << text;
    }

    // `legs` meetings of A and B in group G1 make that many legs.
    static void meetings(int legs)
    {
        std::vector<Game> games;
        for (int i = 0; i < legs; ++i) {
            games.push_back(game(i % 2 ? "B-A" : "A-B"));
        }
        doc().set_games(games);
    }
};

// This is the whole season, then two stages of two legs, then four stages of one leg. It is shared
// with the transition test, whose G2 has four C-D games.
const Entries four_leg_stages{"総合", "2対戦毎1ステージ", "2対戦毎2ステージ", "1対戦毎1ステージ", "1対戦毎2ステージ",
    "1対戦毎3ステージ", "1対戦毎4ステージ"};

TEST_F(Option_dialog_test, StagesAreTheWholeSeasonAndTheBlocksOfEveryProperDivisor)
{
    // For n legs, each divisor k smaller than n adds n/k entries. Six legs gives 3 (2 stages), 2
    // (3 stages) and 1 (6 stages). A prime n gives only k=1, and one leg has no such divisor, so
    // only 総合 is offered.
    struct Case {
        const char* name;
        int legs;
        Entries stages;
    } cases[] = {
        {"one leg", 1, {"総合"}},
        {"four legs", 4, four_leg_stages},
        {"six legs", 6,
            {"総合", "3対戦毎1ステージ", "3対戦毎2ステージ", "2対戦毎1ステージ", "2対戦毎2ステージ", "2対戦毎3ステージ",
                "1対戦毎1ステージ", "1対戦毎2ステージ", "1対戦毎3ステージ", "1対戦毎4ステージ", "1対戦毎5ステージ",
                "1対戦毎6ステージ"}},
        {"a prime number of legs", 5,
            {"総合", "1対戦毎1ステージ", "1対戦毎2ステージ", "1対戦毎3ステージ", "1対戦毎4ステージ",
                "1対戦毎5ステージ"}},
    };
    for (const Case& c : cases) {
        // The document is reset so the groups and games of the previous case do not carry over.
        doc().reset();
        make_groups({{"A", "B"}});
        meetings(c.legs);
        ASSERT_EQ(c.legs, doc().get_group(0)->get_stage_count()) << c.name;
        Dlg_group_stage dlg(&owner_);
        Entries got;
        run(dlg, [&](HWND d) {
            got = entries(d, IDC_GROUP_STAGE_STAGE);
            EXPECT_EQ("総合", selected_text(d, IDC_GROUP_STAGE_STAGE)) << c.name;
        });
        EXPECT_EQ(c.stages, got) << c.name;
    }

    // The stage handed back is the chosen entry: stage 2 of blocks of one leg.
    Dlg_group_stage dlg(&owner_);
    // After the loop the document still holds the last case, five legs.
    EXPECT_EQ(1, run(dlg, [&](HWND d) { choose(d, IDC_GROUP_STAGE_STAGE, "1対戦毎3ステージ"); }));
    EXPECT_EQ(doc().get_group(0), dlg.get_group());
    // The third one-leg stage comes back as `Disp_stage(1, 2)`, so the second number counts stages
    // from zero.
    EXPECT_TRUE(dlg.get_stage() == Disp_stage(1, 2));
}

TEST_F(Option_dialog_test, OnlyTheScheduleOffersAllGroupsAndOnlyWhenTwoGroupsHaveGames)
{
    make_groups({{"A", "B"}, {"C", "D"}, {"E", "F"}});
    // G2 has teams but no game: no list offers it.
    set_games({game("A-B"), game("B-A"), game("E-F")});

    Dlg_group_stage_order schedule(&owner_, 0);
    EXPECT_EQ(1, run(schedule, [&](HWND d) {
        EXPECT_EQ((Entries{"全グループ", "G1", "G3"}), entries(d, IDC_GROUP_STAGE_ORDER_GROUP));
        EXPECT_EQ("全グループ", selected_text(d, IDC_GROUP_STAGE_ORDER_GROUP));
        // With all groups chosen, only the whole season is offered.
        EXPECT_EQ((Entries{"総合"}), entries(d, IDC_GROUP_STAGE_ORDER_STAGE));
        EXPECT_EQ((Entries{"節順", "日付順"}), entries(d, IDC_GROUP_STAGE_ORDER_ORDER));
        choose(d, IDC_GROUP_STAGE_ORDER_GROUP, "G1");
        // G1 holds A-B and B-A, two legs, hence two one-leg stages.
        EXPECT_EQ((Entries{"総合", "1対戦毎1ステージ", "1対戦毎2ステージ"}), entries(d, IDC_GROUP_STAGE_ORDER_STAGE));
        choose(d, IDC_GROUP_STAGE_ORDER_GROUP, "全グループ");
        EXPECT_EQ((Entries{"総合"}), entries(d, IDC_GROUP_STAGE_ORDER_STAGE));
        choose(d, IDC_GROUP_STAGE_ORDER_ORDER, "日付順");
    }));
    // All groups hands back a null group and the whole-season stage. 日付順, the second order, is
    // returned as 1.
    EXPECT_EQ(nullptr, schedule.get_group());
    EXPECT_TRUE(schedule.get_stage().is_all());
    EXPECT_EQ(1, schedule.get_order());

    Dlg_group_stage_order star(&owner_, 3);
    EXPECT_EQ(1, run(star, [&](HWND d) {
        EXPECT_EQ((Entries{"G1", "G3"}), entries(d, IDC_GROUP_STAGE_ORDER_GROUP));
        EXPECT_EQ((Entries{"節順", "日付順", "節順（日付考慮）"}), entries(d, IDC_GROUP_STAGE_ORDER_ORDER));
        choose(d, IDC_GROUP_STAGE_ORDER_GROUP, "G3");
        choose(d, IDC_GROUP_STAGE_ORDER_ORDER, "節順（日付考慮）");
    }));
    EXPECT_EQ(doc().get_group(2), star.get_group());
    // The third order entry is returned as 2.
    EXPECT_EQ(2, star.get_order());

    // With one group having games the schedule offers that group alone.
    set_games({game("A-B")});
    Dlg_group_stage_order single(&owner_, 0);
    run(single, [&](HWND d) { EXPECT_EQ((Entries{"G1"}), entries(d, IDC_GROUP_STAGE_ORDER_GROUP)); });
    EXPECT_EQ(doc().get_group(0), single.get_group());
}

TEST_F(Option_dialog_test, TheStandingsOfferTheConfiguredOrderAndEveryRuleThatRanksAlone)
{
    make_groups({{"A", "B"}});
    meetings(2);
    Dlg_rank dlg(&owner_);
    EXPECT_EQ(1, run(dlg, [&](HWND d) {
        // The list is 総合 followed by the single rules.
        EXPECT_EQ((Entries{"総合", "勝ち点", "勝ち数", "勝率", "得失点差", "得点", "失点"}), entries(d, IDC_RANK_SORT));
        EXPECT_EQ("総合", selected_text(d, IDC_RANK_SORT));
        choose(d, IDC_RANK_SORT, "勝率");
        choose(d, IDC_RANK_STAGE, "1対戦毎2ステージ");
    }));
    // Choosing 勝率, the fourth entry, hands back `get_sort(2)`.
    EXPECT_EQ(Sort_mgr::get_instance().get_sort(2), dlg.get_sort());
    // Two meetings make two one-leg stages; the second is `Disp_stage(1, 1)`.
    EXPECT_TRUE(dlg.get_stage() == Disp_stage(1, 1));

    Dlg_rank plain(&owner_);
    run(plain, [](HWND) {});
    // Pressing OK untouched means the configured order (null sort) and the whole season.
    EXPECT_EQ(nullptr, plain.get_sort());
    EXPECT_TRUE(plain.get_stage().is_all());
}

TEST_F(Option_dialog_test, TheTransitionAxesYieldTheirKindsAndAGroupChangeRefillsTheStages)
{
    make_groups({{"A", "B"}, {"C", "D"}});
    // G1 has one game and G2 four C-D games. The dialog opens on G1 with only 総合, and switching to
    // G2 yields `four_leg_stages`.
    set_games({game("A-B"), game("C-D"), game("D-C"), game("C-D"), game("D-C")});
    struct Case {
        const char* name;
        const char* horz;
        const char* vert;
        int horz_kind;
        int vert_kind;
    } cases[] = {
        {"as opened", "節", "順位", 1, 1},
        {"dates and points", "日付", "勝点", 0, 0},
        {"rounds considering dates, wins minus losses", "節（日付考慮）", "勝数－敗数", 2, 2},
    };
    for (const Case& c : cases) {
        // A new dialog per case, so each one starts from G1 again.
        Dlg_transition dlg(&owner_);
        EXPECT_EQ(1, run(dlg, [&](HWND d) {
            EXPECT_EQ((Entries{"総合"}), entries(d, IDC_TRANSITION_STAGE)) << c.name;
            choose(d, IDC_TRANSITION_GROUP, "G2");
            EXPECT_EQ(four_leg_stages, entries(d, IDC_TRANSITION_STAGE)) << c.name;
            choose(d, IDC_TRANSITION_HORZ, c.horz);
            choose(d, IDC_TRANSITION_VERT, c.vert);
        }));
        EXPECT_EQ(doc().get_group(1), dlg.get_group()) << c.name;
        EXPECT_EQ(c.horz_kind, dlg.get_horz_axis()) << c.name;
        EXPECT_EQ(c.vert_kind, dlg.get_vert_axis()) << c.name;
    }
}

TEST_F(Option_dialog_test, ATeamRecordOffersOnlyTeamsWithGames)
{
    make_groups({{"A", "B", "C"}, {"D", "E"}});
    // C has no game, so G1 lists only A and B.
    set_games({game("B-A"), game("D-E")});
    Dlg_team_stage dlg(&owner_);
    EXPECT_EQ(1, run(dlg, [&](HWND d) {
        EXPECT_EQ((Entries{"A", "B"}), entries(d, IDC_TEAM_STAGE_TEAM));
        choose(d, IDC_TEAM_STAGE_GROUP, "G2");
        EXPECT_EQ((Entries{"D", "E"}), entries(d, IDC_TEAM_STAGE_TEAM));
        choose(d, IDC_TEAM_STAGE_TEAM, "E");
    }));
    EXPECT_EQ(team("E"), dlg.get_team());
    // The stage was never changed, so it stays the whole season.
    EXPECT_TRUE(dlg.get_stage().is_all());
}

TEST_F(Option_dialog_test, TheHeadToHeadListsCascadeFromGroupToOpponent)
{
    make_groups({{"A", "B", "C"}, {"D", "E"}, {"F", "G"}});
    // A meets B twice (two legs of G1); C only meets teams of other groups.
    set_games({game("A-B"), game("B-A"), game("C-F"), game("E-C"), game("D-E")});
    Dlg_vs_team dlg(&owner_);
    EXPECT_EQ(1, run(dlg, [&](HWND d) {
        EXPECT_EQ((Entries{"G1", "G2", "G3"}), entries(d, IDC_VS_TEAM_GROUP));
        EXPECT_EQ((Entries{"総合", "1対戦毎1ステージ", "1対戦毎2ステージ"}), entries(d, IDC_VS_TEAM_STAGE));
        EXPECT_EQ((Entries{"A", "B", "C"}), entries(d, IDC_VS_TEAM_TEAM));
        // The dialog opens on A, whose only opponent is B of G1.
        EXPECT_EQ((Entries{"G1"}), entries(d, IDC_VS_TEAM_OPP_GROUP));
        EXPECT_EQ((Entries{"B"}), entries(d, IDC_VS_TEAM_OPP_TEAM));

        // C's opponents are in two other groups; its own group is not listed
        // and the first listed group is chosen.
        choose(d, IDC_VS_TEAM_TEAM, "C");
        EXPECT_EQ((Entries{"G2", "G3"}), entries(d, IDC_VS_TEAM_OPP_GROUP));
        EXPECT_EQ("G2", selected_text(d, IDC_VS_TEAM_OPP_GROUP));
        EXPECT_EQ((Entries{"E"}), entries(d, IDC_VS_TEAM_OPP_TEAM));
        choose(d, IDC_VS_TEAM_OPP_GROUP, "G3");
        EXPECT_EQ((Entries{"F"}), entries(d, IDC_VS_TEAM_OPP_TEAM));

        // The second leg of G1 holds only B-A: the teams are those with a
        // game there, starting the cascade again from A.
        choose(d, IDC_VS_TEAM_STAGE, "1対戦毎2ステージ");
        // Only A and B have a game in that stage. The cascade restarts from A, so the opponent
        // group falls back to G1.
        EXPECT_EQ((Entries{"A", "B"}), entries(d, IDC_VS_TEAM_TEAM));
        EXPECT_EQ("G1", selected_text(d, IDC_VS_TEAM_OPP_GROUP));
        choose(d, IDC_VS_TEAM_TEAM, "B");
        EXPECT_EQ((Entries{"A"}), entries(d, IDC_VS_TEAM_OPP_TEAM));

        // A team of another group selects its own group among its opponents'.
        choose(d, IDC_VS_TEAM_GROUP, "G2");
        // G2's own games are the single D-E, one leg, so only the whole season remains.
        EXPECT_EQ((Entries{"総合"}), entries(d, IDC_VS_TEAM_STAGE));
        EXPECT_EQ((Entries{"D", "E"}), entries(d, IDC_VS_TEAM_TEAM));
        choose(d, IDC_VS_TEAM_TEAM, "E");
        // E's opponents are C of G1 and D of G2. G2, listed second, is selected because it is E's
        // own group, and its opponent D is listed.
        EXPECT_EQ((Entries{"G1", "G2"}), entries(d, IDC_VS_TEAM_OPP_GROUP));
        EXPECT_EQ("G2", selected_text(d, IDC_VS_TEAM_OPP_GROUP));
        EXPECT_EQ((Entries{"D"}), entries(d, IDC_VS_TEAM_OPP_TEAM));
    }));
    EXPECT_EQ(team("E"), dlg.get_team());
    EXPECT_EQ(team("D"), dlg.get_opponent());
    EXPECT_TRUE(dlg.get_stage().is_all());
}

TEST_F(Option_dialog_test, CancelAndTheCloseBoxOpenNothing)
{
    make_groups({{"A", "B"}});
    meetings(1);
    Dlg_group_stage by_button(&owner_);
    EXPECT_EQ(0,
        run(
            by_button, [](HWND d) { w32test::click_text(d, "キャンセル"); }, false));
    Dlg_rank by_close(&owner_);
    EXPECT_EQ(0,
        run(
            by_close, [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }, false));
}

TEST_F(Option_dialog_test, TheDialogsGrowOnlyInWidthAndTheListsWidenWithThem)
{
    make_groups({{"A", "B"}});
    meetings(1);
    Dlg_rank dlg(&owner_);
    run(dlg, [&](HWND d) {
        // The rectangle returned is the frame the resize below starts from.
        RECT before = expect_grows_only_in_width(d);

        auto rect_of = [&](int id) {
            RECT r;
            GetWindowRect(GetDlgItem(d, id), &r);
            return r;
        };
        RECT list = rect_of(IDC_RANK_SORT), ok = rect_of(IDOK), cancel = rect_of(IDCANCEL);
        // Widens the dialog by 101 while keeping its height and position.
        MoveWindow(d, before.left, before.top, before.right - before.left + 101, before.bottom - before.top, TRUE);
        RECT list2 = rect_of(IDC_RANK_SORT), ok2 = rect_of(IDOK), cancel2 = rect_of(IDCANCEL);
        EXPECT_EQ(list.left, list2.left);
        // The list keeps its left edge and takes the whole added width.
        EXPECT_EQ(list.right + 101, list2.right);
        EXPECT_EQ(list.top, list2.top);
        // The pair keeps its size and gap and moves by half the added width.
        EXPECT_EQ(cancel.left - ok.right, cancel2.left - ok2.right);
        EXPECT_EQ(ok.right - ok.left, ok2.right - ok2.left);
        int shift = ok2.left - ok.left;
        // The buttons stay centred: half of 101 is 50.5, so either rounding is accepted.
        EXPECT_TRUE(shift == 50 || shift == 51) << shift;
    });
}

TEST_F(Option_dialog_test, ALongGroupNameOpensTheDialogWideEnoughToShowItWhole)
{
    // Returns the opened dialog's width. It also fills in the group list's width and `needed`, the
    // width the chosen name takes beside the drop button.
    auto opened_width = [&](int& list_width, int& needed) {
        int width = 0;
        Dlg_group_stage_order dlg(&owner_, 1);
        run(dlg, [&](HWND d) {
            RECT r;
            GetWindowRect(d, &r);
            width = r.right - r.left;
            HWND list = GetDlgItem(d, IDC_GROUP_STAGE_ORDER_GROUP);
            GetWindowRect(list, &r);
            list_width = r.right - r.left;
            // The name in the list's font, beside the drop button.
            HDC dc = GetDC(list);
            // The list's own font is selected so the measured extent matches what the list draws.
            // The old object is restored before the DC is released.
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
            std::string name = selected_text(d, IDC_GROUP_STAGE_ORDER_GROUP);
            SIZE size{};
            GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &size);
            SelectObject(dc, old);
            ReleaseDC(list, dc);
            // The drop button is taken as one scroll-bar width, plus 8 units of margin.
            needed = size.cx + GetSystemMetrics(SM_CXVSCROLL) + 8;
        });
        return width;
    };
    make_groups({{"A", "B"}});
    meetings(1);
    int short_list = 0, short_needed = 0;
    int short_width = opened_width(short_list, short_needed);
    // The short name fits with room to spare.
    EXPECT_LT(short_needed, short_list);

    doc().get_group(0)->set_name("プレミアリーグ 2022-23 シーズン後半");
    int long_list = 0, long_needed = 0;
    int long_width = opened_width(long_list, long_needed);
    EXPECT_GE(long_list, long_needed);
    // The growth of the dialog equals the growth of the list, so nothing else widens.
    EXPECT_EQ(long_width - short_width, long_list - short_list) << "the list takes all the added width";
    EXPECT_GT(long_width, short_width);
}

}  // namespace
