// Result entry by round on the program's own template, driven as a person
// would through the modal script, with the document checked after each
// flow: the round it opens on, editing rows (drawn bold until registered),
// 登録 with Yes and No, the question when a round with edits is left, the
// replay a cancelled game brings and the "未定" round that lists it, the
// group filter, the list's pop-up menu, and a registered round shown as
// such before the open tables follow it.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dlg_result_round.h"
#include "resources/resource.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// One game of a test competition: group, home and away team (indices),
// round (0: none), result.
struct Spec {
    // `round` 0 leaves the game without a round, and such games are listed under 未定. The kind and
    // scores default to a game not yet played at 0-0.
    int group, home, away, round;
    RESULT kind = RESULT_NONE;
    int home_score = 0, away_score = 0;
};

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// J1: 浦和 鹿島 川崎 横浜; J2: 仙台 山形. Round 1 is played, rounds 2 and 3
// are not.
const std::vector<Spec> season{
    {0, 0, 1, 1, RESULT_NORMAL, 2, 1},
    {0, 2, 3, 1, RESULT_DRAW, 1, 1},
    {1, 0, 1, 1, RESULT_DRAW, 0, 0},
    {0, 0, 2, 2},
    {0, 1, 3, 2},
    {1, 1, 0, 2},
    {0, 0, 3, 3},
};

// The score column's text for a game without a result.
const char* const open = "   －   ";

class Result_round_test : public Dialog_test {
protected:
    // A new document (observed) holding the games.
    void build(const std::vector<Spec>& games, int groups = 2)
    {
        fresh_document();
        Data_mgr& doc = Data_mgr::get_instance();
        Conf conf;
        conf.set_lottery(false);
        conf.set_extra_time(false);
        conf.set_replay(false);
        std::vector<Group_info> infos;
        const std::vector<std::vector<const char*>> teams{{"浦和", "鹿島", "川崎", "横浜"}, {"仙台", "山形"}};
        for (int g = 0; g < groups; ++g) {
            Group_info info;
            info.name = g == 0 ? "J1" : "J2";
            for (const char* t : teams[static_cast<std::size_t>(g)]) {
                Team_info ti;
                ti.name = t;
                info.teams.push_back(ti);
            }
            infos.push_back(info);
        }
        doc.set_conf(conf, infos);
        std::vector<Game> list;
        for (const Spec& s : games) {
            Game game;
            Group* grp = doc.get_group(s.group);
            game.set_teams(grp->get_team(s.home), grp->get_team(s.away));
            // Only a non-zero round is set, which is how round 0 yields a game without a round.
            if (s.round) {
                game.set_round(Round(s.round));
            }
            game.set_result(s.home_score, s.away_score, s.kind);
            list.push_back(game);
        }
        // Games are stored in the order of `games`, so `result_of(i)` reads `games[i]`.
        doc.set_games(list);
    }
    // The document's game `i`: kind and scores, as "kind h-a".
    static std::string result_of(int i)
    {
        const Game* g = Data_mgr::get_instance().get_game(i);
        return std::to_string(g->get_result()) + " " + std::to_string(g->get_home_score()) + "-"
            + std::to_string(g->get_away_score());
    }

    static HWND list(HWND d) { return GetDlgItem(d, IDC_RESULT_ROUND_GAMES); }
    static Rows rows(HWND d) { return w32test::list_view_rows(list(d)); }
    static Texts entries(HWND d, int id) { return w32test::combo_entries(GetDlgItem(d, id)); }
    static std::string chosen(HWND d, int id)
    {
        int sel = static_cast<int>(SendDlgItemMessageA(d, id, CB_GETCURSEL, 0, 0));
        // Empty when the combo has no selection, since CB_GETCURSEL then gives CB_ERR.
        return sel < 0 ? "" : entries(d, id)[static_cast<std::size_t>(sel)];
    }
    static bool enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)); }
    static void pick(HWND d, int id, int entry)
    {
        w32test::choose_entry(d, id, entry);
        w32test::pump();
    }
    static RECT row_rect(HWND d, int row)
    {
        // LVM_GETITEMRECT reads the part to measure from `left` on input, so LVIR_BOUNDS is placed
        // there.
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(list(d), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // A double click on a row, as a person opens the editor.
    static void open_row(HWND d, int row)
    {
        RECT r = row_rect(d, row);
        // Moving the clock keeps this double click from pairing with a click made just before.
        w32test::advance_clock(1000);  // apart from any click before
        w32test::double_click(list(d), 150, (r.top + r.bottom) / 2);
        w32test::pump();
    }
    // Dark pixels of a row's home team name (the same text, plain or bold),
    // once what is pending has painted.
    static int ink(HWND d, int row)
    {
        // Pumps first so that pending repaints, such as a bold font after an edit, are on screen
        // before counting.
        w32test::pump();
        return ink_now(d, row);
    }
    // The same, as drawn at this moment.
    static int ink_now(HWND d, int row)
    {
        RECT r = row_rect(d, row);
        int n = 0;
        for (int y = r.top + 1; y < r.bottom - 1; ++y) {
            for (int x = 32; x < 128; ++x) {
                n += GetRValue(w32test::pixel(list(d), x, y)) < 100;
            }
        }
        return n;
    }
    // The game result editor: the scores typed (empty: cleared), the kind
    // entry chosen, OK.
    static w32test::Modal_script result(std::string home, std::string away, int kind = 0)
    {
        // The texts are set directly, so no keystroke filter applies. `kind` indexes the list that
        // those scores produce, so ("", "", 1) picks the cancel entry.
        return [=](HWND e) {
            SetDlgItemTextA(e, IDC_RESULT_GAME_HOME_SCORE, home.c_str());
            SetDlgItemTextA(e, IDC_RESULT_GAME_AWAY_SCORE, away.c_str());
            HWND combo = GetDlgItem(e, IDC_RESULT_GAME_KIND);
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
            // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand for the
            // editor to take the choice.
            SendMessageA(
                e, WM_COMMAND, MAKEWPARAM(IDC_RESULT_GAME_KIND, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
            w32test::click_text(e, "ＯＫ");
        };
    }
    static w32test::Modal_script unchanged()
    {
        return [](HWND e) { w32test::click_text(e, "ＯＫ"); };
    }
    w32test::Modal_script answer(int button) { return w32test::answer_message_boxes(button, &boxes_); }
    // Scripts are used in turn: the first drives this dialog, and each later one drives the next
    // modal window that opens, whether editor, message box or pop-up menu.
    int run(std::vector<w32test::Modal_script> scripts)
    {
        Dlg_result_round dlg(&owner_);
        w32test::set_modal_script(w32test::in_turn(std::move(scripts)));
        return dlg.do_modal();
    }

    std::vector<w32test::Message_box_seen> boxes_;
};

}  // namespace

TEST_F(Result_round_test, ItOpensOnTheFirstRoundWithAGameToPlay)
{
    struct Case {
        const char* name;
        std::vector<Spec> games;
        int groups;
        Texts rounds;
        std::string shown;
        bool prev, next;
        // The offered groups follow the games. With games only in J1 the list is just J1, with no
        // 全グループ entry, even when J2 exists.
        Texts groups_offered;
    } cases[] = {
        {"round 2 has the first open game", season, 2, {"第1節", "第2節", "第3節"}, "第2節", true, true,
            {"全グループ", "J1", "J2"}},
        {"all played: the last round, here the games without one",
            {{0, 0, 1, 1, RESULT_NORMAL, 1, 0}, {0, 2, 3, 2, RESULT_DRAW, 0, 0}, {0, 1, 2, 0, RESULT_CANCEL}}, 2,
            {"第1節", "第2節", "未定"}, "未定", true, false, {"J1"}},
        {"the first round open", {{0, 0, 1, 1}, {1, 0, 1, 2}}, 2, {"第1節", "第2節"}, "第1節", false, true,
            {"全グループ", "J1", "J2"}},
        {"a single round", {{0, 0, 1, 5, RESULT_NORMAL, 1, 0}}, 1, {"第5節"}, "第5節", false, false, {"J1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.games, c.groups);
        Texts rounds, groups;
        std::string shown, group;
        // `reg` starts true so that a false result has to come from the dialog.
        bool prev = false, next = false, reg = true;
        run({[&](HWND d) {
            rounds = entries(d, IDC_RESULT_ROUND_ROUND);
            shown = chosen(d, IDC_RESULT_ROUND_ROUND);
            groups = entries(d, IDC_RESULT_ROUND_GROUP);
            group = chosen(d, IDC_RESULT_ROUND_GROUP);
            prev = enabled(d, IDC_RESULT_ROUND_PREV);
            next = enabled(d, IDC_RESULT_ROUND_NEXT);
            reg = enabled(d, IDOK);
            w32test::click_text(d, "閉じる");
        }});
        EXPECT_EQ(rounds, c.rounds);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(prev, c.prev);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(groups, c.groups_offered);
        EXPECT_EQ(group, c.groups_offered.front());
        EXPECT_FALSE(reg) << "nothing to register yet";
    }
}

TEST_F(Result_round_test, EditedRowsAreBoldUntilRegisteredWithYes)
{
    build(season);
    Rows opened, edited, after_no, after_yes;
    int plain = 0, bold = 0, registered = 0;
    bool reg_after_edit = false, reg_after_no = false, reg_after_yes = true;
    std::string doc_after_no;
    // Order of use: the dialog, the editor for row 1 (OK unchanged), the editor for row 0 (3-0),
    // then the two 登録 questions answered No and then Yes.
    run({
        [&](HWND d) {
            opened = rows(d);
            plain = ink(d, 1);
            open_row(d, 1);  // OK without a change still counts as an edit
            bold = ink(d, 1);
            open_row(d, 0);
            edited = rows(d);
            reg_after_edit = enabled(d, IDOK);
            w32test::click_text(d, "登録");
            w32test::pump();
            after_no = rows(d);
            reg_after_no = enabled(d, IDOK);
            doc_after_no = result_of(3);
            w32test::click_text(d, "登録");
            w32test::pump();
            after_yes = rows(d);
            reg_after_yes = enabled(d, IDOK);
            registered = ink(d, 1);
            w32test::click_text(d, "閉じる");
        },
        unchanged(),
        result("3", "0"),
        answer(IDNO),
        answer(IDYES),
    });
    EXPECT_EQ(
        opened, (Rows{{"", "浦和", open, "川崎", ""}, {"", "鹿島", open, "横浜", ""}, {"", "山形", open, "仙台", ""}}));
    // Bold must add more than a fifth of the plain ink, so small rendering noise cannot pass for
    // bold.
    EXPECT_GT(bold, plain + plain / 5) << "the edited row is drawn bold";
    // The marks give the outcome of 3-0: ○ beside the home side and ● beside the away side.
    EXPECT_EQ(edited[0], (std::vector<std::string>{"○", "浦和", " 3 －  0", "川崎", "●"}));
    EXPECT_TRUE(reg_after_edit);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, "第2節のデータを登録しますか？");
    EXPECT_EQ(boxes_[0].caption, "Korvalo");
    EXPECT_EQ(boxes_[0].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(doc_after_no, "0 0-0") << "No writes nothing";
    EXPECT_EQ(after_no, edited);
    EXPECT_TRUE(reg_after_no);
    EXPECT_EQ(result_of(3), "1 3-0") << "Yes writes the round";
    // Row 1 was OK'd unchanged and counts as an edit, but registering it leaves game 4 not played.
    EXPECT_EQ(result_of(4), "0 0-0");
    EXPECT_EQ(after_yes, edited) << "the round stays on display";
    EXPECT_FALSE(reg_after_yes);
    EXPECT_EQ(registered, plain) << "no row is bold after registering";
    // One notification for one registration, even though two rows were written.
    EXPECT_EQ(observer_.updates, 1);
    EXPECT_TRUE(Data_mgr::get_instance().is_modified());
}

// Stands in for the open tables: what the dialog shows while they follow.
struct Dialog_watch final : Observer {
    std::function<void()> look;
    void update(bool) override { look(); }
    virtual ~Dialog_watch() { Data_mgr::get_instance().remove_observer(this); }
};

TEST_F(Result_round_test, WhileTheTablesFollowARegisteredRoundTheDialogShowsItRegistered)
{
    build(season);
    Dialog_watch tables;
    Data_mgr::get_instance().add_observer(&tables);
    int plain = 0, bold = 0, seen = -1;
    bool register_seen = true;
    run({
        [&](HWND d) {
            plain = ink(d, 1);
            open_row(d, 1);
            // Another row selected: the edited one shows only its font.
            RECT r = row_rect(d, 0);
            w32test::advance_clock(1000);
            w32test::click(list(d), 150, (r.top + r.bottom) / 2);
            bold = ink(d, 1);
            // `look` is set only now, so it records the dialog as it is at the moment registration
            // notifies the observers.
            tables.look = [&] {
                seen = ink_now(d, 1);
                register_seen = enabled(d, IDOK);
            };
            w32test::click_text(d, "登録");
            w32test::pump();
            w32test::click_text(d, "閉じる");
        },
        unchanged(),
        answer(IDYES),
    });
    ASSERT_GT(bold, plain) << "bold before registering";
    // The row is already plain and 登録 disabled when the tables are told, so the dialog clears its
    // edits before the document notifies.
    EXPECT_EQ(seen, plain) << "the row plain again as the tables followed";
    EXPECT_FALSE(register_seen);
}

TEST_F(Result_round_test, LeavingARoundWithEditsAsksFirst)
{
    enum Action {
        next_button,
        prev_button,
        round_choice,
        close_button,
        close_box
    };
    struct Case {
        const char* name;
        Action action;
        int answer;
        std::string round_after;  // empty: the dialog has closed
        std::string doc_after;
        // `round_after` is the round shown after the answer, or empty when the dialog has closed.
        // `doc_after` is game 3's stored result. `edits_kept` says whether the unregistered edit
        // survived.
        bool edits_kept;
    } cases[] = {
        {"次節, cancel", next_button, IDCANCEL, "第2節", "0 0-0", true},
        {"round choice, cancel: the choice goes back", round_choice, IDCANCEL, "第2節", "0 0-0", true},
        {"前節, no: the edits are lost", prev_button, IDNO, "第1節", "0 0-0", false},
        {"次節, yes", next_button, IDYES, "第3節", "1 3-0", false},
        {"閉じる, cancel", close_button, IDCANCEL, "第2節", "0 0-0", true},
        {"閉じる, no", close_button, IDNO, "", "0 0-0", false},
        {"close box, yes", close_box, IDYES, "", "1 3-0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(season);
        boxes_.clear();
        std::string round_after = "";
        Rows back;
        bool reg = false;
        run({
            [&](HWND d) {
                open_row(d, 0);
                switch (c.action) {
                case next_button:
                    w32test::click_text(d, "次節");
                    break;
                case prev_button:
                    w32test::click_text(d, "前節");
                    break;
                case round_choice:
                    // Entry 2 is 第3節. After Cancel the combo shows 第2節 again.
                    pick(d, IDC_RESULT_ROUND_ROUND, 2);
                    break;
                case close_button:
                    w32test::click_text(d, "閉じる");
                    break;
                case close_box:
                    PostMessageA(d, WM_CLOSE, 0, 0);
                    break;
                }
                w32test::pump();
                if (c.round_after.empty()) {
                    // With the dialog ended, the rows cannot be read, so the case checks only the
                    // document and the question asked.
                    return;  // the dialog has ended: its loop stops once this returns
                }
                round_after = chosen(d, IDC_RESULT_ROUND_ROUND);
                reg = enabled(d, IDOK);
                if (round_after != "第2節") {
                    // Going back asks nothing, since any edits were already kept, dropped or
                    // written; the single recorded box confirms it. This shows whether round 2
                    // still marks its first row.
                    pick(d, IDC_RESULT_ROUND_ROUND, 1);  // back to round 2: what does it show?
                }
                back = rows(d);
                w32test::end_dialog(d, 0);
            },
            result("3", "0"),
            answer(c.answer),
        });
        EXPECT_EQ(round_after, c.round_after);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "第2節のデータに変更があります。登録しますか？");
        EXPECT_EQ(boxes_[0].buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
        EXPECT_EQ(result_of(3), c.doc_after);
        EXPECT_EQ(observer_.updates, c.answer == IDYES ? 1 : 0);
        if (!c.round_after.empty()) {
            EXPECT_EQ(reg, c.edits_kept);
            // ○ remains after Cancel as an unregistered edit, or after Yes as the stored 3-0.
            // After No the row is blank again.
            EXPECT_EQ(back[0][0], c.edits_kept || c.answer == IDYES ? "○" : "") << "round 2 as shown again";
        }
    }
}

TEST_F(Result_round_test, ACancelledGameBringsAReplayThatTheUndecidedRoundLists)
{
    build(season);
    int before = Data_mgr::get_instance().get_game_count();
    Texts rounds_after;
    bool next_after = false;
    Rows round2, undecided, undecided_again;
    run({
        [&](HWND d) {
            open_row(d, 2);  // 山形-仙台: cancelled
            w32test::click_text(d, "登録");
            w32test::pump();
            round2 = rows(d);
            rounds_after = entries(d, IDC_RESULT_ROUND_ROUND);
            next_after = enabled(d, IDC_RESULT_ROUND_NEXT);
            pick(d, IDC_RESULT_ROUND_ROUND, 3);
            undecided = rows(d);
            open_row(d, 0);  // the replay is cancelled in turn
            w32test::click_text(d, "登録");
            w32test::pump();
            undecided_again = rows(d);
            w32test::click_text(d, "閉じる");
        },
        result("", "", 1),
        answer(IDYES),
        result("", "", 1),
        answer(IDYES),
    });
    EXPECT_EQ(round2[2], (std::vector<std::string>{"", "山形", "  中止  ", "仙台", ""}));
    // Registering the cancellation adds 未定 as the last round, because the replay has no round.
    EXPECT_EQ(rounds_after, (Texts{"第1節", "第2節", "第3節", "未定"}));
    EXPECT_TRUE(next_after);
    EXPECT_EQ(undecided, (Rows{{"", "山形", open, "仙台", ""}}));
    // The 未定 round now lists the cancelled replay and the new replay it brought, without reopening
    // the round.
    EXPECT_EQ(undecided_again, (Rows{{"", "山形", "  中止  ", "仙台", ""}, {"", "山形", open, "仙台", ""}}))
        << "the new replay is listed at once";
    Data_mgr& doc = Data_mgr::get_instance();
    // Each cancellation appends one replay. Game `before` is the first replay, now cancelled and
    // without a round, and `before + 1` is its own replay, not yet played.
    ASSERT_EQ(doc.get_game_count(), before + 2);
    EXPECT_FALSE(doc.get_game(before)->get_round().is_set());
    EXPECT_EQ(doc.get_game(before)->get_result(), RESULT_CANCEL);
    EXPECT_EQ(doc.get_game(before + 1)->get_result(), RESULT_NONE);
    EXPECT_EQ(observer_.updates, 2) << "once per registration";
}

TEST_F(Result_round_test, TheGroupFilterHidesRowsButRegisteringWritesTheWholeRound)
{
    build(season);
    Rows j2, all, j1;
    int bold_j2_row = 0, plain_j2_row = 0;
    run({
        [&](HWND d) {
            // Measured in the all-groups view, where J2's 山形-仙台 is row 2.
            plain_j2_row = ink(d, 2);
            // Entry 2 is J2, whose only row is 山形-仙台, so row 0 there is document game 5.
            pick(d, IDC_RESULT_ROUND_GROUP, 2);
            j2 = rows(d);
            open_row(d, 0);
            pick(d, IDC_RESULT_ROUND_GROUP, 0);  // no question
            all = rows(d);
            bold_j2_row = ink(d, 2);
            // Entry 1 is J1, with two round-2 games. Its row 0 is 浦和-川崎, document game 3.
            pick(d, IDC_RESULT_ROUND_GROUP, 1);
            j1 = rows(d);
            open_row(d, 0);
            w32test::click_text(d, "登録");
            w32test::pump();
            w32test::click_text(d, "閉じる");
        },
        result("1", "0"),
        result("2", "2"),
        answer(IDYES),
    });
    EXPECT_EQ(j2, (Rows{{"", "山形", open, "仙台", ""}}));
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2], (std::vector<std::string>{"○", "山形", " 1 －  0", "仙台", "●"})) << "the edit is still there";
    EXPECT_GT(bold_j2_row, plain_j2_row) << "and still bold";
    EXPECT_EQ(j1.size(), 2u);
    EXPECT_EQ(boxes_.size(), 1u) << "choosing a group asks nothing";
    EXPECT_EQ(result_of(3), "3 2-2");
    // Registering writes the edits of the whole round, including those in a group the filter
    // hides.
    EXPECT_EQ(result_of(5), "1 1-0") << "the hidden group's edit is written too";
    EXPECT_EQ(observer_.updates, 1);
}

TEST_F(Result_round_test, ThePopupOffersEditAtTheRowOrTheMouse)
{
    build(season);
    std::vector<POINT> menus;
    POINT row_middle{};
    std::string text_after;
    run({
        [&](HWND d) {
            RECT r = row_rect(d, 2);
            w32test::advance_clock(1000);
            w32test::click(list(d), 150, (r.top + r.bottom) / 2);
            w32test::pump();
            // Only y is compared. The x of 0 merely turns the row's middle into screen
            // coordinates.
            row_middle = POINT{0, (r.top + r.bottom) / 2};
            ClientToScreen(list(d), &row_middle);
            SetFocus(list(d));
            // The menu key opens the menu for the selected row (row 2). That menu is dismissed,
            // and a right click then opens another menu at the mouse.
            w32test::key(VK_APPS);
            w32test::pump();
            w32test::advance_clock(1000);
            w32test::click(list(d), 150, (r.top + r.bottom) / 2, VK_RBUTTON);
            w32test::pump();
            text_after = rows(d)[2][2];
            w32test::end_dialog(d, 0);
        },
        [&](HWND popup) {
            RECT pr;
            GetWindowRect(popup, &pr);
            menus.push_back(POINT{pr.left, pr.top});
            w32test::dismiss_menu(popup);
        },
        [&](HWND popup) {
            RECT pr;
            GetWindowRect(popup, &pr);
            menus.push_back(POINT{pr.left, pr.top});
            // 編集 opens the editor for row 2, which stores 0-4. The changed score text proves which
            // row was edited.
            EXPECT_TRUE(w32test::choose_menu_item(popup, "編集"));
        },
        result("0", "4"),
    });
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].y, row_middle.y) << "the menu key opens at the last row's middle";
    EXPECT_EQ(text_after, " 0 －  4") << "編集 opened the editor";
}

TEST_F(Result_round_test, F1AsksForHelpAndTheDialogStaysOpen)
{
    build(season);
    bool open_after = false;
    run({
        [&](HWND d) {
            w32test::key(VK_F1);
            w32test::pump();
            open_after = IsWindowVisible(d);
            w32test::click_text(d, "閉じる");
        },
        answer(IDOK),
    });
    EXPECT_TRUE(open_after);
    ASSERT_EQ(boxes_.size(), 1u) << "without a help engine the help wrapper says so";
    EXPECT_EQ(boxes_[0].text, "HtmlHelpを開けません。");
}
