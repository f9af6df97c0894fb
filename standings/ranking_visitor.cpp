/*
 * Ranks the teams of one tie group under one sort rule over actual results, optionally counting
 * only games up to a date and/or a round. The caller sets the stage and limits, adds the teams and
 * the head-to-head list, then passes a rule to visit. Each visit builds a Scope holding the limits
 * that are on, turns every team into one figure through a lambda, and rank_by compares the figures
 * pair by pair. Ranks and is_changed are read afterwards and stay valid until the next visit.
 */
#include "standings/ranking_visitor.h"

#include "model/exception.h"
#include "model/sort.h"
#include "model/team.h"

namespace {

// An undecided date made once: a default Date reads the clock.
const Date& no_date()
{
    // The function-local static is built on the first call only, so every visitor after that
    // copies the same value instead of building a new default Date.
    static const Date undecided;
    return undecided;
}

// A statistic in its four forms: no limit, up to a date, up to a round, both.
struct Team_stat {
    // Scope::value picks one of these four getters depending on which limits are on.
    int (Team::*all)(const Disp_stage&) const;
    int (Team::*by_date)(const Disp_stage&, const Date&) const;
    int (Team::*by_round)(const Disp_stage&, const Round&) const;
    int (Team::*by_round_date)(const Disp_stage&, const Round&, const Date&) const;
};

struct Target_stat {
    int (Team::*all)(const Team*, const Disp_stage&) const;
    int (Team::*by_date)(const Team*, const Disp_stage&, const Date&) const;
    int (Team::*by_round)(const Team*, const Disp_stage&, const Round&) const;
    int (Team::*by_round_date)(const Team*, const Disp_stage&, const Round&, const Date&) const;
};

// Each statistic name must have all four getters on Team (plain, _by_date, _by_round,
// _by_round_date), or the table fails to compile.
#define KORVALO_TEAM_STAT(name)                                                                                        \
    Team_stat                                                                                                          \
    {                                                                                                                  \
        &Team::get_##name, &Team::get_##name##_by_date, &Team::get_##name##_by_round,                                  \
            &Team::get_##name##_by_round_date                                                                          \
    }
#define KORVALO_TARGET_STAT(name)                                                                                      \
    Target_stat                                                                                                        \
    {                                                                                                                  \
        &Team::get_target_##name, &Team::get_target_##name##_by_date, &Team::get_target_##name##_by_round,             \
            &Team::get_target_##name##_by_round_date                                                                   \
    }

constexpr Team_stat win_pt = KORVALO_TEAM_STAT(win_pt);
constexpr Team_stat win = KORVALO_TEAM_STAT(win);
constexpr Team_stat lost = KORVALO_TEAM_STAT(lost);
constexpr Team_stat score = KORVALO_TEAM_STAT(score);
constexpr Team_stat lost_score = KORVALO_TEAM_STAT(lost_score);
constexpr Target_stat target_win_pt = KORVALO_TARGET_STAT(win_pt);
constexpr Target_stat target_win = KORVALO_TARGET_STAT(win);
constexpr Target_stat target_lost = KORVALO_TARGET_STAT(lost);
constexpr Target_stat target_score = KORVALO_TARGET_STAT(score);
constexpr Target_stat target_lost_score = KORVALO_TARGET_STAT(lost_score);
constexpr Target_stat target_double_score = KORVALO_TARGET_STAT(double_score);
constexpr Target_stat target_double_lost_score = KORVALO_TARGET_STAT(double_lost_score);
constexpr Target_stat target_away_score = KORVALO_TARGET_STAT(away_score);

#undef KORVALO_TEAM_STAT
#undef KORVALO_TARGET_STAT

// The stage and the limits that are on (null when off) of one visit.
struct Scope {
    // Held by reference: a Scope lives only inside one rank_by call, and stage_ outlives it.
    const Disp_stage& stage;
    const Date* date;
    const Round* round;

    int value(const Team* t, const Team_stat& stat) const
    {
        // With both limits on, the combined getter is used, not either single-limit form.
        if (date && round) {
            return (t->*stat.by_round_date)(stage, *round, *date);
        }
        if (date) {
            return (t->*stat.by_date)(stage, *date);
        }
        if (round) {
            return (t->*stat.by_round)(stage, *round);
        }
        return (t->*stat.all)(stage);
    }

    // Same dispatch as the team form, but each getter is restricted to games against the opponent.
    int value(const Team* t, const Team* opponent, const Target_stat& stat) const
    {
        if (date && round) {
            return (t->*stat.by_round_date)(opponent, stage, *round, *date);
        }
        if (date) {
            return (t->*stat.by_date)(opponent, stage, *date);
        }
        if (round) {
            return (t->*stat.by_round)(opponent, stage, *round);
        }
        return (t->*stat.all)(opponent, stage);
    }

    // t's statistic against every other team of the head-to-head list.
    int sum(const Team* t, const std::vector<const Team*>& targets, const Target_stat& stat) const
    {
        // The team skips itself, so listing it among the targets adds nothing. For example, with
        // targets {A, B, C} and t = B, the sum is value(B, A) + value(B, C).
        int n = 0;
        for (const Team* o : targets) {
            if (o != t) {
                n += value(t, o, stat);
            }
        }
        return n;
    }
};

}  // namespace

// date_on_ and round_on_ start false, so date_ and round_ are ignored until set_date or set_round
// is called.
Ranking_visitor::Ranking_visitor() : changed_(false), date_on_(false), round_on_(false), date_(no_date()) {}

void Ranking_visitor::reset_limits()
{
    // Only the flags are cleared; the stored date and round remain but go unused until they are
    // set again.
    date_on_ = false;
    round_on_ = false;
}

void Ranking_visitor::set_stage(const Disp_stage& selection)
{
    stage_ = selection;
}

void Ranking_visitor::set_date(const Date& limit)
{
    date_on_ = true;
    date_ = limit;
}

void Ranking_visitor::set_round(const Round& limit)
{
    round_on_ = true;
    round_ = limit;
}

void Ranking_visitor::reserve(int team_count)
{
    records_.reserve(team_count);
    targets_.reserve(team_count);
    // figures_ is reserved as well, so the push_back calls in rank_by do not reallocate for groups
    // up to this size.
    figures_.reserve(team_count);
}

void Ranking_visitor::add_team(const Team* team)
{
    records_.push_back({team, 1});
}

void Ranking_visitor::clear_teams()
{
    records_.clear();
}

void Ranking_visitor::add_target(const Team* team)
{
    targets_.push_back(team);
}

void Ranking_visitor::clear_targets()
{
    targets_.clear();
}

const Team* Ranking_visitor::get_team(int i) const
{
    if (i < 0 || i >= get_team_count()) {
        throw Invalid_err_exception("");
    }
    return records_[i].team;
}

int Ranking_visitor::get_rank(int i) const
{
    if (i < 0 || i >= get_team_count()) {
        throw Invalid_err_exception("");
    }
    return records_[i].rank;
}

template <class Figure> void Ranking_visitor::rank_by(const Figure& figure)
{
    // The pointers are null for a limit that is off; this is what Scope::value tests.
    Scope scope{stage_, date_on_ ? &date_ : nullptr, round_on_ ? &round_ : nullptr};
    figures_.clear();
    for (Ranking_visitor_rec& r : records_) {
        // Every rank is reset at each visit, so ranks reflect only the current rule and never add
        // up across rules.
        r.rank = 1;
        figures_.push_back(figure(scope, r.team));
    }
    changed_ = false;
    int n = get_team_count();
    // Each unordered pair is compared once, and ties change neither rank. For figures 5, 7, 5 the
    // ranks come out 2, 1, 2 with changed_ true; if all figures are equal, every rank stays 1 and
    // changed_ stays false.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (figures_[i] < figures_[j]) {
                ++records_[i].rank;
                changed_ = true;
            } else if (figures_[j] < figures_[i]) {
                ++records_[j].rank;
                changed_ = true;
            }
        }
    }
}

// Figures are doubles so that the winning percentages and the counts share
// one comparison; every count is exact in a double. Rules where fewer is
// better rank by the negated figure.

void Ranking_visitor::visit(const Sort_win_pt&)
{
    rank_by([](const Scope& s, const Team* t) { return double(s.value(t, win_pt)); });
}

void Ranking_visitor::visit(const Sort_win&)
{
    rank_by([](const Scope& s, const Team* t) { return double(s.value(t, win)); });
}

void Ranking_visitor::visit(const Sort_win_percent&)
{
    // The percentage comes from the win and loss counts under the same limits.
    rank_by([](const Scope& s, const Team* t) { return win_percent(s.value(t, win), s.value(t, lost)); });
}

void Ranking_visitor::visit(const Sort_diff_score&)
{
    rank_by([](const Scope& s, const Team* t) { return double(s.value(t, score) - s.value(t, lost_score)); });
}

void Ranking_visitor::visit(const Sort_score&)
{
    rank_by([](const Scope& s, const Team* t) { return double(s.value(t, score)); });
}

void Ranking_visitor::visit(const Sort_lost_score&)
{
    // Negated so that fewer goals conceded ranks higher: conceding 3 gives -3, which beats -5 for
    // conceding 5.
    rank_by([](const Scope& s, const Team* t) { return -double(s.value(t, lost_score)); });
}

void Ranking_visitor::visit(const Sort_target_win_pt&)
{
    // The lambda captures this so it can read targets_ at the time the figures are computed.
    rank_by([this](const Scope& s, const Team* t) { return double(s.sum(t, targets_, target_win_pt)); });
}

void Ranking_visitor::visit(const Sort_target_win&)
{
    rank_by([this](const Scope& s, const Team* t) { return double(s.sum(t, targets_, target_win)); });
}

void Ranking_visitor::visit(const Sort_target_win_percent&)
{
    rank_by([this](const Scope& s, const Team* t) {
        // The percentage is taken from the summed wins and losses against the targets, not
        // averaged from per-opponent percentages.
        return win_percent(s.sum(t, targets_, target_win), s.sum(t, targets_, target_lost));
    });
}

void Ranking_visitor::visit(const Sort_target_diff_score&)
{
    rank_by([this](const Scope& s, const Team* t) {
        return double(s.sum(t, targets_, target_score) - s.sum(t, targets_, target_lost_score));
    });
}

void Ranking_visitor::visit(const Sort_target_double_diff_score&)
{
    rank_by([this](const Scope& s, const Team* t) {
        // Uses the double_score and double_lost_score getters, summed over the targets, and
        // subtracts the second from the first.
        return double(s.sum(t, targets_, target_double_score) - s.sum(t, targets_, target_double_lost_score));
    });
}

void Ranking_visitor::visit(const Sort_target_score&)
{
    rank_by([this](const Scope& s, const Team* t) { return double(s.sum(t, targets_, target_score)); });
}

void Ranking_visitor::visit(const Sort_target_lost_score&)
{
    // Negated for the same reason as the lost-score rule, but counted only in games against the
    // targets.
    rank_by([this](const Scope& s, const Team* t) { return -double(s.sum(t, targets_, target_lost_score)); });
}

void Ranking_visitor::visit(const Sort_target_away_score&)
{
    rank_by([this](const Scope& s, const Team* t) { return double(s.sum(t, targets_, target_away_score)); });
}
