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
constexpr int normal_weight = 400;
constexpr int bold_weight = 700;
constexpr UINT rank_format = DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT name_format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

}  // namespace

void make_blank_canvas(Bcl_canvas& canvas, Bcl_wnd& pane, int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // One of the size already is only cleared, which keeps its bitmap.
    if (canvas.get_width() == width && canvas.get_height() == height) {
        canvas.clear();
        canvas.set_text_color(black);
        canvas.set_font_style(normal_weight, 0, 0, 0);
        return;
    }
    canvas.create(&pane, width, height);
}

Bcl_str format_number(const char* format, int value)
{
    Bcl_str text;
    text.format(format, value);
    return text;
}

Cld_painter_forecast::Cld_painter_forecast(
    Grid_panes& panes, Group* group, const Disp_stage& stage, const char* title_prefix)
    : panes_(panes), group_(group), stage_(stage), title_prefix_(title_prefix)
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
    if (stage_.is_all()) {
        return group_->get_game_count();
    }
    int count = 0;
    int first = get_first_selected_stage(group_, stage_);
    int legs = get_selected_stage_count(group_, stage_);
    for (int leg = first; leg < first + legs; ++leg) {
        count += group_->get_stage_game_count(leg);
    }
    return count;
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
    make_blank_canvas(canvas, pane, w0 + w1, get_height(canvas));
    const Bcl_str* longest = nullptr;
    for (int i = 0; i < team_count(); ++i) {
        const Team* team = ranking_.get_team(i);
        canvas.set_text_color(team->get_color());
        canvas.set_font_style(is_selected(i) ? bold_weight : normal_weight, 0, 0, 0);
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
    canvas.set_font_style(bold_weight, 0, 0, 0);
    rank_fit_width_ = canvas.measure_text(format_number("%d. ", team_count() - 1), DT_SINGLELINE);
    name_fit_width_ = canvas.measure_text((longest ? *longest : Bcl_str()) + " ", DT_SINGLELINE | DT_NOPREFIX);
    canvas.set_text_color(black);
    canvas.set_font_style(normal_weight, 0, 0, 0);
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
    dragging_ = true;
    start_x_ = x;
    start_y_ = y;
    start_horz_ = panes_.get_horz_pos();
    start_vert_ = panes_.get_vert_pos();
    panes_.capture_mouse(kind);
}

void Cld_painter_forecast::on_mouse_move(Pane kind, int x, int y)
{
    if (!dragging_ || kind == Pane::left_up || (x == start_x_ && y == start_y_)) {
        return;
    }
    if (kind == Pane::right_up || kind == Pane::right_down) {
        panes_.set_horz_pos(start_horz_ + start_x_ - x);
    }
    if (kind == Pane::left_down || kind == Pane::right_down) {
        panes_.set_vert_pos(start_vert_ + start_y_ - y);
    }
    moved_ = true;
    panes_.invalidate();
}

int Cld_painter_forecast::row_at(int y) const
{
    int h = panes_.get_line_height();
    return h > 0 ? (y + panes_.get_vert_pos()) / h : -1;
}

void Cld_painter_forecast::click(Pane kind, bool ctrl, int y)
{
    bool rows = kind == Pane::left_down || kind == Pane::right_down;
    int row = rows ? row_at(y) : -1;
    if (row < 0 || row >= team_count()) {
        if (!ctrl) {
            selection_.clear();
        }
    } else if (ctrl) {
        if (!selection_.erase(row)) {
            selection_.insert(row);
        }
    } else if (selection_.size() == 1 && is_selected(row)) {
        selection_.clear();
    } else {
        selection_ = {row};
    }
    refresh_lower();
}

void Cld_painter_forecast::on_button_up(Pane kind, Bcl_canvas&, bool ctrl, int, int y)
{
    panes_.release_mouse(kind);
    if (!moved_) {
        click(kind, ctrl, y);
    }
    dragging_ = false;
    moved_ = false;
}

const Team* Cld_painter_forecast::team_for_record(Pane kind, int x, int y) const
{
    if (kind != Pane::left_down || x <= panes_.get_fixed_width(0)) {
        return nullptr;
    }
    int row = row_at(y);
    if (row < 0 || row >= team_count()) {
        return nullptr;
    }
    const Team* team = ranking_.get_team(row);
    return team->get_game_count(stage_) > 0 ? team : nullptr;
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
    popup_kind_ = kind;
    popup_x_ = x;
    popup_y_ = y;
    Bcl_menu::popup(pane, "IDM_POPUP_LV_TEAM", POINT{x, y},
        [&](Bcl_menu& menu) { menu.enable_item(ID_TABLE_TEAM_RECORD, panes_.can_open_team_record()); });
}

void Cld_painter_forecast::on_team_record(Bcl_canvas&)
{
    if (popup_kind_ != Pane::left_down || popup_x_ <= panes_.get_fixed_width(0)) {
        return;
    }
    int row = row_at(popup_y_);
    if (row >= 0 && row < team_count()) {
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

std::vector<Cld_painter_forecast::Print_column> Cld_painter_forecast::print_columns(
    int page_width, int line_height, int figures, int width, int step) const
{
    int s = (line_height + 1) / 2;
    int u = std::max((panes_.get_line_height() + 1) / 2, 1);
    std::vector<Print_column> columns;
    int page = 0;
    int x = std::min(panes_.get_fixed_width(0) * s / u, page_width);
    columns.push_back({0, 0, 0, x});
    int name_width = std::min(panes_.get_fixed_width(1) * s / u, page_width);
    count_page_break(x, name_width, page_width, page);
    columns.push_back({-1, page, x, name_width});
    x += name_width;
    for (int k = 1; k <= figures; ++k) {
        count_page_break(x, width * s, page_width, page);
        columns.push_back({k, page, x, width * s});
        x += step * s;
    }
    return columns;
}

void Cld_painter_forecast::print_row_head(
    Bcl_printer& printer, const std::vector<Print_column>& columns, int column_page, int row, int y) const
{
    const Team* team = ranking_.get_team(row);
    printer.set_text_color(team->get_color());
    for (const Print_column& c : columns) {
        // A closed column prints nothing: a width of 0 would reach the
        // page's edge.
        if (c.figure > 0 || c.page != column_page || c.width <= 0) {
            continue;
        }
        if (c.figure == 0) {
            printer.draw_text(c.x, y, format_number("%d.", ranking_.get_rank_at(row)), c.width, rank_format);
        } else {
            printer.draw_text(c.x, y, team->get_name(), c.width, name_format);
        }
    }
}
