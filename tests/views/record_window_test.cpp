// The team record and head-to-head tables in an MDI frame on the null
// backend: opening them through the 表示 commands and the lookup that
// focuses an open one, the list's columns and cells in Japan and local
// time, its sorting, the row selected and the splitter at opening, the
// pop-up menu and its commands, the focus between the two panes, and how a
// table follows the document (rebuild, retitle, close itself, also when its
// team is deleted).
#include <memory>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/views/frame_fixture.h"
#include "tests/views/views_fixture.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

class Record_window_test : public With_frame<Views_test> {
protected:
    static Rows rows(View_record* v) { return w32test::list_view_rows(v->get_list().get_hwnd()); }
    // One column of the list, top to bottom.
    static std::vector<std::string> column(View_record* v, int c)
    {
        std::vector<std::string> out;
        for (const auto& r : rows(v)) {
            out.push_back(r[static_cast<std::size_t>(c)]);
        }
        return out;
    }
    static std::vector<std::string> headings(View_record* v)
    {
        std::vector<std::string> out;
        HWND list = v->get_list().get_hwnd();
        for (int c = 0; c < v->get_list().get_column_count(); ++c) {
            char text[64] = {};
            LVCOLUMNA col{};
            col.mask = LVCF_TEXT;
            col.pszText = text;
            col.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
            out.push_back(text);
        }
        return out;
    }
    static std::vector<int> selected(View_record* v)
    {
        std::vector<int> out;
        for (int i = v->get_list().get_next_item(-1, LVNI_SELECTED); i >= 0;
             i = v->get_list().get_next_item(i, LVNI_SELECTED)) {
            out.push_back(i);
        }
        return out;
    }
    static int top_row(View_record* v) { return static_cast<int>(v->get_list().send_message(LVM_GETTOPINDEX, 0, 0)); }
    // A click on the heading of list column c.
    static void click_heading(View_record* v, int c)
    {
        HWND header = reinterpret_cast<HWND>(v->get_list().send_message(LVM_GETHEADER, 0, 0));
        int x = 0;
        for (int k = 0; k < c; ++k) {
            x += v->get_list().get_column_width(k);
        }
        w32test::click(header, x + v->get_list().get_column_width(c) / 2, 5);
        w32test::pump();
    }
    // The middle of a row of the list, in its client coordinates.
    static POINT row_point(View_record* v, int row)
    {
        RECT r{};
        r.left = LVIR_BOUNDS;
        v->get_list().send_message(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Right-clicks a row and chooses a pop-up item; the item's state is
    // noted (-1 when the menu has no such item or none opened).
    UINT popup(View_record* v, int row, const char* item, UINT id)
    {
        UINT state = static_cast<UINT>(-1);
        w32test::set_modal_script([&](HWND modal) {
            if (!w32test::is_menu_popup(modal)) {
                w32test::end_dialog(modal, IDCANCEL);
                return;
            }
            state = GetMenuState(w32test::menu_of_popup(modal), id, MF_BYCOMMAND);
            if (!w32test::choose_menu_item(modal, item)) {
                w32test::dismiss_menu(modal);
            }
        });
        POINT p = row_point(v, row);
        w32test::click(v->get_list().get_hwnd(), p.x, p.y, VK_RBUTTON);
        w32test::pump();
        w32test::set_modal_script(nullptr);
        return state;
    }
};

TEST_F(Record_window_test, TheCommandsOpenTheTablesAndTheLookupFocusesOneThatShowsTheSame)
{
    two_group_league();
    command(ID_VIEW_TEAM);
    auto* a = dynamic_cast<View_team*>(active());
    ASSERT_NE(nullptr, a);
    EXPECT_EQ("チーム戦績－A(総合)", title(a));
    EXPECT_TRUE(a->is_observing());
    command(ID_VIEW_TEAM, [](HWND d) { w32test::choose_entry(d, IDC_TEAM_STAGE_TEAM, 1); });
    auto* b = dynamic_cast<View_team*>(active());
    ASSERT_NE(nullptr, b);
    EXPECT_EQ("チーム戦績－B(総合)", title(b));
    command(ID_VIEW_TEAM);
    EXPECT_EQ(a, active()) << "the table of A gets the focus";
    EXPECT_EQ(2, table_count());

    command(ID_VIEW_VS_TEAM);
    auto* ab = dynamic_cast<View_vs_team*>(active());
    ASSERT_NE(nullptr, ab);
    EXPECT_EQ("対戦成績－AvsB(総合)", title(ab));
    // B against A is a table of its own; a stage is part of the choice.
    View_vs_team* ba = vs_view(team("B"), team("A"));
    View_team* first_leg = team_view(team("A"), Disp_stage(1, 0));
    ASSERT_NE(nullptr, ba);
    ASSERT_NE(nullptr, first_leg);
    EXPECT_EQ("対戦成績－BvsA(総合)", title(ba));
    EXPECT_EQ("チーム戦績－A(1対戦毎1ステージ)", title(first_leg));
    EXPECT_EQ(5, table_count());

    struct Case {
        const char* name;
        int kind;
        const char* team;
        const char* opponent;
        Disp_stage stage;
        View* expected;
    } cases[] = {
        {"team A", View_kind::team, "A", nullptr, Disp_stage(), a},
        {"team B", View_kind::team, "B", nullptr, Disp_stage(), b},
        {"team A, first leg", View_kind::team, "A", nullptr, Disp_stage(1, 0), first_leg},
        {"team A, second leg", View_kind::team, "A", nullptr, Disp_stage(1, 1), nullptr},
        {"team C", View_kind::team, "C", nullptr, Disp_stage(), nullptr},
        {"A against B", View_kind::vs_team, "A", "B", Disp_stage(), ab},
        {"B against A", View_kind::vs_team, "B", "A", Disp_stage(), ba},
        {"A against C", View_kind::vs_team, "A", "C", Disp_stage(), nullptr},
        {"A against B, first leg", View_kind::vs_team, "A", "B", Disp_stage(1, 0), nullptr},
        {"a team's record is no head-to-head", View_kind::vs_team, "A", nullptr, Disp_stage(), nullptr},
        {"another kind with the team", View_kind::rank, "A", "B", Disp_stage(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View_choices v;
        v.set_kind(c.kind);
        v.set_team(team(c.team));
        v.set_opponent(c.opponent ? team(c.opponent) : nullptr);
        v.set_group(doc().get_group(0));
        v.set_stage(c.stage);
        EXPECT_EQ(c.expected, find_open_view(*frame_, v));
    }

    // The frame's record openers find them too, and open what is missing.
    frame_->opens_records = true;
    frame_->open_vs_team_view(team("B"), team("A"), Disp_stage());
    w32test::pump();
    EXPECT_EQ(ba, active());
    frame_->open_team_view(team("C"), Disp_stage());
    w32test::pump();
    EXPECT_EQ("チーム戦績－C(総合)", title(active()));
    EXPECT_EQ(6, table_count());
}

TEST_F(Record_window_test, TheListShowsTheTeamsGamesInJapanAndInLocalTime)
{
    make_groups({{"A", "B", "C", "D"}}, ranked_conf(true));
    Game comment = at("A-C", 5, "2024-05-04", "18:00", 9, RESULT_DRAW, 0, 0);
    comment.set_comment("雨天\n順延\n");
    set_games({
        at("A-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 2, 0),
        // Kicked off at 22:00 a zone of UTC+1: 6:00 the next day in Japan.
        at("C-A", 2, "2024-04-13", "22:00", 1, RESULT_EXTRA, 1, 2),
        // No kick-off time, cancelled.
        at("A-D", 3, "2024-04-20", "", -5, RESULT_CANCEL, 0, 0),
        at("B-A", 4, "2024-04-27", "18:00", 9, RESULT_LOTTERY_HOME, 1, 1),
        comment,
        at("D-A", 0, "", "", 9),
        at("B-C", 1, "2024-04-06", "18:00", 9),
    });
    View_team* v = team_view(team("A"));
    ASSERT_NE(nullptr, v);
    EXPECT_EQ((std::vector<std::string>{"節", "日付", "時間", "対戦相手", "", "結果", "得点", "備考"}), headings(v));
    EXPECT_EQ((Rows{
                  {"第1節", "2024/ 4/ 6(土)", "18:00", "B", "ホーム", "○", "2-0", ""},
                  {"第2節", "2024/ 4/14(日)", " 6:00", "C", "アウェイ", "□", "2-1", ""},
                  {"第3節", "2024/ 4/20(土)", "", "D", "ホーム", "中止", "", ""},
                  {"第4節", "2024/ 4/27(土)", "18:00", "B", "アウェイ", "▼", "1-1", ""},
                  {"第5節", "2024/ 5/ 4(土)", "18:00", "C", "ホーム", "△", "0-0", "雨天 順延"},
                  {"節未定", "", "", "D", "アウェイ", "", "", ""},
              }),
        rows(v));

    View_vs_team* vs = vs_view(team("A"), team("B"));
    ASSERT_NE(nullptr, vs);
    EXPECT_EQ((std::vector<std::string>{"節", "日付", "時間", "", "結果", "得点", "備考"}), headings(vs));
    EXPECT_EQ((Rows{
                  {"第1節", "2024/ 4/ 6(土)", "18:00", "ホーム", "○", "2-0", ""},
                  {"第4節", "2024/ 4/27(土)", "18:00", "アウェイ", "▼", "1-1", ""},
              }),
        rows(vs));

    // Local time: the venue's date and time, and the zone as column 3, for
    // every game, with a kick-off time or not.
    doc().set_time_mode(1);
    doc().notify(false);
    EXPECT_EQ((std::vector<std::string>{"節", "日付", "時間", "タイムゾーン", "対戦相手", "", "結果", "得点", "備考"}),
        headings(v));
    EXPECT_EQ(120, v->get_list().get_column_width(3));
    EXPECT_EQ((std::vector<std::string>{
                  "2024/ 4/ 6(土)", "2024/ 4/13(土)", "2024/ 4/20(土)", "2024/ 4/27(土)", "2024/ 5/ 4(土)", ""}),
        column(v, 1));
    EXPECT_EQ((std::vector<std::string>{"18:00", "22:00", "", "18:00", "18:00", ""}), column(v, 2));
    EXPECT_EQ((std::vector<std::string>{"UTC+9:00", "UTC+1:00", "UTC-5:00", "UTC+9:00", "UTC+9:00", "UTC+9:00"}),
        column(v, 3));
    EXPECT_EQ(8, vs->get_list().get_column_count());

    // A width the user gives the zone survives the way back and forth.
    v->get_list().send_message(LVM_SETCOLUMNWIDTH, 3, 150);
    doc().set_time_mode(0);
    doc().notify(false);
    EXPECT_EQ(8, v->get_list().get_column_count());
    EXPECT_EQ("2024/ 4/14(日)", column(v, 1)[1]);
    doc().set_time_mode(1);
    doc().notify(false);
    EXPECT_EQ(150, v->get_list().get_column_width(3));
    EXPECT_EQ(120, vs->get_list().get_column_width(3));
}

TEST_F(Record_window_test, TheRoundAndDateHeadingsSortTheListAndTheLastOneHoldsForLaterRebuilds)
{
    make_groups({{"A", "B", "C", "D"}}, ranked_conf(true));
    set_games({
        at("A-B", 1, "2024-04-20", "18:00"),
        at("C-A", 2, "2024-04-06", "18:00"),
        // The same day: the one with a kick-off time comes first in a
        // rebuild, by its time of day (here the earlier) in a click.
        at("A-D", 3, "2024-04-13", ""),
        at("D-A", 4, "2024-04-13", "12:00"),
        at("B-C", 1, "2024-04-20", "18:00"),
    });
    View_team* v = team_view(team("A"));
    ASSERT_NE(nullptr, v);
    EXPECT_EQ((std::vector<std::string>{"B", "C", "D", "D"}), column(v, 3));
    EXPECT_EQ((std::vector<std::string>{"第1節", "第2節", "第3節", "第4節"}), column(v, 0));

    click_heading(v, 1);
    EXPECT_EQ(1, v->get_sort_column());
    EXPECT_EQ((std::vector<std::string>{"第2節", "第3節", "第4節", "第1節"}), column(v, 0))
        << "by the time of day: the game without a kick-off time holds midnight";
    doc().notify(true);
    EXPECT_EQ((std::vector<std::string>{"第2節", "第4節", "第3節", "第1節"}), column(v, 0))
        << "a rebuild by date puts the timed game first";
    for (int c : {2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(c);
        click_heading(v, c);
        EXPECT_EQ(1, v->get_sort_column());
        EXPECT_EQ((std::vector<std::string>{"第2節", "第4節", "第3節", "第1節"}), column(v, 0));
    }
    click_heading(v, 0);
    EXPECT_EQ(0, v->get_sort_column());
    EXPECT_EQ((std::vector<std::string>{"第1節", "第2節", "第3節", "第4節"}), column(v, 0));
}

TEST_F(Record_window_test, ATeamOpensAtItsFirstGameWithoutAResultUnderASummaryOfItsOwnHeight)
{
    // Sixteen teams meeting twice: thirty games of A's, twenty played.
    std::vector<std::string> names;
    for (char c = 'A'; c < 'A' + 16; ++c) {
        names.push_back(std::string(1, c));
    }
    doc().set_conf(ranked_conf(true), group_records({names}));
    std::vector<Game> games;
    const int n = 16;
    for (int r = 0; r < 2 * (n - 1); ++r) {
        // The circle method: team n - 1 stays, the others turn.
        for (int k = 0; k < n / 2; ++k) {
            int x = k == 0 ? n - 1 : (r + k) % (n - 1);
            int y = (r + n - 1 - k) % (n - 1);
            bool second = r >= n - 1;
            std::string pair = second ? names[static_cast<std::size_t>(y)] + "-" + names[static_cast<std::size_t>(x)]
                                      : names[static_cast<std::size_t>(x)] + "-" + names[static_cast<std::size_t>(y)];
            bool played = r < 20;
            games.push_back(at(pair, r + 1, "2024-04-06", "18:00", 9, played ? RESULT_NORMAL : RESULT_NONE, 1, 0));
        }
    }
    doc().set_games(games);
    doc().set_inc_dec_win_pts(team("A"), {{0, -3, "違反"}, {0, 1, "返還"}});
    team("A")->set_note("昇格\r\n初年度");

    View_team* v = team_view(team("A"));
    ASSERT_NE(nullptr, v);
    ASSERT_EQ(30, v->get_list().get_item_count());
    EXPECT_EQ(std::vector<int>{20}, selected(v));
    int per_page = static_cast<int>(v->get_list().send_message(LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(per_page, 0);
    EXPECT_EQ(std::min(20, 30 - per_page), top_row(v)) << "at the top, as far as the list scrolls";
    // Two note lines, two adjustments and their heading.
    EXPECT_EQ((2 + 3) * 16 + 120, v->get_splitter().get_position());
    EXPECT_EQ(&v->get_summary_pane(), v->get_focused_pane());

    // Every game played: the first row, the list at its top. No note, no
    // adjustment: 120 pixels.
    View_team* b = team_view(team("B"), Disp_stage(1, 0));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(std::vector<int>{0}, selected(b));
    EXPECT_EQ(0, top_row(b));
    EXPECT_EQ(120, b->get_splitter().get_position());

    // The head-to-head table: nothing selected, 90 pixels.
    View_vs_team* vs = vs_view(team("A"), team("B"));
    ASSERT_NE(nullptr, vs);
    EXPECT_TRUE(selected(vs).empty());
    EXPECT_EQ(90, vs->get_splitter().get_position());
    EXPECT_EQ(&vs->get_summary_pane(), vs->get_focused_pane());
}

TEST_F(Record_window_test, ThePopUpMenuOpensTheGameAndDeletesOnlyAGameNotYetPlayed)
{
    two_group_league();
    View_team* v = team_view(team("A"));
    ASSERT_NE(nullptr, v);
    ASSERT_EQ(6, v->get_list().get_item_count());

    // Row 0 was played: 削除 is greyed and does nothing.
    UINT state = popup(v, 0, "削除", ID_TABLE_DELETE_GAME);
    EXPECT_NE(static_cast<UINT>(-1), state);
    EXPECT_TRUE(state & MF_GRAYED);
    EXPECT_EQ(14, doc().get_game_count());
    // The command itself leaves a played game alone too.
    v->get_list().select_item(0);
    SendMessageA(v->get_hwnd(), WM_COMMAND, ID_TABLE_DELETE_GAME, 0);
    EXPECT_EQ(14, doc().get_game_count());

    // Row 3 (B-A, round 4) is still to play.
    state = popup(v, 3, "削除", ID_TABLE_DELETE_GAME);
    EXPECT_FALSE(state & MF_GRAYED);
    EXPECT_EQ(13, doc().get_game_count());
    EXPECT_EQ(1, frame_->task_runs) << "the stale forecasts are rerun";
    EXPECT_EQ((std::vector<std::string>{"第1節", "第2節", "第3節", "第5節", "第6節"}), column(v, 0));

    // 試合詳細 (the default item), a double click and the menu key all open
    // the game's details.
    std::vector<std::string> dialogs;
    w32test::set_modal_script([&](HWND modal) {
        if (w32test::is_menu_popup(modal)) {
            EXPECT_TRUE(GetMenuState(w32test::menu_of_popup(modal), ID_TABLE_GAME_DETAIL, MF_BYCOMMAND) & MF_DEFAULT);
            w32test::choose_menu_item(modal, "試合詳細");
            return;
        }
        dialogs.push_back(w32test::text_of(modal));
        w32test::click_text(modal, "閉じる");
    });
    POINT p = row_point(v, 1);
    w32test::click(v->get_list().get_hwnd(), p.x, p.y, VK_RBUTTON);
    w32test::pump();
    w32test::double_click(v->get_list().get_hwnd(), p.x, p.y);
    w32test::pump();
    SetFocus(v->get_list().get_hwnd());
    w32test::key(VK_APPS);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    EXPECT_EQ((std::vector<std::string>{"試合詳細", "試合詳細", "試合詳細"}), dialogs);
    EXPECT_EQ(4, frame_->task_runs);

    // Nothing selected: no menu, no dialog.
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED;
    v->get_list().send_message(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    dialogs.clear();
    w32test::set_modal_script([&](HWND modal) {
        dialogs.push_back("modal");
        w32test::end_dialog(modal, IDCANCEL);
    });
    SendMessageA(v->get_hwnd(), WM_COMMAND, ID_TABLE_GAME_DETAIL, 0);
    SetFocus(v->get_list().get_hwnd());
    w32test::key(VK_APPS);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(Record_window_test, ATableFollowsTheDocumentAndClosesWithItsLastGame)
{
    two_group_league();
    View_team* a = team_view(team("A"));
    View_vs_team* ab = vs_view(team("A"), team("B"));
    View_team* e = team_view(team("E"));
    ASSERT_TRUE(a && ab && e);

    // A result entered: the summary and the list follow; so do new names.
    Game* g = nullptr;
    for (int i = 0; i < doc().get_game_count(); ++i) {
        if (stored(i)->get_home() == team("B") && stored(i)->get_away() == team("A")) {
            g = stored(i);
        }
    }
    ASSERT_NE(nullptr, g);
    Game edited = *g;
    edited.set_result(0, 3, RESULT_NORMAL);
    doc().set_result(g, edited);
    team("A")->set_name("Ａ");
    doc().notify(true);
    EXPECT_EQ("チーム戦績－Ａ(総合)", title(a));
    EXPECT_EQ("対戦成績－ＡvsB(総合)", title(ab));
    EXPECT_EQ("○", rows(ab)[1][4]) << "seen from A: won";
    EXPECT_EQ(6, a->get_summary_pane().get_summary().rows[1].win_pt);
    EXPECT_EQ("3-0", rows(ab)[1][5]);

    // Deleting a game that is not the last keeps the table and the list's
    // scroll position.
    a->get_list().send_message(LVM_SCROLL, 0, 2 * 16);
    int top = top_row(a);
    doc().delete_game(stored(doc().get_game_count() - 1));  // F-E
    doc().notify(true);
    w32test::pump();
    EXPECT_TRUE(is_open(e));
    EXPECT_EQ(top, top_row(a));

    // E's last game, deleted from its own pop-up menu: the table goes after
    // the command.
    ASSERT_EQ(1, e->get_list().get_item_count());
    SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(e->get_hwnd()), 0);
    w32test::pump();
    popup(e, 0, "削除", ID_TABLE_DELETE_GAME);
    EXPECT_FALSE(is_open(e));

    // The head-to-head table goes with the pair's last game.
    while (true) {
        int k = -1;
        for (int i = 0; i < doc().get_game_count(); ++i) {
            const Game* x = stored(i);
            bool pair = (x->get_home() == team("Ａ") && x->get_away() == team("B"))
                || (x->get_home() == team("B") && x->get_away() == team("Ａ"));
            k = pair ? i : k;
        }
        if (k < 0) {
            break;
        }
        doc().delete_game(stored(k));
    }
    doc().notify(true);
    EXPECT_TRUE(is_open(ab)) << "never at once from inside a notification";
    EXPECT_FALSE(ab->can_output());
    w32test::pump();
    EXPECT_FALSE(is_open(ab));
    EXPECT_TRUE(is_open(a));
}

TEST_F(Record_window_test, ATableWhoseTeamIsDeletedClosesWithoutReadingIt)
{
    two_group_league();
    View_team* d = team_view(team("D"));
    View_vs_team* cd = vs_view(team("C"), team("D"));
    View_vs_team* dc = vs_view(team("D"), team("C"));
    ASSERT_TRUE(d && cd && dc);
    // D's games go, and D with them, in the settings, before anybody hears
    // of either.
    for (int i = doc().get_game_count() - 1; i >= 0; --i) {
        if (stored(i)->get_home() == team("D") || stored(i)->get_away() == team("D")) {
            doc().delete_game(stored(i));
        }
    }
    std::vector<Group_info> records;
    for (int i = 0; i < doc().get_group_count(); ++i) {
        Group* group = doc().get_group(i);
        Group_info record;
        record.group = group;
        record.name = group->get_name();
        for (int t = 0; t < group->get_team_count(); ++t) {
            Team* x = group->get_team(t);
            if (x->get_name() != "D") {
                record.teams.push_back({x, x->get_name(), static_cast<int32_t>(x->get_color()), x->get_note()});
            }
        }
        records.push_back(record);
    }
    doc().set_conf(doc().get_conf(), records);
    ASSERT_EQ(nullptr, doc().get_team_by_name("D"));
    doc().notify(true);
    // Drawn again, resized and asked before the close arrives: nothing
    // reads the team (the sanitizers would say).
    for (View_record* v : std::vector<View_record*>{d, cd, dc}) {
        EXPECT_FALSE(v->can_output());
        MoveWindow(v->get_hwnd(), 0, 0, 500, 400, TRUE);
        v->get_summary_pane().redraw();
        View_choices wanted;
        wanted.set_kind(View_kind::team);
        EXPECT_FALSE(wanted.matches(*v));
    }
    w32test::pump();
    EXPECT_EQ(0, table_count());
}

TEST_F(Record_window_test, TabMovesTheFocusBetweenThePanesAndTheTableLetsItGo)
{
    two_group_league();
    View_team* a = team_view(team("A"));
    ASSERT_NE(nullptr, a);
    HWND summary = a->get_summary_pane().get_hwnd();
    HWND list = a->get_list().get_hwnd();
    EXPECT_EQ(summary, GetFocus());
    w32test::key(VK_TAB);
    w32test::pump();
    EXPECT_EQ(list, GetFocus());
    w32test::key_with(VK_SHIFT, VK_TAB);
    w32test::pump();
    EXPECT_EQ(summary, GetFocus());
    w32test::key(VK_TAB);
    w32test::pump();
    EXPECT_EQ(list, a->get_focused_pane() ? a->get_focused_pane()->get_hwnd() : nullptr);

    // Activated again, the team's table gives the focus to the pane that
    // had it.
    View_vs_team* ab = vs_view(team("A"), team("B"));
    ASSERT_NE(nullptr, ab);
    EXPECT_EQ(ab->get_summary_pane().get_hwnd(), GetFocus());
    SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a->get_hwnd()), 0);
    w32test::pump();
    EXPECT_EQ(a, active());
    EXPECT_EQ(list, GetFocus());
    // Told that another table becomes the active one, it leaves the focus
    // where the user put it.
    HWND elsewhere = ab->get_list().get_hwnd();
    SetFocus(elsewhere);
    SendMessageA(a->get_hwnd(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a->get_hwnd()),
        reinterpret_cast<LPARAM>(ab->get_hwnd()));
    EXPECT_EQ(elsewhere, GetFocus());
    SendMessageA(a->get_hwnd(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ab->get_hwnd()),
        reinterpret_cast<LPARAM>(a->get_hwnd()));
    EXPECT_EQ(list, GetFocus());
}

}  // namespace
