/*
 * Implements the process's one document: storage built in place by a counted initializer, lookups
 * that throw Invalid_err_exception on a foreign index or pointer, and edits that keep each group's
 * filed games and results in step with the game list. Games are owned by games_ and filed into the
 * groups of both their teams. An edit that can move a game between legs empties every group and
 * files all games again through relink; cheaper edits remove and re-add one result. Edits set
 * modified_ but leave notify to the caller. The ordering functions read the time mode from the
 * document on each call.
 */
#include "model/data_mgr.h"

#include <algorithm>
#include <memory>
#include <new>
#include <set>

#include "model/exception.h"

namespace {

// One Data_mgr_init lives per source that includes the header; the first to be built constructs
// the document and the last destroyed destroys it.
int init_count = 0;
// Raw bytes, so that the document's lifetime follows init_count alone and not the order of global
// construction.
alignas(Data_mgr) unsigned char instance_storage[sizeof(Data_mgr)];

// Finds and sorts the owned games and groups by their plain pointers.
constexpr auto raw = [](const auto& owned) { return owned.get(); };

int time_mode()
{
    return Data_mgr::get_instance().get_time_mode();
}

// -1, 0 or 1 as a comes before, level with or after b.
template <class T> int order(const T& a, const T& b)
{
    if (a < b) {
        return -1;
    }
    return b < a ? 1 : 0;
}

int compare_round(const Game& a, const Game& b)
{
    return order(a.get_round(), b.get_round());
}

int compare_date(const Game& a, const Game& b, int mode)
{
    return order(a.get_date_in_mode(mode), b.get_date_in_mode(mode));
}

// A timed game comes before an untimed one; two untimed games are level.
int compare_time(const Game& a, const Game& b, int mode)
{
    // Example: a timed game against an untimed one gives -1 for the timed one, whichever argument
    // it is.
    if (a.has_time() != b.has_time()) {
        return a.has_time() ? -1 : 1;
    }
    if (!a.has_time()) {
        return 0;
    }
    return order(a.get_time_in_mode(mode), b.get_time_in_mode(mode));
}

bool same_schedule_key(const Game& a, const Game& b, int mode)
{
    // The same fields game_less_by_round compares, so an edit keeping them leaves the game's place
    // in round order unchanged.
    return a.get_round() == b.get_round() && a.get_date_in_mode(mode) == b.get_date_in_mode(mode)
        && a.has_time() == b.has_time() && (!a.has_time() || a.get_time_in_mode(mode) == b.get_time_in_mode(mode));
}

bool same_result(const Game& a, const Game& b)
{
    return a.get_result() == b.get_result() && a.get_raw_home_score() == b.get_raw_home_score()
        && a.get_raw_away_score() == b.get_raw_away_score();
}

}  // namespace

Data_mgr_init::Data_mgr_init()
{
    // Only the first initializer builds the document; later ones just count.
    if (init_count++ == 0) {
        new (instance_storage) Data_mgr();
    }
}

Data_mgr_init::~Data_mgr_init()
{
    if (--init_count == 0) {
        Data_mgr::get_instance().~Data_mgr();
    }
}

Data_mgr& Data_mgr::get_instance()
{
    // std::launder is needed to reach an object made by placement new in a byte array.
    return *std::launder(reinterpret_cast<Data_mgr*>(instance_storage));
}

Data_mgr::Data_mgr() : modified_(false), fnm_file_(false), time_mode_(0) {}

Data_mgr::~Data_mgr()
{
    delete_all();
}

void Data_mgr::delete_all()
{
    groups_.clear();
    games_.clear();
}

void Data_mgr::sort_games_by_round()
{
    // The projection hands the comparator plain Game pointers.
    std::ranges::stable_sort(games_, game_less_by_round, raw);
}

void Data_mgr::reset()
{
    delete_all();
    file_name_ = "";
    modified_ = false;
    fnm_file_ = false;
    conf_ = Conf();
    // Observers are dropped too, so views must register again after a reset.
    observers_.clear();
    time_mode_ = 0;
}

Group* Data_mgr::get_group(int index) const
{
    if (index < 0 || index >= get_group_count()) {
        throw Invalid_err_exception("Groupのidx異常");
    }
    return groups_[index].get();
}

int Data_mgr::get_group_index(const Group* group) const
{
    // Compares plain pointers, so null or a group not owned here throws.
    auto it = std::ranges::find(groups_, group, raw);
    if (it == groups_.end()) {
        throw Invalid_err_exception("");
    }
    return static_cast<int>(it - groups_.begin());
}

Game* Data_mgr::get_game(int index) const
{
    if (index < 0 || index >= get_game_count()) {
        throw Invalid_err_exception("Gameのidx異常");
    }
    return games_[index].get();
}

Team* Data_mgr::get_team_by_name(const Bcl_str& name) const
{
    for (const auto& group : groups_) {
        // The first team of that name in group order wins; nullptr when none has it.
        if (Team* team = group->get_team_by_name(name)) {
            return team;
        }
    }
    return nullptr;
}

bool Data_mgr::has_result() const
{
    return std::ranges::any_of(games_, [](const auto& g) { return g->get_result() != RESULT_NONE; });
}

std::vector<std::unique_ptr<Game>>::iterator Data_mgr::find_game(const Game* g)
{
    auto it = std::ranges::find(games_, g, raw);
    if (it == games_.end()) {
        throw Invalid_err_exception("");
    }
    return it;
}

void Data_mgr::check_team(const Team* team) const
{
    for (const auto& group : groups_) {
        if (group->has_team(team)) {
            return;
        }
    }
    throw Invalid_err_exception("");
}

void Data_mgr::check_group(const Group* group) const
{
    if (std::ranges::find(groups_, group, raw) == groups_.end()) {
        throw Invalid_err_exception("");
    }
}

void Data_mgr::relink()
{
    // Clearing first keeps a game from being filed twice; stages are set only once every game is
    // filed, and results are added after that.
    for (const auto& group : groups_) {
        group->clear_games();
    }
    for (const auto& g : games_) {
        add_game_to_groups(g.get());
    }
    for (const auto& group : groups_) {
        group->set_team_stages();
        group->add_results();
    }
}

void Data_mgr::add_game_to_groups(Game* g)
{
    Group* home_group = g->get_home()->get_group();
    Group* away_group = g->get_away()->get_group();
    // A game within one group is filed once, one between two groups into both.
    home_group->add_game(g);
    if (away_group != home_group) {
        away_group->add_game(g);
    }
}

void Data_mgr::set_conf(const Conf& settings, const std::vector<Group_info>& records)
{
    // Find the teams the records keep before anything changes: a team that a
    // game names must never be deleted, or the game would point at nothing.
    std::set<const Team*> kept;
    std::vector<Group*> groups_aside;
    for (const auto& group : groups_) {
        groups_aside.push_back(group.get());
    }
    for (const Group_info& r : records) {
        auto it = std::find(groups_aside.begin(), groups_aside.end(), r.group);
        if (!r.group || it == groups_aside.end()) {
            continue;
        }
        Group* group = *it;
        // Erasing each matched group, and below each matched team, means a second record naming
        // the same one matches nothing; null or foreign pointers match nothing either.
        groups_aside.erase(it);
        std::vector<const Team*> teams_aside;
        for (int i = 0; i < group->get_team_count(); ++i) {
            teams_aside.push_back(group->get_team(i));
        }
        for (const Team_info& t : r.teams) {
            auto team_it = std::find(teams_aside.begin(), teams_aside.end(), t.team);
            if (t.team && team_it != teams_aside.end()) {
                kept.insert(*team_it);
                teams_aside.erase(team_it);
            }
        }
    }
    for (const auto& g : games_) {
        // Nothing has changed yet, so this throw leaves the document as it was.
        if (!kept.count(g->get_home()) || !kept.count(g->get_away())) {
            throw Invalid_err_exception("試合のあるチームを削除しようとしました。");
        }
    }

    conf_ = settings;
    // The groups no record keeps are deleted with `aside`.
    std::vector<std::unique_ptr<Group>> aside;
    // The records fix the new group order; groups no record names stay in aside and are destroyed
    // on return, after relink has filed the games into the new list.
    aside.swap(groups_);
    for (const Group_info& r : records) {
        std::unique_ptr<Group> group;
        auto it = std::ranges::find(aside, r.group, raw);
        if (r.group && it != aside.end()) {
            group = std::move(*it);
            aside.erase(it);
        } else {
            group = std::make_unique<Group>();
        }
        // Applied alike to kept and newly made groups.
        group->set(r);
        groups_.push_back(std::move(group));
    }
    relink();
    modified_ = true;
}

void Data_mgr::set_games(const std::vector<Game>& records)
{
    // Every team is checked before the old games are dropped, so a bad record throws with the
    // document unchanged.
    for (const Game& record : records) {
        check_team(record.get_home());
        check_team(record.get_away());
    }
    for (const auto& group : groups_) {
        group->clear_games();
    }
    games_.clear();
    for (const Game& record : records) {
        games_.push_back(std::make_unique<Game>(record));
        add_game_to_groups(games_.back().get());
    }
    for (const auto& group : groups_) {
        group->set_team_stages();
        group->add_results();
    }
    modified_ = true;
}

void Data_mgr::change_game_schedule(Game* g, const Game& edited)
{
    find_game(g);
    check_team(edited.get_home());
    check_team(edited.get_away());
    int mode = time_mode();
    // Puts the list in round order so that the insertion search below finds the game's place.
    sort_games_by_round();

    if (same_schedule_key(*g, edited, mode)) {
        // The records count results, so a copy that also changed the result
        // needs the relink too.
        bool keeps_links
            = g->get_home() == edited.get_home() && g->get_away() == edited.get_away() && same_result(*g, edited);
        *g = edited;
        if (!keeps_links) {
            relink();
        }
        modified_ = true;
        return;
    }

    // Found again because the sort moves the owning pointers between slots; the Game object itself
    // keeps its address, so g and callers' pointers stay valid.
    auto at = find_game(g);
    std::unique_ptr<Game> moved = std::move(*at);
    games_.erase(at);
    *g = edited;
    Date date = g->get_date_in_mode(mode);
    // Finds the first game the edited one must precede: a later round, a later date in the same
    // round, or the same date with the edited game timed and the other untimed or later. Equal
    // keys go after existing games, and an untimed game goes after all others of its date.
    auto it = std::ranges::find_if(games_, [&](const auto& x) {
        if (g->get_round() < x->get_round()) {
            return true;
        }
        if (g->get_round() != x->get_round()) {
            return false;
        }
        Date x_date = x->get_date_in_mode(mode);
        if (date < x_date) {
            return true;
        }
        if (date != x_date || !g->has_time()) {
            return false;
        }
        return !x->has_time() || g->get_time_in_mode(mode) < x->get_time_in_mode(mode);
    });
    games_.insert(it, std::move(moved));
    relink();
    modified_ = true;
}

void Data_mgr::set_result(Game* g, const Game& edited)
{
    find_game(g);
    check_team(edited.get_home());
    check_team(edited.get_away());
    // Both kinds are read before *g is overwritten below.
    RESULT old_kind = g->get_result();
    RESULT new_kind = edited.get_result();

    // The legs count a cancelled game as no meeting, so a game that becomes or
    // stops being cancelled, or changes teams, can belong to another leg: only
    // a relink leaves the legs as they would be built afresh.
    bool in_place = g->get_home() == edited.get_home() && g->get_away() == edited.get_away()
        && (old_kind == RESULT_CANCEL) == (new_kind == RESULT_CANCEL);

    Group* home_group = g->get_home()->get_group();
    Group* away_group = g->get_away()->get_group();
    if (in_place) {
        // The old result is removed while g still holds it.
        home_group->remove_result(g);
        if (away_group != home_group) {
            away_group->remove_result(g);
        }
    }
    *g = edited;

    // Example: with replay on, a game going from normal to draw or to cancelled gets a replay;
    // with it off, only going to cancelled does. A game already cancelled (or, with replay on,
    // drawn) never gets a second replay.
    bool replay_due = conf_.is_replay()
        ? old_kind != RESULT_CANCEL && old_kind != RESULT_DRAW && (new_kind == RESULT_CANCEL || new_kind == RESULT_DRAW)
        : old_kind != RESULT_CANCEL && new_kind == RESULT_CANCEL;
    if (replay_due) {
        // Appended unfiled; the relink below files it and rebuilds any results removed above.
        games_.push_back(Game::create_replay(edited));
    }
    if (in_place && !replay_due) {
        home_group->add_result(g);
        if (away_group != home_group) {
            away_group->add_result(g);
        }
    } else {
        relink();
    }
    modified_ = true;
}

void Data_mgr::set_inc_dec_win_pts(Team* team, const std::vector<Inc_dec_win_pt>& list)
{
    check_team(team);
    team->get_group()->set_inc_dec_win_pts(team, list);
    modified_ = true;
}

void Data_mgr::delete_game(Game* g)
{
    games_.erase(find_game(g));
    relink();
    modified_ = true;
}

void Data_mgr::move_game(Game* g, Game* before)
{
    auto it = find_game(g);
    // before is checked while the list is intact, so a bad one throws before anything moves; it is
    // searched again after the erase shifts the slots. Only the order changes, so no relink is
    // needed.
    if (before) {
        if (before == g) {
            throw Invalid_err_exception("");
        }
        find_game(before);
    }
    std::unique_ptr<Game> moved = std::move(*it);
    games_.erase(it);
    if (before) {
        games_.insert(find_game(before), std::move(moved));
    } else {
        games_.push_back(std::move(moved));
    }
    modified_ = true;
}

void Data_mgr::clear_tmp_results(Group* group, const Disp_stage& selection)
{
    check_group(group);
    group->clear_tmp_results(selection);
    // Every game touching the group is cleared, not just those of the selected stage.
    for (const auto& g : games_) {
        if (g->get_home()->get_group() == group || g->get_away()->get_group() == group) {
            g->clear_tmp_result();
        }
    }
}

void Data_mgr::set_tmp_result(Game* g, Group* group, int home_score, int away_score, RESULT kind)
{
    check_group(group);
    g->set_tmp_result(home_score, away_score, kind);
    group->add_tmp_result(g);
}

void Data_mgr::remove_observer(Observer* observer)
{
    // Removes the first entry for the observer; one not registered throws.
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end()) {
        throw Invalid_err_exception("");
    }
    observers_.erase(it);
}

void Data_mgr::notify(bool data_changed)
{
    // By index: an observer must not leave the list while notify runs, but if
    // one does, nothing is read past the end.
    for (size_t i = 0; i < observers_.size(); ++i) {
        observers_[i]->update(data_changed);
    }
}

bool game_less_by_round(const Game* a, const Game* b)
{
    int mode = time_mode();
    // Round decides first, then date, then time. Example: round 2 undated against round 3 dated
    // puts round 2 first.
    if (int c = compare_round(*a, *b)) {
        return c < 0;
    }
    if (int c = compare_date(*a, *b, mode)) {
        return c < 0;
    }
    return compare_time(*a, *b, mode) < 0;
}

bool game_less_by_date(const Game* a, const Game* b)
{
    int mode = time_mode();
    // Date first, then time, then round.
    if (int c = compare_date(*a, *b, mode)) {
        return c < 0;
    }
    if (int c = compare_time(*a, *b, mode)) {
        return c < 0;
    }
    return compare_round(*a, *b) < 0;
}

bool game_less_by_date_round(const Game* a, const Game* b)
{
    int mode = time_mode();
    // Date first, then round, then time, so a date's games are grouped by round before time.
    if (int c = compare_date(*a, *b, mode)) {
        return c < 0;
    }
    if (int c = compare_round(*a, *b)) {
        return c < 0;
    }
    return compare_time(*a, *b, mode) < 0;
}
