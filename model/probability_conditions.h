#pragma once

// The five conditions of a simulated season: the chance of a draw in
// percent, the home side's share of the games not drawn (50 none, 60 small,
// 70 large), whether the current records and the past meetings weigh on
// each game, and the number of seasons simulated.
struct Probability_conditions {
    int draw_percent = 0;
    int advantage = 50;
    bool use_record = false;
    bool use_head_to_head = false;
    int trials = 10000;
};
