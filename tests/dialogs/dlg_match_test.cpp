// The game detail dialog: what it shows of a game in either display mode,
// its two editors committing at once and notifying once each, the round
// label of a game moved within a stage table, and an owner that closes
// itself while the dialog is open; an edit is shown whole before the open
// tables follow it.
#include "dialogs/dlg_match.h"

#include <map>

#include "model/observer.h"
#include "resources/resource.h"
#include "tests/dialogs/doc_dialog_fixture.h"

namespace {

// UTC+h:00 as a zone (12:00 plus the offset).
Bcl_time utc(int hours)
{
    // utc(-5) gives 7:00, which the dialog shows as the zone "UTC-5:00" in venue-time mode.
    return Bcl_time(12 + hours, 0, 0, 0);
}

// This order fixes the indices the tests read back: 0 round, 1 date, 2 time, 3 zone, 4 home mark,
// 7 score, 10 away mark, 11 note.
const int fields[] = {IDC_MATCH_ROUND, IDC_MATCH_DATE, IDC_MATCH_TIME, IDC_MATCH_ZONE, IDC_MATCH_HOME_MARK,
    IDC_MATCH_HOME_GROUP, IDC_MATCH_HOME_TEAM, IDC_MATCH_SCORE, IDC_MATCH_AWAY_GROUP, IDC_MATCH_AWAY_TEAM,
    IDC_MATCH_AWAY_MARK, IDC_MATCH_NOTE};

std::vector<std::string> shown(HWND d)
{
    std::vector<std::string> out;
    for (int id : fields) {
        out.push_back(w32test::text_of(GetDlgItem(d, id)));
    }
    return out;
}

}  // namespace

class Match_test : public Doc_dialog_test {
protected:
    void SetUp() override
    {
        Doc_dialog_test::SetUp();
        // Two groups of two teams; the games below are within the first, so both group fields show
        // G1.
        make_groups({{"浦和", "鹿島"}, {"大阪", "京都"}});
    }
    // The stored game at an index after setting the schedule.
    static Game* store(std::vector<Game> games, int index = 0)
    {
        // The pointer comes from the document after set_games, so the dialog works on the stored
        // game and not on the argument.
        doc().set_games(games);
        return doc().get_game(index);
    }
    std::vector<std::string> open_and_read(Game* g, Disp_stage stage = Disp_stage())
    {
        // The dialog gets the home team's group and a default Disp_stage unless a stage is passed;
        // Escape closes it without any edit.
        Dlg_match dlg(&owner_, g, g->get_home()->get_group(), &stage);
        std::vector<std::string> out;
        run(dlg, [&](HWND d) {
            out = shown(d);
            w32test::key(VK_ESCAPE);
        });
        return out;
    }
};

TEST_F(Match_test, TheFieldsShowTheGameInTheDisplayMode)
{
    // 20:00 at UTC-5 is 10:00 the next day at UTC+9, which mode 0 shows with no zone; mode 1 keeps
    // the venue's 20:00 and shows its zone.
    Game abroad = game_at("浦和-鹿島", 2005, 5, 5, 20, 0, utc(-5));
    abroad.set_round(Round(3));
    abroad.set_result(2, 1, RESULT_NORMAL);
    abroad.set_comment("雨天");
    Game* g = store({abroad});
    struct Case {
        const char* name;
        int mode;
        std::vector<std::string> fields;
    } cases[] = {
        {"Japan time: the next day, no zone", 0,
            {"第3節", "2005/ 5/ 6(金)", "10:00", "", "○", "G1", "浦和", " 2 －  1", "G1", "鹿島", "●", "雨天"}},
        {"venue time with its zone", 1,
            {"第3節", "2005/ 5/ 5(木)", "20:00", "UTC-5:00", "○", "G1", "浦和", " 2 －  1", "G1", "鹿島", "●", "雨天"}},
    };
    for (const Case& c : cases) {
        // Only the document's time mode differs between the two openings of the same stored game.
        doc().set_time_mode(c.mode);
        EXPECT_EQ(open_and_read(g), c.fields) << c.name;
    }
}

TEST_F(Match_test, AGameWithoutRoundOrDateShowsThemUndecidedAndTheMarksOfItsResult)
{
    struct Case {
        const char* name;
        RESULT kind;
        const char* home_mark;
        const char* score;
        const char* away_mark;
    } cases[] = {
        {"before the game", RESULT_NONE, "", "－", ""},
        {"cancelled", RESULT_CANCEL, "", "中止", ""},
        {"won at home by lot", RESULT_LOTTERY_HOME, "▽", " 1 －  1", "▼"},
        {"drawn", RESULT_DRAW, "△", " 1 －  1", "△"},
        {"lost after extra time", RESULT_EXTRA, "■", " 1 －  2", "□"},
    };
    for (const Case& c : cases) {
        // The away score is 2 only in the extra-time case, so the home side loses 1-2 there (■
        // home, □ away); every other case is 1-1, which the before-game and cancelled cases hide
        // behind "－" and "中止".
        Game* g = store({game("浦和-鹿島", c.kind, 1, c.kind == RESULT_EXTRA ? 2 : 1)});
        std::vector<std::string> f = open_and_read(g);
        EXPECT_EQ(f[0], "節未定") << c.name;
        EXPECT_EQ(f[1], "試合日未定") << c.name;
        EXPECT_EQ(f[2], "") << c.name;
        EXPECT_EQ(f[4], c.home_mark) << c.name;
        EXPECT_EQ(f[7], c.score) << c.name;
        EXPECT_EQ(f[10], c.away_mark) << c.name;
    }
}

TEST_F(Match_test, EnteringAResultStoresItAndNotifiesOnce)
{
    Game* g = store({game("浦和-鹿島")});
    Dlg_match dlg(&owner_, g, g->get_home()->get_group(), nullptr);
    std::vector<std::string> after;
    // -1 remains if the first script never runs.
    int updates_inside = -1;
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            // Opens the result editor, which the second script answers with 3-0, a note and OK.
            w32test::click_text(d, "結果登録");
            w32test::pump();
            // Read while this dialog is still open: the fields already show the home win and the
            // count is 1 from the editor's OK alone.
            after = shown(d);
            updates_inside = observer_.updates;
            // A second editor, cancelled by the third script; the final count staying at 1 shows
            // that Cancel notifies nobody.
            w32test::click_text(d, "結果登録");
            w32test::pump();  // the second editor is cancelled
            w32test::key(VK_ESCAPE);
        },
        [](HWND r) {
            type_field(r, IDC_RESULT_GAME_HOME_SCORE, "3");
            type_field(r, IDC_RESULT_GAME_AWAY_SCORE, "0");
            type_field(r, IDC_RESULT_GAME_NOTE, "快勝");
            w32test::click_text(r, "ＯＫ");
        },
        [](HWND) { w32test::key(VK_ESCAPE); },
    }));
    // Escape closes this dialog, so do_modal returns 0 even though the result was already
    // committed.
    EXPECT_EQ(dlg.do_modal(), 0);
    EXPECT_EQ(after[4], "○");
    EXPECT_EQ(after[7], " 3 －  0");
    EXPECT_EQ(after[10], "●");
    EXPECT_EQ(after[11], "快勝");
    EXPECT_EQ(updates_inside, 1);
    EXPECT_EQ(observer_.updates, 1) << "Cancel notifies nobody";
    EXPECT_EQ(g->get_result(), RESULT_NORMAL);
    EXPECT_EQ(g->get_home_score(), 3);
    EXPECT_EQ(g->get_comment(), "快勝");
    EXPECT_TRUE(doc().is_modified());
}

TEST_F(Match_test, BothEditorsCommitAtOnceAndNotifyOnceEach)
{
    // Starts from a stored 1-0 home win, so both editors change what is shown.
    Game* g = store({game("浦和-鹿島", RESULT_NORMAL, 1, 0)});
    Dlg_match dlg(&owner_, g, g->get_home()->get_group(), nullptr);
    std::vector<std::string> after;
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            w32test::click_text(d, "日程変更");
            w32test::pump();
            // The schedule editor's OK has already stored round 4 and notified once, while this
            // dialog is still open.
            EXPECT_EQ(observer_.updates, 1);
            EXPECT_TRUE(g->get_round() == Round(4)) << "stored before the dialog ends";
            w32test::click_text(d, "結果登録");
            w32test::pump();
            after = shown(d);
            w32test::key(VK_ESCAPE);
        },
        [](HWND s) {
            // The round check is ticked before the round is typed, and the pump lets the editor
            // react to it first.
            w32test::choose(s, IDC_SCHEDULE_GAME_ROUND_CHECK);
            w32test::pump();
            type_field(s, IDC_SCHEDULE_GAME_ROUND, "4");
            // Emptying the field first leaves only the typed text in it.
            SetDlgItemTextA(s, IDC_SCHEDULE_GAME_NOTE, "");
            type_field(s, IDC_SCHEDULE_GAME_NOTE, "順延");
            w32test::click_text(s, "ＯＫ");
        },
        [](HWND r) {
            // The away score is emptied so 2 replaces the stored 0, turning 1-0 into a 1-2 home
            // loss, shown as ● at index 4.
            SetDlgItemTextA(r, IDC_RESULT_GAME_AWAY_SCORE, "");
            type_field(r, IDC_RESULT_GAME_AWAY_SCORE, "2");
            w32test::click_text(r, "ＯＫ");
        },
    }));
    EXPECT_EQ(dlg.do_modal(), 0);
    EXPECT_EQ(observer_.updates, 2);
    EXPECT_EQ(after[0], "第4節");
    EXPECT_EQ(after[7], " 1 －  2");
    EXPECT_EQ(after[4], "●");
    EXPECT_TRUE(g->get_round() == Round(4));
    EXPECT_EQ(g->get_away_score(), 2);
}

TEST_F(Match_test, AChangedRoundIsLabelledWithinTheStageOrPlainlyNeverFailing)
{
    struct Case {
        const char* name;
        int first_round, second_round;
        const char* typed;
        const char* label;
    } cases[] = {
        {"a new round of the stage", 2, 3, "5", "第1節（第5節）"},
        {"moved before the first meeting: out of the stage", 2, 3, "1", "第1節"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first meeting is round 2 and the opened game, stored at index 1, is round 3; with
        // Disp_stage(1, 1) its label reads 第1節（第3節）, the round within the stage followed by the
        // game's own round in brackets.
        Game first = game("浦和-鹿島");
        first.set_round(Round(c.first_round));
        Game second = game("鹿島-浦和");
        second.set_round(Round(c.second_round));
        Game* g = store({first, second}, 1);
        Disp_stage second_leg(1, 1);
        EXPECT_EQ(open_and_read(g, second_leg)[0], "第1節（第3節）");
        Dlg_match dlg(&owner_, g, g->get_home()->get_group(), &second_leg);
        std::string label;
        w32test::set_modal_script(w32test::in_turn({
            [&](HWND d) {
                w32test::click_text(d, "日程変更");
                w32test::pump();
                label = w32test::text_of(GetDlgItem(d, IDC_MATCH_ROUND));
                w32test::key(VK_ESCAPE);
            },
            [&](HWND s) {
                // The round field is emptied so the typed round replaces the stored one.
                SetDlgItemTextA(s, IDC_SCHEDULE_GAME_ROUND, "");
                type_field(s, IDC_SCHEDULE_GAME_ROUND, c.typed);
                w32test::click_text(s, "ＯＫ");
            },
        }));
        EXPECT_EQ(dlg.do_modal(), 0);
        // Typing 5 keeps the game in the stage as 第1節（第5節）; typing 1 puts it before the round-2
        // first meeting, so it is labelled plainly as 第1節.
        EXPECT_EQ(label, c.label);
        // Whatever the label, the typed round is what is stored.
        EXPECT_TRUE(g->get_round() == Round(std::atoi(c.typed)));
    }
}

namespace {

// What a field shows: the pixels of its client area as drawn.
std::vector<COLORREF> picture(HWND field)
{
    // Pixels are taken row by row over the client rectangle, whose left and top are 0; comparing
    // two such vectors shows whether the field was painted differently, not only whether its text
    // changed.
    RECT r;
    GetClientRect(field, &r);
    std::vector<COLORREF> out;
    for (int y = 0; y < r.bottom; ++y) {
        for (int x = 0; x < r.right; ++x) {
            out.push_back(w32test::pixel(field, x, y));
        }
    }
    return out;
}

// Stands in for the open tables: while it is told of an edit, it takes
// what the dialog's fields show then.
class Field_watch final : public Observer {
public:
    explicit Field_watch(std::vector<int> ids) : ids_(std::move(ids)) {}
    // Removing itself here keeps the document from notifying a watcher that has gone out of scope
    // at the end of a loop pass.
    virtual ~Field_watch() { Data_mgr::get_instance().remove_observer(this); }
    // Snapshots the fields from inside the notification; dialog must be set before any edit,
    // because take reads the fields through it.
    void update(bool) override { seen = take(); }
    std::map<int, std::vector<COLORREF>> take() const
    {
        std::map<int, std::vector<COLORREF>> out;
        for (int id : ids_) {
            out[id] = picture(GetDlgItem(dialog, id));
        }
        return out;
    }

    HWND dialog = nullptr;
    // Stays empty unless update ran, which the size check in the test relies on.
    std::map<int, std::vector<COLORREF>> seen;

private:
    std::vector<int> ids_;
};

}  // namespace

TEST_F(Match_test, WhileTheTablesFollowAnEditTheDialogShowsAllOfItAlready)
{
    struct Case {
        const char* name;
        const char* button;
        std::vector<int> changed;
        w32test::Modal_script editor;
    } cases[] = {
        {"result", "結果登録", {IDC_MATCH_HOME_MARK, IDC_MATCH_SCORE, IDC_MATCH_AWAY_MARK, IDC_MATCH_NOTE},
            [](HWND r) {
                type_field(r, IDC_RESULT_GAME_HOME_SCORE, "3");
                type_field(r, IDC_RESULT_GAME_AWAY_SCORE, "0");
                type_field(r, IDC_RESULT_GAME_NOTE, "快勝");
                w32test::click_text(r, "ＯＫ");
            }},
        {"schedule", "日程変更", {IDC_MATCH_ROUND, IDC_MATCH_NOTE},
            [](HWND s) {
                w32test::choose(s, IDC_SCHEDULE_GAME_ROUND_CHECK);
                w32test::pump();
                type_field(s, IDC_SCHEDULE_GAME_ROUND, "4");
                type_field(s, IDC_SCHEDULE_GAME_NOTE, "順延");
                w32test::click_text(s, "ＯＫ");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh schedule per case, so the second case does not start from the first case's edit.
        Game* g = store({game("浦和-鹿島")});
        Field_watch tables(c.changed);
        doc().add_observer(&tables);
        Dlg_match dlg(&owner_, g, g->get_home()->get_group(), nullptr);
        std::map<int, std::vector<COLORREF>> before, after;
        w32test::set_modal_script(w32test::in_turn({
            [&](HWND d) {
                // The pump lets the dialog paint before the first snapshot is taken.
                w32test::pump();
                tables.dialog = d;
                before = tables.take();
                w32test::click_text(d, c.button);
                w32test::pump();
                after = tables.take();
                w32test::key(VK_ESCAPE);
            },
            c.editor,
        }));
        EXPECT_EQ(dlg.do_modal(), 0);
        // seen is filled only inside update, so its size matching the watched ids shows the
        // notification arrived.
        ASSERT_EQ(tables.seen.size(), c.changed.size()) << "the tables were told";
        for (int id : c.changed) {
            EXPECT_TRUE(before[id] != after[id]) << "field " << id << " changed";
            // Equal pictures mean each field had already been repainted when the tables were told,
            // not merely given its new text.
            EXPECT_TRUE(tables.seen[id] == after[id])
                << "field " << id << " showed its new value as the tables followed";
        }
    }
}

namespace {

// A window standing in for a table: it owns the stage it shows, closes
// itself by posting WM_CLOSE when the document changes, and deletes itself
// when its window is destroyed.
class Closing_table final : public Bcl_wnd, public Observer {
public:
    explicit Closing_table(bool* deleted) : deleted_(deleted)
    {
        // This name has to match the class registered in the test before create is called.
        class_name_ = "ClosingTable";
        // The window deletes its own object when it is destroyed, so whoever creates it with new
        // must not delete it.
        add_message(WM_NCDESTROY, &Closing_table::on_nc_destroy);
    }
    ~Closing_table() override
    {
        // Unregistering here stops the document from notifying a table that has been deleted.
        Data_mgr::get_instance().remove_observer(this);
        *deleted_ = true;
    }
    // WM_CLOSE is posted, not sent, so the table closes after the notification returns, while the
    // match dialog's modal loop is still running.
    void update(bool) override { post_message(WM_CLOSE, 0, 0); }
    // The dialog is given a pointer to this stage, which goes away together with the table.
    Disp_stage stage{1, 0};

private:
    void on_nc_destroy(WPARAM, LPARAM) { delete this; }
    bool* deleted_;
};

}  // namespace

TEST_F(Match_test, AnOwnerThatClosesItselfMeanwhileEndsTheDialogSafely)
{
    Game first = game("浦和-鹿島");
    first.set_round(Round(1));
    Game* g = store({first});
    // The function-local static registers the class once per process, however often this test
    // runs.
    static bool registered = [] {
        Bcl_wnd w;
        w.set_menu_name("");
        return w.register_class("ClosingTable", nullptr, false);
    }();
    ASSERT_TRUE(registered);
    bool deleted = false;
    // Allocated with new because it deletes itself on WM_NCDESTROY; deleted records when that
    // happens.
    auto* table = new Closing_table(&deleted);
    table->set_title("table");
    ASSERT_TRUE(table->create(nullptr, 100, 100, 500, 400));
    doc().add_observer(table);
    // The table is both the dialog's owner and the lender of its stage, so both go away when the
    // table closes.
    Dlg_match dlg(table, g, g->get_home()->get_group(), &table->stage);
    w32test::set_modal_script(w32test::in_turn({
        [&](HWND d) {
            EXPECT_EQ(w32test::text_of(GetDlgItem(d, IDC_MATCH_ROUND)), "第1節（第1節）");
            w32test::click_text(d, "結果登録");
            w32test::pump();
        },
        [](HWND r) {
            type_field(r, IDC_RESULT_GAME_HOME_SCORE, "1");
            type_field(r, IDC_RESULT_GAME_AWAY_SCORE, "0");
            w32test::click_text(r, "ＯＫ");
        },
    }));
    // The result's OK notifies the table, which posts WM_CLOSE; destroying the owner ends the
    // dialog, which then returns 0.
    EXPECT_EQ(dlg.do_modal(), 0) << "ended with its owner";
    EXPECT_TRUE(deleted) << "the table closed itself while the dialog was open";
    EXPECT_EQ(g->get_result(), RESULT_NORMAL) << "and the result is in the document";
    EXPECT_EQ(observer_.updates, 1);
}

TEST_F(Match_test, WidenedTheMarksStayBesideTheirTeams)
{
    Game* g = store({game("浦和-鹿島", RESULT_NORMAL, 1, 0)});
    Dlg_match dlg(&owner_, g, g->get_home()->get_group(), nullptr);
    run(dlg, [](HWND d) {
        // Child rectangles are mapped from screen to dialog client coordinates, with the RECT
        // passed as two POINTs.
        auto rect = [&](int id) {
            RECT r;
            GetWindowRect(GetDlgItem(d, id), &r);
            MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        auto width = [&](int id) { return rect(id).right - rect(id).left; };
        int home_mark = rect(IDC_MATCH_HOME_MARK).left, score = width(IDC_MATCH_SCORE);
        int home = width(IDC_MATCH_HOME_TEAM), away = width(IDC_MATCH_AWAY_TEAM);
        // The row spans from the home mark's left edge to the away mark's right edge; gap is the
        // space between the away team field and its mark.
        int row = rect(IDC_MATCH_AWAY_MARK).right - home_mark;
        int note = rect(IDC_MATCH_NOTE).bottom - rect(IDC_MATCH_NOTE).top;
        int gap = rect(IDC_MATCH_AWAY_MARK).left - rect(IDC_MATCH_AWAY_TEAM).right;
        RECT w;
        GetWindowRect(d, &w);
        // The dialog grows by 200 across and 100 down, keeping its position and z-order.
        SetWindowPos(d, nullptr, 0, 0, w.right - w.left + 200, w.bottom - w.top + 100, SWP_NOMOVE | SWP_NOZORDER);
        w32test::pump();
        int grown = rect(IDC_MATCH_AWAY_MARK).right - home_mark - row;
        EXPECT_GE(grown, 198);
        EXPECT_EQ(rect(IDC_MATCH_HOME_MARK).left, home_mark);
        // All of the row's growth goes to the two team fields, split between them within one
        // pixel, while the home mark, the score and the away mark's gap stay as they were.
        EXPECT_EQ(width(IDC_MATCH_HOME_TEAM) - home + width(IDC_MATCH_AWAY_TEAM) - away, grown)
            << "the two team columns take all the width";
        EXPECT_LE(std::abs((width(IDC_MATCH_HOME_TEAM) - home) - (width(IDC_MATCH_AWAY_TEAM) - away)), 1);
        EXPECT_EQ(width(IDC_MATCH_SCORE), score);
        EXPECT_EQ(rect(IDC_MATCH_AWAY_MARK).left - rect(IDC_MATCH_AWAY_TEAM).right, gap) << "beside the away column";
        EXPECT_EQ(rect(IDC_MATCH_NOTE).bottom - rect(IDC_MATCH_NOTE).top, note + 100) << "the comment takes the height";
    });
}
