/*
 * Builds each pair's record once per compute and serves every pane from it: compute fills the
 * column list, the record map and the summary width, and the constructor runs it so a new painter
 * can paint at once. Painting, width, tooltips and hit testing share one geometry: column k starts
 * at k * column_units() half-widths, and a pane x is shifted by the horizontal scroll before it is
 * divided. A pop-up on the body remembers its point first, and the later menu commands turn that
 * point back into a spot through popup_spot.
 */
#include "views/grid/cld_painter_versus.h"

#include <algorithm>

#include "app/output/print_layout.h"
#include "app/table/grid_panes.h"
#include "app/table/table_owner.h"
#include "app/table/team_rows.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "window/bcl_canvas.h"
#include "window/bcl_menu.h"
#include "window/tooltip.h"

namespace {

// Text drawn with this format shows ampersands as they stand and may run past its rectangle.
constexpr UINT free_format = DT_NOPREFIX | DT_NOCLIP;

int digits(int value)
{
    // At least two, so any count under 100 takes the same room; a negative value counts as 0.
    // Example: 7 gives 2, 105 gives 3.
    return std::max(get_digit_count(static_cast<unsigned>(std::max(value, 0))), 2);
}

}  // namespace

Cld_painter_versus::Cld_painter_versus(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage)
    : Cld_painter_grid(owner, panes, group, stage)
{
    // Filling columns_ and results_ here makes them ready before the first paint or width query; a
    // later change of data needs another compute call.
    compute();
}

Cld_painter_versus::~Cld_painter_versus() = default;

int Cld_painter_versus::get_leg_count() const
{
    // For a single stage the cycle is the count, e.g. a cycle of 3 gives three leg slots per cell.
    return stage_.is_all() ? group_->get_stage_count() : stage_.get_cycle();
}

bool Cld_painter_versus::is_same_view(const Group* group, const Disp_stage& stage) const
{
    // The group is compared by pointer, so another group object never matches even with the same
    // stage.
    return group == group_ && stage == stage_;
}

Bcl_str Cld_painter_versus::make_title() const
{
    // Fixed prefix, then the group's name with the stage's label in parentheses.
    return "対戦表－" + group_->get_name() + "(" + stage_.get_label() + ")";
}

void Cld_painter_versus::compute()
{
    // Reset before the records are rebuilt, so the width grows only for counts of the current
    // data.
    summary_width_ = 18;
    ranking_ = Ranking(group_, stage_);
    columns_.clear();
    results_.clear();
    // A candidate becomes a column when a team of the group met it in the
    // stage: the group's own teams first, then every other group's, each
    // in its own standings for the same stage.
    auto take = [&](const Ranking& ranking) {
        for (int j = 0; j < ranking.get_team_count(); ++j) {
            const Team* candidate = ranking.get_team(j);
            bool met = false;
            for (int k = 0; k < group_->get_team_count(); ++k) {
                const Team* t = group_->get_team(k);
                // Only counted games make a column; a candidate met by several row teams adds one
                // record per row team but is pushed once.
                if (t->get_target_valid_game_count(candidate, stage_) > 0) {
                    add_pair_result(t, candidate);
                    met = true;
                }
            }
            if (met) {
                columns_.push_back(candidate);
            }
        }
    };
    take(ranking_);
    Data_mgr& doc = Data_mgr::get_instance();
    // Other groups follow in the document's group order, each ranked for the same stage, so games
    // against teams outside the group get columns too.
    for (int g = 0; g < doc.get_group_count(); ++g) {
        const Group* other = doc.get_group(g);
        if (other != group_) {
            take(Ranking(other, stage_));
        }
    }
}

void Cld_painter_versus::add_pair_result(const Team* row, const Team* column)
{
    Opponent_game_result r;
    // Every count is taken for the stage, so games left is games minus played.
    r.games = row->get_target_valid_game_count(column, stage_);
    r.played = row->get_target_played_count(column, stage_);
    r.wins = row->get_target_win(column, stage_);
    r.losses = row->get_target_lost(column, stage_);
    r.draws = row->get_target_draw(column, stage_);
    results_[{row, column}] = r;
    // The 10 is the fixed text of the summary format: four full-width characters at two columns
    // each plus the two parentheses. Example: 105 wins with every other count under 100 gives 3 +
    // 2 + 2 + 2 + 10 = 19, so the width grows from 18 to 19.
    int width = digits(r.games - r.played) + digits(r.wins) + digits(r.losses) + digits(r.draws) + 10;
    summary_width_ = std::max(summary_width_, width);
}

const Opponent_game_result* Cld_painter_versus::get_result(const Team* row, const Team* column) const
{
    auto it = results_.find({row, column});
    // Only pairs stored by compute have a record, so null means no counted game between them in
    // the stage.
    return it == results_.end() ? nullptr : &it->second;
}

int Cld_painter_versus::column_units() const
{
    int n = get_leg_count();
    // Up to ten legs a cell is two half-widths per mark plus one of gap, e.g. 3 legs give 7; from
    // eleven it is the summary width plus two, e.g. 20 for a width of 18.
    return n <= 10 ? 2 * n + 1 : summary_width_ + 2;
}

Bcl_str Cld_painter_versus::leg_mark(const Team* row, const Team* column, int slot) const
{
    if (!get_result(row, column)) {
        // Without a record every slot shows the cross, so the whole cell is filled.
        return "×";
    }
    // The slot is offset by the stage's first leg: with a cycle of 3, slot 0 of stage 2 is leg 6.
    return get_result_mark(row->get_target_game(column, get_first_leg() + slot), row, "－", "");
}

Bcl_str Cld_painter_versus::cell_text(const Team* row, const Team* column) const
{
    int n = get_leg_count();
    const Opponent_game_result* r = get_result(row, column);
    Bcl_str text;
    if (n <= 10) {
        for (int j = 0; j < n; ++j) {
            Bcl_str mark = leg_mark(row, column, j);
            // Two blanks keep each leg two columns wide, so later legs stay under their own slots.
            text += mark.length() > 0 ? mark : Bcl_str("  ");
        }
        return text;
    }
    if (!r) {
        // The cross is full-width, so half the summary width of them fills it: 9 for a width of
        // 18.
        for (int j = 0; j < summary_width_ / 2; ++j) {
            text += "×";
        }
    } else {
        text.format("%2d勝%2d敗%2d分(残%2d)", r->wins, r->losses, r->draws, r->games - r->played);
    }
    return pad_right_align(text, summary_width_);
}

int Cld_painter_versus::get_width(Bcl_canvas& canvas)
{
    // Every column has the same width, e.g. 12 columns of 7 units at a half width of 8 give 672.
    return static_cast<int>(columns_.size()) * column_units() * half_width(canvas.get_font_height());
}

void Cld_painter_versus::paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int half = half_width(h);
    int n = get_leg_count();
    int c = column_units();
    // The header uses the body's width, so its columns line up with the cells below.
    prepare_canvas(canvas, pane, get_width(canvas), h * get_header_line_count());
    for (int k = 0; k < static_cast<int>(columns_.size()); ++k) {
        const Bcl_str& name = columns_[k]->get_name();
        if (n <= 2) {
            // Up to two legs the name stands upright, starting n - 1 half-widths into the cell:
            // one for two legs, none for one.
            canvas.draw_vertical_text((k * c + n - 1) * half, 0, name, 3, free_format);
        } else if (n <= 10) {
            // Three to ten legs: the name is cut to 2n, the marks' width, so it stays out of the
            // gap.
            canvas.draw_text(k * c * half, 0, name.left(2 * n), 0, free_format);
        } else {
            // From eleven legs the name starts two half-widths in, over the summary, and is cut to
            // the summary width.
            canvas.draw_text((k * c + 2) * half, 0, name.left(summary_width_), 0, free_format);
        }
    }
}

void Cld_painter_versus::paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int half = half_width(h);
    int n = get_leg_count();
    int c = column_units();
    prepare_canvas(canvas, pane, get_width(canvas), get_height(canvas));
    Team_row_style style(canvas, ranking_, rows_);
    for (int i = 0; i < team_count(); ++i) {
        const Team* t = row_team(i);
        style.set(i);
        for (int k = 0; k < static_cast<int>(columns_.size()); ++k) {
            const Team* column = columns_[k];
            if (n > 10) {
                // The summary is right-aligned in summary_width_ half-widths after the two leading
                // ones that column_units adds.
                canvas.draw_text(
                    (k * c + 2) * half, i * h, cell_text(t, column), summary_width_ * half, DT_NOCLIP | DT_RIGHT);
                continue;
            }
            for (int j = 0; j < n; ++j) {
                Bcl_str mark = leg_mark(t, column, j);
                // Legs without a game are skipped, leaving their slot blank.
                if (mark.length() > 0) {
                    canvas.draw_text((k * c + 2 * j) * half, i * h, mark, 0, DT_NOCLIP);
                }
            }
        }
    }
}

void Cld_painter_versus::on_pane_created(Pane kind, Bcl_wnd& pane, Tooltip* tip)
{
    // The header and name panes' tips are created with the flag set and a fixed font; the body's
    // with the flag cleared.
    if (kind == Pane::right_up || kind == Pane::left_down) {
        tip->create(&pane, &pane, true);
        tip->set_font(12, "ＭＳ 明朝");
    } else if (kind == Pane::right_down) {
        tip->create(&pane, &pane, false);
    }
}

void Cld_painter_versus::show_tooltip(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip)
{
    int half = half_width(canvas.get_font_height());
    int n = get_leg_count();
    int c = column_units();
    int K = static_cast<int>(columns_.size());
    // The x in the whole grid, which all the column arithmetic below uses.
    int X = x + panes_.get_horz_pos();
    if (kind == Pane::left_down) {
        show_row_tip(pane, canvas, x, y, tip);
        return;
    }
    if (kind == Pane::right_up) {
        // A zero half width or a point left of the grid gives K, which every branch below treats
        // as no column.
        int k = half > 0 && X >= 0 ? X / (c * half) : K;
        Bcl_str text;
        int at = 0;
        if (k < K && n <= 2) {
            // The upright name stands in the column's two middle half-widths.
            int slot = (X / half) % c;
            const Bcl_str& name = columns_[k]->get_name();
            // A tip only on those two half-widths, and only for names of four or more characters,
            // since the upright header has three lines.
            if ((slot == n - 1 || slot == n) && name.mbs_length() >= 4) {
                for (int i = 0; i < name.mbs_length(); ++i) {
                    // One character a line, so the tip shows the whole name upright.
                    text += (i > 0 ? "\n" : "") + name.mbs_substr(i, 1);
                }
                at = (k * c + n - 1) * half;
            }
        } else if (k < K) {
            int w = n <= 10 ? 2 * n : summary_width_;
            const Bcl_str& name = columns_[k]->get_name();
            // A tip only when the name is longer than the w columns drawn and the pointer lies
            // within the column's first w half-widths.
            if (X % (c * half) < w * half && name.length() > w) {
                text = name;
                at = k * c * half;
            }
        }
        if (text.length() == 0) {
            // An empty text clears the tip once the pointer leaves a clipped name.
            tip->set_tip_text("");
            return;
        }
        // Anchored at the name's left edge on the pane's top line, shifted back from grid to pane
        // coordinates before going to the screen.
        POINT p = pane.client_to_screen(POINT{at - panes_.get_horz_pos(), 0});
        tip->show_tip_at(p.x, p.y, text);
        return;
    }
    // Summaries have no per-game tips.
    if (kind != Pane::right_down || n > 10) {
        return;
    }
    Bcl_str text;
    int row = rows_.row_at(y);
    int k = half > 0 && X >= 0 ? X / (c * half) : K;
    if (row >= 0 && row < team_count() && k < K && get_result(row_team(row), columns_[k])) {
        // Two half-widths per leg; the gap's unit gives slot n, which finds no game. Example: n =
        // 3, c = 7, half = 8, X = 100 gives k = 1 and slot (100 - 56) / 16 = 2, while X = 108
        // gives slot 3 and no tip.
        int slot = (X - k * c * half) / (2 * half);
        const Game* g = slot < n ? row_team(row)->get_target_game(columns_[k], get_first_leg() + slot) : nullptr;
        if (g) {
            text = get_game_text(g, group_, stage_);
        }
    }
    tip->set_tip_text(text);
}

void Cld_painter_versus::hide_tooltip(Pane kind, Tooltip* tip)
{
    // Every pane but the top-left corner has a tip to hide.
    if (kind != Pane::left_up) {
        tip->hide_tip();
    }
}

Cld_painter_versus::Spot Cld_painter_versus::spot_at(Bcl_canvas& canvas, int x, int y) const
{
    Spot spot;
    int row = rows_.row_at(y);
    if (row < 0 || row >= team_count()) {
        return spot;
    }
    // The row is kept even when no column lies under x.
    spot.row = row;
    int half = half_width(canvas.get_font_height());
    int c = column_units();
    int X = x + panes_.get_horz_pos();
    if (half <= 0 || X < 0) {
        return spot;
    }
    // Example with c = 7 and half = 8: X from 0 to 47 is column 0, 48 to 55 its gap, and 56 starts
    // column 1.
    int k = X / (c * half);
    // The gap at a column's end belongs to no column.
    if (k >= static_cast<int>(columns_.size()) || X >= (k + 1) * c * half - half) {
        return spot;
    }
    spot.column = k;
    int n = get_leg_count();
    int slot = (X - k * c * half) / (2 * half);
    // Summaries and the gap unit leave the slot at -1.
    if (n <= 10 && slot < n) {
        spot.slot = slot;
    }
    return spot;
}

bool Cld_painter_versus::can_open_pair(const Spot& spot) const
{
    if (spot.row < 0 || spot.column < 0) {
        return false;
    }
    const Team* t = row_team(spot.row);
    const Team* column = columns_[spot.column];
    // Games of any state count here, so a pair whose games do not count can still be opened.
    return get_result(t, column) || t->get_target_game_count(column, stage_) >= 1;
}

const Game* Cld_painter_versus::game_at(const Spot& spot) const
{
    if (spot.row < 0 || spot.column < 0 || spot.slot < 0) {
        return nullptr;
    }
    const Team* t = row_team(spot.row);
    const Team* column = columns_[spot.column];
    // No record means no counted game, so no game is looked up.
    return get_result(t, column) ? t->get_target_game(column, get_first_leg() + spot.slot) : nullptr;
}

void Cld_painter_versus::on_double_click(Pane kind, Bcl_canvas& canvas, int x, int y)
{
    if (kind != Pane::right_down) {
        // Other panes keep the team table's behaviour.
        Cld_painter_team_table::on_double_click(kind, canvas, x, y);
        return;
    }
    Spot spot = spot_at(canvas, x, y);
    // Opens only when the owner allows the versus-team view.
    if (can_open_pair(spot) && owner_.can_open_view(ID_VIEW_VS_TEAM)) {
        owner_.open_vs_team_record(row_team(spot.row), columns_[spot.column], stage_);
    }
}

void Cld_painter_versus::show_popup(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y)
{
    if (kind != Pane::right_down) {
        Cld_painter_team_table::show_popup(kind, pane, canvas, x, y);
        return;
    }
    Spot spot = spot_at(canvas, x, y);
    if (!can_open_pair(spot)) {
        return;
    }
    // Remembered before the menu opens, so the command handlers can find this cell through
    // popup_spot.
    rows_.remember_popup(kind, x, y);
    bool can = owner_.can_open_view(ID_VIEW_VS_TEAM);
    const Game* g = game_at(spot);
    // A slot without a game gets the smaller menu, which has only the record item.
    if (!g) {
        Bcl_menu::popup(pane, "IDM_POPUP_LV_VS_TEAM", POINT{x, y},
            [&](Bcl_menu& menu) { menu.enable_item(ID_TABLE_VS_TEAM_RECORD, can); });
        return;
    }
    Bcl_menu::popup(pane, "IDM_POPUP_LV_VS_TEAM_AND_MATCH", POINT{x, y}, [&](Bcl_menu& menu) {
        menu.set_default_item(ID_TABLE_VS_TEAM_RECORD);
        menu.enable_item(ID_TABLE_VS_TEAM_RECORD, can);
        // Delete is enabled only for a game with no result, the same check on_delete_game makes.
        menu.enable_item(ID_TABLE_DELETE_GAME, g->get_result() == RESULT_NONE);
    });
}

bool Cld_painter_versus::popup_spot(Spot& spot, Bcl_canvas& canvas) const
{
    POINT at;
    // False when the last pop-up was not on the body.
    if (!get_body_popup(at)) {
        return false;
    }
    spot = spot_at(canvas, at.x, at.y);
    return true;
}

void Cld_painter_versus::on_vs_team_record(Bcl_canvas& canvas)
{
    Spot spot;
    // The same checks as a double-click on the cell.
    if (popup_spot(spot, canvas) && can_open_pair(spot) && owner_.can_open_view(ID_VIEW_VS_TEAM)) {
        owner_.open_vs_team_record(row_team(spot.row), columns_[spot.column], stage_);
    }
}

void Cld_painter_versus::on_game_detail(Bcl_canvas& canvas)
{
    Spot spot;
    if (!popup_spot(spot, canvas)) {
        return;
    }
    if (const Game* g = game_at(spot)) {
        owner_.show_game_detail(const_cast<Game*>(g), group_, stage_);
    }
}

void Cld_painter_versus::on_delete_game(Bcl_canvas& canvas)
{
    Spot spot;
    if (!popup_spot(spot, canvas)) {
        return;
    }
    const Game* g = game_at(spot);
    // Only a game not yet played: the menu greys 削除 for any other, and a
    // command that comes anyway deletes nothing played.
    if (!g || g->get_result() != RESULT_NONE) {
        return;
    }
    owner_.delete_game(const_cast<Game*>(g));
}
