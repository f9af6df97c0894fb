#pragma once
// The clinch-number table (クリンチナンバー) of one group and stage: for
// every team and target rank, the further wins that secure it.
#include "standings/clinch_number_task.h"
#include "views/forecast/cld_painter_number.h"
#include "views/forecast/view_forecast.h"

class View_clinch_number final : public View_forecast, public Task_receiver<Clinch_number_task> {
public:
    static constexpr int header_id = 3500;
    // Its page in the help file.
    static constexpr int help_context = 10;

    // Takes over the finished task's results.
    View_clinch_number(View_frame& frame, Group* group, const Disp_stage& stage, const Clinch_number_task& task);
    ~View_clinch_number() override;

    void apply_task(const Clinch_number_task* task) override;

    Cld_painter_clinch_number& get_painter() { return painter_; }

private:
    Cld_painter_clinch_number painter_;
};

class Create_view_clinch_number final : public Bcl_cld_creator {
public:
    // The task is read while create runs only.
    Create_view_clinch_number(Group* group, const Disp_stage& stage, const Clinch_number_task* task)
        : group_(group), stage_(stage), task_(task)
    {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Group* group_;
    Disp_stage stage_;
    const Clinch_number_task* task_;
};
