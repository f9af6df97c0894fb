// The forecasts on double round robins cut at a share of the season played,
// with a fixed seed. Every figure is the median of several runs, timed in
// CPU seconds of the process (all its threads), so that a loaded machine
// slows the figures less than wall time would; wall time is given where the
// threads are the point. The probability task is set beside the flat
// reference simulator of the same model (support/forecast_league.h), and the
// number tables carry a checksum of their cells, so that a change of speed
// can be shown to have changed no cell.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench.h"
#include "model/team.h"
#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "standings/probability_task.h"
#include "support/forecast_league.h"

namespace {

double cpu_now_s()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Timing {
    double cpu_s;
    double wall_s;
};

// The median CPU and wall time of `runs` runs of `work`.
Timing median_of(int runs, const std::function<void()>& work)
{
    std::vector<double> cpu, wall;
    for (int i = 0; i < runs; ++i) {
        double w0 = bench::now_s();
        double c0 = cpu_now_s();
        work();
        cpu.push_back(cpu_now_s() - c0);
        wall.push_back(bench::now_s() - w0);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    return {cpu[cpu.size() / 2], wall[wall.size() / 2]};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const std::string& name, double value, const char* unit)
{
    bench::report(name.c_str(), value, unit);
}

struct Part {
    const char* name;
    double played;
};

const int trials = 10000;
const int probability_runs = 7;

// Points, goal difference, goals; and points, then the head-to-head points,
// goal difference and goals, then goal difference and goals.
const std::vector<int> plain_order = {0, 3, 4};
const std::vector<int> head_to_head_order = {0, 6, 9, 11, 3, 4};

Probability_task& configure(Probability_task& task, int threads = 1)
{
    task.set_threads(threads);
    task.set_draw_percent(25);
    task.set_advantage(60);
    task.set_use_record(true);
    task.set_use_head_to_head(true);
    task.set_trials(trials);
    task.set_seed(1);
    return task;
}

}  // namespace

KORVALO_BENCH(forecast_probability)
{
    const Part parts[] = {{"start", 0.0}, {"half", 0.5}, {"late", 0.9}};
    for (const Part& part : parts) {
        std::string name = std::string("probability.20x2.") + part.name + ".";
        Group* group = forecast_league::make_league(20, 2, part.played, 7, plain_order);
        forecast_league::Flat_season flat(group, 25, 60, true, true);
        // The task and the reference in turns, so that both meet the same
        // load; the ratio is the median of the runs' own ratios.
        std::vector<double> task_rates, flat_rates, ratios;
        for (int run = 0; run < probability_runs; ++run) {
            double task_rate = trials / median_of(1, [&] {
                Probability_task task(nullptr, group, Disp_stage());
                configure(task).run();
                bench::keep(task.get_results());
            }).cpu_s;
            double flat_rate = trials / median_of(1, [&] {
                flat.simulate(trials, 1);
                bench::keep(flat.get_counts());
            }).cpu_s;
            task_rates.push_back(task_rate);
            flat_rates.push_back(flat_rate);
            ratios.push_back(task_rate / flat_rate);
        }
        report(name + "trials_per_cpu_s", median(task_rates), "trials/s");
        report(name + "flat_trials_per_cpu_s", median(flat_rates), "trials/s");
        report(name + "ratio_to_flat", median(ratios), "");

        forecast_league::make_league(20, 2, part.played, 7, head_to_head_order);
        group = Data_mgr::get_instance().get_group(0);
        Timing h2h_time = median_of(probability_runs, [&] {
            Probability_task task(nullptr, group, Disp_stage());
            configure(task).run();
            bench::keep(task.get_results());
        });
        report(name + "head_to_head.trials_per_cpu_s", trials / h2h_time.cpu_s, "trials/s");
    }
}

// The task on 1, 2, 4 and every hardware thread at half season: trials per
// second of wall time, and per CPU second, which stays near one thread's
// when the threads share the work well.
KORVALO_BENCH(forecast_probability_threads)
{
    Group* group = forecast_league::make_league(20, 2, 0.5, 7, plain_order);
    const int all = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const struct {
        const char* name;
        int threads;
    } runs[] = {{"threads_1", 1}, {"threads_2", 2}, {"threads_4", 4}, {"threads_all", all}};
    for (const auto& r : runs) {
        const int many = 100000;
        Timing t = median_of(probability_runs, [&] {
            Probability_task task(nullptr, group, Disp_stage());
            configure(task, r.threads).set_trials(many);
            task.run();
            bench::keep(task.get_results());
        });
        std::string name = std::string("probability.20x2.half.") + r.name + ".";
        report(name + "trials_per_s", many / t.wall_s, "trials/s");
        report(name + "trials_per_cpu_s", many / t.cpu_s, "trials/s");
    }
    report("probability.hardware_threads", all, "threads");
}

namespace {

// FNV-1a over every row's team name and cell (number and marks), rows in
// order; reported modulo a prime below a million, which prints in full.
uint64_t cell_checksum(const std::vector<Number_info>& rows, uint64_t h)
{
    auto mix = [&h](int64_t v) {
        for (int b = 0; b < 8; ++b) {
            h ^= static_cast<uint64_t>(v >> (8 * b)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    for (const Number_info& row : rows) {
        for (char ch : std::string(row.team->get_name().c_str())) {
            mix(ch);
        }
        for (const Number_rec& c : row.cells) {
            mix(c.number);
            mix(c.exact | c.done << 1 | c.reachable << 2 | c.impossible << 3);
        }
    }
    return h;
}

void number_tables(const std::vector<int>& sizes)
{
    const Part parts[] = {{"p30", 0.3}, {"p50", 0.5}};
    for (int teams : sizes) {
        for (const Part& part : parts) {
            Group* group = forecast_league::make_league(teams, 2, part.played, 7, plain_order);
            std::string name = "numbers." + std::to_string(teams) + "x2." + part.name + ".";
            uint64_t checksum = 1469598103934665603ULL;
            int inexact = 0;
            int threads = 1;
            auto both = [&] {
                Clinch_number_task clinch(nullptr, group, Disp_stage());
                clinch.set_threads(threads);
                clinch.run();
                Elimination_number_task elimination(nullptr, group, Disp_stage());
                elimination.set_threads(threads);
                elimination.run();
                checksum = cell_checksum(
                    elimination.get_results(), cell_checksum(clinch.get_results(), 1469598103934665603ULL));
                inexact = 0;
                for (const auto* rows : {&clinch.get_results(), &elimination.get_results()}) {
                    for (const Number_info& row : *rows) {
                        inexact += static_cast<int>(std::count_if(
                            row.cells.begin(), row.cells.end(), [](const Number_rec& c) { return !c.exact; }));
                    }
                }
            };
            // One run first: slow ones are not repeated.
            Timing one = median_of(1, both);
            if (one.cpu_s < 2.0) {
                one = median_of(3, both);
            }
            uint64_t one_checksum = checksum;
            threads = 0;
            Timing all = median_of(one.wall_s < 2.0 ? 3 : 1, both);
            report(name + "one_thread.cpu_s", one.cpu_s, "s");
            report(name + "all_threads.wall_s", all.wall_s, "s");
            report(name + "all_threads.cpu_s", all.cpu_s, "s");
            report(name + "cells_inexact", inexact, "cells");
            report(name + "cell_checksum", static_cast<double>(checksum % 999983ULL), "");
            if (checksum != one_checksum) {
                report(name + "cells_differ_by_threads", 1, "");
            }
        }
    }
}

}  // namespace

KORVALO_BENCH(forecast_numbers)
{
    number_tables({10, 20});
}

// Larger leagues take minutes today: only those KORVALO_BENCH_LARGE names,
// as a list of team counts ("40" or "40,80").
KORVALO_BENCH(forecast_numbers_large)
{
    const char* large = std::getenv("KORVALO_BENCH_LARGE");
    std::vector<int> sizes;
    for (const char* p = large; p && *p;) {
        char* end = nullptr;
        long teams = std::strtol(p, &end, 10);
        if (end == p) {
            break;
        }
        if (teams >= 2 && teams <= 200) {
            sizes.push_back(static_cast<int>(teams));
        }
        p = *end == ',' ? end + 1 : end;
    }
    number_tables(sizes);
}
