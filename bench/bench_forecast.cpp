#include <string>

#include "bench/bench.h"
#include "bench/forecast_league.h"
#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "standings/probability_task.h"
#include "standings/ranking_minmax.h"

// The forecasts on a 20-team double round robin and a 6-team league of 25
// legs, with a fixed seed, beside a plain simulator of the same season.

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
            bench::report(
                ("probability." + figure(league, part.name, "flat_trials_per_s")).c_str(), flat_rate, "trials/s");
            bench::report(
                ("probability." + figure(league, part.name, "ratio_to_flat")).c_str(), task_rate / flat_rate, "");
        }
    }
}

KORVALO_BENCH(forecast_numbers)
{
    const struct {
        const char* name;
        double played;
    } parts[] = {{"p30", 0.3}, {"p60", 0.6}, {"p90", 0.9}};
    for (const League& league : leagues) {
        for (const auto& part : parts) {
            Group* group = forecast_league::make_league(league.teams, league.legs, part.played, 7);
            // Cells the attainable ranks leave open, which the tasks search.
            Ranking_minmax minmax(group, Disp_stage());
            int searched = 0;
            for (int i = 0; i < group->get_team_count(); ++i) {
                const Team* t = group->get_team(i);
                for (int r = 1; r < group->get_team_count(); ++r) {
                    searched += minmax.get_max_rank(t) <= r && minmax.get_min_rank(t) > r;
                }
            }
            double both = 0;
            for (int kind = 0; kind < 2; ++kind) {
                int inexact = 0;
                double t0 = bench::now_s();
                if (kind == 0) {
                    Clinch_number_task task(nullptr, group, Disp_stage());
                    task.run();
                    for (const Clinch_number_info& row : task.get_results()) {
                        for (const Clinch_number_rec& cell : row.cells) {
                            inexact += !cell.exact;
                        }
                    }
                } else {
                    Elimination_number_task task(nullptr, group, Disp_stage());
                    task.run();
                    for (const Elimination_number_info& row : task.get_results()) {
                        for (const Elimination_number_rec& cell : row.cells) {
                            inexact += !cell.exact;
                        }
                    }
                }
                double t1 = bench::now_s();
                both += t1 - t0;
                const char* table = kind == 0 ? "clinch." : "elimination.";
                bench::report((table + figure(league, part.name, "wall_s")).c_str(), t1 - t0, "s");
                bench::report((table + figure(league, part.name, "cells_searched")).c_str(), searched, "cells");
                bench::report((table + figure(league, part.name, "cells_inexact")).c_str(), inexact, "cells");
            }
            bench::report(("numbers." + figure(league, part.name, "both_wall_s")).c_str(), both, "s");
        }
    }
}
