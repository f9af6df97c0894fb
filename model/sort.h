#pragma once

#include <vector>

#include "foundation/bcl_str.h"
#include "model/const_sort_visitor.h"
#include "model/disp_stage.h"

class Team;

// A tie-break rule. The fourteen rules are stateless objects owned by the
// registry (Sort_mgr); everything else holds plain pointers to them, so two
// rules are the same rule exactly when they are the same object.
//
// How two teams compare under a rule is the business of the rankings'
// visitors (accept). Only points, wins and winning percentage answer the
// search operations that the clinch and elimination forecasts ask directly,
// over actual plus tentative results; only winning percentage answers the two
// "both" comparisons. The other rules answer null, 0 and false.
class Sort {
public:
    virtual ~Sort() = default;

    // A head-to-head rule: counts only the games among the teams it compares.
    virtual bool is_target() const = 0;
    // The forecasts are offered while the first configured rule allows them.
    virtual bool can_forecast() const = 0;
    virtual Bcl_str get_name() const = 0;
    // Calls the visitor's operation for this rule's class.
    virtual void accept(Const_sort_visitor& visitor) const = 0;

    // The team with the least (most) of the rule's figure; among teams level
    // in every respect the earliest in the list; null for an empty list.
    virtual const Team* get_min_team(const Disp_stage& s, const std::vector<const Team*>& teams) const = 0;
    virtual const Team* get_max_team(const Disp_stage& s, const std::vector<const Team*>& teams) const = 0;
    // 1 when a is better than b, -1 when b is better, 0 when level.
    virtual int compare(const Disp_stage& s, const Team* a, const Team* b) const = 0;
    // How far a is ahead of b, in wins (points) or games behind (wins, percentage).
    virtual int get_difference(const Disp_stage& s, const Team* a, const Team* b) const = 0;
    // x is not better (not worse) than a, and then not better (not worse) than b.
    virtual bool compare_le_both(const Disp_stage& s, const Team* x, const Team* a, const Team* b) const = 0;
    virtual bool compare_ge_both(const Disp_stage& s, const Team* x, const Team* a, const Team* b) const = 0;
};

#define KORVALO_SORT_OPERATIONS                                                                                        \
    bool is_target() const override;                                                                                   \
    bool can_forecast() const override;                                                                                \
    Bcl_str get_name() const override;                                                                                 \
    void accept(Const_sort_visitor& visitor) const override;                                                           \
    const Team* get_min_team(const Disp_stage& s, const std::vector<const Team*>& teams) const override;               \
    const Team* get_max_team(const Disp_stage& s, const std::vector<const Team*>& teams) const override;               \
    int compare(const Disp_stage& s, const Team* a, const Team* b) const override;                                     \
    int get_difference(const Disp_stage& s, const Team* a, const Team* b) const override;                              \
    bool compare_le_both(const Disp_stage& s, const Team* x, const Team* a, const Team* b) const override;             \
    bool compare_ge_both(const Disp_stage& s, const Team* x, const Team* a, const Team* b) const override;

// Rule 0: points, adjustments included.
class Sort_win_pt final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 1: wins.
class Sort_win final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 2: winning percentage, wins / (wins + losses); draws count in neither.
class Sort_win_percent final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 3: goal difference.
class Sort_diff_score final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 4: goals scored.
class Sort_score final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 5: goals conceded, fewer is better.
class Sort_lost_score final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 6: head-to-head points.
class Sort_target_win_pt final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 7: head-to-head wins.
class Sort_target_win final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 8: head-to-head winning percentage.
class Sort_target_win_percent final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 9: head-to-head goal difference.
class Sort_target_diff_score final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 10: head-to-head goal difference with goals scored away counted twice.
class Sort_target_double_diff_score final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 11: head-to-head goals scored.
class Sort_target_score final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 12: head-to-head goals conceded, fewer is better.
class Sort_target_lost_score final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

// Rule 13: head-to-head goals scored away.
class Sort_target_away_score final : public Sort {
public:
    KORVALO_SORT_OPERATIONS
};

#undef KORVALO_SORT_OPERATIONS

// Winning percentage: win / (win + lost), 0 without a won or lost game. The
// division is correctly rounded, so equal ratios (1/2, 2/4) compare equal.
inline double win_percent(int win, int lost)
{
    return win + lost > 0 ? static_cast<double>(win) / (win + lost) : 0.0;
}
