#include "views/forecast/cld_painter_forecast.h"

#include <algorithm>

#include "app/table/grid_panes.h"
#include "model/disp_text.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "window/bcl_canvas.h"
#include "window/bcl_menu.h"
#include "window/bcl_printer.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr UINT rank_format = DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT name_format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

}  // namespace

Bcl_str format_number(const char* format, int value)
{
    Bcl_str text;
    text.format(format, value);
    return text;
}

Cld_painter_forecast::Cld_painter_forecast(
    Grid_panes& panes, Group* group, const Disp_stage& stage, const char* title_prefix)
    : panes_(panes), group_(group), stage_(stage), title_prefix_(title_prefix), rows_(panes)
{
    compute();
}

Cld_painter_forecast::~Cld_painter_forecast() = default;

void Cld_painter_forecast::compute()
{
    ranking_ = Ranking(group_, stage_);
    members_.clear();
    for (int i = 0; i < group_->get_team_count(); ++i) {
        const Team* team = group_->get_team(i);
        members_.push_back({team, team->get_name()});
    }
}

bool Cld_painter_forecast::follow_teams()
{
    // Only the addresses and the names kept are compared: a team that left
    // is never read, and one made anew where a deleted one stood does not
    // pass for it unless it bears its name.
    int n = group_->get_team_count();
    bool same = n == static_cast<int>(members_.size());
    std::set<const Team*> kept;
    for (int i = 0; i < n; ++i) {
        const Team* team = group_->get_team(i);
        auto it = std::find_if(members_.begin(), members_.end(),
            [&](const Member& m) { return m.team == team && m.name == team->get_name(); });
        if (it != members_.end()) {
            kept.insert(team);
        }
        same = same && members_[static_cast<std::size_t>(i)].team == team
            && members_[static_cast<std::size_t>(i)].name == team->get_name();
    }
    if (same) {
        return false;
    }
    keep_results_of(kept);
    compute();
    return true;
}

bool Cld_painter_forecast::is_same_view(const Group* group, const Disp_stage& stage) const
{
    return group == group_ && stage == stage_;
}

Bcl_str Cld_painter_forecast::get_title() const
{
    return title_prefix_ + group_->get_name() + "(" + stage_.get_label() + ")";
}

int Cld_painter_forecast::get_stage_game_count() const
{
    return get_selected_game_count(group_, stage_);
}

int Cld_painter_forecast::get_height(Bcl_canvas& canvas)
{
    return canvas.get_font_height() * team_count();
}

void Cld_painter_forecast::paint_left_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    int h = canvas.get_font_height();
    int w0 = panes_.get_fixed_width(0);
    int w1 = panes_.get_fixed_width(1);
    prepare_canvas(canvas, pane, w0 + w1, get_height(canvas));
    const Bcl_str* longest = nullptr;
    for (int i = 0; i < team_count(); ++i) {
        const Team* team = ranking_.get_team(i);
        canvas.set_text_color(team->get_color());
        canvas.set_font_style(is_selected(i) ? FW_BOLD : FW_NORMAL, 0, 0, 0);
        if (w0 > 0) {
            canvas.draw_text(0, i * h, format_number("%d.", ranking_.get_rank_at(i)), w0, rank_format);
        }
        // A width of 0 would reach the pane's edge: a closed column shows nothing.
        if (w1 > 0) {
            canvas.draw_text(w0, i * h, team->get_name(), w1, name_format);
        }
        if (!longest || team->get_name().length() > longest->length()) {
            longest = &team->get_name();
        }
    }
    canvas.set_font_style(FW_BOLD, 0, 0, 0);
    rank_fit_width_ = canvas.measure_text(format_number("%d. ", team_count() - 1), DT_SINGLELINE);
    name_fit_width_ = canvas.measure_text((longest ? *longest : Bcl_str()) + " ", DT_SINGLELINE | DT_NOPREFIX);
    canvas.set_text_color(black);
    canvas.set_font_style(FW_NORMAL, 0, 0, 0);
}

void Cld_painter_forecast::refresh_right()
{
    panes_.refresh_right();
}

void Cld_painter_forecast::refresh_lower()
{
    panes_.refresh_lower();
}

void Cld_painter_forecast::refresh_all()
{
    panes_.refresh_all();
}

int Cld_painter_forecast::get_right_x(Bcl_canvas&)
{
    return panes_.get_horz_pos();
}

int Cld_painter_forecast::get_lower_y(Bcl_canvas&)
{
    return panes_.get_vert_pos();
}

void Cld_painter_forecast::on_button_down(Pane kind, Bcl_canvas&, bool, int x, int y)
{
    rows_.press(kind, x, y);
}

void Cld_painter_forecast::on_mouse_move(Pane kind, int x, int y)
{
    rows_.move(kind, x, y);
}

void Cld_painter_forecast::on_button_up(Pane kind, Bcl_canvas&, bool ctrl, int, int y)
{
    rows_.release(kind, ctrl, y, team_count());
}

const Team* Cld_painter_forecast::team_for_record(Pane kind, int x, int y) const
{
    int row = rows_.name_row_at(kind, x, y, team_count());
    const Team* team = row >= 0 ? ranking_.get_team(row) : nullptr;
    return team && team->get_game_count(stage_) > 0 ? team : nullptr;
}

void Cld_painter_forecast::on_double_click(Pane kind, Bcl_canvas&, int x, int y)
{
    if (const Team* team = team_for_record(kind, x, y)) {
        panes_.open_team_record(team, stage_);
    }
}

void Cld_painter_forecast::show_popup(Pane kind, Bcl_wnd& pane, Bcl_canvas&, int x, int y)
{
    if (!team_for_record(kind, x, y)) {
        return;
    }
    rows_.remember_popup(kind, x, y);
    Bcl_menu::popup(pane, "IDM_POPUP_LV_TEAM", POINT{x, y},
        [&](Bcl_menu& menu) { menu.enable_item(ID_TABLE_TEAM_RECORD, panes_.can_open_team_record()); });
}

void Cld_painter_forecast::on_team_record(Bcl_canvas&)
{
    int row = rows_.popup_name_row(team_count());
    if (row >= 0) {
        panes_.open_team_record(ranking_.get_team(row), stage_);
    }
}

int Cld_painter_forecast::rank_columns() const
{
    int u = (panes_.get_line_height() + 1) / 2;
    return u > 0 ? panes_.get_fixed_width(0) / u : 0;
}

int Cld_painter_forecast::name_columns() const
{
    int u = (panes_.get_line_height() + 1) / 2;
    return u > 0 ? panes_.get_fixed_width(1) / u : 0;
}

Bcl_str Cld_painter_forecast::file_row_head(int row) const
{
    return pad_right_align(format_number("%d.", ranking_.get_rank_at(row)), rank_columns())
        + pad_left_align(ranking_.get_team(row)->get_name(), name_columns());
}

std::vector<Print_column> Cld_painter_forecast::print_columns(
    int page_width, int line_height, int figures, int width) const
{
    const Row_heading_widths heading{
        panes_.get_fixed_width(0), panes_.get_fixed_width(1), (panes_.get_line_height() + 1) / 2};
    return lay_out_print_columns(page_width, line_height, heading, std::vector<int>(std::max(figures, 0), width));
}

void Cld_painter_forecast::print_row_head(
    Bcl_printer& printer, const std::vector<Print_column>& columns, int column_page, int row, int y) const
{
    const Team* team = ranking_.get_team(row);
    printer.set_text_color(team->get_color());
    for (const Print_column& c : columns) {
        // A closed column prints nothing: a width of 0 would reach the
        // page's edge.
        if (c.index >= 0 || c.page != column_page || c.width <= 0) {
            continue;
        }
        if (c.index == Print_column::rank) {
            printer.draw_text(c.x, y, format_number("%d.", ranking_.get_rank_at(row)), c.width, rank_format);
        } else {
            printer.draw_text(c.x, y, team->get_name(), c.width, name_format);
        }
    }
}
