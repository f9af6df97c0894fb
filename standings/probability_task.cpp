#include "standings/probability_task.h"

#include <algorithm>
#include <climits>
#include <map>

#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"
#include "model/team.h"
#include "standings/ranking_tmp.h"

namespace {

// Scores of a typical season, used while a stage has too few decided games
// to give its own: goals 0 to 5 out of 100 sides.
const std::pair<int, int> builtin_histogram[] = {{0, 28}, {1, 36}, {2, 23}, {3, 9}, {4, 3}, {5, 1}};

// Fewer decided games than this and the stage's own scores are not used.
const int min_decided_games = 20;

}  // namespace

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
    if (use_record_) {
        record += 2
            * ((home->get_win(stage_) - home->get_lost(stage_)) - (away->get_win(stage_) - away->get_lost(stage_)));
    }
    int head_to_head = 50;
    if (use_head_to_head_) {
        head_to_head += 2 * (home->get_target_win(away, stage_) - home->get_target_lost(away, stage_));
    }
    return static_cast<long double>(advantage_ + record + head_to_head) * (1.0L / 300.0L);
}

uint32_t Probability_task::run()
{
    set_done(0);
    Random_generator random(has_fixed_seed_ ? fixed_seed_ : Random_generator::time_seed());
    Data_mgr& doc = Data_mgr::get_instance();

    std::vector<const Game*> games;
    int first = get_first_selected_stage(group_, stage_);
    int count = get_selected_stage_count(group_, stage_);
    for (int m = first; m < first + count; ++m) {
        for (int i = 0, n = group_->get_stage_game_count(m); i < n; ++i) {
            games.push_back(group_->get_game(m, i));
        }
    }
    build_histogram(games);

    results_.clear();
    int n = group_->get_team_count();
    for (int i = 0; i < n; ++i) {
        results_.push_back({group_->get_team(i), std::vector<int32_t>(n, 0)});
    }

    // The share depends on actual results only, so it is worked out once per
    // game; home_limit counts the first draws m (0..99) that make a home win.
    std::vector<Open_game> open;
    for (const Game* g : games) {
        if (g->get_result() != RESULT_NONE) {
            continue;
        }
        long double x = home_win_share(g->get_home(), g->get_away());
        long double threshold = x * (100 - draw_percent_) + draw_percent_;
        int limit = 0;
        while (limit < 100 && static_cast<long double>(limit) < threshold) {
            ++limit;
        }
        // Tentative results are written through the document, which owns the game.
        open.push_back({const_cast<Game*>(g), limit});
    }

    int32_t played = 0;
    while (played < trials_ && is_running()) {
        doc.clear_tmp_results(group_, stage_);
        for (const Open_game& o : open) {
            int m = (random.next() * 100) >> 15;
            if (m < draw_percent_) {
                int goals = draw_score(random);
                doc.set_tmp_result(o.game, group_, goals, goals, RESULT_DRAW);
                continue;
            }
            int w = winner_score(random);
            int l = loser_score(random, w);
            if (m < o.home_limit) {
                doc.set_tmp_result(o.game, group_, w, l, RESULT_NORMAL);
            } else {
                doc.set_tmp_result(o.game, group_, l, w, RESULT_NORMAL);
            }
        }
        Ranking_tmp ranking(group_, stage_);
        for (Probability_info& row : results_) {
            ++row.counts[ranking.get_rank(row.team) - 1];
        }
        ++played;
        set_done(played);
    }
    if (played == trials_) {
        finish(trials_);
    }
    return 0;
}
