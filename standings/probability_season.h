#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/disp_stage.h"

class Game;
class Group;

// A group's season as the probability task plays it, read from the document
// once per run: the figures every tie-break rule reads on the actual results,
// the games still to be played, and which figures a tentative result of each
// adds to. A trial (Probability_season::Trial, one per thread) takes a
// tentative result for every open game and ranks the group as Ranking_tmp
// would over actual plus those tentative results, without writing them.
//
// The leading rules that compare whole teams on whole numbers (points, wins,
// goal difference, goals, goals conceded) are packed into one key per team,
// as far as the widest values the season can reach fit in 64 bits; each side
// of a game adds one packed term to it (side_term). When the key holds every
// rule of the order, a team's rank is one plus the number of keys above its
// own; otherwise a trial's standings begin as one sort of packed key and
// team, and only the teams that key leaves level go through the remaining
// rules, in the order and with the tie-break procedure of Ranking_tmp in
// whole-group mode, a head-to-head run on the games among the level teams.
class Probability_season {
    // A team's figures under the whole-team rules, and under the head-to-head
    // rules against one or more opponents.
    struct Figures {
        int32_t pt, win, lost, score, lost_score;
    };
    struct Pair_figures {
        int32_t pt, win, lost, score, lost_score, double_score, double_lost_score, away_score;
    };
    // A team's side in an open game.
    struct Side {
        int32_t game;
        bool home;
    };
    // The keys a game's sides add to: the team's own when the tentative
    // result counts in its figures, else a spare slot past the teams.
    struct Open {
        int32_t home_key, away_key;
    };

public:
    // open: the games to be given tentative results, in the order the trial
    // takes them (each without an actual result); every tentative score lies
    // in low_goals..high_goals. The caller has cleared the group's tentative
    // results.
    Probability_season(
        Group* group, const Disp_stage& stage, const std::vector<const Game*>& open, int low_goals, int high_goals);

    int get_team_count() const { return n_; }
    int get_open_count() const { return static_cast<int>(open_.size()); }
    // What one side of a game with these goals adds to its team's key.
    int64_t side_term(int own, int other) const
    {
        int64_t t = (own - other) * diff_term_ + own * goals_term_ - other * lost_goals_term_;
        return t + (own > other ? win_term_ : own == other ? draw_term_ : lost_term_);
    }

    class Trial {
    public:
        explicit Trial(const Probability_season& season);

        // Begins a trial: no open game has a tentative result yet. keep: the
        // goals of every game are kept (home_goals, away_goals), as they
        // must be for a trial whose results are written; a trial that the
        // packed key may leave level keeps them anyway.
        void start(bool keep);
        // Gives the open games of the trial begun their tentative results:
        // a draw, or a win by more goals (never level), so that a game is
        // drawn when its goals are. It holds what it needs by value, so that
        // a loop over the games keeps it in registers.
        class Results {
        public:
            explicit Results(Trial& trial)
                : open_(trial.season_.open_.data()),
                  keys_(trial.keys_.data()),
                  goals_(trial.goals_.data()),
                  keep_(trial.keep_),
                  draw_term_(trial.season_.draw_term_),
                  level_goals_term_(trial.season_.goals_term_ - trial.season_.lost_goals_term_),
                  win_term_(trial.season_.win_term_),
                  lost_term_(trial.season_.lost_term_),
                  diff_term_(trial.season_.diff_term_),
                  goals_term_(trial.season_.goals_term_),
                  lost_goals_term_(trial.season_.lost_goals_term_)
            {}

            // Whether the trial keeps the goals of its games: then every
            // result given through add keeps them too.
            bool keeps() const { return keep_; }
            // Adds a result given as the terms each side adds to its key
            // (Probability_season::side_term).
            void add(int k, int64_t home_term, int64_t away_term)
            {
                keys_[open_[k].home_key] += home_term;
                keys_[open_[k].away_key] += away_term;
            }
            void keep_goals(int k, int home_goals, int away_goals)
            {
                goals_[2 * k] = home_goals;
                goals_[2 * k + 1] = away_goals;
            }

            void set_draw(int k, int goals)
            {
                if (keep_) {
                    goals_[2 * k] = goals;
                    goals_[2 * k + 1] = goals;
                }
                int64_t term = draw_term_ + goals * level_goals_term_;
                keys_[open_[k].home_key] += term;
                keys_[open_[k].away_key] += term;
            }
            void set_win(int k, int home_goals, int away_goals)
            {
                if (keep_) {
                    goals_[2 * k] = home_goals;
                    goals_[2 * k + 1] = away_goals;
                }
                keys_[open_[k].home_key] += side_term(home_goals, away_goals);
                keys_[open_[k].away_key] += side_term(away_goals, home_goals);
            }

        private:
            int64_t side_term(int own, int other) const
            {
                int64_t t = (own - other) * diff_term_ + own * goals_term_ - other * lost_goals_term_;
                return t + (own > other ? win_term_ : lost_term_);
            }

            const Open* open_;
            int64_t* keys_;
            int32_t* goals_;
            bool keep_;
            int64_t draw_term_, level_goals_term_, win_term_, lost_term_, diff_term_, goals_term_, lost_goals_term_;
        };

        // The ranks of the trial's standings, by team index (1 plus the
        // number of teams strictly ahead).
        const std::vector<int32_t>& rank();
        int home_goals(int k) const { return goals_[2 * k]; }
        int away_goals(int k) const { return goals_[2 * k + 1]; }
        bool drawn(int k) const { return goals_[2 * k] == goals_[2 * k + 1]; }

    private:
        struct Entry {
            int32_t team;
            int32_t rank;
        };

        void resolve(int depth, int first, int last);
        bool apply_rule(int rule);
        double value(int team, int rule);
        const Figures& figures(int team);
        // Adds the tentative result of a side's game to a team's figures
        // (whole-team or head-to-head); returns its own and the other goals.
        template <class Sums> std::pair<int, int> add_result(Sums& f, const Side& side) const;
        void sum_targets();

        const Probability_season& season_;
        std::vector<int64_t> keys_;
        std::vector<uint64_t> order_;
        std::vector<int32_t> ranks_;
        std::vector<int32_t> goals_;
        bool keep_ = true;
        // The teams in standings order, and the level group being resolved.
        std::vector<Entry> entries_;
        std::vector<Entry> sub_;
        // Whole-team figures, worked out for the teams that need them.
        std::vector<Figures> figures_;
        std::vector<uint32_t> figures_trial_;
        uint32_t trial_ = 0;
        // Head-to-head sums by team over the teams of sub_.
        std::vector<Pair_figures> targets_;
        bool targets_summed_ = false;
        std::vector<double> values_;
    };

private:
    void read_teams(Group* group, const Disp_stage& stage, const std::vector<const Game*>& open);
    void read_pairs(Group* group, const Disp_stage& stage, const std::vector<const Game*>& open);
    void pack_rules(int low_goals, int high_goals);
    // A rule laid into the key: its lowest value over the teams and its width.
    struct Packed_field {
        int rule;
        int64_t low;
        int bits;
    };
    // A team's figure under a whole-team rule that can be packed.
    static int64_t rule_figure(int rule, const Figures& b);
    // What one counted side adds to the rule's figure at least and at most;
    // least above most for a rule that is not packed.
    std::pair<int64_t, int64_t> side_range(int rule, int low_goals, int high_goals) const;
    // The leading rules that fit the key beside the `used` bits, which grow
    // by their widths.
    std::vector<Packed_field> packed_fields(int low_goals, int high_goals, int& used) const;
    // Every team's key on the actual results and the terms a side adds, the
    // fields laid from bit `shift` down.
    void lay_out_keys(const std::vector<Packed_field>& fields, int shift);

    int n_ = 0;
    // The compare-exchanges that sort the keys of n_ teams (empty: too many
    // teams, std::sort does).
    std::vector<std::pair<int16_t, int16_t>> network_;
    int win_pt_ = 0, draw_pt_ = 0, lost_pt_ = 0;
    std::vector<int> rules_;  // rule numbers 0..13, in order
    int packed_ = 0;  // the leading rules the key decides
    int index_bits_ = 1;
    std::vector<Open> open_;
    // Base figures by team, and each team's counted sides (CSR by team).
    std::vector<Figures> base_;
    std::vector<int32_t> side_begin_;
    std::vector<Side> sides_;
    // Head-to-head, by ordered pair a * n + o: figures of the pair's games
    // with actual results, and its games among the open ones (CSR).
    bool head_to_head_ = false;
    std::vector<Pair_figures> pair_base_;
    std::vector<int32_t> pair_begin_;
    std::vector<Side> pair_sides_;
    // The packed key: its value on the actual results by team, and the
    // terms a side of a game adds.
    std::vector<int64_t> base_key_;
    int64_t draw_term_ = 0, win_term_ = 0, lost_term_ = 0;
    int64_t diff_term_ = 0, goals_term_ = 0, lost_goals_term_ = 0;
};
