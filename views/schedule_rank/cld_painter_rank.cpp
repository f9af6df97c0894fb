/*
 * Paints the standings grid. compute() builds a Ranking and a Ranking_minmax for the group and
 * stage, by the chosen rule or else by the configured order, and the paint methods read them row
 * by row. Each body row comes from get_cells, which places the team's figures at fixed half-width
 * positions. The heading line follows the same positions, and the adjustment lines come below the
 * rows in each team's colour. The games-behind column appears only with no chosen rule and win
 * percentage as the first configured rule. That column widens the content from 66 to 78 half
 * widths.
 */
#include "views/schedule_rank/cld_painter_rank.h"

#include <algorithm>

#include "app/table/team_rows.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/group.h"
#include "model/sort.h"
#include "model/team.h"
#include "window/bcl_canvas.h"
#include "window/tooltip.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr UINT cell_format = DT_RIGHT | DT_NOCLIP;

// Formats one integer through a printf-style pattern into a new string.
Bcl_str number(const char* fmt, int value)
{
    Bcl_str s;
    s.format(fmt, value);
    return s;
}

}  // namespace

Cld_painter_rank::Cld_painter_rank(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, const Sort* rule)
    : Cld_painter_team_table(owner, panes, group, stage), rule_(rule)
{
    // The figures are computed during construction, so the first size query and the first paint
    // already have rows.
    compute();
}

Cld_painter_rank::~Cld_painter_rank() = default;

bool Cld_painter_rank::is_win_percent_first()
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    // An order without any rule, which only a data file can hold, has no
    // games behind.
    return conf.get_sort_count() > 0 && conf.get_sort(0)->get_name() == "勝率";
}

void Cld_painter_rank::compute()
{
    // A null rule ranks by the configured order of rules. The ranking and the final-rank ranges
    // are always rebuilt together, so both come from the same data.
    if (rule_) {
        ranking_ = Ranking(group_, stage_, rule_);
        minmax_ = Ranking_minmax(group_, stage_, rule_);
    } else {
        ranking_ = Ranking(group_, stage_);
        minmax_ = Ranking_minmax(group_, stage_);
    }
}

bool Cld_painter_rank::is_same_view(const Group* group, const Disp_stage& stage, const Sort* rule) const
{
    // The rule is compared by address, so a null rule matches only another null rule.
    return group == group_ && stage == stage_ && rule == rule_;
}

Bcl_str Cld_painter_rank::make_title() const
{
    Bcl_str title = "順位表－" + group_->get_name() + "(" + stage_.get_label();
    // Without a rule the title closes right after the stage label.
    if (rule_) {
        title += "・" + rule_->get_name() + "順";
    }
    return title + ")";
}

int Cld_painter_rank::adjustment_line_count() const
{
    int lines = 0;
    for (int i = 0; i < group_->get_team_count(); ++i) {
        lines += static_cast<int>(group_->get_team(i)->get_inc_dec_win_pts(stage_).size());
    }
    // Counts one line per adjustment across all teams, plus one heading line, or none at all. For
    // example, 3 adjustments in total give 4 lines.
    return lines > 0 ? lines + 1 : 0;
}

int Cld_painter_rank::get_width(Bcl_canvas& canvas)
{
    // Without games behind the last cell ends at 58+7=65; with it the last cell ends at 70+7=77.
    // Hence 66 and 78 half widths.
    return (is_win_percent_first() ? 78 : 66) * half_width(canvas.get_font_height());
}

int Cld_painter_rank::get_height(Bcl_canvas& canvas)
{
    // Allows one font line per team and one per adjustment line, the heading included.
    return canvas.get_font_height() * (team_count() + adjustment_line_count());
}

int Cld_painter_rank::wins_minus_losses(int row) const
{
    const Team* team = ranking_.get_team(row);
    // The games-behind figures are built from this difference, where each whole game behind is a
    // difference of 2.
    return team->get_win(stage_) - team->get_lost(stage_);
}

Bcl_str Cld_painter_rank::games_behind_text(int above, int first, int own, bool is_first)
{
    if (is_first) {
        return "----(----)";
    }
    Bcl_str text;
    // A team that is ahead of the row above by wins minus losses shows dashes instead of a
    // negative gap.
    if (above < own) {
        text = "----";
    } else {
        int d = above - own;
        // Half the difference gives the games, with .5 added when the difference is odd. For
        // example, above 12 and own 7 give d=5, which prints " 2.5".
        text.format("%2d.%d", d / 2, 5 * (d % 2));
    }
    // The same rule applies to the gap from the first row, and the result is shown in parentheses.
    if (first < own) {
        text += "(----)";
    } else {
        int d = first - own;
        Bcl_str part;
        part.format("(%2d.%d)", d / 2, 5 * (d % 2));
        text += part;
    }
    return text;
}

Bcl_str Cld_painter_rank::final_rank_text(int best, int worst)
{
    Bcl_str text;
    if (best == worst) {
        // Equal ranks are padded to seven characters, the width of the range form. For example, 3
        // and 3 print "      3", while 2 and 5 print "  2-  5".
        text.format("    %3d", best);
    } else {
        text.format("%3d-%3d", best, worst);
    }
    return text;
}

std::vector<Cld_painter_rank::Cell> Cld_painter_rank::get_cells(int row, bool games_behind) const
{
    const Team* team = ranking_.get_team(row);
    int played = team->get_played_count(stage_);
    int wins = team->get_win(stage_);
    int losses = team->get_lost(stage_);
    int goals = team->get_score(stage_);
    int against = team->get_lost_score(stage_);
    // Positions and widths are in half-width characters and line up under the heading words of
    // paint_right_up. The games left are the valid game count minus those played.
    std::vector<Cell> cells{
        {2, 4, number("%4d", played)},
        {7, 4, number("%4d", team->get_valid_game_count(stage_) - played)},
        {12, 4, number("%4d", team->get_win_pt(stage_))},
        {17, 4, number("%4d", wins)},
        {22, 4, number("%4d", losses)},
        {27, 4, number("%4d", team->get_draw(stage_))},
        {32, 5, get_win_percent_text(wins, losses)},
        {38, 4, number("%4d", goals)},
        {43, 4, number("%4d", against)},
        {52, 4, number("%4d", goals - against)},
    };
    if (games_behind) {
        // The first row has no row above, so its 0 goes unused; is_first makes the text all
        // dashes.
        int above = row > 0 ? wins_minus_losses(row - 1) : 0;
        cells.push_back({58, 10, games_behind_text(above, wins_minus_losses(0), wins - losses, row == 0)});
    }
    // When the games behind are not shown, the final rank moves into their slot at 58.
    cells.push_back(
        {games_behind ? 70 : 58, 7, final_rank_text(minmax_.get_max_rank(team), minmax_.get_min_rank(team))});
    return cells;
}

std::vector<std::pair<Bcl_str, COLORREF>> Cld_painter_rank::get_adjustment_lines(bool signed_points) const
{
    std::vector<std::pair<Bcl_str, COLORREF>> lines;
    for (int t = 0; t < group_->get_team_count(); ++t) {
        const Team* team = group_->get_team(t);
        for (const Inc_dec_win_pt& adjustment : team->get_inc_dec_win_pts(stage_)) {
            // The heading line is added only before the first adjustment, so a group without
            // adjustments gives an empty list.
            if (lines.empty()) {
                lines.emplace_back("※勝点増減", black);
            }
            // The points are padded with two spaces on each side. With signs on, 3 prints as "  +3
            // ".
            Bcl_str points = number(signed_points ? "  %+d  " : "  %d  ", adjustment.win_pt);
            // Each line takes its team's colour, while the heading line stays black.
            lines.emplace_back(team->get_name() + points + adjustment.reason, team->get_color());
        }
    }
    return lines;
}

// The top-left corner pane draws nothing.
void Cld_painter_rank::paint_left_up(Bcl_wnd&, Bcl_canvas&) {}

void Cld_painter_rank::paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    prepare_canvas(canvas, pane, get_width(canvas), h);
    // The words are spaced to stand over the cells that get_cells lays out.
    Bcl_str text = "試合数 残り 勝点 勝ち 負け 引分  勝率 得点 失点 得失点差";
    if (shows_games_behind()) {
        text += "    ゲーム差";
    }
    text += " 最終順位";
    canvas.set_text_color(black);
    canvas.draw_text(0, 0, text, 0, DT_SINGLELINE | DT_NOCLIP);
}

void Cld_painter_rank::paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int half = half_width(h);
    prepare_canvas(canvas, pane, get_width(canvas), get_height(canvas));
    bool behind = shows_games_behind();
    {
        // The style is kept in its own block, so it ends before the adjustment lines are drawn.
        Team_row_style style(canvas, ranking_, rows_);
        for (int i = 0; i < team_count(); ++i) {
            style.set(i);
            std::vector<Cell> cells = get_cells(i, behind);
            // Cells that fill their columns exactly (a half-width character is half
            // wide) make one line, drawn at once; a figure too long for its
            // column is drawn right-aligned in it instead.
            Bcl_str line;
            bool fits = true;
            for (const Cell& cell : cells) {
                fits = fits && cell.text.length() == cell.width;
                // Spaces pad the line up to each cell's x. A cell that starts before the current
                // end of the line is simply appended.
                while (line.length() < cell.x) {
                    line += ' ';
                }
                line += cell.text;
            }
            if (fits) {
                canvas.draw_text(0, i * h, line, 0, DT_SINGLELINE | DT_NOCLIP);
                continue;
            }
            for (const Cell& cell : cells) {
                // Each unit is converted to pixels at one half width, derived from the font
                // height.
                canvas.draw_text(cell.x * half, i * h, cell.text, cell.width * half, cell_format);
            }
        }
    }
    // The adjustment lines start right below the last team row.
    int y = team_count() * h;
    for (const auto& [text, color] : get_adjustment_lines(true)) {
        canvas.set_text_color(color);
        canvas.draw_text(0, y, text, 0, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        y += h;
    }
    // The text colour is set back to black after the team colours.
    canvas.set_text_color(black);
}

void Cld_painter_rank::on_pane_created(Pane kind, Bcl_wnd& pane, Tooltip* tip)
{
    // Only the row-heading pane gets a tooltip.
    if (kind != Pane::left_down) {
        return;
    }
    tip->create(&pane, &pane, true);
    tip->set_font(12, "ＭＳ 明朝");
}

void Cld_painter_rank::show_tooltip(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip)
{
    if (kind == Pane::left_down) {
        show_row_tip(pane, canvas, x, y, tip);
    }
}

void Cld_painter_rank::hide_tooltip(Pane kind, Tooltip* tip)
{
    if (kind == Pane::left_down) {
        tip->hide_tip();
    }
}
