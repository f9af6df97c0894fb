#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/disp_stage.h"
#include "standings/number_check.h"
#include "standings/scenario_builder.h"
#include "standings/task.h"

class Group;
class Ranking;
class Scenario_figures;
class Ranking_minmax;
class Sort;
class Team;

// One cell of a clinch or elimination table: a target rank for one team. At
// most one of impossible, done and (not) reachable holds; number counts only
// when none does. Not exact: number is the largest found among the first 501
// sets of rivals tested, or a claim (done, impossible, a number) rests on a
// greedy outcome that could not be confirmed for every outcome, or a rank
// found out of reach under a head-to-head rule is not borne out by the
// group's standings over any outcome tried.
struct Number_rec {
    bool done = false;
    bool reachable = true;
    bool impossible = false;
    bool exact = true;
    int32_t number = 0;
};

// One team's row: cells[k] is target rank k + 1.
struct Number_info {
    const Team* team = nullptr;
    std::vector<Number_rec> cells;
};

// Tests the sets made of `fixed` followed by `slots` teams of `pool`, the
// positions taken in lexicographic order (0, 1, ...; the last advanced first),
// until `test` answers false, no set is left, or more than `limit` sets have
// been tested, which sets `capped`. Returns the number of sets tested.
int walk_sets(const std::vector<const Team*>& fixed, const std::vector<const Team*>& pool, int slots, int limit,
    bool& capped, const std::function<bool(const std::vector<const Team*>&)>& test);

// What the clinch and elimination tasks share: the cells filled column by
// column from the attainable ranks, and where those do not settle a cell, the
// search over the sets of rivals with extreme outcomes of the remaining games.
// The two tasks are mirror images; side says which one this is.
class Number_task : public Task {
public:
    ~Number_task() override;

    uint32_t run() override;
    int64_t get_total() const override { return total_; }

    // Looks for the smallest number W of own wins (clinch) or losses
    // (elimination) at which s, in the outcome of the scenario builder, leaves
    // a member of the set behind it (clinch) or is no longer first among the
    // set and itself (elimination). The first set of a cell moves W from its
    // starting estimate both ways; later sets only raise it. W above remaining
    // means no such number. Returns false when the run was cancelled.
    // confirmed: whether the outcome at the W returned was settled for every
    // outcome at once (Number_check), which also spares the greedy outcome.
    bool search_set(
        bool& first, int remaining, int& w, const Team* s, const std::vector<const Team*>& set, bool& confirmed);
    // Writes the outcome for W as tentative results (the caller clears the
    // group's tentative results first).
    void make_scenario(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set);

protected:
    Number_task(Scenario_builder::Side side, Group* group, const Disp_stage& stage);

    const std::vector<Number_info>& rows() const { return results_; }

private:
    void prepare();
    // Fills the cells column by column; stops early when cancelled.
    void fill_cells(const Ranking& ranking, const Ranking_minmax& minmax);
    // Whether the greedy outcome for W beats the set (clinch) or leaves s
    // behind a member (elimination).
    bool outcome_hits(int w, const Team* s, const std::vector<const Team*>& set);
    // The same verdict from the first rule's figures of s and of the members
    // at the end of the outcome, where they settle it: 1 hit, 0 not, -1 the
    // standings have to be built.
    int verdict_by_first_rule(const First_rule::Figures& subject,
        const std::function<First_rule::Figures(size_t)>& member, size_t members) const;
    // Splits the stage's games around s and the set, once per set.
    void make_split(const Team* s, const std::vector<const Team*>& set);
    // Writes the outcome held outside the document into it, when the
    // document does not hold it yet: the last outcome tested is left there.
    void flush();
    // Writes the outcome for W against the set into the document (the
    // caller clears the group's tentative results first).
    void write_outcome(int w, const Team* s, const std::vector<const Team*>& set);
    // Whether the outcome for W = remaining against the set (s winning, for
    // the clinch, or losing, for the elimination, all its remaining games),
    // with the games it leaves open given results, is one in which the
    // group's standings show what a cell out of reach claims: s with at
    // least r teams level with it or ahead (clinch), or s at rank r or
    // better (elimination). Leaves tentative results in the document.
    bool shows_out_of_reach(int r, int remaining, const Team* s, const std::vector<const Team*>& set);
    // Sets `shown` to whether the outcome of the last set tested, or failing
    // that of one of the first sets of the walk, shows so; the document
    // holds the last outcome tested afterwards. False when cancelled.
    bool confirm_out_of_reach(int r, int remaining, const Team* s, const std::vector<const Team*>& last,
        const std::vector<const Team*>& fixed, const std::vector<const Team*>& pool, int slots, bool& shown);
    class Cell_search;
    // Fills one cell that the attainable ranks leave open; false when cancelled.
    bool search_cell(int row, int column, const std::vector<const Team*>& order, const Ranking_minmax& minmax);
    bool clinch() const { return side_ == Scenario_builder::WORST_FOR_SUBJECT; }

    Scenario_builder::Side side_;
    // The stage's games, the first rule and the check over all outcomes,
    // taken at the start of a run.
    std::unique_ptr<Stage_games> stage_games_;
    const Sort* rule_ = nullptr;
    // Whether any tie-break rule compares teams on their games among
    // themselves.
    bool head_to_head_ = false;
    std::unique_ptr<Number_check> check_;
    std::unique_ptr<Scenario_builder> builder_;
    std::unique_ptr<Scenario_figures> figures_;
    // The last outcome tested, when the document does not hold it yet:
    // worked out (its W, s and set kept) or built in `outcome`.
    enum Pending {
        NONE,
        WORKED_OUT,
        BUILT
    };
    std::unique_ptr<Scenario_outcome> outcome_;
    Pending pending_ = NONE;
    int pending_w_ = 0;
    const Team* pending_s_ = nullptr;
    std::vector<const Team*> pending_set_;
    // The games of the set being tested, kept from set to set for its room.
    Target_game split_;
    bool split_made_ = false;
    Target_counts counts_;
    Group* group_;
    Disp_stage stage_;
    int32_t total_;
    std::vector<Number_info> results_;
};
