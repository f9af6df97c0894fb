#include "standings/probability_task.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <thread>

#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"
#include "model/team.h"

namespace {

// Scores of a typical season, used while a stage has too few decided games
// to give its own: goals 0 to 5 out of 100 sides.
const std::pair<int, int> builtin_histogram[] = {{0, 28}, {1, 36}, {2, 23}, {3, 9}, {4, 3}, {5, 1}};

// Fewer decided games than this and the stage's own scores are not used.
const int min_decided_games = 20;

}  // namespace

// One thread's part of a run: its trial, its counts by team and rank, and
// the number of the last trial it played that ended a block (-1 for none),
// whose goals the trial holds.
class Probability_task::Worker {
public:
    explicit Worker(const Probability_season& season)
        : trial(season), counts(static_cast<size_t>(season.get_team_count()) * season.get_team_count(), 0)
    {}

    Probability_season::Trial trial;
    std::vector<int32_t> counts;
    int32_t last_trial = -1;
    // Room for the draws of a trial.
    std::vector<uint16_t> draws;
};

Probability_task::Probability_task(Task_receiver<Probability_task>* view, Group* group, const Disp_stage& stage)
    : view_(view), group_(group), stage_(stage)
{}

Probability_task::~Probability_task()
{
    close_handle();
}

Bcl_str Probability_task::get_title() const
{
    return "確率";
}

void Probability_task::on_complete()
{
    if (take_over() && view_) {
        view_->apply_task(this);
    }
}

void Probability_task::build_histogram(const std::vector<const Game*>& games)
{
    std::map<int, int> counts;
    int decided = 0;
    for (const Game* g : games) {
        if (Game::is_played(g->get_result())) {
            ++counts[g->get_home_score()];
            ++counts[g->get_away_score()];
            ++decided;
        }
    }
    histogram_.clear();
    if (decided < min_decided_games) {
        histogram_.assign(std::begin(builtin_histogram), std::end(builtin_histogram));
    } else {
        histogram_.assign(counts.begin(), counts.end());
    }
    // Every draw gives a key of the histogram or a fallback: 0 for a draw,
    // 1 for a winner, one less than the winner's goals for a loser.
    low_goals_ = 0;
    high_goals_ = 1;
    for (const auto& [goals, count] : histogram_) {
        low_goals_ = std::min(low_goals_, goals);
        high_goals_ = std::max(high_goals_, goals);
    }
}

int Probability_task::weighted_draw(Random_generator& random, int low, int high, int fallback) const
{
    int u = random.next();
    int64_t total = 0;
    for (const auto& [goals, count] : histogram_) {
        if (goals >= low && goals < high) {
            total += count;
        }
    }
    // u / 32768 * total, truncated: exact in integers, since u / 32768 is a
    // binary fraction and the product stays far below 2^63.
    int64_t r = (static_cast<int64_t>(u) * total) >> 15;
    int64_t sum = 0;
    for (const auto& [goals, count] : histogram_) {
        if (goals >= low && goals < high) {
            sum += count;
            if (sum > r) {
                return goals;
            }
        }
    }
    return fallback;
}

int Probability_task::draw_score(Random_generator& random) const
{
    return weighted_draw(random, INT_MIN, INT_MAX, 0);
}

int Probability_task::winner_score(Random_generator& random) const
{
    return weighted_draw(random, 1, INT_MAX, 1);
}

int Probability_task::loser_score(Random_generator& random, int winner_goals) const
{
    return weighted_draw(random, INT_MIN, winner_goals, winner_goals - 1);
}

long double Probability_task::home_win_share(const Team* home, const Team* away) const
{
    int record = 50;
    if (conditions_.use_record) {
        record += 2
            * ((home->get_win(stage_) - home->get_lost(stage_)) - (away->get_win(stage_) - away->get_lost(stage_)));
    }
    int head_to_head = 50;
    if (conditions_.use_head_to_head) {
        head_to_head += 2 * (home->get_target_win(away, stage_) - home->get_target_lost(away, stage_));
    }
    return static_cast<long double>(conditions_.advantage + record + head_to_head) * (1.0L / 300.0L);
}

std::vector<std::pair<int, int>> Probability_task::draw_steps(int low, int high, int fallback) const
{
    int64_t total = 0;
    for (const auto& [goals, count] : histogram_) {
        total += goals >= low && goals < high ? count : 0;
    }
    if (total == 0) {
        return {{0, fallback}};
    }
    // A key is drawn from the first u whose r = u * total / 32768 (truncated)
    // reaches the count of the keys before it: u = ceil(before * 32768 /
    // total). A key too rare to reach the next u gives way to the next key;
    // r stays below the total, so there is no fallback.
    std::vector<std::pair<int, int>> steps;
    int64_t before = 0;
    for (const auto& [goals, count] : histogram_) {
        if (goals < low || goals >= high) {
            continue;
        }
        int first = static_cast<int>(((before << 15) + total - 1) / total);
        before += count;
        if (first >= 32768) {
            break;
        }
        if (!steps.empty() && steps.back().first == first) {
            steps.back().second = goals;
        } else {
            steps.emplace_back(first, goals);
        }
    }
    return steps;
}

void Probability_task::Draw_table::clear()
{
    buckets_.clear();
    exact_.clear();
}

bool Probability_task::Draw_table::append(const std::vector<std::pair<int, int>>& steps)
{
    for (const auto& [u, value] : steps) {
        if (value < 0 || value >= value_limit) {
            return false;
        }
    }
    const int size = 1 << bucket_bits;
    size_t next = 0;  // the first step after the current u
    for (int b = 0; b < buckets_per_table; ++b) {
        const int first = b * size;
        while (next < steps.size() && steps[next].first <= first) {
            ++next;
        }
        const uint32_t below = static_cast<uint32_t>(steps[next - 1].second);
        size_t end = next;
        while (end < steps.size() && steps[end].first < first + size) {
            ++end;
        }
        if (end == next) {
            buckets_.push_back(below | below << 12);
        } else if (end == next + 1) {
            const uint32_t above = static_cast<uint32_t>(steps[next].second);
            const uint32_t split = static_cast<uint32_t>(steps[next].first - first);
            buckets_.push_back(below | above << 12 | split << split_shift);
        } else {
            const uint32_t place = static_cast<uint32_t>(exact_.size()) >> bucket_bits;
            if (place >= value_limit) {
                return false;
            }
            size_t at = next - 1;
            for (int u = first; u < first + size; ++u) {
                while (at + 1 < steps.size() && steps[at + 1].first <= u) {
                    ++at;
                }
                exact_.push_back(static_cast<uint16_t>(steps[at].second));
            }
            buckets_.push_back(place | mixed_flag);
        }
    }
    return true;
}

void Probability_task::build_draw_tables(const Probability_season& season)
{
    // Outcomes in the order first met; a table of them fits while there are
    // fewer than value_limit.
    outcomes_.clear();
    std::map<std::pair<int, int>, int> index;
    auto outcome = [&](int winner, int loser) {
        auto [it, added] = index.emplace(std::make_pair(winner, loser), static_cast<int>(outcomes_.size()));
        if (added) {
            outcomes_.push_back({{season.side_term(winner, loser), season.side_term(loser, winner)}, {winner, loser}});
        }
        return it->second;
    };
    tables_ = false;
    draw_outcome_.clear();
    winner_slot_.clear();
    loser_outcome_.clear();
    std::vector<std::pair<int, int>> steps = draw_steps(INT_MIN, INT_MAX, 0);
    for (auto& [u, goals] : steps) {
        goals = outcome(goals, goals);
    }
    if (!draw_outcome_.append(steps)) {
        return;
    }
    steps = draw_steps(1, INT_MAX, 1);
    winner_values_.clear();
    for (auto& [u, goals] : steps) {
        winner_values_.push_back(goals);
        goals = static_cast<int>(winner_values_.size()) - 1;
    }
    if (winner_values_.size() >= Draw_table::value_limit || !winner_slot_.append(steps)) {
        return;
    }
    for (int w : winner_values_) {
        steps = draw_steps(INT_MIN, w, w - 1);
        for (auto& [u, goals] : steps) {
            goals = outcome(w, goals);
        }
        if (!loser_outcome_.append(steps)) {
            return;
        }
    }
    tables_ = outcomes_.size() < Draw_table::value_limit;
}

uint32_t Probability_task::run()
{
    set_done(0);
    std::vector<const Game*> games = stage_games();
    build_histogram(games);
    start_results();
    std::vector<Open_game> open = open_games(games);
    if (conditions_.trials <= 0) {
        if (conditions_.trials == 0) {
            finish(0);
        }
        return 0;
    }

    // The season is read once on the actual results; the trials write
    // nothing into the document, and the last one's tentative results are
    // written at the end.
    Data_mgr::get_instance().clear_tmp_results(group_, stage_);
    std::vector<const Game*> open_list;
    for (const Open_game& g : open) {
        open_list.push_back(g.game);
    }
    Probability_season season(group_, stage_, open_list, low_goals_, high_goals_);
    build_draw_tables(season);
    std::vector<std::unique_ptr<Worker>> workers = play_trials(season, open);
    add_up(workers, open);
    int32_t played = trials_played_.load(std::memory_order_acquire);
    set_done(played);
    if (played == conditions_.trials) {
        finish(conditions_.trials);
    }
    return 0;
}

std::vector<const Game*> Probability_task::stage_games() const
{
    std::vector<const Game*> games;
    int first = get_first_selected_stage(group_, stage_);
    int count = get_selected_stage_count(group_, stage_);
    for (int m = first; m < first + count; ++m) {
        for (int i = 0, n = group_->get_stage_game_count(m); i < n; ++i) {
            games.push_back(group_->get_game(m, i));
        }
    }
    return games;
}

void Probability_task::start_results()
{
    results_.clear();
    int n = group_->get_team_count();
    for (int i = 0; i < n; ++i) {
        results_.push_back({group_->get_team(i), std::vector<int32_t>(n, 0)});
    }
}

std::vector<Probability_task::Open_game> Probability_task::open_games(const std::vector<const Game*>& games) const
{
    // The share depends on actual results only, so it is worked out once per
    // game; home_limit counts the first draws m (0..99) that make a home win.
    std::vector<Open_game> open;
    for (const Game* g : games) {
        if (g->get_result() != RESULT_NONE) {
            continue;
        }
        long double x = home_win_share(g->get_home(), g->get_away());
        long double threshold = x * (100 - conditions_.draw_percent) + conditions_.draw_percent;
        int limit = 0;
        while (limit < 100 && static_cast<long double>(limit) < threshold) {
            ++limit;
        }
        // Tentative results are written through the document, which owns the game.
        open.push_back({const_cast<Game*>(g), limit});
    }
    return open;
}

std::vector<std::unique_ptr<Probability_task::Worker>> Probability_task::play_trials(
    const Probability_season& season, const std::vector<Open_game>& open)
{
    run_seed_ = has_fixed_seed_ ? fixed_seed_ : Random_generator::time_seed();
    next_block_.store(0, std::memory_order_relaxed);
    trials_played_.store(0, std::memory_order_relaxed);
    const int blocks = (conditions_.trials - 1) / trials_per_block + 1;
    int threads = threads_ > 0 ? threads_ : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, blocks);

    // Each thread builds its own worker, so that what one thread writes in
    // every trial lies apart from what the others write (the C library gives
    // each thread an arena of its own), not on cache lines they share.
    std::vector<std::unique_ptr<Worker>> workers(threads);
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i) {
        helpers.emplace_back([this, &workers, &open, &season, i] {
            workers[i] = std::make_unique<Worker>(season);
            play_blocks(*workers[i], open, false);
        });
    }
    workers[0] = std::make_unique<Worker>(season);
    play_blocks(*workers[0], open, true);
    for (std::thread& t : helpers) {
        t.join();
    }
    return workers;
}

void Probability_task::add_up(const std::vector<std::unique_ptr<Worker>>& workers, const std::vector<Open_game>& open)
{
    // The counts of every thread, and the tentative results of the last
    // trial played.
    const int n = static_cast<int>(results_.size());
    const Worker* last = nullptr;
    for (const std::unique_ptr<Worker>& w : workers) {
        for (int i = 0; i < n; ++i) {
            for (int r = 0; r < n; ++r) {
                results_[i].counts[r] += w->counts[static_cast<size_t>(i) * n + r];
            }
        }
        if (w->last_trial >= 0 && (!last || w->last_trial > last->last_trial)) {
            last = w.get();
        }
    }
    if (last) {
        Data_mgr& doc = Data_mgr::get_instance();
        for (size_t k = 0; k < open.size(); ++k) {
            int i = static_cast<int>(k);
            doc.set_tmp_result(open[k].game, group_, last->trial.home_goals(i), last->trial.away_goals(i),
                last->trial.drawn(i) ? RESULT_DRAW : RESULT_NORMAL);
        }
    }
}

void Probability_task::play_blocks(Worker& worker, const std::vector<Open_game>& open, bool lead)
{
    const int n = static_cast<int>(results_.size());
    while (is_running()) {
        const int32_t block = next_block_.fetch_add(1, std::memory_order_relaxed);
        const int32_t first = block * trials_per_block;
        if (block >= (conditions_.trials - 1) / trials_per_block + 1) {
            break;
        }
        const int32_t end = std::min(conditions_.trials, first + trials_per_block);
        Random_generator random(Random_generator::stream_seed(run_seed_, static_cast<uint64_t>(block)));
        int32_t played = 0;
        for (int32_t t = first; t < end && is_running(); ++t) {
            // Only a block's last trial can be the run's last one.
            play(random, worker.draws, open, worker.trial, t + 1 == end);
            const std::vector<int32_t>& ranks = worker.trial.rank();
            for (int i = 0; i < n; ++i) {
                ++worker.counts[static_cast<size_t>(i) * n + ranks[i] - 1];
            }
            if (t + 1 == end) {
                worker.last_trial = t;
            }
            ++played;
        }
        int32_t total = trials_played_.fetch_add(played, std::memory_order_acq_rel) + played;
        if (lead) {
            set_done(total);
        }
    }
}

void Probability_task::play(Random_generator& random, std::vector<uint16_t>& draws, const std::vector<Open_game>& open,
    Probability_season::Trial& trial, bool keep) const
{
    trial.start(keep);
    Probability_season::Trial::Results results(trial);
    if (tables_) {
        if (results.keeps()) {
            play_outcomes<true>(random, draws, open, results);
        } else {
            play_outcomes<false>(random, draws, open, results);
        }
        return;
    }
    // A histogram of more results than the tables hold: each draw walks it.
    const int games = static_cast<int>(open.size());
    for (int k = 0; k < games; ++k) {
        int m = (random.next() * 100) >> 15;
        if (m < conditions_.draw_percent) {
            results.set_draw(k, draw_score(random));
            continue;
        }
        int w = winner_score(random);
        int l = loser_score(random, w);
        if (m < open[k].home_limit) {
            results.set_win(k, w, l);
        } else {
            results.set_win(k, l, w);
        }
    }
}

template <bool keep>
void Probability_task::play_outcomes(Random_generator& random, std::vector<uint16_t>& draws,
    const std::vector<Open_game>& open, Probability_season::Trial::Results& results) const
{
    // A won game takes three draws, a drawn one two: the trial's draws are
    // worked out at once for as many won games, and the stream moves on
    // past those taken.
    const int games = static_cast<int>(open.size());
    draws.resize(3 * static_cast<size_t>(games));
    random.peek(3 * games, draws.data());
    const uint16_t* d = draws.data();
    const int draw_percent = conditions_.draw_percent;
    const Open_game* games_open = open.data();
    const Outcome* outcomes = outcomes_.data();
    const uint32_t* draw_outcome = draw_outcome_.buckets();
    const uint32_t* winner_slot = winner_slot_.buckets();
    const uint32_t* loser_outcome = loser_outcome_.buckets();
    for (int k = 0; k < games; ++k) {
        int m = (d[0] * 100) >> 15;
        if (m < draw_percent) {
            const Outcome& o = outcomes[draw_outcome_.value_of(draw_outcome, d[1])];
            d += 2;
            results.add(k, o.terms[0], o.terms[0]);
            if (keep) {
                results.keep_goals(k, o.goals[0], o.goals[0]);
            }
            continue;
        }
        int slot = winner_slot_.value_of(winner_slot, d[1]);
        const Outcome& o
            = outcomes[loser_outcome_.value_of(loser_outcome + slot * Draw_table::buckets_per_table, d[2])];
        d += 3;
        // Sides by index rather than by a branch that goes either way.
        const int away_won = m >= games_open[k].home_limit;
        results.add(k, o.terms[away_won], o.terms[1 - away_won]);
        if (keep) {
            results.keep_goals(k, o.goals[away_won], o.goals[1 - away_won]);
        }
    }
    random.skip(static_cast<int>(d - draws.data()));
}
