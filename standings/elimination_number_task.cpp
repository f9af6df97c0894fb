/*
 * Runs Number_task with the best-for-subject scenario side; on completion it passes itself to the
 * view only when take_over succeeds and a view was given.
 */
#include "standings/elimination_number_task.h"

Elimination_number_task::Elimination_number_task(
    Task_receiver<Elimination_number_task>* view, Group* group, const Disp_stage& stage)
    : Number_task(Scenario_builder::BEST_FOR_SUBJECT, group, stage), view_(view)
{}

Elimination_number_task::~Elimination_number_task()
{
    close_handle();
}

void Elimination_number_task::on_complete()
{
    if (take_over() && view_) {
        view_->apply_task(this);
    }
}

Bcl_str Elimination_number_task::get_title() const
{
    return "エリミネーションナンバー";
}
