#pragma once

#include <vector>

#include "model/data_mgr.h"

// The tentative results of every game (in schedule order) and every team's
// tentative counters (by group, team and stage): what a forecast task leaves
// in the document.
inline std::vector<int> tmp_state()
{
    const Data_mgr& doc = Data_mgr::get_instance();
    std::vector<int> state;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        const Game* g = doc.get_game(i);
        state.insert(state.end(), {g->get_tmp_result(), g->get_tmp_home_score(), g->get_tmp_away_score()});
    }
    for (int k = 0; k < doc.get_group_count(); ++k) {
        const Group* group = doc.get_group(k);
        for (int i = 0; i < group->get_team_count(); ++i) {
            const Team* t = group->get_team(i);
            for (int m = 0; m < t->get_stage_count(); ++m) {
                const Stage& s = t->get_stage(m);
                state.insert(state.end(),
                    {s.tmp_played_count, s.tmp_win_pt, s.tmp_win, s.tmp_lost, s.tmp_draw, s.tmp_score,
                        s.tmp_lost_score});
            }
        }
    }
    return state;
}
