#include "standings/number_task.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <thread>

#include "model/conf.h"
#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"
#include "model/sort.h"
#include "model/team.h"
#include "standings/number_check.h"
#include "standings/ranking.h"
#include "standings/ranking_minmax.h"
#include "standings/ranking_tmp.h"
#include "standings/scenario_figures.h"

namespace {

// Once more sets than this have been tested, a cell keeps the largest number
// found so far and is marked not exact.
const int max_tested_sets = 500;

// A cell out of reach under a head-to-head rule whose own outcome does not
// show it in the group's standings tries the outcomes of at most this many
// more sets.
const int max_witness_sets = 20;

// With fewer teams the rows are searched on one thread by default.
const int min_teams_for_threads = 14;

// The next combination of indices into a pool of `size`, in lexicographic
// order; false when there is none.
bool next_combination(std::vector<int>& index, int size)
{
    int k = static_cast<int>(index.size());
    int i = k - 1;
    while (i >= 0 && index[i] == size - k + i) {
        --i;
    }
    if (i < 0) {
        return false;
    }
    ++index[i];
    for (int j = i + 1; j < k; ++j) {
        index[j] = index[j - 1] + 1;
    }
    return true;
}

// The number of ways to choose k of n, or `cap` when that is more.
int64_t combinations(int n, int k, int64_t cap)
{
    if (k < 0 || k > n) {
        return 0;
    }
    k = std::min(k, n - k);
    int64_t c = 1;
    for (int i = 1; i <= k; ++i) {
        // c * (n - k + i) / i is whole at every step.
        c = c * (n - k + i) / i;
        if (c >= cap) {
            return cap;
        }
    }
    return c;
}

}  // namespace

int walk_sets(const std::vector<const Team*>& fixed, const std::vector<const Team*>& pool, int slots, int limit,
    bool& capped, const std::function<bool(const std::vector<const Team*>&)>& test)
{
    capped = false;
    int size = static_cast<int>(pool.size());
    if (slots < 0 || slots > size) {
        return 0;
    }
    std::vector<int> index(slots);
    for (int i = 0; i < slots; ++i) {
        index[i] = i;
    }
    int tested = 0;
    std::vector<const Team*> set;
    for (;;) {
        set = fixed;
        for (int i : index) {
            set.push_back(pool[i]);
        }
        ++tested;
        if (!test(set) || !next_combination(index, size)) {
            break;
        }
        if (tested > limit) {
            capped = true;
            break;
        }
    }
    return tested;
}

// What a search needs for itself, one per thread: the first rule, the check
// over all outcomes, the builder and the figures of outcomes with their
// room, the outcome last tested and the split of the set being tested. The
// stage's games are shared. With a lock given, every use of the document's
// tentative results holds it, from the first write to the last read.
class Number_task::Searcher {
public:
    Searcher(Number_task& task, const Stage_games& games, std::mutex* document)
        : task_(task), stage_games_(games), document_(document), counter_(games)
    {
        const Conf& conf = Data_mgr::get_instance().get_conf();
        rule_ = conf.get_sort_count() > 0 ? conf.get_sort(0) : nullptr;
        for (int i = 0; i < conf.get_sort_count(); ++i) {
            head_to_head_ = head_to_head_ || conf.get_sort(i)->is_target();
        }
        check_ = std::make_unique<Number_check>(task.side_, task.stage_, rule_, &stage_games_);
        builder_ = std::make_unique<Scenario_builder>(task.side_, task.group_, task.stage_, rule_, &stage_games_);
        outcome_ = std::make_unique<Scenario_outcome>(stage_games_);
        figures_ = std::make_unique<Scenario_figures>(task.side_, stage_games_, builder_->get_first_rule());
    }

    bool search_set(bool& first, int remaining, int& w, const Team* s, const std::vector<const Team*>& set,
        bool& confirmed, bool settle = true);
    void make_scenario(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set)
    {
        builder_->make_scenario(games, w, s, set);
    }
    // Whether the check confirms the set's outcome at W for every outcome.
    bool confirms(int w, int remaining, const Team* s, const std::vector<const Team*>& set);
    // Sets `shown` to whether the outcome of the last set tested, or failing
    // that of one of the first sets of the walk, shows so; the document
    // holds the last outcome tested afterwards. False when cancelled.
    bool confirm_out_of_reach(int r, int remaining, const Team* s, const std::vector<const Team*>& last,
        const std::vector<const Team*>& fixed, const std::vector<const Team*>& pool, int slots, bool& shown);
    // Writes the outcome held outside the document into it, when the
    // document does not hold it yet: the last outcome tested is left there.
    void flush();
    // Forgets the outcome held outside the document instead.
    void drop() { pending_ = NONE; }
    // How many times the document's tentative results were written.
    int64_t get_writes() const { return writes_; }
    // Whether an outcome was written into the document since it had been
    // written `writes` times, or one is held to be written.
    bool left_outcome(int64_t writes) const { return writes_ > writes || pending_ != NONE; }
    bool head_to_head() const { return head_to_head_; }

private:
    std::unique_lock<std::mutex> lock_document()
    {
        return document_ ? std::unique_lock<std::mutex>(*document_) : std::unique_lock<std::mutex>();
    }
    // Whether the greedy outcome for W beats the set (clinch) or leaves s
    // behind a member (elimination).
    bool outcome_hits(int w, const Team* s, const std::vector<const Team*>& set);
    // The same verdict from the first rule's figures of s and of the members
    // at the end of the outcome, where they settle it: 1 hit, 0 not, -1 the
    // standings have to be built.
    template <class Member>
    int verdict_by_first_rule(const First_rule::Figures& subject, const Member& member, size_t members) const;
    // The counts of the set's games, kept from set to set where the stage
    // allows, else from the split (made for it).
    const Target_counts& count(const Team* s, const std::vector<const Team*>& set);
    // Splits the stage's games around s and the set, once per set.
    void make_split(const Team* s, const std::vector<const Team*>& set);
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
    bool clinch() const { return task_.clinch(); }

    Number_task& task_;
    const Stage_games& stage_games_;
    std::mutex* document_;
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
    Games_counter counter_;
    Target_counts counts_;
    int64_t writes_ = 0;
};

Number_task::Number_task(Scenario_builder::Side side, Group* group, const Disp_stage& stage)
    : side_(side), group_(group), stage_(stage)
{
    int n = group->get_team_count();
    total_ = n * (n - 1);
}

Number_task::~Number_task()
{
    close_handle();
}

void Number_task::prepare()
{
    if (!stage_games_) {
        stage_games_ = std::make_unique<Stage_games>(group_, stage_);
        searcher_ = std::make_unique<Searcher>(*this, *stage_games_, nullptr);
    }
}

bool Number_task::search_set(
    bool& first, int remaining, int& w, const Team* s, const std::vector<const Team*>& set, bool& confirmed)
{
    prepare();
    return searcher_->search_set(first, remaining, w, s, set, confirmed);
}

void Number_task::make_scenario(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set)
{
    prepare();
    searcher_->make_scenario(games, w, s, set);
}

template <class Member>
int Number_task::Searcher::verdict_by_first_rule(
    const First_rule::Figures& subject, const Member& member, size_t members) const
{
    return Scenario_figures::verdict(task_.side_, builder_->get_first_rule(), subject, member, members);
}

void Number_task::Searcher::flush()
{
    if (pending_ == WORKED_OUT) {
        figures_->compute(pending_w_, pending_s_, pending_set_, outcome_.get());
        pending_ = BUILT;
    }
    if (pending_ == BUILT) {
        Data_mgr::get_instance().clear_tmp_results(task_.group_, task_.stage_);
        outcome_->write(task_.group_);
        pending_ = NONE;
        ++writes_;
    }
}

void Number_task::Searcher::write_outcome(int w, const Team* s, const std::vector<const Team*>& set)
{
    split_made_ = false;
    make_split(s, set);
    if (builder_->build(split_, w, s, set, *outcome_)) {
        outcome_->write(task_.group_);
    } else {
        make_scenario(split_, w, s, set);
    }
}

bool Number_task::Searcher::shows_out_of_reach(int r, int remaining, const Team* s, const std::vector<const Team*>& set)
{
    Data_mgr& doc = Data_mgr::get_instance();
    Group* group = task_.group_;
    const Disp_stage& stage = task_.stage_;
    int subject = stage_games_.index_of(s);
    if (subject < 0) {
        return false;
    }
    const std::vector<Stage_games::Open>& open = stage_games_.get_open_games();
    // The outcome gives results to the games of s and of the set only; the
    // others are tried all drawn, all won at home and all won away.
    const struct {
        int home;
        int away;
        RESULT kind;
    } fills[] = {{0, 0, RESULT_DRAW}, {1, 0, RESULT_NORMAL}, {0, 1, RESULT_NORMAL}};
    for (const auto& fill : fills) {
        doc.clear_tmp_results(group, stage);
        write_outcome(remaining, s, set);
        int own = 0;
        for (const Stage_games::Open& o : open) {
            if (o.game->get_tmp_result() == RESULT_NONE) {
                doc.set_tmp_result(const_cast<Game*>(o.game), group, fill.home, fill.away, fill.kind);
            }
            if (o.home == subject || o.away == subject) {
                own += clinch() ? o.game->is_tmp_winner(s) : o.game->is_tmp_loser(s);
            }
        }
        if (own != remaining) {
            return false;
        }
        Ranking_tmp standings(group, stage);
        int rank = standings.get_rank(s);
        if (clinch()) {
            int level_or_ahead = 0;
            for (int i = 0; i < group->get_team_count(); ++i) {
                const Team* t = group->get_team(i);
                level_or_ahead += t != s && standings.get_rank(t) <= rank;
            }
            if (level_or_ahead >= r) {
                return true;
            }
        } else if (rank <= r) {
            return true;
        }
    }
    return false;
}

bool Number_task::Searcher::confirm_out_of_reach(int r, int remaining, const Team* s,
    const std::vector<const Team*>& last, const std::vector<const Team*>& fixed, const std::vector<const Team*>& pool,
    int slots, bool& shown)
{
    std::unique_lock<std::mutex> lock = lock_document();
    ++writes_;
    // The search ends on the first W above the remaining games, so the last
    // outcome tested is the one at W = remaining against the last set; it is
    // written again below, as the one the document keeps.
    pending_ = NONE;
    shown = shows_out_of_reach(r, remaining, s, last);
    bool cancelled = false;
    if (!shown) {
        // Another set's outcome may show it where teams outside the last set
        // joined a tie and the head-to-head rule went the other way.
        bool capped = false;
        walk_sets(fixed, pool, slots, max_witness_sets, capped, [&](const std::vector<const Team*>& set) {
            if (!task_.is_running()) {
                cancelled = true;
                return false;
            }
            shown = set != last && shows_out_of_reach(r, remaining, s, set);
            return !shown;
        });
    }
    Data_mgr::get_instance().clear_tmp_results(task_.group_, task_.stage_);
    write_outcome(remaining, s, last);
    return !cancelled;
}

const Target_counts& Number_task::Searcher::count(const Team* s, const std::vector<const Team*>& set)
{
    if (const Target_counts* counted = counter_.count(s, set)) {
        return *counted;
    }
    make_split(s, set);
    count_games_by_teams(split_, set.size(), counts_);
    return counts_;
}

void Number_task::Searcher::make_split(const Team* s, const std::vector<const Team*>& set)
{
    if (!split_made_) {
        split_games_by_teams(stage_games_, split_, s, set);
        split_made_ = true;
    }
}

bool Number_task::Searcher::outcome_hits(int w, const Team* s, const std::vector<const Team*>& set)
{
    // Outcomes are worked out or built outside the document, and written into
    // it only when the standings have to rank them, or when one is the last
    // tested before a cell is counted.
    std::unique_lock<std::mutex> lock;
    // The same verdict as verdict_by_first_rule on the outcome's figures,
    // reached without playing out the games that cannot change it.
    int verdict = figures_->judge(w, s, set);
    if (verdict != Scenario_figures::no_verdict) {
        pending_ = WORKED_OUT;
        pending_w_ = w;
        pending_s_ = s;
        pending_set_ = set;
        if (verdict >= 0) {
            return verdict == 1;
        }
        lock = lock_document();
        flush();
    } else {
        make_split(s, set);
        if (builder_->build(split_, w, s, set, *outcome_)) {
            pending_ = BUILT;
            verdict = verdict_by_first_rule(
                outcome_->figures(stage_games_.index_of(s)),
                [this, &set](size_t i) { return outcome_->figures(stage_games_.index_of(set[i])); }, set.size());
            if (verdict >= 0) {
                return verdict == 1;
            }
            lock = lock_document();
            flush();
        } else {
            pending_ = NONE;
            lock = lock_document();
            ++writes_;
            Data_mgr::get_instance().clear_tmp_results(task_.group_, task_.stage_);
            make_scenario(split_, w, s, set);
        }
    }
    std::vector<const Team*> ranked = set;
    ranked.push_back(s);
    Ranking_tmp ranking(ranked, task_.stage_);
    int q = ranking.get_rank(s);
    if (!clinch()) {
        // Lost for s when it is not first (a shared first place is first).
        return !(q < 2);
    }
    // Beaten when a member finishes strictly below s (a member level with s
    // counts against it).
    int level = 0;
    for (const Team* m : set) {
        if (ranking.get_rank(m) == q) {
            ++level;
        }
    }
    return q + level < static_cast<int>(set.size()) + 1;
}

bool Number_task::Searcher::search_set(bool& first, int remaining, int& w, const Team* s,
    const std::vector<const Team*>& set, bool& confirmed, bool settle)
{
    // The check reads the split's counts, which come from the pairs' games
    // without the split; the split is made when an outcome needs it.
    split_made_ = false;
    const Target_counts* counts = settle ? &count(s, set) : nullptr;
    int start = w;
    confirmed = false;
    for (;;) {
        if (w < 0 || w > remaining) {
            break;
        }
        if (!task_.is_running()) {
            return false;
        }
        // When every outcome leaves a member strictly below s (clinch) or
        // strictly above it (elimination) on the first rule, so does the
        // greedy one, whatever the later rules say: its verdict is known
        // without building it.
        bool checked = counts && check_->confirms(*counts, w, remaining, s, set, false);
        // Where that is not asked for, the greedy outcome alone gives the
        // same verdict.
        if (checked || outcome_hits(w, s, set)) {
            confirmed = checked;
            if (!first || w > start || w == 0) {
                break;
            }
            --w;
        } else {
            ++w;
            if (first && w <= start) {
                break;
            }
        }
    }
    first = false;
    return true;
}

bool Number_task::Searcher::confirms(int w, int remaining, const Team* s, const std::vector<const Team*>& set)
{
    split_made_ = false;
    return check_->confirms(count(s, set), w, remaining, s, set);
}

// One cell's search, and the frame its phases share: s and its games left,
// the rank r, the number W under test, the sets of teams that can finish
// ahead of s (the fixed teams and `slots` more from the pool), and the sets
// tested.
class Number_task::Cell_search {
public:
    // settle: every set's outcome is settled for every outcome first, as
    // where the cell confirms its sets at the end.
    Cell_search(Number_task& task, Searcher& searcher, int row, int column, bool settle)
        : task_(task),
          searcher_(searcher),
          row_(row),
          column_(column),
          r_(column + 1),
          cell_(task.results_[row].cells[column]),
          s_(task.results_[row].team),
          remaining_(s_->get_valid_game_count(task.stage_) - s_->get_played_count(task.stage_)),
          settle_(settle)
    {}
    // False when cancelled.
    bool run(const std::vector<const Team*>& order, const Ranking_minmax& minmax)
    {
        start_number();
        choose_sets(order, minmax);
        return search_sets() && confirm_sets() && record();
    }

private:
    // The search starts from the neighbouring cell's number.
    void start_number()
    {
        const std::vector<Number_info>& results = task_.results_;
        if (row_ == 0 && column_ == 0) {
            w_ = remaining_ / 2;
        } else {
            const Number_rec& near = column_ == 0 ? results[row_ - 1].cells[0] : results[row_].cells[column_ - 1];
            if (task_.clinch()) {
                w_ = near.impossible || !near.reachable ? remaining_ : near.done ? 0 : near.number;
            } else {
                w_ = near.done || !near.reachable ? remaining_ : near.impossible ? 0 : near.number;
            }
        }
        if (w_ > remaining_) {
            w_ = remaining_;
        }
    }

    // Clinch: sure teams finish at r or better whatever happens, open teams
    // can; the others never reach r and so are never ahead of s when it
    // misses r. Elimination: sure teams finish below r whatever happens, and
    // every other team is open: a team certain of rank r or better can still
    // finish level with s or behind it, so s may need it to stay within r.
    // `order` is the walk: standings order, or reversed for elimination.
    void choose_sets(const std::vector<const Team*>& order, const Ranking_minmax& minmax)
    {
        const bool clinch = task_.clinch();
        std::vector<const Team*> sure, open;
        for (const Team* t : order) {
            if (t == s_) {
                continue;
            }
            int best = minmax.get_max_rank(t);
            int worst = minmax.get_min_rank(t);
            if (clinch ? worst <= r_ : best > r_) {
                sure.push_back(t);
            } else if (!clinch || best <= r_) {
                open.push_back(t);
            }
        }
        int set_size = clinch ? r_ : static_cast<int>(order.size()) - r_;
        slots_ = set_size - static_cast<int>(sure.size());
        fixed_ = sure;
        pool_ = open;
        if (slots_ <= 0) {
            // The attainable ranks are estimates and can leave more sure teams
            // than a set holds: every set of that size is then drawn from all
            // the teams that take part.
            fixed_.clear();
            pool_.clear();
            for (const Team* t : order) {
                if (std::find(sure.begin(), sure.end(), t) != sure.end()
                    || std::find(open.begin(), open.end(), t) != open.end()) {
                    pool_.push_back(t);
                }
            }
            slots_ = set_size;
        }
        if (slots_ > static_cast<int>(pool_.size())) {
            // Fewer teams than a set holds can finish ahead of s or level with
            // it: rank r is already certain, whatever the estimate said.
            w_ = 0;
        }
    }

    // The sets tested, with whether the outcome that ended each search was
    // settled for every outcome at once.
    bool search_sets()
    {
        bool first = true;
        bool cancelled = false;
        bool capped = false;
        // With more sets than are tested, the cell ends capped or out of
        // reach, and confirms none of them at the end: whether the check
        // confirms a set then changes nothing, and the greedy outcome is
        // judged alone.
        bool settle = settle_
            || combinations(static_cast<int>(pool_.size()), slots_, max_tested_sets + 2) <= max_tested_sets + 1;
        walk_sets(fixed_, pool_, slots_, max_tested_sets, capped, [&](const std::vector<const Team*>& set) {
            bool confirmed = false;
            if (!searcher_.search_set(first, remaining_, w_, s_, set, confirmed, settle)) {
                cancelled = true;
                return false;
            }
            ++tested_;
            last_ = set;
            if (!confirmed) {
                unconfirmed_.insert(unconfirmed_.end(), set.begin(), set.end());
                ++unconfirmed_count_;
            }
            return w_ <= remaining_;
        });
        if (cancelled) {
            return false;
        }
        if (capped) {
            cell_.exact = false;
        }
        return true;
    }

    // The search followed one greedy outcome per set; the cell is exact only
    // when every set is confirmed over all outcomes at the number found (a
    // set confirmed at a smaller number is confirmed at any larger one).
    bool confirm_sets()
    {
        if (!cell_.exact || w_ > remaining_) {
            return true;
        }
        const size_t size = last_.size();
        std::vector<const Team*> set;
        for (int i = 0; i < unconfirmed_count_; ++i) {
            if (!task_.is_running()) {
                return false;
            }
            set.assign(unconfirmed_.begin() + i * size, unconfirmed_.begin() + (i + 1) * size);
            if (!searcher_.confirms(w_, remaining_, s_, set)) {
                cell_.exact = false;
                break;
            }
        }
        return true;
    }

    bool record()
    {
        if (w_ > remaining_) {
            // A head-to-head rule ranks the set and s on the games among those
            // of them still level, while the group's standings count the games
            // among every team still level, teams outside the set included: an
            // outcome in which s stays behind the set (clinch) or ahead of it
            // (elimination) then proves the cell only when the group's
            // standings over it say the same.
            bool exact = cell_.exact;
            if (exact && searcher_.head_to_head() && tested_ > 0
                && !searcher_.confirm_out_of_reach(r_, remaining_, s_, last_, fixed_, pool_, slots_, exact)) {
                return false;
            }
            cell_.reachable = false;
            cell_.exact = exact;
        } else if (w_ == 0) {
            (task_.clinch() ? cell_.done : cell_.impossible) = true;
        } else {
            cell_.number = w_;
        }
        return true;
    }

    Number_task& task_;
    Searcher& searcher_;
    const int row_;
    const int column_;
    const int r_;
    Number_rec& cell_;
    const Team* const s_;
    const int remaining_;
    const bool settle_;
    int w_ = 0;
    std::vector<const Team*> fixed_;
    std::vector<const Team*> pool_;
    int slots_ = 0;
    // The sets tested: how many, the last, and those not confirmed by the
    // search one after the other (every set of a cell has the same size).
    int tested_ = 0;
    std::vector<const Team*> last_;
    std::vector<const Team*> unconfirmed_;
    int unconfirmed_count_ = 0;
};

uint32_t Number_task::run()
{
    Ranking ranking(group_, stage_);
    Ranking_minmax minmax(group_, stage_);
    stage_games_.reset();
    prepare();
    fill_cells(ranking, minmax);
    // Cancelled: the last outcome tested stays too.
    searcher_->flush();
    return 0;
}

bool Number_task::fill_cell(Searcher& searcher, int row, int column, const std::vector<const Team*>& order,
    const Ranking_minmax& minmax, bool& searched, bool settle)
{
    int r = column + 1;
    const Team* s = results_[row].team;
    Number_rec& cell = results_[row].cells[column];
    searched = false;
    if (minmax.get_max_rank(s) > r) {
        cell.impossible = true;
    } else if (minmax.get_min_rank(s) <= r) {
        cell.done = true;
    } else {
        searched = true;
        return Cell_search(*this, searcher, row, column, settle || settle_every_set_).run(order, minmax);
    }
    return true;
}

void Number_task::count_cell(int row, int column)
{
    std::lock_guard<std::mutex> lock(progress_);
    filled_[static_cast<size_t>(column) * results_.size() + row] = 1;
    ++cells_;
    set_done(std::min<int64_t>(cells_, total_ - 1));
}

bool Number_task::fill_and_count(
    Searcher& searcher, int row, int column, const std::vector<const Team*>& order, const Ranking_minmax& minmax)
{
    bool searched = false;
    int64_t writes = searcher.get_writes();
    if (!is_running() || !fill_cell(searcher, row, column, order, minmax, searched)) {
        return false;
    }
    note_outcome(searcher, row, column, writes);
    count_cell(row, column);
    return true;
}

void Number_task::search_rows(Searcher& searcher, const std::vector<const Team*>& order, const Ranking_minmax& minmax)
{
    const int n = static_cast<int>(results_.size());
    for (int row = next_row_.fetch_add(1); row < n; row = next_row_.fetch_add(1)) {
        {
            // A row starts once its first cell is filled.
            std::unique_lock<std::mutex> lock(rows_);
            rows_ready_.wait(lock, [this, row] { return first_column_ > row || first_column_over_; });
            if (first_column_ <= row) {
                return;
            }
        }
        for (int k = 1; k + 1 < n; ++k) {
            if (!fill_and_count(searcher, row, k, order, minmax)) {
                return;
            }
        }
    }
}

std::vector<const Team*> Number_task::start_rows(const Ranking& ranking)
{
    int n = group_->get_team_count();
    std::vector<const Team*> order;
    for (int i = 0; i < n; ++i) {
        order.push_back(ranking.get_team(clinch() ? i : n - 1 - i));
    }
    results_.clear();
    for (const Team* t : order) {
        results_.push_back({t, std::vector<Number_rec>(n > 0 ? n - 1 : 0)});
    }
    cells_ = 0;
    filled_.assign(static_cast<size_t>(n) * (n > 0 ? n - 1 : 0), 0);
    wrote_.assign(filled_.size(), 0);
    return order;
}

int Number_task::thread_count(int n) const
{
    // A small league's tables take milliseconds, less than the threads'
    // start: they are searched on one thread unless told otherwise.
    int threads = threads_ > 0      ? threads_
        : n < min_teams_for_threads ? 1
                                    : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(threads, 1, std::max(1, n));
}

void Number_task::fill_cells(const Ranking& ranking, const Ranking_minmax& minmax)
{
    std::vector<const Team*> order = start_rows(ranking);
    int n = static_cast<int>(order.size());
    // A cell's search starts from the number of the cell before it in its
    // row, and the first cell of a row from the first cell of the row
    // above: the first column is filled in order, and each row goes on on
    // its own once its first cell is filled. The document holds the last
    // outcome tested of each cell as it is counted.
    int threads = thread_count(n);
    bool complete = threads == 1 || n <= 2 ? fill_in_order(order, minmax) : fill_on_threads(threads, order, minmax);
    if (complete && leave_last_outcome(order, minmax)) {
        finish(total_);
    }
}

bool Number_task::fill_in_order(const std::vector<const Team*>& order, const Ranking_minmax& minmax)
{
    const int n = static_cast<int>(order.size());
    for (int k = 0; k + 1 < n; ++k) {
        for (int l = 0; l < n; ++l) {
            if (!fill_and_count(*searcher_, l, k, order, minmax)) {
                return false;
            }
        }
    }
    return true;
}

bool Number_task::fill_on_threads(int threads, const std::vector<const Team*>& order, const Ranking_minmax& minmax)
{
    next_row_.store(0);
    first_column_ = 0;
    first_column_over_ = false;
    std::vector<std::unique_ptr<Searcher>> searchers;
    for (int i = 1; i < threads; ++i) {
        searchers.push_back(std::make_unique<Searcher>(*this, *stage_games_, &document_));
    }
    Searcher own(*this, *stage_games_, &document_);
    std::vector<std::thread> helpers;
    for (const std::unique_ptr<Searcher>& searcher : searchers) {
        Searcher* room = searcher.get();
        helpers.emplace_back([this, room, &order, &minmax] { search_rows(*room, order, minmax); });
    }
    if (fill_first_column(own, order, minmax)) {
        search_rows(own, order, minmax);
    }
    for (std::thread& t : helpers) {
        t.join();
    }
    if (!is_running()) {
        keep_cells_in_order();
        return false;
    }
    return true;
}

bool Number_task::fill_first_column(
    Searcher& searcher, const std::vector<const Team*>& order, const Ranking_minmax& minmax)
{
    const int n = static_cast<int>(order.size());
    bool stopped = false;
    for (int l = 0; l < n && !stopped; ++l) {
        stopped = !fill_and_count(searcher, l, 0, order, minmax);
        if (!stopped) {
            std::lock_guard<std::mutex> lock(rows_);
            first_column_ = l + 1;
        }
        rows_ready_.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(rows_);
        first_column_over_ = true;
    }
    rows_ready_.notify_all();
    return !stopped;
}

void Number_task::keep_cells_in_order()
{
    // Cancelled: the cells filled stay as far as they are filled in
    // order, column by column; the others keep their initial state, as
    // a run in that order would have left them. The counter stays
    // short of the total even when every cell was filled.
    const size_t n = results_.size();
    size_t filled = std::find(filled_.begin(), filled_.end(), 0) - filled_.begin();
    for (size_t c = filled; c < filled_.size(); ++c) {
        results_[c % n].cells[c / n] = Number_rec();
    }
    set_done(std::min(static_cast<int64_t>(filled), static_cast<int64_t>(total_) - 1));
}

void Number_task::note_outcome(Searcher& searcher, int row, int column, int64_t writes)
{
    wrote_[static_cast<size_t>(column) * results_.size() + row] = searcher.left_outcome(writes);
    searcher.drop();
}

bool Number_task::leave_last_outcome(const std::vector<const Team*>& order, const Ranking_minmax& minmax)
{
    // The document holds what the cells searched in order, each settling
    // every set's outcome first, would have left: the last outcome written
    // or tested by the last cell whose search left one. A cell searched
    // otherwise may have tested outcomes that one would not: the cells
    // that left one are searched again that way, the last first, until one
    // leaves one again.
    const size_t n = results_.size();
    for (size_t c = wrote_.size(); c-- > 0;) {
        if (!wrote_[c]) {
            continue;
        }
        int row = static_cast<int>(c % n);
        int column = static_cast<int>(c / n);
        Number_rec kept = results_[row].cells[column];
        results_[row].cells[column] = Number_rec();
        bool searched = false;
        int64_t writes = searcher_->get_writes();
        if (!fill_cell(*searcher_, row, column, order, minmax, searched, true)) {
            return false;
        }
        results_[row].cells[column] = kept;
        if (searcher_->left_outcome(writes)) {
            searcher_->flush();
            return true;
        }
    }
    return true;
}
