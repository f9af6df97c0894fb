/*
 * Builds the constant table of table kinds. Each row holds a command, a toolbar place, a tip and
 * three functions: the option dialog that fills View_choices, the test of whether an open View
 * shows those choices, and the maker of a new table. The rows are checked at compile time: each
 * row must sit at its own number, and the commands reordered by toolbar button must take every
 * place exactly once. Lookups by command scan the rows. View_choices::matches indexes them by the
 * kind it was given, so set_kind must come before any matching.
 */
#include "views/view_kinds.h"

#include "app/table/view.h"
#include "resources/resource.h"
#include "views/forecast/forecast_open.h"
#include "views/forecast/view_clinch_number.h"
#include "views/forecast/view_elimination_number.h"
#include "views/forecast/view_probability.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/options/dlg_group_stage.h"
#include "views/options/dlg_group_stage_order.h"
#include "views/options/dlg_rank.h"
#include "views/options/dlg_team_stage.h"
#include "views/options/dlg_transition.h"
#include "views/options/dlg_vs_team.h"
#include "views/record/view_team.h"
#include "views/record/view_vs_team.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/transition/view_transition.h"

namespace {

// The versus grid and the forecasts: a group and a stage.
bool ask_group_stage(View_frame& frame, View_choices& choices)
{
    Dlg_group_stage dialog(&frame);
    // Nothing is written to the choices unless the dialog ends with OK, so a cancel leaves them as
    // they were and the command opens nothing.
    if (dialog.do_modal() != IDOK) {
        return false;
    }
    choices.set_group(dialog.get_group());
    choices.set_stage(dialog.get_stage());
    return true;
}

template <class T> bool shows_group_stage(View& view, const View_choices& choices)
{
    // The cast filters by type first, so a table of another kind never matches even when its group
    // and stage are equal.
    const auto* table = dynamic_cast<const T*>(&view);
    return table && table->is_same_view(choices.get_group(), choices.get_stage());
}

// The dialog is handed a kind number and tells the schedule apart by comparing it with its own
// constant, so that constant must equal View_kind::schedule.
static_assert(
    Dlg_group_stage_order::schedule_kind == View_kind::schedule, "the dialog knows the schedule by its number");

// The schedule and the star table: a group, a stage and the order.
template <View_kind::Number kind> bool ask_group_stage_order(View_frame& frame, View_choices& choices)
{
    // The kind is a template argument so that each instantiation still fits View_kind's plain ask
    // pointer while the dialog learns which table it asks for.
    Dlg_group_stage_order dialog(&frame, kind);
    if (dialog.do_modal() != IDOK) {
        return false;
    }
    choices.set_group(dialog.get_group());
    choices.set_stage(dialog.get_stage());
    choices.set_order(dialog.get_order());
    return true;
}

template <class T> bool shows_group_stage_order(View& view, const View_choices& choices)
{
    const auto* table = dynamic_cast<const T*>(&view);
    return table && table->is_same_view(choices.get_group(), choices.get_stage(), choices.get_order());
}

// Making a table with its window from the choices it shows.
void create_schedule(View_frame& frame, const View_choices& choices)
{
    // The creator carries the parameters of the choices, and create_view is given it together with
    // the frame to make the table's window.
    Create_view_schedule creator(choices.get_group(), choices.get_stage(), choices.get_order());
    create_view(frame, creator);
}

bool ask_rank(View_frame& frame, View_choices& choices)
{
    Dlg_rank dialog(&frame);
    if (dialog.do_modal() != IDOK) {
        return false;
    }
    choices.set_group(dialog.get_group());
    choices.set_stage(dialog.get_stage());
    // The rank table is the only kind whose choices carry a sort rule, and the rule takes part in
    // its lookup.
    choices.set_sort(dialog.get_sort());
    return true;
}

bool shows_rank(View& view, const View_choices& choices)
{
    const auto* table = dynamic_cast<const View_rank*>(&view);
    return table && table->is_same_view(choices.get_group(), choices.get_stage(), choices.get_sort());
}

void create_rank(View_frame& frame, const View_choices& choices)
{
    Create_view_rank creator(choices.get_group(), choices.get_stage(), choices.get_sort());
    create_view(frame, creator);
}

void create_versus(View_frame& frame, const View_choices& choices)
{
    Create_view_versus creator(choices.get_group(), choices.get_stage());
    create_view(frame, creator);
}

void create_star(View_frame& frame, const View_choices& choices)
{
    Create_view_star creator(choices.get_group(), choices.get_stage(), choices.get_order());
    create_view(frame, creator);
}

bool ask_team(View_frame& frame, View_choices& choices)
{
    Dlg_team_stage dialog(&frame);
    // OK with no team chosen is refused just like a cancel, because the team table is made only
    // from a team.
    if (dialog.do_modal() != IDOK || !dialog.get_team()) {
        return false;
    }
    choices.set_team(dialog.get_team());
    choices.set_stage(dialog.get_stage());
    return true;
}

bool shows_team(View& view, const View_choices& choices)
{
    const auto* table = dynamic_cast<const View_team*>(&view);
    return table && table->is_same_view(choices.get_team(), choices.get_stage());
}

void create_team(View_frame& frame, const View_choices& choices)
{
    Create_view_team creator(choices.get_team(), choices.get_stage());
    create_view(frame, creator);
}

bool ask_vs_team(View_frame& frame, View_choices& choices)
{
    Dlg_vs_team dialog(&frame);
    // Both a team and an opponent must be chosen, or the command ends as if it had been cancelled.
    if (dialog.do_modal() != IDOK || !dialog.get_team() || !dialog.get_opponent()) {
        return false;
    }
    choices.set_team(dialog.get_team());
    choices.set_opponent(dialog.get_opponent());
    choices.set_stage(dialog.get_stage());
    return true;
}

bool shows_vs_team(View& view, const View_choices& choices)
{
    const auto* table = dynamic_cast<const View_vs_team*>(&view);
    return table && table->is_same_view(choices.get_team(), choices.get_opponent(), choices.get_stage());
}

void create_vs_team(View_frame& frame, const View_choices& choices)
{
    Create_view_vs_team creator(choices.get_team(), choices.get_opponent(), choices.get_stage());
    create_view(frame, creator);
}

bool ask_transition(View_frame& frame, View_choices& choices)
{
    Dlg_transition dialog(&frame);
    if (dialog.do_modal() != IDOK) {
        return false;
    }
    choices.set_group(dialog.get_group());
    choices.set_stage(dialog.get_stage());
    // The transition chart is the only kind with axis choices, and both axes take part in its
    // lookup.
    choices.set_horz_axis(dialog.get_horz_axis());
    choices.set_vert_axis(dialog.get_vert_axis());
    return true;
}

bool shows_transition(View& view, const View_choices& choices)
{
    const auto* table = dynamic_cast<const View_transition*>(&view);
    return table
        && table->is_same_view(
            choices.get_group(), choices.get_stage(), choices.get_horz_axis(), choices.get_vert_axis());
}

void create_transition(View_frame& frame, const View_choices& choices)
{
    Create_view_transition creator(
        choices.get_group(), choices.get_stage(), choices.get_horz_axis(), choices.get_vert_axis());
    create_view(frame, creator);
}

void create_probability(View_frame& frame, const View_choices& choices)
{
    // The forecast kinds make their tables through helpers of their own instead of a creator
    // handed to create_view.
    create_probability_view(frame, choices.get_group(), choices.get_stage());
}

void create_clinch_number(View_frame& frame, const View_choices& choices)
{
    create_clinch_number_view(frame, choices.get_group(), choices.get_stage());
}

void create_elimination_number(View_frame& frame, const View_choices& choices)
{
    create_elimination_number_view(frame, choices.get_group(), choices.get_stage());
}

using K = View_kind;

// One row per kind, in the order of their numbers: command, number,
// forecast, toolbar button and its tip, option dialog, lookup, making.
constexpr std::array<View_kind, View_kind::count> kinds = {{
    {ID_VIEW_SCHEDULE, K::schedule, false, 0, "日程表", ask_group_stage_order<K::schedule>,
        shows_group_stage_order<View_schedule>, create_schedule},
    {ID_VIEW_RANK, K::rank, false, 1, "順位表", ask_rank, shows_rank, create_rank},
    {ID_VIEW_VERSUS, K::versus, false, 2, "対戦表", ask_group_stage, shows_group_stage<View_versus>, create_versus},
    {ID_VIEW_STAR, K::star, false, 3, "星取表", ask_group_stage_order<K::star>, shows_group_stage_order<View_star>,
        create_star},
    {ID_VIEW_TEAM, K::team, false, 5, "チーム戦績", ask_team, shows_team, create_team},
    {ID_VIEW_VS_TEAM, K::vs_team, false, 6, "対戦成績", ask_vs_team, shows_vs_team, create_vs_team},
    {ID_VIEW_TRANSITION, K::transition, false, 4, "遷移表", ask_transition, shows_transition, create_transition},
    {ID_VIEW_PROBABILITY, K::probability, true, 7, "確率", ask_group_stage, shows_group_stage<View_probability>,
        create_probability},
    {ID_VIEW_CLINCH, K::clinch_number, true, 8, "クリンチナンバー", ask_group_stage,
        shows_group_stage<View_clinch_number>, create_clinch_number},
    {ID_VIEW_ELIMINATION, K::elimination_number, true, 9, "エリミネーションナンバー", ask_group_stage,
        shows_group_stage<View_elimination_number>, create_elimination_number},
}};

// Checked at compile time so that get_view_kinds()[n] and View_choices::matches can index by
// number. For example, transition is number 6 and must be the seventh row, even though its button
// is 4.
constexpr bool in_order()
{
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k].number != static_cast<int>(k)) {
            return false;
        }
    }
    return true;
}
static_assert(in_order(), "a kind's row is at its number");

// The commands in the order of the buttons; an empty command where no row
// takes a place or two take the same, which the check below refuses.
constexpr std::array<Table_command, View_kind::count> commands_by_button()
{
    // taken counts the rows that claim each place. Only the first claimant writes its command, and
    // the second pass blanks any place with zero claimants or more than one. For example, if two
    // rows had button 2, taken[2] would be 2 and place 2 would end empty.
    std::array<Table_command, View_kind::count> by_button{};
    std::array<int, View_kind::count> taken{};
    for (const View_kind& kind : kinds) {
        // A button outside 0..count-1 is skipped, which leaves some other place unclaimed and so
        // blank.
        if (kind.button >= 0 && kind.button < View_kind::count && ++taken[kind.button] == 1) {
            by_button[kind.button] = {kind.command, kind.forecast, kind.tip};
        }
    }
    for (std::size_t b = 0; b < by_button.size(); ++b) {
        if (taken[b] != 1) {
            by_button[b] = {};
        }
    }
    return by_button;
}

// Computed once at compile time; get_table_commands hands out a span over this array.
constexpr std::array<Table_command, View_kind::count> table_commands = commands_by_button();

// A blank place has command 0. With as many places as kinds, no blank place means each kind took a
// distinct button.
constexpr bool every_button_once()
{
    for (const Table_command& c : table_commands) {
        if (c.command == 0) {
            return false;
        }
    }
    return true;
}
static_assert(every_button_once(), "each kind has a toolbar button of its own");

}  // namespace

const std::array<View_kind, View_kind::count>& get_view_kinds()
{
    return kinds;
}

std::span<const Table_command> get_table_commands()
{
    return table_commands;
}

const View_kind* find_view_kind(int command)
{
    // The scan runs over the ten rows and the first row with the command wins. The pointer points
    // into the static table, so it stays valid for the program's life.
    for (const View_kind& kind : get_view_kinds()) {
        if (kind.command == command) {
            return &kind;
        }
    }
    return nullptr;
}

bool View_choices::matches(View& view) const
{
    // A kind never set stays -1 and matches nothing, so choices made without set_kind never find
    // an open table.
    if (kind_ < 0 || kind_ >= View_kind::count) {
        return false;
    }
    return get_view_kinds()[static_cast<std::size_t>(kind_)].shows(view, *this);
}
