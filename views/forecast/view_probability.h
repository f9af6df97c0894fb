#pragma once
// The probability table (確率) of one group and stage: every team's chance
// of every final rank under the conditions of its simulation, which
// "条件変更" changes.
#include "standings/probability_task.h"
#include "views/forecast/cld_painter_probability.h"
#include "views/forecast/view_forecast.h"

class View_probability final : public View_forecast, public Task_receiver<Probability_task> {
public:
    static constexpr int header_id = 3400;
    // Its page in the help file.
    static constexpr int help_context = 9;

    // Takes over the finished task's results and conditions.
    View_probability(View_frame& frame, Group* group, const Disp_stage& stage, const Probability_task& task);
    ~View_probability() override;

    void apply_task(const Probability_task* task) override;

    Cld_painter_probability& get_painter() { return painter_; }

private:
    Cld_painter_probability painter_;
};

class Create_view_probability final : public Bcl_cld_creator {
public:
    // The task is read while create runs only.
    Create_view_probability(Group* group, const Disp_stage& stage, const Probability_task* task)
        : group_(group), stage_(stage), task_(task)
    {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Group* group_;
    Disp_stage stage_;
    const Probability_task* task_;
};
