// The transition chart window in an MDI frame on the null backend: opened
// through 表示 - 遷移表 and its option dialog, the team list with its check
// boxes and colour cells, the lines drawn in the teams' colours through
// their points, the palette, the colour chooser, how the chart follows the
// document (checks and chosen colours kept, teams joining and leaving,
// closing when its games are gone), scrolling by keys and by dragging, the
// tooltip's text and the keyboard focus.
#include <memory>

#include "resources/resource.h"
#include "support/frame_host.h"
#include "tests/views/transition_fixture.h"
#include "views/transition/view_transition.h"

namespace {

constexpr COLORREF white = RGB(255, 255, 255);

class Transition_chart_test : public Transition_window_test {
protected:
    // The group's records as the settings dialog hands them back, each
    // team with its colour (`colors` by name, else its own) and `more` new
    // teams; teams named in `gone` left out.
    static void edit_teams(const std::map<std::string, COLORREF>& colors, const std::vector<std::string>& more = {},
        const std::vector<std::string>& gone = {})
    {
        Group* g = group();
        Group_info record{g, true, g->get_name(), {}};
        for (int i = 0; i < g->get_team_count(); ++i) {
            Team* t = g->get_team(i);
            std::string name = t->get_name().c_str();
            if (std::find(gone.begin(), gone.end(), name) != gone.end()) {
                continue;
            }
            auto c = colors.find(name);
            record.teams.push_back(Team_info{
                t, t->get_name(), static_cast<int32_t>(c == colors.end() ? t->get_color() : c->second), t->get_note()});
        }
        for (const std::string& name : more) {
            record.teams.push_back(Team_info{nullptr, name.c_str(), 0, ""});
        }
        Conf conf = doc().get_conf();
        doc().set_conf(conf, {record});
    }

    int table_count() const { return static_cast<int>(get_views(*frame_).size()); }

    static View_cld& pane(View_transition* v, Pane kind) { return v->get_chart().get_panes().get_pane(kind); }
    // The colour on the screen at a point of the chart's content.
    static COLORREF chart_pixel(View_transition* v, int x, int y)
    {
        View_cld& p = pane(v, Pane::right_up);
        Cld_painter_transition& painter = v->get_chart().get_painter();
        return w32test::pixel(
            p.get_hwnd(), x - painter.get_right_x(p.get_canvas()), y - painter.get_upper_y(p.get_canvas()));
    }
    // The centre of a team's point at key k: column k's centre line, the
    // middle of the value's row.
    static POINT point_of(View_transition* v, int k, int value)
    {
        int h = pane(v, Pane::right_up).get_line_height();
        int half = (h + 1) / 2;
        const Transition_vert_axis& axis = v->get_horz_axis().get_vert_axis();
        return POINT{half + 3 * half * k, (axis.get_top_index() - axis.get_index(value)) * h + half};
    }
    static COLORREF color_cell(View_transition* v, int item)
    {
        RECT cell{LVIR_BOUNDS, 1, 0, 0};
        v->get_list().send_message(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
        return w32test::pixel(v->get_list().get_hwnd(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    // "left,top,right,bottom".
    static std::string text(const RECT& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
            + std::to_string(r.bottom);
    }
    // Where a window stands in its parent's client area.
    static std::string place_in(HWND child, HWND parent)
    {
        RECT r{0, 0, 0, 0};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return text(r);
    }
    // Some pixel of the item's name cell is dark: its text is drawn.
    static bool name_inked(View_transition* v, int item)
    {
        RECT cell{LVIR_LABEL, 0, 0, 0};
        v->get_list().send_message(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (int x = cell.left; x < cell.right; ++x) {
                COLORREF p = w32test::pixel(v->get_list().get_hwnd(), x, y);
                if (p != CLR_INVALID && GetRValue(p) < 0x80 && GetGValue(p) < 0x80 && GetBValue(p) < 0x80) {
                    return true;
                }
            }
        }
        return false;
    }
    static std::vector<std::string> names_in_list(View_transition* v)
    {
        std::vector<std::string> names;
        for (const auto& row : w32test::list_view_rows(v->get_list().get_hwnd())) {
            names.push_back(row.at(0));
        }
        return names;
    }
    static std::vector<bool> checks(View_transition* v)
    {
        std::vector<bool> out;
        for (int i = 0; i < v->get_list().get_item_count(); ++i) {
            out.push_back(v->get_list().is_checked(i));
        }
        return out;
    }

    // A key pressed and what it posted handled.
    static void press(int vk)
    {
        w32test::key(vk);
        w32test::pump();
    }
    static void press_with(int modifier, int vk)
    {
        w32test::key_with(modifier, vk);
        w32test::pump();
    }
};

}  // namespace

TEST_F(Transition_chart_test, TheCommandAsksTheOptionsAndFocusesAChartThatShowsThemAlready)
{
    league();
    auto command = [&](int horz_entry, int vert_entry) {
        w32test::set_modal_script([&](HWND d) {
            w32test::choose_entry(d, IDC_TRANSITION_HORZ, horz_entry);
            w32test::choose_entry(d, IDC_TRANSITION_VERT, vert_entry);
            w32test::click_text(d, "ＯＫ");
        });
        frame_->command(ID_VIEW_TRANSITION);
        w32test::set_modal_script(nullptr);
        w32test::pump();
    };
    // The entries list rounds, dates, rounds considering dates; rank,
    // points, wins minus losses.
    command(0, 0);
    ASSERT_EQ(1, table_count());
    auto* first = dynamic_cast<View_transition*>(frame_->get_active_child());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("遷移表－G1(総合・節・順位)", w32test::text_of(first->get_hwnd()));
    EXPECT_TRUE(first->is_observing());
    EXPECT_TRUE(first->is_active());
    EXPECT_EQ(first, frame_->menus.back()) << "activation reaches the frame";
    command(1, 1);
    ASSERT_EQ(2, table_count());
    auto* second = dynamic_cast<View_transition*>(frame_->get_active_child());
    EXPECT_EQ("遷移表－G1(総合・日付・勝ち点)", w32test::text_of(second->get_hwnd()));
    EXPECT_FALSE(first->is_active());
    command(0, 0);
    EXPECT_EQ(2, table_count()) << "the open chart gets the focus";
    EXPECT_EQ(first, frame_->get_active_child());
    command(2, 2);
    EXPECT_EQ("遷移表－G1(総合・節（日付考慮）・勝数－敗数)", w32test::text_of(frame_->get_active_child()->get_hwnd()));

    View_choices wanted;
    wanted.set_kind(View_kind::transition);
    wanted.set_group(group());
    wanted.set_stage(Disp_stage());
    wanted.set_horz_axis(Transition_horz_axis::by_date);
    wanted.set_vert_axis(Transition_vert_axis::points);
    EXPECT_EQ(second, find_open_view(*frame_, wanted));
    wanted.set_vert_axis(Transition_vert_axis::rank);
    EXPECT_EQ(nullptr, find_open_view(*frame_, wanted));
    wanted.set_kind(View_kind::rank);
    wanted.set_horz_axis(Transition_horz_axis::by_round);
    EXPECT_EQ(nullptr, find_open_view(*frame_, wanted));
}

TEST_F(Transition_chart_test, TheLinesRunThroughTheTeamsPointsInTheirColours)
{
    league();
    View_transition* v = chart();
    ASSERT_NE(nullptr, v);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "D"}), names_in_list(v));
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), checks(v));
    // The palette's first colours, also in the list's colour cells.
    const COLORREF blue = RGB(0, 0, 223), red = RGB(223, 0, 0), magenta = RGB(223, 0, 223), green = RGB(0, 223, 0);
    const COLORREF colors[] = {blue, red, magenta, green};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colors[i], v->get_color(i));
        EXPECT_EQ(colors[i], color_cell(v, i)) << i;
    }
    // Round 3: A 7 points, B 6, C 1, D 3; round 6 is not played.
    const int values[] = {7, 6, 1, 3};
    for (int i = 0; i < 4; ++i) {
        POINT p = point_of(v, 2, values[i]);
        EXPECT_EQ(colors[i], chart_pixel(v, p.x, p.y)) << i;
    }
    // Halfway between rounds 2 and 3 A's line climbs from 4 to 7 points.
    POINT r2 = point_of(v, 1, 4);
    POINT r3 = point_of(v, 2, 7);
    EXPECT_EQ(blue, chart_pixel(v, (r2.x + r3.x) / 2, (r2.y + r3.y) / 2));
    // Unplayed rounds: no point, no line.
    for (int value = 0; value <= 10; ++value) {
        POINT p = point_of(v, 3, value);
        EXPECT_EQ(white, chart_pixel(v, p.x, p.y)) << value;
    }
    // At round 1 A and D both have 3: D, later in the list, a pixel lower.
    POINT shared = point_of(v, 0, 3);
    EXPECT_EQ(blue, chart_pixel(v, shared.x, shared.y - 2));
    EXPECT_EQ(green, chart_pixel(v, shared.x, shared.y + 2));

    // Unchecking B takes its line away at once.
    v->get_list().set_check(1, false);
    w32test::pump();
    EXPECT_FALSE(v->is_shown(1));
    POINT b = point_of(v, 2, 6);
    EXPECT_EQ(white, chart_pixel(v, b.x, b.y));
    EXPECT_EQ(blue, chart_pixel(v, point_of(v, 2, 7).x, point_of(v, 2, 7).y));
}

// The chart is drawn whole off the screen: the selection moving through
// the list changes no line and leaves it as drawn (a mark put on it stays);
// a check turned by Space draws it again.
TEST_F(Transition_chart_test, OnlyAChangedCheckDrawsTheChartAgain)
{
    league();
    View_transition* v = chart();
    ASSERT_NE(nullptr, v);
    const COLORREF mark = RGB(1, 2, 3);
    POINT spot = point_of(v, 3, 5);  // round 4, not played: nothing drawn there
    Bcl_canvas& canvas = pane(v, Pane::right_up).get_canvas();
    canvas.set_pen_color(mark);
    canvas.set_pixel(spot.x, spot.y);
    InvalidateRect(pane(v, Pane::right_up).get_hwnd(), nullptr, FALSE);
    w32test::pump();
    ASSERT_EQ(mark, chart_pixel(v, spot.x, spot.y));
    ASSERT_EQ(v->get_list().get_hwnd(), GetFocus());
    press(VK_DOWN);
    press(VK_DOWN);
    press(VK_UP);
    EXPECT_EQ(1, v->get_list().get_next_item(-1, LVNI_SELECTED)) << "the selection moved to B";
    EXPECT_EQ(mark, chart_pixel(v, spot.x, spot.y)) << "the chart was drawn again for a selection";
    press(VK_SPACE);
    EXPECT_FALSE(v->is_shown(1));
    EXPECT_EQ(white, chart_pixel(v, spot.x, spot.y)) << "the chart was not drawn again for a check";
    POINT b = point_of(v, 2, 6);
    EXPECT_EQ(white, chart_pixel(v, b.x, b.y)) << "B's line is gone";
}

TEST_F(Transition_chart_test, TheListAndTheLinesShowAtOnceMaximizedOrInNormalSize)
{
    league();
    struct Case {
        const char* name;
        int show;  // how the table open before it stands
    } cases[] = {
        {"maximized, as the table before it", SW_SHOWMAXIMIZED},
        {"in normal size, beside a cascaded table", SW_RESTORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View_transition* before = chart(Transition_horz_axis::by_date);
        ASSERT_NE(nullptr, before);
        if (c.show == SW_RESTORE) {
            frame_->cascade();
        } else {
            ShowWindow(before->get_hwnd(), c.show);
        }
        w32test::pump();
        View_transition* v = chart();
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(c.show == SW_SHOWMAXIMIZED, v->is_maximized());

        // The splitter fills the window at once, the list above the bar,
        // the chart below it.
        RECT client;
        GetClientRect(v->get_hwnd(), &client);
        const int w = client.right, h = client.bottom;
        ASSERT_GT(h, View_transition::list_height + 100);
        HWND splitter = w32test::find_control(v->get_hwnd(), View_transition::splitter_id);
        EXPECT_EQ(text(client), place_in(splitter, v->get_hwnd()));
        EXPECT_EQ(text(RECT{0, 0, w, View_transition::list_height}), place_in(v->get_list().get_hwnd(), splitter));
        EXPECT_EQ(text(RECT{0, View_transition::list_height + 4, w, h}), place_in(v->get_chart().get_hwnd(), splitter));

        // Drawn: the teams' names and colour cells in the list, their
        // points at round 3 on the lines.
        const COLORREF colors[] = {RGB(0, 0, 223), RGB(223, 0, 0), RGB(223, 0, 223), RGB(0, 223, 0)};
        const int values[] = {7, 6, 1, 3};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(name_inked(v, i)) << i;
            EXPECT_EQ(colors[i], color_cell(v, i)) << i;
            POINT p = point_of(v, 2, values[i]);
            EXPECT_EQ(colors[i], chart_pixel(v, p.x, p.y)) << i;
        }
        v->close_view();
        before->close_view();
        w32test::pump();
        ASSERT_EQ(0, table_count());
    }
}

TEST_F(Transition_chart_test, ThePaletteSkipsTheTeamsOwnColours)
{
    // A's own colour is palette colour 1 (red 223): B, without one, skips it.
    make_group({"A", "B", "C"}, {0});
    doc().set_games({dated("A-B", 1, "2024-04-06")});
    edit_teams({{"A", View_transition::get_default_color(1)}});
    View_transition* v = chart();
    EXPECT_EQ(RGB(223, 0, 0), v->get_color(0));
    EXPECT_EQ(RGB(223, 0, 223), v->get_color(1));
    EXPECT_EQ(RGB(0, 223, 0), v->get_color(2));
    v->close_view();
    w32test::pump();
    ASSERT_EQ(0, table_count());

    // Fifty teams without colours: the fiftieth starts the palette again.
    std::vector<std::string> names;
    for (int i = 0; i < 50; ++i) {
        names.push_back("T" + std::to_string(100 + i));
    }
    make_group(names, {0});
    doc().set_games({dated("T100-T101", 1, "2024-04-06")});
    View_transition* big = chart();
    EXPECT_EQ(RGB(0, 0, 223), big->get_color(49));
    EXPECT_EQ(RGB(31, 31, 31), big->get_color(48));
    EXPECT_EQ(RGB(0, 0, 191), big->get_color(7));
    EXPECT_THROW(big->get_team(50), Invalid_err_exception);
}

TEST_F(Transition_chart_test, TheChartFollowsTheDocumentKeepingChecksAndChosenColours)
{
    league();
    View_transition* v = chart();
    // B unchecked; C's colour chosen in the colour chooser.
    v->get_list().set_check(1, false);
    v->get_list().select_item(2);
    const COLORREF chosen = RGB(10, 200, 30);
    w32test::set_modal_script([&](HWND d) {
        ASSERT_TRUE(w32test::is_color_chooser(d));
        w32test::choose_color(d, chosen);
    });
    v->send_message(WM_COMMAND, ID_LIST_CHANGE, 0);
    w32test::set_modal_script(nullptr);
    w32test::pump();
    EXPECT_EQ(chosen, v->get_color(2));
    EXPECT_EQ(chosen, color_cell(v, 2));
    EXPECT_EQ(v->get_list().get_hwnd(), GetFocus());

    // A result elsewhere: checks and chosen colour stay, the lines follow.
    Game played = *stored(6);
    played.set_result(0, 5, RESULT_NORMAL);
    doc().set_result(stored(6), played);
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ((std::vector<bool>{true, false, true, true}), checks(v));
    EXPECT_EQ(chosen, v->get_color(2));
    EXPECT_TRUE(v->get_horz_axis().get_series()[3].has_result) << "round 4 has a result now";
    POINT a4 = point_of(v, 3, 10);
    EXPECT_EQ(RGB(0, 0, 223), chart_pixel(v, a4.x, a4.y));

    // Own colours set in the settings replace default colours but not the
    // chosen one; a team that joins comes last, checked, in a palette
    // colour no entry shows; a team that leaves goes.
    edit_teams({{"A", RGB(200, 0, 0)}, {"C", RGB(0, 0, 90)}}, {"E"});
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "D", "E"}), names_in_list(v));
    EXPECT_EQ((std::vector<bool>{true, false, true, true, true}), checks(v));
    EXPECT_EQ(RGB(200, 0, 0), v->get_color(0));
    EXPECT_EQ(chosen, v->get_color(2));
    EXPECT_EQ(RGB(0, 0, 223), v->get_color(4)) << "blue is A's no longer";
    EXPECT_EQ(RGB(200, 0, 0), color_cell(v, 0));
    edit_teams({}, {"F"}, {"E"});
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "D", "F"}), names_in_list(v));
    EXPECT_EQ(RGB(0, 0, 223), v->get_color(4)) << "E's colour is free again";
    EXPECT_EQ(5u, v->get_horz_axis().get_series().back().values.size());

    // Every game gone: the chart closes after the notification.
    while (doc().get_game_count() > 0) {
        doc().delete_game(stored(0));
    }
    doc().notify(true);
    EXPECT_EQ(1, table_count());
    w32test::pump();
    EXPECT_EQ(0, table_count());
}

TEST_F(Transition_chart_test, TheChartScrollsByKeysAndByDragging)
{
    // Two teams over sixty rounds: the chart is taller and wider than its
    // panes.
    make_group({"A", "B"}, {0});
    std::vector<Game> games;
    for (int r = 1; r <= 60; ++r) {
        games.push_back(dated(r % 2 ? "A-B 1:0" : "B-A 0:1", r, ""));
    }
    doc().set_games(games);
    View_transition* v = chart();
    View_transition_cld& c = v->get_chart();
    View_cld& lines = pane(v, Pane::right_up);
    View_cld& keys = pane(v, Pane::right_down);
    View_cld& scale = pane(v, Pane::left_up);
    const int h = lines.get_line_height();
    // Layout: the scale six half lines wide, the keys five lines high.
    RECT r;
    GetWindowRect(scale.get_hwnd(), &r);
    EXPECT_EQ(6 * ((h + 1) / 2), r.right - r.left);
    GetWindowRect(keys.get_hwnd(), &r);
    EXPECT_EQ(5 * h, r.bottom - r.top);
    // A tall chart starts at its top.
    EXPECT_EQ(0, c.get_vert_pos());
    EXPECT_EQ(0, v->get_chart().get_painter().get_upper_y(lines.get_canvas()));

    c.set_focus();
    press(VK_DOWN);
    EXPECT_EQ(10, c.get_vert_pos());
    EXPECT_EQ(10, lines.get_vert_pos()) << "the lines' pane scrolls down";
    EXPECT_EQ(0, keys.get_vert_pos());
    press(VK_NEXT);
    EXPECT_EQ(10 + lines.get_client_height(), c.get_vert_pos());
    press(VK_PRIOR);
    press(VK_UP);
    EXPECT_EQ(0, c.get_vert_pos());
    press(VK_RIGHT);
    press(VK_RIGHT);
    EXPECT_EQ(20, c.get_horz_pos());
    EXPECT_EQ(20, keys.get_horz_pos()) << "the keys' pane scrolls across";
    EXPECT_EQ(0, lines.get_horz_pos());
    press(VK_LEFT);
    EXPECT_EQ(10, c.get_horz_pos());
    // The scale and the lines share the vertical origin, the lines and the
    // keys the horizontal one.
    Cld_painter_transition& painter = c.get_painter();
    press(VK_DOWN);
    EXPECT_EQ(painter.get_upper_y(scale.get_canvas()), painter.get_upper_y(lines.get_canvas()));
    EXPECT_EQ(10, painter.get_upper_y(scale.get_canvas()));
    EXPECT_EQ(10, painter.get_right_x(keys.get_canvas()));

    // Dragging the lines moves them both ways with the mouse; the scale
    // only up and down, the keys only across; the corner not at all.
    struct Case {
        const char* name;
        Pane kind;
        int dx;
        int dy;
        int horz;
        int vert;
    } cases[] = {
        {"lines", Pane::right_up, -30, -40, 40, 50},
        {"scale", Pane::left_up, -30, -40, 10, 50},
        {"keys", Pane::right_down, -30, -4, 40, 10},
        {"corner", Pane::left_down, -30, -4, 10, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.set_horz_pos(10);
        c.set_vert_pos(10);
        HWND p = pane(v, k.kind).get_hwnd();
        w32test::mouse_down(p, 40, 20);
        w32test::mouse_move(p, 40 + k.dx, 20 + k.dy);
        w32test::mouse_up(p, 40 + k.dx, 20 + k.dy);
        w32test::pump();
        EXPECT_EQ(k.horz, c.get_horz_pos());
        EXPECT_EQ(k.vert, c.get_vert_pos());
        EXPECT_EQ(c.get_hwnd(), GetFocus()) << "a click gives the chart the focus";
    }
    // Positions stay within the content.
    c.set_vert_pos(1000000);
    EXPECT_EQ(v->get_horz_axis().get_height(lines.get_canvas()) - lines.get_client_height(), c.get_vert_pos());
}

TEST_F(Transition_chart_test, ALowChartStandsOnTheKeysAndItsTipsFindItsPoints)
{
    league();
    View_transition* v = chart();
    View_cld& lines = pane(v, Pane::right_up);
    Cld_painter_transition& painter = v->get_chart().get_painter();
    const Transition_horz_axis& axis = v->get_horz_axis();
    const int content = axis.get_height(lines.get_canvas());
    const int height = lines.get_client_height();
    ASSERT_LT(content, height);
    EXPECT_EQ(content - height, painter.get_upper_y(lines.get_canvas()));
    // The scale's top label, "  10", stands beside the top row, at the
    // same height in both panes.
    EXPECT_EQ(painter.get_upper_y(lines.get_canvas()), painter.get_upper_y(pane(v, Pane::left_up).get_canvas()));

    // Tips in content coordinates: the key, the value, the teams there.
    const Bcl_canvas& canvas = lines.get_canvas();
    auto tip = [&](int x, int y) { return std::string(axis.get_tooltip_text(canvas, x, y, content).c_str()); };
    POINT a3 = point_of(v, 2, 7);
    EXPECT_EQ("第3節\n7点\nA", tip(a3.x, a3.y));
    EXPECT_EQ("第3節\n7点\nA", tip(a3.x + 2, a3.y - 2));
    EXPECT_EQ("", tip(a3.x + 3, a3.y));
    EXPECT_EQ("", tip(a3.x - 3, a3.y));
    POINT shared = point_of(v, 0, 3);
    EXPECT_EQ("第1節\n3点\nA\nD", tip(shared.x, shared.y));
    EXPECT_EQ("", tip(point_of(v, 3, 3).x, point_of(v, 3, 3).y)) << "round 4 has no result";
    EXPECT_EQ("", tip(point_of(v, 2, 5).x, point_of(v, 2, 5).y)) << "nobody has 5";
    // A team whose box is off is never named.
    v->get_list().set_check(3, false);
    EXPECT_EQ("第1節\n3点\nA", tip(shared.x, shared.y));
    // In the pane, measured from its lower edge when the chart is lower.
    int y_in_pane = a3.y - painter.get_upper_y(lines.get_canvas());
    EXPECT_EQ("第3節\n7点\nA", std::string(axis.get_tooltip_text(canvas, a3.x, y_in_pane, height).c_str()));
}

TEST_F(Transition_chart_test, TabMovesTheFocusBetweenTheListAndTheChart)
{
    league();
    View_transition* v = chart();
    HWND list = v->get_list().get_hwnd();
    HWND chart_window = v->get_chart().get_hwnd();
    EXPECT_EQ(list, GetFocus()) << "the list has the focus first";
    press(VK_TAB);
    EXPECT_EQ(chart_window, GetFocus());
    press(VK_TAB);
    EXPECT_EQ(list, GetFocus());
    press_with(VK_SHIFT, VK_TAB);
    EXPECT_EQ(chart_window, GetFocus());
    press_with(VK_SHIFT, VK_TAB);
    EXPECT_EQ(list, GetFocus());
}

TEST_F(Transition_chart_test, TheListsMenuOpensOnlyOverASelectedTeam)
{
    league();
    View_transition* v = chart();
    int menus = 0;
    w32test::set_modal_script([&](HWND popup) {
        if (w32test::is_menu_popup(popup)) {
            ++menus;
            w32test::dismiss_menu(popup);
        }
    });
    // Team A is selected when the chart opens.
    w32test::key(VK_APPS);
    w32test::pump();
    EXPECT_EQ(1, menus);
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED;
    v->get_list().send_message(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    w32test::key(VK_APPS);
    w32test::pump();
    EXPECT_EQ(1, menus) << "no menu without a selected team";
    // The menu's one command opens the colour chooser for the selected team.
    v->get_list().select_item(3);
    bool asked = false;
    w32test::set_modal_script([&](HWND d) {
        if (w32test::is_menu_popup(d)) {
            EXPECT_TRUE(w32test::choose_menu_item(d, "色変更"));
        } else if (w32test::is_color_chooser(d)) {
            asked = true;
            w32test::end_dialog(d, IDCANCEL);
        }
    });
    w32test::key(VK_APPS);
    w32test::pump();
    EXPECT_TRUE(asked);
    EXPECT_EQ(RGB(0, 223, 0), v->get_color(3)) << "cancelled: nothing changes";
}
