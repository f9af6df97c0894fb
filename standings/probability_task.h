#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/disp_stage.h"
#include "standings/probability_season.h"
#include "standings/random_generator.h"
#include "standings/task.h"
#include "standings/task_receiver.h"

class Game;
class Group;
class Team;

// One team's result row: counts[r - 1] is the number of simulated seasons in
// which it finished at rank r. Shared ranks add to the same entry of each row.
struct Probability_info {
    const Team* team = nullptr;
    std::vector<int32_t> counts;
};

// The probability of every final rank: plays the remaining games of a group's
// stage many times with random results (tentative results of the document)
// and counts how often each team finishes at each rank.
class Probability_task final : public Task {
public:
    // view: the table that takes the results over, or null when the creator
    // reads them itself. 10000 trials; the other conditions have no default.
    Probability_task(Task_receiver<Probability_task>* view, Group* group, const Disp_stage& stage);
    ~Probability_task() override;

    void set_draw_percent(int percent) { draw_percent_ = percent; }
    int get_draw_percent() const { return draw_percent_; }
    // 50 none, 60 small, 70 large.
    void set_advantage(int percent) { advantage_ = percent; }
    int get_advantage() const { return advantage_; }
    void set_use_record(bool on) { use_record_ = on; }
    bool get_use_record() const { return use_record_; }
    void set_use_head_to_head(bool on) { use_head_to_head_ = on; }
    bool get_use_head_to_head() const { return use_head_to_head_; }
    void set_trials(int count) { trials_ = count; }
    int get_trials() const { return trials_; }
    // A fixed random stream for every run (tests and benchmarks); without it
    // each run seeds its generator from the current time.
    void set_seed(uint64_t seed)
    {
        fixed_seed_ = seed;
        has_fixed_seed_ = true;
    }

    // The trials are played in blocks of this many, block b drawing from
    // stream b of the run's seed (Random_generator::stream_seed), on as many
    // threads as set (0, the default: every hardware thread). The counts
    // depend on the seed alone, whatever the number of threads.
    static const int trials_per_block = 100;
    void set_threads(int count) { threads_ = count; }

    const std::vector<Probability_info>& get_results() const { return results_; }

    uint32_t run() override;
    int64_t get_total() const override { return trials_; }
    void on_complete() override;
    Bcl_str get_title() const override;

    // The game model, one draw of the generator each. The histogram maps a
    // number of goals to how often a side scored it; it is empty before run.
    int draw_score(Random_generator& random) const;
    int winner_score(Random_generator& random) const;
    int loser_score(Random_generator& random, int winner_goals) const;
    // The home side's share of the games that are not drawn; not clamped.
    long double home_win_share(const Team* home, const Team* away) const;
    const std::vector<std::pair<int, int>>& get_histogram() const { return histogram_; }

private:
    // A game still to be played, with what the run computes for it once.
    struct Open_game {
        Game* game;
        // m < home_limit (m the game's first draw, 0..99) makes it a home win.
        int home_limit;
    };

    void build_histogram(const std::vector<const Game*>& games);
    // The weighted draws of the histogram for every 15-bit draw u, built once
    // per run: draw_goals_[u], winner_values_[winner_slot_[u]], and the
    // loser's goals for winner slot k at loser_goals_[k * 32768 + u].
    void build_draw_tables();
    class Worker;
    // Plays blocks of trials on the calling thread until none is left or the
    // run is cancelled; `lead` also keeps the progress counter.
    void play_blocks(Worker& worker, const std::vector<Open_game>& open, bool lead);
    // Gives every open game of one trial its tentative result; keep: the
    // trial's goals are kept, to be written if it is the last.
    void play(Random_generator& random, const std::vector<Open_game>& open, Probability_season::Trial& trial,
        bool keep) const;
    // The first key, ascending, whose running count exceeds u / 32768 of the
    // eligible total (keys in [low, high)); the fallback when there is none.
    int weighted_draw(Random_generator& random, int low, int high, int fallback) const;

    Task_receiver<Probability_task>* view_;
    Group* group_;
    Disp_stage stage_;
    std::vector<Probability_info> results_;
    int32_t trials_ = 10000;
    int32_t draw_percent_ = 0;
    int32_t advantage_ = 50;
    bool use_record_ = false;
    bool use_head_to_head_ = false;
    bool has_fixed_seed_ = false;
    uint64_t fixed_seed_ = 0;
    int threads_ = 0;
    // Shared by the threads of a run.
    uint64_t run_seed_ = 0;
    std::atomic<int32_t> next_block_{0};
    std::atomic<int32_t> trials_played_{0};
    // (goals, count) in ascending order of goals.
    std::vector<std::pair<int, int>> histogram_;
    bool tables_ = false;
    std::vector<int16_t> draw_goals_, winner_goals_, winner_slot_, winner_values_, loser_goals_;
    // Every tentative score lies within these.
    int low_goals_ = 0;
    int high_goals_ = 1;
};
