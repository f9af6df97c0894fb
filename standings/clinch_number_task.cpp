/*
 * Runs Number_task with the worst-for-subject scenario side, and on completion passes itself to
 * the view when take_over succeeds and a view was given.
 */
#include "standings/clinch_number_task.h"

Clinch_number_task::Clinch_number_task(Task_receiver<Clinch_number_task>* view, Group* group, const Disp_stage& stage)
    : Number_task(Scenario_builder::WORST_FOR_SUBJECT, group, stage), view_(view)
{}

Clinch_number_task::~Clinch_number_task()
{
    close_handle();
}

void Clinch_number_task::on_complete()
{
    if (take_over() && view_) {
        view_->apply_task(this);
    }
}

Bcl_str Clinch_number_task::get_title() const
{
    return "クリンチナンバー";
}
