#pragma once
// What every outcome of a group's remaining games brings each of its teams,
// the measure the clinch and elimination numbers are checked against.

#include <algorithm>
#include <vector>

#include "standings/ranking.h"
#include "tests/standings/every_outcome.h"

// One outcome as one team sees it: its wins and losses among the remaining
// games, its final rank and how many others stand level with it or ahead.
struct Seen_outcome {
    int wins;
    int losses;
    int rank;
    int at_or_above;
};

// Every outcome for one team, with the ranks and numbers they prove.
struct Number_truth {
    int remaining = 0;
    std::vector<Seen_outcome> outcomes;

    bool can_reach(int r) const
    {
        return std::any_of(outcomes.begin(), outcomes.end(), [r](const Seen_outcome& o) { return o.rank <= r; });
    }
    bool certain(int r) const
    {
        return std::all_of(outcomes.begin(), outcomes.end(), [r](const Seen_outcome& o) { return o.rank <= r; });
    }
    // The fewest further wins with which every outcome ranks the team r or
    // better; -1 when even winning all does not.
    int clinch(int r) const
    {
        for (int w = 0; w <= remaining; ++w) {
            if (std::all_of(outcomes.begin(), outcomes.end(),
                    [r, w](const Seen_outcome& o) { return o.wins < w || o.rank <= r; })) {
                return w;
            }
        }
        return -1;
    }
    // The same when a rank shared with teams level with it counts only as
    // the lowest place of the tie (as the clinch search counts it).
    int clinch_outright(int r) const
    {
        for (int w = 0; w <= remaining; ++w) {
            if (std::all_of(outcomes.begin(), outcomes.end(),
                    [r, w](const Seen_outcome& o) { return o.wins < w || o.at_or_above < r; })) {
                return w;
            }
        }
        return -1;
    }
    // The fewest further losses with which no outcome ranks the team r or
    // better; -1 when even losing all does not.
    int elimination(int r) const
    {
        for (int l = 0; l <= remaining; ++l) {
            if (std::all_of(outcomes.begin(), outcomes.end(),
                    [r, l](const Seen_outcome& o) { return o.losses < l || o.rank > r; })) {
                return l;
            }
        }
        return -1;
    }
};

// Plays every combination of win, draw and loss in the group's games
// without a result (as actual results, restored afterwards) and ranks each;
// the truth of each team by its index in the group. A game between two
// teams of other groups plays no part.
inline std::vector<Number_truth> every_outcome_of(Group* group)
{
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<Game*> open;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        Game* g = doc.get_game(i);
        if (g->get_result() == RESULT_NONE
            && (g->get_home()->get_group() == group || g->get_away()->get_group() == group)) {
            open.push_back(g);
        }
    }
    int n = group->get_team_count();
    std::vector<Number_truth> truth(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t) {
        const Team* team = group->get_team(t);
        truth[t].remaining = team->get_valid_game_count(Disp_stage()) - team->get_played_count(Disp_stage());
    }
    const std::vector<Outcome> options{{RESULT_NORMAL, 1, 0}, {RESULT_NORMAL, 0, 1}, {RESULT_DRAW, 0, 0}};
    play_every_outcome(open, options, [&] {
        Ranking ranking(group, Disp_stage());
        for (int t = 0; t < n; ++t) {
            const Team* team = group->get_team(t);
            Seen_outcome seen{0, 0, ranking.get_rank(team), 0};
            for (int u = 0; u < n; ++u) {
                seen.at_or_above += u != t && ranking.get_rank(group->get_team(u)) <= seen.rank;
            }
            for (const Game* g : open) {
                if (g->get_home() == team || g->get_away() == team) {
                    seen.wins += g->is_winner(team);
                    seen.losses += g->is_loser(team);
                }
            }
            truth[t].outcomes.push_back(seen);
        }
    });
    return truth;
}
