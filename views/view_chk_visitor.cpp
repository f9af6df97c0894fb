/*
 * Tells, for each kind of table it visits, whether that table is the one the setters describe.
 * found_ becomes true only when the wanted kind is the visited table's kind and that table's
 * is_same_view agrees with the stored parameters. Each visit overwrites found_, so the answer is
 * read after visiting a single table.
 */
#include "views/view_chk_visitor.h"

#include "views/forecast/view_clinch_number.h"
#include "views/forecast/view_elimination_number.h"
#include "views/forecast/view_probability.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/record/view_team.h"
#include "views/record/view_vs_team.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/transition/view_transition.h"

void View_chk_visitor::visit(View_schedule& view)
{
    // The && stops at a kind mismatch, so is_same_view is called only for tables of the wanted
    // kind.
    found_ = kind_ == kind_schedule && view.is_same_view(group_, stage_, order_);
}

void View_chk_visitor::visit(View_rank& view)
{
    found_ = kind_ == kind_rank && view.is_same_view(group_, stage_, rule_);
}

void View_chk_visitor::visit(View_versus& view)
{
    found_ = kind_ == kind_versus && view.is_same_view(group_, stage_);
}

void View_chk_visitor::visit(View_star& view)
{
    found_ = kind_ == kind_star && view.is_same_view(group_, stage_, order_);
}

void View_chk_visitor::visit(View_team& view)
{
    found_ = kind_ == kind_team && view.is_same_view(team_, stage_);
}

void View_chk_visitor::visit(View_vs_team& view)
{
    found_ = kind_ == kind_vs_team && view.is_same_view(team_, opponent_, stage_);
}

void View_chk_visitor::visit(View_transition& view)
{
    // Only the transition chart also compares both axis kinds.
    found_ = kind_ == kind_transition && view.is_same_view(group_, stage_, horz_axis_, vert_axis_);
}

void View_chk_visitor::visit(View_probability& view)
{
    found_ = kind_ == kind_probability && view.is_same_view(group_, stage_);
}

void View_chk_visitor::visit(View_clinch_number& view)
{
    found_ = kind_ == kind_clinch_number && view.is_same_view(group_, stage_);
}

void View_chk_visitor::visit(View_elimination_number& view)
{
    found_ = kind_ == kind_elimination_number && view.is_same_view(group_, stage_);
}
