#pragma once

#include <unordered_map>
#include <vector>

#include "model/disp_stage.h"

class Conf;
class Team;

// The actual-result figures that the best-case and worst-case visitors
// compare, read from the team statistics over one stage selection on first use
// and kept while one pass of the attainable ranks runs (the document does not
// change meanwhile). A pass visits every rule once per subject and a
// head-to-head visit sums over every compared team and every listed team, so
// reading the statistics afresh would walk the games once per pair and visit.
class Ranking_minmax_figures {
public:
    struct Team_figures {
        int left;  // games neither played nor cancelled
        int win_pt;
        int win;
        int lost;
        int score;
        int lost_score;
    };

    // One team's figures against one opponent (zero against itself). Only
    // the parts asked for are read.
    enum Part : unsigned char {
        part_left = 1,
        part_win_pt = 2,
        part_win_lost = 4,
        part_scores = 8,
        part_double_scores = 16,
        part_away_score = 32,
    };
    struct Pair_figures {
        int left;
        int win_pt;
        int win;
        int lost;
        int score;
        int lost_score;
        int double_score;
        int double_lost_score;
        int away_score;

        Pair_figures& operator+=(const Pair_figures& other);
    };

    explicit Ranking_minmax_figures(const Disp_stage& stage);

    const Disp_stage& get_stage() const { return stage_; }

    // A dense index for the team, given on first sight.
    int index_of(const Team* team);
    const Team_figures& team(int index);
    // `parts`: the Part values wanted; the other fields may hold anything.
    const Pair_figures& pair(int index, int opponent, unsigned parts);

    // The most and the fewest points one game can give a team under the
    // settings. The most is the settings' own maximum, raised to the draw
    // points where drawn games exist; the fewest is never above 0.
    static int most_game_pt(const Conf& conf);
    static int fewest_game_pt(const Conf& conf);

private:
    void grow(int size);

    Disp_stage stage_;
    std::unordered_map<const Team*, int> indexes_;
    std::vector<const Team*> teams_;
    std::vector<Team_figures> team_figures_;
    std::vector<char> team_known_;
    int dimension_ = 0;
    std::vector<Pair_figures> pair_figures_;
    std::vector<unsigned char> pair_known_;  // the Part values read
};
