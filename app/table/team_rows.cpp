/*
 * Draws the rank and name columns of team row headings, and shows the full text in a tip when a
 * column cuts it. Team_row_style carries each row's colour and weight through the painting loop
 * and puts back black and the normal weight when it goes out of scope. paint keeps the style in
 * its own block so the fit widths are measured after that reset. show_tip uses the painted row's
 * weight, so its fitted text matches what was drawn.
 */
#include "app/table/team_rows.h"

#include "app/table/cld_painter.h"
#include "app/table/grid_panes.h"
#include "app/table/grid_rows.h"
#include "model/team.h"
#include "standings/ranking.h"
#include "window/bcl_canvas.h"
#include "window/tooltip.h"

namespace {

constexpr UINT rank_format = DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT name_format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

}  // namespace

Bcl_str rank_label(int rank)
{
    Bcl_str s;
    s.format("%d.", rank);
    return s;
}

Team_row_style::Team_row_style(Bcl_canvas& canvas, const Ranking& ranking, const Grid_rows& rows)
    : canvas_(canvas), ranking_(ranking), rows_(rows), weight_(FW_NORMAL)
{}

Team_row_style::~Team_row_style()
{
    canvas_.set_text_color(RGB(0, 0, 0));
    // The weight is reset only if some row changed it. The colour is always reset, since every row
    // sets one.
    if (weight_ != FW_NORMAL) {
        canvas_.set_font_style(FW_NORMAL, 0, 0, 0);
    }
}

int Team_row_style::weight_of(const Grid_rows& rows, int row)
{
    return rows.is_selected(row) ? FW_BOLD : FW_NORMAL;
}

int Team_row_style::set(int row)
{
    int wanted = weight_of(rows_, row);
    // Comparing with the previous row's weight means a run of unselected rows sets the font once.
    if (wanted != weight_) {
        weight_ = wanted;
        canvas_.set_font_style(weight_, 0, 0, 0);
    }
    canvas_.set_text_color(ranking_.get_team(row)->get_color());
    return weight_;
}

void Team_rows::paint(Bcl_wnd& pane, Bcl_canvas& canvas, int height, int& rank_fit, int& name_fit) const
{
    int h = canvas.get_font_height();
    int w0 = panes.get_fixed_width(0);
    int w1 = panes.get_fixed_width(1);
    prepare_canvas(canvas, pane, w0 + w1, height);
    const Bcl_str* longest = nullptr;
    {
        Team_row_style style(canvas, ranking, rows);
        for (int i = 0; i < ranking.get_team_count(); ++i) {
            const Team* team = ranking.get_team(i);
            style.set(i);
            if (w0 > 0) {
                canvas.draw_text(0, i * h, rank_label(ranking.get_rank_at(i)), w0, rank_format);
            }
            // A width of 0 would run to the pane's edge: a closed column shows nothing.
            if (w1 > 0) {
                canvas.draw_text(w0, i * h, team->get_name(), w1, name_format);
            }
            if (!longest || team->get_name().length() > longest->length()) {
                longest = &team->get_name();
            }
        }
    }
    canvas.set_font_style(FW_BOLD, 0, 0, 0);
    Bcl_str widest;
    // With 12 teams this measures "11. ", in bold, so that a selected row fits too.
    widest.format("%d. ", ranking.get_team_count() - 1);
    rank_fit = canvas.measure_text(widest, DT_SINGLELINE);
    name_fit = canvas.measure_text((longest ? *longest : Bcl_str()) + " ", DT_SINGLELINE | DT_NOPREFIX);
    canvas.set_font_style(FW_NORMAL, 0, 0, 0);
}

void Team_rows::show_tip(Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) const
{
    int row = rows.row_at(y);
    if (row < 0 || row >= ranking.get_team_count()) {
        tip->set_tip_text("");
        return;
    }
    int w0 = panes.get_fixed_width(0);
    int w1 = panes.get_fixed_width(1);
    bool on_rank = x < w0;
    Bcl_str text = on_rank ? rank_label(ranking.get_rank_at(row)) : ranking.get_team(row)->get_name();
    int box = on_rank ? w0 : w1;
    canvas.set_font_style(Team_row_style::weight_of(rows, row), 0, 0, 0);
    // A closed column fits to empty text, which differs from any non-empty text, so the tip shows
    // it whole.
    Bcl_str fitted = box > 0 ? canvas.fit_text(text, box, on_rank ? rank_format : name_format) : Bcl_str();
    canvas.set_font_style(FW_NORMAL, 0, 0, 0);
    if (fitted == text) {
        tip->set_tip_text("");
        return;
    }
    // The tip goes at the cell's top-left: row 3 with 20-pixel lines at vertical position 40 sits
    // at y = 20 in the pane.
    POINT at = pane.client_to_screen(POINT{on_rank ? 0 : w0, row * canvas.get_font_height() - panes.get_vert_pos()});
    tip->show_tip_at(at.x, at.y, text);
}
