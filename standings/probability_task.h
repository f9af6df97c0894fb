#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/disp_stage.h"
#include "model/probability_conditions.h"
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

    void set_conditions(const Probability_conditions& conditions) { conditions_ = conditions; }
    const Probability_conditions& get_conditions() const { return conditions_; }
    void set_draw_percent(int percent) { conditions_.draw_percent = percent; }
    int get_draw_percent() const { return conditions_.draw_percent; }
    // 50 none, 60 small, 70 large.
    void set_advantage(int percent) { conditions_.advantage = percent; }
    int get_advantage() const { return conditions_.advantage; }
    void set_use_record(bool on) { conditions_.use_record = on; }
    bool get_use_record() const { return conditions_.use_record; }
    void set_use_head_to_head(bool on) { conditions_.use_head_to_head = on; }
    bool get_use_head_to_head() const { return conditions_.use_head_to_head; }
    void set_trials(int count) { conditions_.trials = count; }
    int get_trials() const { return conditions_.trials; }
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
    int64_t get_total() const override { return conditions_.trials; }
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

    // The games of the stages shown, in order.
    std::vector<const Game*> stage_games() const;
    // A row of zero counts for every team.
    void start_results();
    // The games without an actual result, each with its home_limit.
    std::vector<Open_game> open_games(const std::vector<const Game*>& games) const;
    void build_histogram(const std::vector<const Game*>& games);
    // The results of the weighted draws, each a step of u: (the first u that
    // gives it, goals), in ascending order of u. Keys in [low, high); the
    // fallback when there is none.
    std::vector<std::pair<int, int>> draw_steps(int low, int high, int fallback) const;
    // The tables of a run's draws on a season's keys (tables_ when they
    // hold every result).
    void build_draw_tables(const Probability_season& season);
    class Worker;
    // Plays the trials on the run's threads; returns each thread's worker.
    std::vector<std::unique_ptr<Worker>> play_trials(
        const Probability_season& season, const std::vector<Open_game>& open);
    // The workers' counts added to the results, and the last trial's
    // tentative results written into the document.
    void add_up(const std::vector<std::unique_ptr<Worker>>& workers, const std::vector<Open_game>& open);
    // Plays blocks of trials on the calling thread until none is left or the
    // run is cancelled; `lead` also keeps the progress counter.
    void play_blocks(Worker& worker, const std::vector<Open_game>& open, bool lead);
    // Gives every open game of one trial its tentative result; keep: the
    // trial's goals are kept, to be written if it is the last. draws: room
    // for the trial's draws.
    void play(Random_generator& random, std::vector<uint16_t>& draws, const std::vector<Open_game>& open,
        Probability_season::Trial& trial, bool keep) const;
    template <bool keep>
    void play_outcomes(Random_generator& random, std::vector<uint16_t>& draws, const std::vector<Open_game>& open,
        Probability_season::Trial::Results& results) const;
    // The first key, ascending, whose running count exceeds u / 32768 of the
    // eligible total (keys in [low, high)); the fallback when there is none.
    int weighted_draw(Random_generator& random, int low, int high, int fallback) const;

    Task_receiver<Probability_task>* view_;
    Group* group_;
    Disp_stage stage_;
    std::vector<Probability_info> results_;
    Probability_conditions conditions_;
    bool has_fixed_seed_ = false;
    uint64_t fixed_seed_ = 0;
    int threads_ = 0;
    // Shared by the threads of a run.
    uint64_t run_seed_ = 0;
    std::atomic<int32_t> next_block_{0};
    std::atomic<int32_t> trials_played_{0};
    // (goals, count) in ascending order of goals.
    std::vector<std::pair<int, int>> histogram_;
    // The results a draw can give, each with the goals of the winner and of
    // the loser (for a draw, both sides') and the terms they add to their keys.
    struct Outcome {
        int64_t terms[2];  // winner, loser
        int32_t goals[2];
    };
    // A value for every 15-bit draw u, by buckets of u small enough that the
    // tables of a run stay in the nearest cache. A bucket holds the value of
    // its first u, the value from the split within it on, and the split; or,
    // where the values change more than once within it, the place of its own
    // values in `exact`. Tables of several draws follow one another.
    class Draw_table {
    public:
        static const int bucket_bits = 7;
        static const int buckets_per_table = 32768 >> bucket_bits;
        // Values below this fit a bucket.
        static const int value_limit = 1 << 12;

        void clear();
        // Appends a table: steps as draw_steps gives them. False when a value
        // is not below value_limit or there are too many mixed buckets.
        bool append(const std::vector<std::pair<int, int>>& steps);
        int size() const { return static_cast<int>(buckets_.size()) / buckets_per_table; }
        // The value of draw u in the table whose first bucket is `buckets`.
        int value_of(const uint32_t* buckets, int u) const
        {
            const uint32_t e = buckets[u >> bucket_bits];
            const int offset = u & ((1 << bucket_bits) - 1);
            if (e & mixed_flag) [[unlikely]] {
                return exact_[(e & value_mask) << bucket_bits | offset];
            }
            return static_cast<int>(
                offset < static_cast<int>(e >> split_shift & split_mask) ? e & value_mask : e >> 12 & value_mask);
        }
        const uint32_t* buckets() const { return buckets_.data(); }

    private:
        static const uint32_t value_mask = 0xFFF;
        static const int split_shift = 24;
        static const uint32_t split_mask = 0x7F;
        static const uint32_t mixed_flag = 0x80000000;
        std::vector<uint32_t> buckets_;
        std::vector<uint16_t> exact_;
    };
    bool tables_ = false;
    std::vector<Outcome> outcomes_;
    // Outcomes of a drawn game; winner slots (indexes of winner_values_); and
    // for each winner slot, the outcomes of a won game.
    Draw_table draw_outcome_, winner_slot_, loser_outcome_;
    std::vector<int> winner_values_;
    // Every tentative score lies within these.
    int low_goals_ = 0;
    int high_goals_ = 1;
};
