/*
 * Builds and runs the transition chart view. The constructor picks the vertical and horizontal
 * axes from the dialog's kinds, gives the horizontal axis the view itself as its team list, and
 * gives each team of the group an entry with a colour. on_create makes the splitter, the check-box
 * list and the chart pane, fills the list from the entries and starts observing the document only
 * after that. Check boxes and the colour chooser change the entries and redraw the lines. update
 * drops the entries of teams that left, appends teams that joined, refills the list and rebuilds
 * the chart.
 */
#include "views/transition/view_transition.h"

#include <algorithm>

#include "model/exception.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "standings/task.h"
#include "window/bcl_colordlg.h"
#include "window/bcl_menu.h"

namespace {

// Palette indexes wrap at this size, and every colour search gives up after this many tries.
constexpr int palette_size = 49;
constexpr int name_column_width = 160;
constexpr int color_column_width = 144;
// The list column whose cells custom_draw paints in the team's colour.
constexpr int color_column = 1;

// Any kind other than rank or wins minus losses, out-of-range values included, gives the points
// axis.
std::unique_ptr<Transition_vert_axis> make_vert_axis(int kind, const Group* group)
{
    switch (kind) {
    case Transition_vert_axis::rank:
        return std::make_unique<Transition_rank_axis>(group);
    case Transition_vert_axis::wins_minus_losses:
        return std::make_unique<Transition_diff_win_axis>();
    default:
        return std::make_unique<Transition_win_pt_axis>();
    }
}

std::unique_ptr<Transition_horz_axis> make_horz_axis(
    int kind, Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert)
{
    switch (kind) {
    case Transition_horz_axis::by_round:
        return std::make_unique<Transition_round_axis>(list, group, stage, vert);
    case Transition_horz_axis::by_round_considering_date:
        return std::make_unique<Transition_round_considering_date_axis>(list, group, stage, vert);
    default:
        return std::make_unique<Transition_date_axis>(list, group, stage, vert);
    }
}

// By address alone: a team that left may be deleted already.
bool is_listed(const Group* group, const Team* team)
{
    for (int i = 0; i < group->get_team_count(); ++i) {
        if (group->get_team(i) == team) {
            return true;
        }
    }
    return false;
}

// A palette colour found here is skipped, so a team without a colour of its own never takes
// another team's colour.
bool is_own_color(const Group* group, COLORREF color)
{
    for (int i = 0; i < group->get_team_count(); ++i) {
        if (group->get_team(i)->get_color() == color) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Only a View_frame can hold the chart; any other frame gets null and no view is made.
Bcl_mdichild* Create_view_transition::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    return tables ? new View_transition(*tables, group_, stage_, horz_kind_, vert_kind_) : nullptr;
}

COLORREF View_transition::get_default_color(int k)
{
    // Brings k into 0..48, negative k included: for k = -1, -1 % 49 is -1 in C++, and adding 49
    // gives 48.
    k %= palette_size;
    if (k < 0) {
        k += palette_size;
    }
    // Each block of seven is 32 darker. For k = 8, the block is 1, so v = 191 and the hue is 8 % 7
    // = 1, giving RGB(191, 0, 0); k = 48 gives v = 31 in grey.
    const auto v = static_cast<BYTE>(223 - 32 * (k / 7));
    switch (k % 7) {
    case 0:
        return RGB(0, 0, v);
    case 1:
        return RGB(v, 0, 0);
    case 2:
        return RGB(v, 0, v);
    case 3:
        return RGB(0, v, 0);
    case 4:
        return RGB(0, v, v);
    case 5:
        return RGB(v, v, 0);
    default:
        return RGB(v, v, v);
    }
}

View_transition::View_transition(View_frame& frame, Group* group, const Disp_stage& stage, int horz_kind, int vert_kind)
    : View_split_list(frame, list_id), group_(group), chart_(*this)
{
    // The vertical axis is made first because the horizontal one is built on a reference to it;
    // the entries that the horizontal axis reads through *this are filled afterwards by
    // init_team_data.
    vert_axis_ = make_vert_axis(vert_kind, group);
    horz_axis_ = make_horz_axis(horz_kind, *this, group, stage, *vert_axis_);
    chart_.set_axis(horz_axis_.get());
    init_team_data();
    add_message(WM_MDIACTIVATE, &View_transition::on_mdi_activate);
    add_command(ID_LIST_CHANGE, &View_transition::on_change_color);
}

View_transition::~View_transition()
{
    // Ends the observing that on_create started.
    stop_observing();
}

const Transition_team_data& View_transition::entry(int index) const
{
    if (index < 0 || index >= get_team_count()) {
        throw Invalid_err_exception("");
    }
    return entries_[static_cast<std::size_t>(index)];
}

void View_transition::init_team_data()
{
    int k = 0;
    for (int i = 0; i < group_->get_team_count(); ++i) {
        const Team* team = group_->get_team(i);
        COLORREF color = team->get_color();
        // A colour of 0 counts as none set, so such a team gets a palette colour instead.
        if (color == 0) {
            color = get_default_color(k);
            // A palette made only of the teams' own colours gives up the search.
            for (int tried = 1; is_own_color(group_, color) && tried < palette_size; ++tried) {
                color = get_default_color(++k);
            }
        }
        entries_.push_back({team, color, true, false});
        // k moves on for every team, whether it has a colour or not. With team A coloured and B
        // and C not, and no clashes, B gets palette 1 and C gets palette 2.
        ++k;
    }
}

// k is the caller's running index. It is advanced here past every colour that is skipped, and the
// caller steps it once more after taking the result.
COLORREF View_transition::colour_for_new_team(const Team* team, int& k) const
{
    if (team->get_color() != 0) {
        return team->get_color();
    }
    auto shown = [this](COLORREF c) {
        return std::any_of(
            entries_.begin(), entries_.end(), [c](const Transition_team_data& e) { return e.color == c; });
    };
    COLORREF color = get_default_color(k);
    // After 49 tries the last colour tried is returned, even if it clashes.
    for (int tried = 1; (is_own_color(group_, color) || shown(color)) && tried < palette_size; ++tried) {
        color = get_default_color(++k);
    }
    return color;
}

std::unique_ptr<Task> View_transition::create_task()
{
    // The view has no background task; has_task answers false to match.
    return nullptr;
}

bool View_transition::create_window()
{
    return Bcl_mdichild::create(
        "MDIChildWnd", horz_axis_->make_title(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_transition::on_create(WPARAM, LPARAM)
{
    set_icon(IDI_VIEW_TRANSITION);
    // Made without a size: the window's first WM_SIZE, which comes after
    // this, then gives it one, and the splitter places its panes on that.
    // Made at its full size already, it would hear its only WM_SIZE before
    // it has panes, and a window of normal size would stay blank.
    splitter_.create(this, splitter_id, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    list_.set_single_select(true);
    list_.create(&splitter_, list_id, 0, 0, 0, 0);
    list_.set_checkboxes(true);
    list_.set_font(12, "ＭＳ 明朝");
    list_.add_column(name_column_width, "チーム", LVCFMT_LEFT);
    list_.add_column(color_column_width, "色", LVCFMT_LEFT);
    chart_.create(&splitter_);
    set_panes(list_, chart_, list_height);
    // Observing starts last, once the list and the chart exist and the list holds the entries.
    fill_list();
    list_.select_item(0);
    set_focus_pane(&list_);
    start_observing();
}

void View_transition::fill_list()
{
    // Deleting, inserting and checking items send LVN_ITEMCHANGED; filling_ keeps the half-filled
    // list from being copied into the entries.
    filling_ = true;
    list_.delete_all_items();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int item = static_cast<int>(i);
        // Only the name is set; the colour column stays empty and custom_draw paints it.
        list_.insert_item(item, entries_[i].team->get_name(), -1, -1);
        list_.set_check(item, entries_[i].shown);
    }
    filling_ = false;
}

void View_transition::show_popup(POINT at)
{
    // With no row selected there is no team to recolour, so no menu appears.
    if (selected_row() < 0) {
        return;
    }
    Bcl_menu::popup(*this, "IDM_POPUP_LV_CCOLOR", at, [](Bcl_menu&) {});
}

LRESULT View_transition::custom_draw(const NMLVCUSTOMDRAW& draw) const
{
    return list_.draw_color_column(draw, color_column, [this](std::size_t row, COLORREF& color) {
        // Rows past the entries, such as during a refill, get no colour: the callback returns
        // false.
        if (row >= entries_.size()) {
            return false;
        }
        color = entries_[row].color;
        return true;
    });
}

bool View_transition::take_checks()
{
    bool changed = false;
    // The smaller count keeps the loop inside both the list and the entries when their sizes
    // differ.
    const int count = std::min(list_.get_item_count(), get_team_count());
    for (int i = 0; i < count; ++i) {
        bool checked = list_.is_checked(i);
        Transition_team_data& e = entries_[static_cast<std::size_t>(i)];
        // The comparison is made before the entry is overwritten; changed stays true once any row
        // differs.
        changed = changed || e.shown != checked;
        e.shown = checked;
    }
    return changed;
}

void View_transition::on_list_notify(UINT code, LPARAM lParam)
{
    if (code == LVN_ITEMCHANGED) {
        // The selection moving through the list changes no check: the
        // chart, drawn whole each time, is left as it is.
        if (!filling_ && take_checks()) {
            chart_.refresh_chart();
        }
    } else if (code == NM_CUSTOMDRAW) {
        // The list's parent is the splitter, which answers for it.
        splitter_.set_result(custom_draw(*reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam)));
    }
}

void View_transition::on_change_color(WPARAM, LPARAM)
{
    const int item = selected_row();
    // No selection (-1) or a row outside the entries opens no dialog.
    if (item < 0 || item >= get_team_count()) {
        return;
    }
    Transition_team_data& e = entries_[static_cast<std::size_t>(item)];
    Bcl_colordlg dialog(this);
    dialog.set_color(e.color);
    bool chosen = false;
    run_modal([&] { chosen = dialog.run(); });
    if (chosen) {
        e.color = dialog.get_color();
        // The flag stops update from replacing this colour with the team's own colour.
        e.user_color = true;
        // Repaints the list so custom_draw shows the new colour cell.
        list_.invalidate(true);
        chart_.refresh_chart();
    }
    set_focus_pane(&list_);
}

void View_transition::on_mdi_activate(WPARAM, LPARAM lParam)
{
    HWND activated = reinterpret_cast<HWND>(lParam);
    // For WM_MDIACTIVATE, lParam is the window being activated; the view is active only when that
    // window is its own.
    active_ = activated == hwnd_;
    if (!active_) {
        // Tips show only while the table is the active one.
        chart_.hide_tip();
    }
    get_frame().update_menu(find_view(activated));
}

void View_transition::update(bool)
{
    // A missing group, or a stage with no games, closes the view instead of redrawing it.
    if (!has_group(group_) || horz_axis_->get_game_count() == 0) {
        close_view();
        return;
    }
    // The entries that stay keep their order, check boxes and colours.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                       [this](const Transition_team_data& e) { return !is_listed(group_, e.team); }),
        entries_.end());
    for (Transition_team_data& e : entries_) {
        // A user-chosen colour wins. Otherwise a team's own colour, once it has one, replaces its
        // palette colour.
        if (!e.user_color && e.team->get_color() != 0) {
            e.color = e.team->get_color();
        }
    }
    // New teams search the palette from 0 and skip the colours the kept entries already show.
    int k = 0;
    for (int i = 0; i < group_->get_team_count(); ++i) {
        const Team* team = group_->get_team(i);
        bool listed = std::any_of(
            entries_.begin(), entries_.end(), [team](const Transition_team_data& e) { return e.team == team; });
        if (!listed) {
            COLORREF color = colour_for_new_team(team, k);
            entries_.push_back({team, color, true, false});
            ++k;
        }
    }
    fill_list();
    // rebuild recomputes the series from the entries settled above; the title is then read from
    // the axis again.
    chart_.rebuild();
    set_text(horz_axis_->make_title());
}
