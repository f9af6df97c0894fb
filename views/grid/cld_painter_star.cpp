/*
 * Builds and paints the star table. compute gathers the selected stages' games, sorts them by the
 * painter's order and cuts them into columns wherever is_same_column fails. Each column keeps
 * every team's games in it, and cells_ indexes them per row. Painting, hit-testing, tooltips and
 * menus all walk the columns with the same width rule: half-width times (2 × largest + 1). The two
 * other orders reuse everything and override only sorting, keying and headings.
 */
#include "views/grid/cld_painter_star.h"

#include <algorithm>

#include "app/output/print_layout.h"
#include "app/table/grid_panes.h"
#include "app/table/table_owner.h"
#include "app/table/team_rows.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/game.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "window/bcl_canvas.h"
#include "window/bcl_menu.h"
#include "window/tooltip.h"

namespace {

// Ampersands are drawn as text, and drawing may pass the given point.
constexpr UINT free_format = DT_NOPREFIX | DT_NOCLIP;
}  // namespace

Bcl_str get_star_mark(const Game* game, const Team* team)
{
    // The two marks given are the ones for a game not yet played and for a cancelled game.
    return get_result_mark(game, team, "－", "止");
}

const char* get_full_width_digit(int digit)
{
    static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    // Only the last digit counts: get_heading passes 12 / 1 = 12, which gives "２".
    return digits[digit % 10];
}

Cld_painter_star_round::Cld_painter_star_round(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage)
    : Cld_painter_star_round(owner, panes, group, stage, Deferred{})
{
    compute();
}

Cld_painter_star_round::Cld_painter_star_round(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, Deferred)
    : Cld_painter_star(owner, panes, group, stage)
{}

Cld_painter_star_round::~Cld_painter_star_round() = default;

Cld_painter_star_round_considering_date::Cld_painter_star_round_considering_date(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage)
    : Cld_painter_star_round(owner, panes, group, stage, Deferred{})
{
    compute();
}

Cld_painter_star_date::Cld_painter_star_date(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage)
    : Cld_painter_star_round(owner, panes, group, stage, Deferred{})
{
    compute();
}

bool Cld_painter_star_round::is_same_view(const Group* group, const Disp_stage& stage, int order) const
{
    // The group is compared by identity, and the stage by equality.
    return group == group_ && stage == stage_ && order == get_order();
}

Bcl_str Cld_painter_star_round::make_title() const
{
    return "星取表－" + group_->get_name() + "(" + stage_.get_label() + "・" + get_order_label() + ")";
}

Output_scope Cld_painter_star_round::get_output_scope() const
{
    return Output_scope(Output_scope::by_round, group_, stage_);
}

Output_scope Cld_painter_star_date::get_output_scope() const
{
    return Output_scope(Output_scope::by_date, group_, stage_);
}

void Cld_painter_star_round::sort_games(std::vector<const Game*>& games) const
{
    std::stable_sort(games.begin(), games.end(), game_less_by_round);
}

void Cld_painter_star_round_considering_date::sort_games(std::vector<const Game*>& games) const
{
    std::stable_sort(games.begin(), games.end(), game_less_by_date_round);
}

void Cld_painter_star_date::sort_games(std::vector<const Game*>& games) const
{
    std::stable_sort(games.begin(), games.end(), game_less_by_date);
}

bool Cld_painter_star_round::is_same_column(const Game* game, const Star_column& column) const
{
    return game->get_round() == column.round;
}

Star_column Cld_painter_star_round::open_column(const Game* game)
{
    Star_column column;
    column.round = game->get_round();
    if (column.round.is_set()) {
        // The heading grows to the digits of the largest round, from a floor of 3: round 1234
        // needs 4 lines.
        header_lines_ = std::max(header_lines_, get_digit_count(static_cast<unsigned>(column.round.get_number())));
    }
    return column;
}

Date Cld_painter_star_date::key_of(const Game* game) const
{
    // Time mode 1 keys columns by get_date, and any other mode keys them by get_jst_date.
    return Data_mgr::get_instance().get_time_mode() == 1 ? game->get_date() : game->get_jst_date();
}

bool Cld_painter_star_date::is_same_column(const Game* game, const Star_column& column) const
{
    return key_of(game) == column.date;
}

Star_column Cld_painter_star_date::open_column(const Game* game)
{
    Star_column column;
    column.date = key_of(game);
    return column;
}

void Cld_painter_star_round::compute()
{
    // The ranking is rebuilt first, so row_team below follows the current standings.
    ranking_ = Ranking(group_, stage_);
    std::vector<const Game*> games;
    int first = get_first_selected_stage(group_, stage_);
    int legs = get_selected_stage_count(group_, stage_);
    // The legs are clamped to 0 and to the group's stage count.
    for (int leg = std::max(first, 0); leg < first + legs && leg < group_->get_stage_count(); ++leg) {
        for (int i = 0; i < group_->get_stage_game_count(leg); ++i) {
            games.push_back(group_->get_game(leg, i));
        }
    }
    // Columns are cut from runs of adjacent games, so games of one key must be adjacent after
    // sorting. The stable sort keeps their input order within a key.
    sort_games(games);
    columns_.clear();
    // Reset before open_column raises it again.
    header_lines_ = 3;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const Game* g = games[i];
        // A new column opens on the first game and whenever a game's key differs from the previous
        // column's.
        if (i == 0 || !is_same_column(g, columns_.back())) {
            columns_.push_back(open_column(g));
        }
        Star_column& column = columns_.back();
        for (const Team* t : {static_cast<const Team*>(g->get_home()), static_cast<const Team*>(g->get_away())}) {
            auto it = std::find_if(
                column.teams.begin(), column.teams.end(), [&](const Star_team& s) { return s.team == t; });
            if (it == column.teams.end()) {
                // largest starts at 1, so it only changes when a team's second game in a column
                // arrives.
                column.teams.push_back({t, {g}});
            } else {
                it->games.push_back(g);
                column.largest = std::max(column.largest, static_cast<int>(it->games.size()));
            }
        }
    }
    // cells_ points into columns_, so it is built only after columns_ is final. Any later change
    // to columns_ would leave these pointers dangling.
    cells_.assign(static_cast<std::size_t>(team_count()), std::vector<const Star_team*>(columns_.size(), nullptr));
    for (int r = 0; r < team_count(); ++r) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            for (const Star_team& s : columns_[c].teams) {
                if (s.team == row_team(r)) {
                    cells_[r][c] = &s;
                }
            }
        }
    }
}

Bcl_str Cld_painter_star_round::cell_text(int row, int column) const
{
    // A null entry means the team has no game in that column.
    const Star_team* s = cells_[row][column];
    Bcl_str text;
    int filled = 0;
    if (s) {
        for (const Game* g : s->games) {
            text += get_star_mark(g, s->team);
            ++filled;
        }
    }
    // Blanks pad to the column's width: with largest 3 and one game, the mark is followed by two
    // pairs of spaces.
    for (; filled < columns_[column].largest; ++filled) {
        text += "  ";
    }
    return text;
}

int Cld_painter_star_round::get_width(Bcl_canvas& canvas)
{
    int half = half_width(canvas.get_font_height());
    int width = 0;
    for (const Star_column& c : columns_) {
        // Two half-widths per game plus one half-width gap: largest 2 gives 5 half-widths.
        width += half * (2 * c.largest + 1);
    }
    return width;
}

std::vector<Cld_painter_star_round::Heading_text> Cld_painter_star_round::get_heading(const Star_column& column) const
{
    if (!column.round.is_set()) {
        return {{1, "未定", true}};
    }
    int number = column.round.get_number();
    if (!stage_.is_all()) {
        // In a one-stage table, the number shown is the one get_stage_round gives.
        number = group_->get_stage_round(stage_, number);
    }
    std::vector<Heading_text> lines;
    int lines_count = get_header_line_count();
    long long power = 1;
    for (int i = 0; i < lines_count && number >= power; ++i, power *= 10) {
        lines.push_back({lines_count - i - 1, get_full_width_digit(number / power), false});
    }
    return lines;
}

std::vector<Cld_painter_star_round::Heading_text> Cld_painter_star_date::get_heading(const Star_column& column) const
{
    if (!column.date.is_set()) {
        return {{1, "未定", true}};
    }
    const Bcl_date& d = column.date.get_date();
    Bcl_str year;
    Bcl_str month;
    Bcl_str day;
    // Two-digit year, each part right-aligned in two characters.
    year.format("%2d", d.get_year() % 100);
    month.format("%2d", d.get_month());
    day.format("%2d", d.get_day());
    return {{0, year, false}, {1, "／", false}, {2, month, false}, {3, "／", false}, {4, day, false}};
}

void Cld_painter_star_round::paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int half = half_width(h);
    // The heading's height is one font line per header line.
    prepare_canvas(canvas, pane, get_width(canvas), h * get_header_line_count());
    int x = 0;
    for (const Star_column& column : columns_) {
        for (const Heading_text& t : get_heading(column)) {
            if (t.upright) {
                canvas.draw_vertical_text(x, t.line * h, t.text, 2, free_format);
            } else {
                canvas.draw_text(x, t.line * h, t.text, 0, free_format);
            }
        }
        // Advances by the same rule as get_width, so headings stay over their cells.
        x += half * (2 * column.largest + 1);
    }
}

void Cld_painter_star_round::paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int half = half_width(h);
    prepare_canvas(canvas, pane, get_width(canvas), get_height(canvas));
    Team_row_style style(canvas, ranking_, rows_);
    for (int i = 0; i < team_count(); ++i) {
        const Team* t = row_team(i);
        // Sets the row's colour and style before its marks are drawn.
        style.set(i);
        int x = 0;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (const Star_team* s = cells_[i][c]) {
                for (std::size_t k = 0; k < s->games.size(); ++k) {
                    // The k-th game of the cell starts 2k half-widths into the column.
                    canvas.draw_text(
                        x + static_cast<int>(k) * 2 * half, i * h, get_star_mark(s->games[k], t), 0, DT_NOCLIP);
                }
            }
            x += half * (2 * columns_[c].largest + 1);
        }
    }
}

void Cld_painter_star_round::on_pane_created(Pane kind, Bcl_wnd& pane, Tooltip* tip)
{
    // The rank-and-name pane gets row tips in its own font, and the body gets game tips.
    if (kind == Pane::left_down) {
        tip->create(&pane, &pane, true);
        tip->set_font(12, "ＭＳ 明朝");
    } else if (kind == Pane::right_down) {
        tip->create(&pane, &pane, false);
    }
}

const Game* Cld_painter_star_round::game_at(Bcl_canvas& canvas, int x, int y) const
{
    int row = rows_.row_at(y);
    if (row < 0 || row >= team_count()) {
        return nullptr;
    }
    int half = half_width(canvas.get_font_height());
    // x is relative to the view, so the horizontal scroll is added to get a table position.
    int X = x + panes_.get_horz_pos();
    int p = 0;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (const Star_team* s = cells_[row][c]) {
            for (std::size_t k = 0; k < s->games.size(); ++k) {
                int left = p + 2 * half * static_cast<int>(k);
                // Each game spans 2 half-widths. With half 6, the second game of a column lies 12
                // to 24 past its start.
                if (X >= left && X < left + 2 * half) {
                    return s->games[k];
                }
            }
        }
        p += 2 * half * columns_[c].largest + half;
        // Once the next column starts right of the point, no later column can hold it. A point in
        // a gap returns null.
        if (p > X) {
            break;
        }
    }
    return nullptr;
}

void Cld_painter_star_round::show_tooltip(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip)
{
    if (kind == Pane::left_down) {
        show_row_tip(pane, canvas, x, y, tip);
    } else if (kind == Pane::right_down) {
        const Game* g = game_at(canvas, x, y);
        tip->set_tip_text(g ? get_game_text(g, group_, stage_) : Bcl_str());
    }
}

void Cld_painter_star_round::hide_tooltip(Pane kind, Tooltip* tip)
{
    if (kind == Pane::left_down || kind == Pane::right_down) {
        tip->hide_tip();
    }
}

void Cld_painter_star_round::on_double_click(Pane kind, Bcl_canvas& canvas, int x, int y)
{
    if (kind != Pane::right_down) {
        // Outside the body, the team table's handling applies.
        Cld_painter_team_table::on_double_click(kind, canvas, x, y);
    } else {
        if (const Game* g = game_at(canvas, x, y)) {
            // The owner takes a mutable game.
            owner_.show_game_detail(const_cast<Game*>(g), group_, stage_);
        }
    }
}

void Cld_painter_star_round::show_popup(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y)
{
    if (kind != Pane::right_down) {
        Cld_painter_team_table::show_popup(kind, pane, canvas, x, y);
        return;
    }
    const Game* g = game_at(canvas, x, y);
    if (!g) {
        return;
    }
    // Remembered, so that the menu commands can find this game again through get_body_popup.
    rows_.remember_popup(kind, x, y);
    Bcl_menu::popup(pane, "IDM_POPUP_LV_MATCH", POINT{x, y}, [&](Bcl_menu& menu) {
        // Only in the orders that keep played games is 試合詳細 the default and 削除 enabled for
        // unplayed games alone. 節順（日付考慮） leaves the menu as loaded.
        if (is_played_game_kept()) {
            menu.set_default_item(ID_TABLE_GAME_DETAIL);
            menu.enable_item(ID_TABLE_DELETE_GAME, g->get_result() == RESULT_NONE);
        }
    });
}

void Cld_painter_star_round::on_game_detail(Bcl_canvas& canvas)
{
    POINT at;
    // The game is found again from the point where the pop-up opened in the body, and none if it
    // opened elsewhere.
    const Game* g = get_body_popup(at) ? game_at(canvas, at.x, at.y) : nullptr;
    if (g) {
        owner_.show_game_detail(const_cast<Game*>(g), group_, stage_);
    }
}

void Cld_painter_star_round::on_delete_game(Bcl_canvas& canvas)
{
    POINT at;
    const Game* g = get_body_popup(at) ? game_at(canvas, at.x, at.y) : nullptr;
    // In the orders that keep played games, a played game is not deleted even when the command
    // arrives.
    if (!g || (is_played_game_kept() && g->get_result() != RESULT_NONE)) {
        return;
    }
    owner_.delete_game(const_cast<Game*>(g));
}
