#pragma once

#include <vector>

#include "model/disp_stage.h"

class Sort;
class Team;

// The team-choosing and comparing operations of the first tie-break rule
// (Sort::get_min_team, get_max_team, compare, get_difference,
// compare_le_both, compare_ge_both) over figures held by the caller: read
// from the teams and read again after each tentative result written for
// them, or counted outside the document (Scenario_outcome). The answers are
// those of the rule itself on the same results: the rules of points, wins
// and winning percentage are answered from the figures, the goal and
// head-to-head rules (which name no team and compare every team level) from
// what they are, and any other rule is asked itself.
class First_rule {
public:
    enum Kind {
        NONE,
        LEVEL,
        POINTS,
        WINS,
        PERCENT,
        OTHER
    };

    // The figures a rule reads: actual plus tentative results.
    struct Figures {
        const Team* team = nullptr;
        int pt = 0;
        int played = 0;
        int win = 0;
        int lost = 0;
        double percent = 0.0;
    };

    // rule: null for no rule (names no team, compares level).
    First_rule(const Sort* rule, const Disp_stage& stage);

    const Sort* get_sort() const { return rule_; }
    // NONE: no rule; LEVEL: a goal or head-to-head rule; OTHER: a rule asked itself.
    Kind get_kind() const { return kind_; }
    Figures read(const Team* t) const;
    // Whether the answers come from the figures alone, without the teams.
    bool is_local() const { return kind_ != OTHER; }
    // Whether the standings compare teams under this rule by one figure of
    // each (points, wins, winning percentage); standing() is that figure.
    bool ranks_by_figure() const { return kind_ == POINTS || kind_ == WINS || kind_ == PERCENT; }
    double standing(const Figures& f) const;

    // Of the teams at the indices `list` of `figures`, the index of the
    // weakest or the strongest, the earlier in the list on ties; -1 for an
    // empty list or a rule that names no team.
    int weakest(const std::vector<int>& list, const std::vector<Figures>& figures) const;
    // For a rule answered without the teams (is_local): whether it names
    // teams at all, and whether figures k are strictly preferred to c as
    // the stronger or the weaker team; a choice keeps the earlier team
    // unless a later one is strictly preferred.
    bool names_teams() const { return kind_ == POINTS || kind_ == WINS || kind_ == PERCENT; }
    bool stronger(const Figures& k, const Figures& c) const
    {
        switch (kind_) {
        case POINTS:
            return k.pt > c.pt || (k.pt == c.pt && k.played < c.played);
        case WINS:
            return k.win > c.win;
        default:
            return k.percent > c.percent || (k.percent == c.percent && k.win > c.win);
        }
    }
    bool weaker(const Figures& k, const Figures& c) const
    {
        switch (kind_) {
        case POINTS:
            // With points level, the team that has played more games is the weaker.
            return k.pt < c.pt || (k.pt == c.pt && k.played > c.played);
        case WINS:
            return k.win < c.win;
        default:
            return k.percent < c.percent || (k.percent == c.percent && k.win < c.win);
        }
    }
    int strongest(const std::vector<int>& list, const std::vector<Figures>& figures) const;
    int compare(const Figures& a, const Figures& b) const;
    int difference(const Figures& a, const Figures& b) const;
    bool le_both(const Figures& x, const Figures& a, const Figures& b) const;
    bool ge_both(const Figures& x, const Figures& a, const Figures& b) const;

private:
    int pick_other(bool most, const std::vector<int>& list, const std::vector<Figures>& figures) const;

    const Sort* rule_;
    Disp_stage stage_;
    Kind kind_;
    int win_pt_;
};
