#pragma once

#include "standings/number_task.h"
#include "standings/task_receiver.h"

using Clinch_number_rec = Number_rec;
using Clinch_number_info = Number_info;

// Clinch numbers: for every team (rows in standings order) and every target
// rank r from 1 to n - 1, how many more wins secure rank r or better whatever
// the other results are.
class Clinch_number_task final : public Number_task {
public:
    // view: the table that takes the results over, or null when the creator
    // reads them itself.
    Clinch_number_task(Task_receiver<Clinch_number_task>* view, Group* group, const Disp_stage& stage);
    ~Clinch_number_task() override;

    const std::vector<Clinch_number_info>& get_results() const { return rows(); }

    void on_complete() override;
    Bcl_str get_title() const override;

private:
    Task_receiver<Clinch_number_task>* view_;
};
