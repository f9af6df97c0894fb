#pragma once

#include "standings/number_task.h"
#include "standings/task_receiver.h"

using Elimination_number_rec = Number_rec;
using Elimination_number_info = Number_info;

// Elimination numbers: for every team (rows in reverse standings order, the
// last-placed team first) and every target rank r from 1 to n - 1, how many
// more losses make rank r unreachable.
class Elimination_number_task final : public Number_task {
public:
    // view: the table that takes the results over, or null when the creator
    // reads them itself.
    Elimination_number_task(Task_receiver<Elimination_number_task>* view, Group* group, const Disp_stage& stage);
    ~Elimination_number_task() override;

    const std::vector<Elimination_number_info>& get_results() const { return rows(); }

    void on_complete() override;
    Bcl_str get_title() const override;

private:
    Task_receiver<Elimination_number_task>* view_;
};
