#include <string>

#include "bench/bench.h"
#include "bench/forecast_league.h"
#include "standings/probability_task.h"

// The forecasts on a 20-team double round robin and a 6-team league of 25
// legs, with a fixed seed; the probability simulation beside a plain
// simulator of the same season.

namespace {

struct League {
    const char* name;
    int teams;
    int legs;
};

const League leagues[] = {{"20x2", 20, 2}, {"6x25", 6, 25}};

std::string figure(const League& league, const char* part, const char* what)
{
    return std::string(league.name) + "." + part + "." + what;
}

}  // namespace

KORVALO_BENCH(forecast_probability)
{
    const int trials = 10000;
    const struct {
        const char* name;
        double played;
    } parts[] = {{"start", 0.0}, {"half", 0.5}, {"late", 0.9}};
    for (const League& league : leagues) {
        for (const auto& part : parts) {
            Group* group = forecast_league::make_league(league.teams, league.legs, part.played, 7);
            Probability_task task(nullptr, group, Disp_stage());
            task.set_draw_percent(25);
            task.set_advantage(60);
            task.set_use_record(true);
            task.set_use_head_to_head(true);
            task.set_trials(trials);
            task.set_seed(1);
            double t0 = bench::now_s();
            task.run();
            double t1 = bench::now_s();
            forecast_league::Flat_season flat(group, 25, 60, true, true);
            double t2 = bench::now_s();
            flat.simulate(trials, 1);
            double t3 = bench::now_s();
            bench::keep(task.get_results());
            bench::keep(flat.get_counts());
            double task_rate = trials / (t1 - t0);
            double flat_rate = trials / (t3 - t2);
            bench::report(("probability." + figure(league, part.name, "trials_per_s")).c_str(), task_rate, "trials/s");
            bench::report(("probability." + figure(league, part.name, "flat_trials_per_s")).c_str(), flat_rate,
                          "trials/s");
            bench::report(("probability." + figure(league, part.name, "ratio_to_flat")).c_str(), task_rate / flat_rate,
                          "");
        }
    }
}
