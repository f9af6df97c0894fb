#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

    // The rows are searched on this many threads (0, the default: every
    // hardware thread, for a league large enough to gain by them); the
    // cells are the same whatever the number.
    void set_threads(int count) { threads_ = count; }
    // Each set is first tested for every outcome at once, as in a cell whose
    // sets are all tested (slower where a cell has more: for checking; the
    // cells and the outcome left in the document are the same).
    void set_settle_every_set(bool on) { settle_every_set_ = on; }

protected:
    Number_task(Scenario_builder::Side side, Group* group, const Disp_stage& stage);

    const std::vector<Number_info>& rows() const { return results_; }

private:
    class Searcher;
    class Cell_search;

    void prepare();
    // Fills the cells: the first column in order, and meanwhile, on the
    // other threads, the rest of each row whose first cell is filled.
    // Stops early when cancelled.
    void fill_cells(const Ranking& ranking, const Ranking_minmax& minmax);
    // The rows in the order they are filled, strongest first for clinch,
    // weakest first for elimination, every cell in its initial state.
    std::vector<const Team*> start_rows(const Ranking& ranking);
    // The threads that fill n rows.
    int thread_count(int n) const;
    // Every cell, column by column, on this thread; false when cancelled.
    bool fill_in_order(const std::vector<const Team*>& order, const Ranking_minmax& minmax);
    // The first column on this thread, the rest of the rows on all of them;
    // false when cancelled.
    bool fill_on_threads(int threads, const std::vector<const Team*>& order, const Ranking_minmax& minmax);
    // The first column in order, each row handed on once its first cell is
    // filled; false when it stopped short.
    bool fill_first_column(Searcher& searcher, const std::vector<const Team*>& order, const Ranking_minmax& minmax);
    // After a cancelled run on threads: only the cells filled in order stay.
    void keep_cells_in_order();
    // fill_cell, then the outcome noted and the cell counted; false when
    // cancelled.
    bool fill_and_count(
        Searcher& searcher, int row, int column, const std::vector<const Team*>& order, const Ranking_minmax& minmax);
    // Fills one cell of the row from the attainable ranks or the search;
    // false when cancelled. searched: whether the search ran.
    // settle: as Cell_search's.
    bool fill_cell(Searcher& searcher, int row, int column, const std::vector<const Team*>& order,
        const Ranking_minmax& minmax, bool& searched, bool settle = false);
    // After a cell is filled: whether its search wrote an outcome into the
    // document or left one to write (then forgotten); writes: the
    // searcher's count of writes before it.
    void note_outcome(Searcher& searcher, int row, int column, int64_t writes);
    // Leaves in the document the outcome that the cells searched in order,
    // each settling every set's outcome first, would have left; false when
    // cancelled.
    bool leave_last_outcome(const std::vector<const Team*>& order, const Ranking_minmax& minmax);
    // Searches the rows handed out from next_row_, columns 1 on, each once
    // its first cell is filled.
    void search_rows(Searcher& searcher, const std::vector<const Team*>& order, const Ranking_minmax& minmax);
    // One more cell filled: the progress counter moves, short of the total
    // until the run is complete.
    void count_cell(int row, int column);
    bool clinch() const { return side_ == Scenario_builder::WORST_FOR_SUBJECT; }

    Scenario_builder::Side side_;
    // The stage's games, taken at the start of a run and shared by the
    // threads; each thread searches with a searcher of its own.
    std::unique_ptr<Stage_games> stage_games_;
    std::unique_ptr<Searcher> searcher_;
    Group* group_;
    Disp_stage stage_;
    int32_t total_;
    int threads_ = 0;
    bool settle_every_set_ = false;
    std::vector<Number_info> results_;
    // While the rows are searched on several threads: the document's
    // tentative results are written and read by one thread at a time.
    std::mutex document_;
    std::atomic<int> next_row_{0};
    // The rows whose first cell is filled, and whether no more will be.
    std::mutex rows_;
    std::condition_variable rows_ready_;
    int first_column_ = 0;
    bool first_column_over_ = false;
    std::mutex progress_;
    int64_t cells_ = 0;
    // By cell, column by column: whether it is filled, and whether its
    // search wrote an outcome into the document or would have left one.
    std::vector<char> filled_;
    std::vector<char> wrote_;
};
