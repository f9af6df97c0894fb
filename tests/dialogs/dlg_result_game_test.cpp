// The game result editor on the program's own template: the kinds offered
// for every combination of scores and settings, how it opens, the scores
// typed or pasted, what OK writes into the copy of the game, the field
// colours, the layout when resized, and help.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dlg_result_game.h"
#include "model/data_mgr.h"
#include "model/group.h"
#include "platform/testing.h"
#include "resources/resource.h"

namespace {

using Entries = std::vector<std::string>;

struct Settings {
    bool extra = false;
    bool lottery = false;
    const char* home_word = "ホーム";
    const char* away_word = "アウェイ";
};

// Each test starts from an emptied test platform and an emptied document, and has an owner window
// to parent the editor. Every dialog runs through `run`, whose script drives the editor as a
// person would and then ends it.
class Result_game_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
        Data_mgr::get_instance().reset();
        // The lambda runs once per process, so the class is registered on the first test only. A
        // second RegisterClassExA for the same name would fail, so the first result is kept and
        // checked by every test.
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "ResultOwner";
            return RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        owner_.set_hwnd(CreateWindowExA(0, "ResultOwner", "Korvalo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 700,
            500, nullptr, nullptr, nullptr, nullptr));
        // Default settings give group 0 two teams, so `game()` works in tests that never call
        // `settle` themselves.
        settle(Settings{});
    }
    // Resetting here as well as in SetUp keeps the modal script and the document of one test from
    // reaching the next.
    void TearDown() override
    {
        w32test::reset();
        Data_mgr::get_instance().reset();
    }

    // A competition of one group of two teams under the settings.
    static void settle(const Settings& s)
    {
        // The conf and the single group replace what the document held, so each case inside a loop
        // gets fresh teams under its own settings.
        Conf conf;
        conf.set_extra_time(s.extra);
        conf.set_lottery(s.lottery);
        conf.set_home_name(s.home_word);
        conf.set_away_name(s.away_word);
        Group_info g;
        g.name = "J1";
        for (const char* name : {"浦和", "鹿島"}) {
            Team_info t;
            t.name = name;
            g.teams.push_back(t);
        }
        Data_mgr::get_instance().set_conf(conf, {g});
    }
    // Needs `settle` to have run, because it takes team 0 of group 0 as home and team 1 as away.
    // With the defaults the game is not yet played, stands 0-0 and has an empty comment.
    static Game game(RESULT kind = RESULT_NONE, int home = 0, int away = 0, const char* comment = "")
    {
        Group* g = Data_mgr::get_instance().get_group(0);
        Game out;
        out.set_teams(g->get_team(0), g->get_team(1));
        out.set_result(home, away, kind);
        out.set_comment(comment);
        return out;
    }

    // Runs the editor on `g`; `act` runs once it is up and ends it (or
    // leaves that to look, which ends it with 0). Returns its code.
    int run(const Game& g, const std::function<void(HWND)>& act, Game* result = nullptr)
    {
        // The script is installed before do_modal so that it runs once the editor is up. The game
        // is read only after do_modal returns, so it holds what OK wrote, or the untouched copy
        // after Escape.
        Dlg_result_game dlg(&owner_, g);
        w32test::set_modal_script(act);
        int code = dlg.do_modal();
        if (result) {
            *result = dlg.get_game();
        }
        return code;
    }

    static Entries entries(HWND d)
    {
        HWND c = GetDlgItem(d, IDC_RESULT_GAME_KIND);
        Entries out;
        // Reads every entry of the kind list in order, so a test compares the whole list and not
        // just its length.
        int n = static_cast<int>(SendMessageA(c, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[64] = {};
            SendMessageA(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }
    static int selected(HWND d)
    {
        // Gives CB_ERR (-1) when no entry is selected, which the stored-kind test relies on.
        return static_cast<int>(SendDlgItemMessageA(d, IDC_RESULT_GAME_KIND, CB_GETCURSEL, 0, 0));
    }
    static bool enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)); }
    static void set(HWND d, int id, const char* text) { SetDlgItemTextA(d, id, text); }
    // Reads the editor and closes it.
    static std::function<void(HWND)> look(const std::function<void(HWND)>& read)
    {
        // Ends with code 0 rather than IDOK, so nothing the script did is written back by OK.
        return [read](HWND d) {
            read(d);
            w32test::end_dialog(d, 0);
        };
    }

    Bcl_wnd owner_;
};

// The list offered whenever a score is empty. Index 0 stores RESULT_NONE and index 1 stores
// RESULT_CANCEL, as the OK cases with 0 and 1 presses of Down show.
const Entries before_or_cancelled{"試合前", "中止"};

}  // namespace

TEST_F(Result_game_test, TheKindsFollowTheScoresAndTheSettings)
{
    // `want` is the full kind list in order. `away_enabled` says whether the away score field
    // accepts input after both texts are set.
    struct Case {
        const char* name;
        Settings settings;
        const char* home;
        const char* away;
        Entries want;
        bool away_enabled;
    } cases[] = {
        {"no scores", {}, "", "", before_or_cancelled, false},
        {"no scores, extra time and lots on", {true, true}, "", "", before_or_cancelled, false},
        {"away score only: locked", {true, false}, "", "1", before_or_cancelled, false},
        {"home score only", {false, true}, "2", "", before_or_cancelled, true},
        {"scores differ", {}, "2", "1", {"通常"}, true},
        {"scores differ, extra time", {true, false}, "1", "2", {"通常", "延長"}, true},
        {"scores differ, lots", {false, true}, "2", "1", {"通常"}, true},
        {"scores differ, extra time and lots", {true, true}, "3", "0", {"通常", "延長"}, true},
        {"level", {}, "2", "2", {"引き分け"}, true},
        {"level, extra time is never offered", {true, false}, "1", "1", {"引き分け"}, true},
        {"level, lots: no draw", {false, true}, "2", "2", {"抽選（ホーム勝ち）", "抽選（アウェイ勝ち）"}, true},
        {"level, extra time and lots", {true, true}, "0", "0", {"抽選（ホーム勝ち）", "抽選（アウェイ勝ち）"}, true},
        {"0-0 counts as filled in", {}, "0", "0", {"引き分け"}, true},
        {"the settings' words name the lots", {false, true, "主", "客"}, "4", "4", {"抽選（主勝ち）", "抽選（客勝ち）"},
            true},
    };
    // The cases show the rules. Differing scores offer 通常, plus 延長 only with extra time on. Level
    // scores offer 引き分け, or, with lots on, the two lottery entries named with the conf's home and
    // away words. An empty score offers only the two before/cancelled entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settle(c.settings);
        Entries got;
        // -2 matches neither an index nor CB_ERR, so a script that never ran fails the check on
        // the selected entry.
        int sel = -2;
        bool away_on = false;
        // The away score is set first, so the "away score only" case shows that an away score
        // without a home score still locks the field and offers only before/cancelled.
        run(game(), look([&](HWND d) {
            set(d, IDC_RESULT_GAME_AWAY_SCORE, c.away);
            set(d, IDC_RESULT_GAME_HOME_SCORE, c.home);
            got = entries(d);
            sel = selected(d);
            away_on = enabled(d, IDC_RESULT_GAME_AWAY_SCORE);
        }));
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(sel, 0) << "the first entry is selected";
        // The away field is enabled exactly when the home score is non-empty, whatever the away
        // text says.
        EXPECT_EQ(away_on, c.away_enabled);
    }
}

TEST_F(Result_game_test, TheEditorOpensOnTheGamesOwnResult)
{
    struct Case {
        const char* name;
        Settings settings;
        // Built while the array initialises, under SetUp's default settings. The teams are
        // reattached after `settle`, at the line that calls set_teams.
        Game g;
        const char* home;
        const char* away;
        Entries want;
        int sel;
    } cases[] = {
        {"not yet played", {}, game(), "", "", before_or_cancelled, 0},
        {"cancelled", {}, game(RESULT_CANCEL, 1, 0), "", "", before_or_cancelled, 1},
        {"2-1 after extra time", {true, false}, game(RESULT_EXTRA, 2, 1), "2", "1", {"通常", "延長"}, 1},
        {"a home win by lot", {false, true}, game(RESULT_LOTTERY_HOME, 1, 1), "1", "1",
            {"抽選（ホーム勝ち）", "抽選（アウェイ勝ち）"}, 0},
        {"a drawn 0-0", {}, game(RESULT_DRAW, 0, 0), "0", "0", {"引き分け"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settle(c.settings);
        Game g = c.g;
        Group* grp = Data_mgr::get_instance().get_group(0);
        // `settle` has just rebuilt the group, so the game is pointed at the teams of the current
        // group before the editor shows their names.
        g.set_teams(grp->get_team(0), grp->get_team(1));
        std::string home_name, away_name, home, away;
        Entries got;
        int sel = -2;
        bool ok = false, away_on = false;
        run(g, look([&](HWND d) {
            home_name = w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_HOME_NAME));
            away_name = w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_AWAY_NAME));
            home = w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_HOME_SCORE));
            away = w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_AWAY_SCORE));
            got = entries(d);
            sel = selected(d);
            ok = enabled(d, IDOK);
            away_on = enabled(d, IDC_RESULT_GAME_AWAY_SCORE);
        }));
        EXPECT_EQ(home_name, "浦和");
        EXPECT_EQ(away_name, "鹿島");
        EXPECT_EQ(home, c.home);
        EXPECT_EQ(away, c.away);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(sel, c.sel);
        // OK is enabled in every case because each stored kind appears in the list its scores
        // produce.
        EXPECT_TRUE(ok);
        EXPECT_EQ(away_on, std::string(c.home) != "");
    }
}

TEST_F(Result_game_test, TypedScoresRebuildTheListAndEveryChangeSelectsTheFirstEntry)
{
    // Extra time on and lots off, so differing scores offer 通常 and 延長.
    settle({true, false});
    Game out;
    int code = run(
        game(),
        [&](HWND d) {
            w32test::type_into(d, IDC_RESULT_GAME_HOME_SCORE, "3");
            w32test::pump();
            EXPECT_TRUE(enabled(d, IDC_RESULT_GAME_AWAY_SCORE)) << "a home score unlocks the away score";
            EXPECT_EQ(entries(d), before_or_cancelled);
            EXPECT_EQ(selected(d), 0);
            // From the home score, Tab lands on the away score directly.
            w32test::key(VK_TAB);  // the dash is no tab stop
            // The x is refused, so the away field holds "1" and the scores 3-1 rebuild the list.
            w32test::type("1x");
            w32test::pump();
            EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_RESULT_GAME_AWAY_SCORE));
            EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_AWAY_SCORE)), "1") << "digits only";
            EXPECT_EQ(entries(d), (Entries{"通常", "延長"}));
            SetFocus(GetDlgItem(d, IDC_RESULT_GAME_KIND));
            // Down moves from index 0 to index 1, 延長.
            w32test::key(VK_DOWN);  // 延長
            w32test::pump();
            EXPECT_EQ(selected(d), 1);
            SetFocus(GetDlgItem(d, IDC_RESULT_GAME_AWAY_SCORE));
            // Backspace and 2 turn 3-1 into 3-2. The list has the same entries, but any score
            // change reselects index 0, so the chosen 延長 is lost.
            w32test::type("\b2");  // 3-2: the same kinds, but the first is selected again
            w32test::pump();
            EXPECT_EQ(entries(d), (Entries{"通常", "延長"}));
            EXPECT_EQ(selected(d), 0);
            // Typing 9, 9 and 9 stops at "99", because a third digit would give 999, which is
            // above 255.
            w32test::type_into(d, IDC_RESULT_GAME_HOME_SCORE, "999");
            w32test::pump();
            EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_HOME_SCORE)), "99") << "never beyond 255";
            w32test::click_text(d, "ＯＫ");
        },
        &out);
    EXPECT_EQ(code, IDOK);
    // Normal rather than extra time, because the last score change reset the selection to index 0.
    EXPECT_EQ(out.get_result(), RESULT_NORMAL);
    EXPECT_EQ(out.get_home_score(), 99);
    EXPECT_EQ(out.get_away_score(), 2);
}

TEST_F(Result_game_test, APastedScoreHoldsToDigitsAndTheMaximumUpToOk)
{
    Game out;
    int code = run(
        game(),
        [&](HWND d) {
            HWND home = GetDlgItem(d, IDC_RESULT_GAME_HOME_SCORE);
            w32test::type_into(d, IDC_RESULT_GAME_HOME_SCORE, "2");
            w32test::key(VK_TAB);
            w32test::type("1");
            // Both pastes are refused entirely rather than trimmed. 15912 is above 255 and 12ab
            // has letters. So the home score stays "2" even though its whole text was selected.
            for (const char* refused : {"15912", "12ab"}) {
                w32test::set_system_clipboard(refused);
                // WM_NEXTDLGCTL with TRUE in lParam treats wParam as the control handle. Focus
                // moved by the dialog manager selects all of the edit's text, so a paste would
                // replace it.
                SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(home), TRUE);  // all selected
                w32test::key_with(VK_SHIFT, VK_INSERT);
                w32test::pump();
                EXPECT_EQ(w32test::text_of(home), "2") << refused;
            }
            // The selection still covers "2", so the accepted paste replaces it with "4".
            w32test::set_system_clipboard("4");
            w32test::key_with(VK_SHIFT, VK_INSERT);
            w32test::pump();
            EXPECT_EQ(w32test::text_of(home), "4");
            w32test::click_text(d, "ＯＫ");
        },
        &out);
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(out.get_result(), RESULT_NORMAL);
    EXPECT_EQ(out.get_home_score(), 4);
    EXPECT_EQ(out.get_away_score(), 1);
}

TEST_F(Result_game_test, ClearingTheHomeScoreLocksTheAwayScoreAndOkStoresNotPlayed)
{
    Game out;
    int code = run(
        game(RESULT_NORMAL, 2, 1, "雨天"),
        [&](HWND d) {
            // The game opens at 2-1. Deleting the selected home score empties it.
            SetFocus(GetDlgItem(d, IDC_RESULT_GAME_HOME_SCORE));  // selects the whole score
            w32test::type("\b");
            w32test::pump();
            EXPECT_FALSE(enabled(d, IDC_RESULT_GAME_AWAY_SCORE));
            // The locked away field keeps its text, yet OK later stores RESULT_NONE, so that text
            // is not taken as a score.
            EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_RESULT_GAME_AWAY_SCORE)), "1") << "its text stays";
            EXPECT_EQ(entries(d), before_or_cancelled);
            // The pixel sits inside the disabled away field. It is compared with the window colour
            // to show that the editor paints the field itself rather than greying it.
            COLORREF inside = w32test::pixel(GetDlgItem(d, IDC_RESULT_GAME_AWAY_SCORE), 30, 3);
            EXPECT_EQ(inside, GetSysColor(COLOR_WINDOW)) << "drawn as an ordinary field, not greyed";
            COLORREF name = w32test::pixel(GetDlgItem(d, IDC_RESULT_GAME_HOME_NAME), 70, 3);
            EXPECT_EQ(name, GetSysColor(COLOR_BTNFACE)) << "the read-only names keep the default colours";
            // Enter presses the default button, which ends the dialog with IDOK.
            w32test::key(VK_RETURN);
        },
        &out);
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(out.get_result(), RESULT_NONE);
    EXPECT_EQ(out.get_comment(), Bcl_str("雨天")) << "the comment is stored with every kind";
}

TEST_F(Result_game_test, OkWritesTheChosenKindScoresAndCommentIntoTheCopy)
{
    struct Case {
        const char* name;
        Settings settings;
        const char* home;
        const char* away;
        // The number of presses picks the entry by index within the list the typed scores produce.
        int downs;  // presses of Down in the kind list
        RESULT kind;
        int home_score, away_score;
    } cases[] = {
        {"not yet played", {}, "", "", 0, RESULT_NONE, 0, 0},
        {"cancelled", {}, "", "", 1, RESULT_CANCEL, 0, 0},
        {"a win", {true, false}, "4", "2", 0, RESULT_NORMAL, 4, 2},
        {"a win after extra time", {true, false}, "2", "3", 1, RESULT_EXTRA, 2, 3},
        {"a draw", {}, "1", "1", 0, RESULT_DRAW, 1, 1},
        {"the away team wins by lot", {false, true}, "0", "0", 1, RESULT_LOTTERY_AWAY, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settle(c.settings);
        Game out;
        int code = run(
            game(),
            [&](HWND d) {
                set(d, IDC_RESULT_GAME_HOME_SCORE, c.home);
                set(d, IDC_RESULT_GAME_AWAY_SCORE, c.away);
                SetFocus(GetDlgItem(d, IDC_RESULT_GAME_KIND));
                for (int i = 0; i < c.downs; ++i) {
                    w32test::key(VK_DOWN);
                }
                w32test::pump();
                // The typed carriage return becomes CR LF in the comment, and that is what OK
                // stores.
                w32test::type_into(d, IDC_RESULT_GAME_NOTE, "雨天\r順延明け");
                w32test::pump();
                w32test::click_text(d, "ＯＫ");
            },
            &out);
        EXPECT_EQ(code, IDOK);
        EXPECT_EQ(out.get_result(), c.kind);
        EXPECT_EQ(out.get_home_score(), c.home_score);
        EXPECT_EQ(out.get_away_score(), c.away_score);
        EXPECT_EQ(out.get_comment(), Bcl_str("雨天\r\n順延明け"));
    }

    Game kept;
    EXPECT_EQ(run(
                  game(RESULT_NORMAL, 1, 0, "前"),
                  [&](HWND d) {
                      set(d, IDC_RESULT_GAME_HOME_SCORE, "5");
                      w32test::type_into(d, IDC_RESULT_GAME_NOTE, "後");
                      // Escape ends the editor with 0. The copy read afterwards keeps its score of
                      // 1 and its comment 前, not the typed 5 and 後.
                      w32test::key(VK_ESCAPE);
                  },
                  &kept),
        0);
    EXPECT_EQ(kept.get_home_score(), 1) << "Cancel changes nothing";
    EXPECT_EQ(kept.get_comment(), Bcl_str("前"));
}

TEST_F(Result_game_test, AStoredKindTheScoresDoNotAllowLeavesOkDisabledUntilAKindIsChosen)
{
    // A win with level scores: a document never built through this editor.
    Game out;
    int code = run(
        game(RESULT_NORMAL, 1, 1),
        [&](HWND d) {
            EXPECT_EQ(entries(d), (Entries{"引き分け"}));
            // Nothing can be selected because the only entry, 引き分け, is not the stored kind.
            EXPECT_EQ(selected(d), CB_ERR) << "no entry is the stored kind";
            EXPECT_FALSE(enabled(d, IDOK));
            // Sending IDOK directly bypasses the disabled button. The editor still stays open, so
            // OK itself refuses to write a kind that is not in the list.
            SendMessageA(d, WM_COMMAND, IDOK, 0);  // as Enter would
            w32test::pump();
            EXPECT_TRUE(IsWindowVisible(d)) << "OK takes no kind from outside the list";
            SetFocus(GetDlgItem(d, IDC_RESULT_GAME_KIND));
            // Down from no selection picks index 0, which enables OK and stores a draw.
            w32test::key(VK_DOWN);
            w32test::pump();
            EXPECT_TRUE(enabled(d, IDOK));
            w32test::click_text(d, "ＯＫ");
        },
        &out);
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(out.get_result(), RESULT_DRAW);
}

TEST_F(Result_game_test, ResizingWidensTheNamesAndTheKindAndGivesTheCommentTheHeight)
{
    std::vector<RECT> before, after;
    // Indexes into `before` and `after` follow this order: 0 home name, 1 home score, 2 away
    // score, 3 away name, 4 kind, 5 comment, 6 OK, 7 Cancel.
    const int ids[] = {IDC_RESULT_GAME_HOME_NAME, IDC_RESULT_GAME_HOME_SCORE, IDC_RESULT_GAME_AWAY_SCORE,
        IDC_RESULT_GAME_AWAY_NAME, IDC_RESULT_GAME_KIND, IDC_RESULT_GAME_NOTE, IDOK, IDCANCEL};
    MINMAXINFO mmi{};
    RECT first{};
    run(game(), look([&](HWND d) {
        auto rects = [&] {
            std::vector<RECT> out;
            for (int id : ids) {
                RECT r;
                GetWindowRect(GetDlgItem(d, id), &r);
                // Converts screen rectangles to the dialog's client coordinates, so the moves are
                // measured against the dialog itself.
                MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
                out.push_back(r);
            }
            return out;
        };
        GetWindowRect(d, &first);
        // Asked before the resize, so the minimum it reports can be compared with the opening
        // size.
        SendMessageA(d, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        before = rects();
        // Grows the dialog by 90 pixels of width and 40 of height, keeping its position.
        SetWindowPos(
            d, nullptr, 0, 0, first.right - first.left + 90, first.bottom - first.top + 40, SWP_NOMOVE | SWP_NOZORDER);
        after = rects();
    }));
    EXPECT_EQ(mmi.ptMinTrackSize.x, first.right - first.left) << "the opening size is the smallest";
    EXPECT_EQ(mmi.ptMinTrackSize.y, first.bottom - first.top);
    auto width = [](const RECT& r) { return r.right - r.left; };
    auto height = [](const RECT& r) { return r.bottom - r.top; };
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(width(after[0]) - width(before[0]), 30) << "the home name";
    EXPECT_EQ(width(after[1]), width(before[1])) << "the scores keep their width";
    EXPECT_EQ(width(after[3]) - width(before[3]), 30) << "the away name";
    EXPECT_EQ(width(after[4]) - width(before[4]), 30) << "the kind list";
    // The kind list gains only 30 in width while its right edge moves 90, so its left edge moves
    // 60.
    EXPECT_EQ(after[4].right - before[4].right, 90);
    EXPECT_EQ(width(after[5]) - width(before[5]), 90) << "the comment takes the width";
    EXPECT_EQ(height(after[5]) - height(before[5]), 40) << "and all the height";
    EXPECT_EQ(after[6].top - before[6].top, 40) << "the buttons move down";
    // The buttons move 45, half of the 90 added, which keeps the pair centred.
    EXPECT_EQ(after[6].left - before[6].left, 45) << "and stay centred";
    EXPECT_EQ(after[7].left - before[7].left, 45);
}

TEST_F(Result_game_test, HelpIsAskedForTheEditorsContext)
{
    std::vector<w32test::Message_box_seen> seen;
    Dlg_result_game dlg(&owner_, game());
    // The first script drives the editor. The second answers the message box that F1 brings up and
    // records it in `seen`.
    w32test::set_modal_script(w32test::in_turn({[&](HWND d) {
                                                    w32test::key(VK_F1);
                                                    w32test::pump();
                                                    EXPECT_TRUE(IsWindowVisible(d)) << "the editor stays open";
                                                    w32test::key(VK_ESCAPE);
                                                },
        w32test::answer_message_boxes(IDOK, &seen)}));
    // Escape ends the editor, so do_modal returns 0.
    EXPECT_EQ(dlg.do_modal(), 0);
    ASSERT_EQ(seen.size(), 1u) << "without a help engine the help wrapper says so";
    EXPECT_EQ(seen[0].text, "HtmlHelpを開けません。");
}

TEST_F(Result_game_test, TheEditorOpensOnTheHomeScoreWithBothNamesShownFromTheirStart)
{
    struct Case {
        const char* name;
        const char* home;
        const char* away;
        RESULT kind;
    } cases[] = {
        {"a long home name", "Tottenham Hotspur FC", "鹿島", RESULT_NONE},
        {"a long away name", "浦和", "Tottenham Hotspur FC", RESULT_NONE},
        {"both long, a game played", "Brighton & Hove Albion FC", "Tottenham Hotspur FC", RESULT_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group_info g;
        g.name = "PL";
        for (const char* name : {c.home, c.away}) {
            Team_info t;
            t.name = name;
            g.teams.push_back(t);
        }
        // A conf left at its defaults, holding one group whose team names are longer than the name
        // fields.
        Data_mgr::get_instance().set_conf(Conf(), {g});
        run(game(c.kind, 2, 1), look([&](HWND d) {
            w32test::pump();
            EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_RESULT_GAME_HOME_SCORE));
            for (int id : {IDC_RESULT_GAME_HOME_NAME, IDC_RESULT_GAME_AWAY_NAME}) {
                HWND field = GetDlgItem(d, id);
                SCOPED_TRACE(w32test::text_of(field));
                RECT text;
                SendMessageA(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
                RECT client;
                GetClientRect(field, &client);
                // Asserted first so that the checks below test a name that really overflows its
                // field.
                ASSERT_LT(client.right, 200) << "the name does not fit the field";
                auto first = SendMessageA(field, EM_POSFROMCHAR, 0, 0);
                // EM_POSFROMCHAR gives the x of character 0 in the low word. That value is cast to
                // short because it turns negative once the text is scrolled left.
                EXPECT_EQ(text.left, static_cast<short>(LOWORD(first))) << "the first character at the left edge";
                // The point lies just inside the formatting rectangle, and the low word of the
                // answer is a character index. Index 0 means the name shows from its start rather
                // than being scrolled toward its end.
                auto at_left = SendMessageA(field, EM_CHARFROMPOS, 0, MAKELPARAM(text.left + 1, text.top + 1));
                EXPECT_EQ(0, LOWORD(at_left)) << "the first character visible";
            }
        }));
    }
}
