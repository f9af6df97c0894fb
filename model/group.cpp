/*
 * Keeps a group's teams, which it owns, and files the document's games into legs so that leg m
 * holds each pair's m-th meeting. After clear_games, add_game is called for every game in schedule
 * order; set_team_stages then hands each filed game to its own teams, and add_results or the
 * single-game add, remove and tentative calls pass results on to those teams. The leg lookups and
 * the stage-selection helpers turn a display selection into a range of legs. Team lookups by index
 * or pointer throw when nothing matches, while the lookup by name returns null.
 */
#include "model/group.h"

#include <algorithm>
#include <memory>
#include <set>

#include "model/exception.h"
#include "model/game.h"
#include "model/group_info.h"

namespace {

// Finds an owned team by its plain pointer.
constexpr auto raw = [](const std::unique_ptr<Team>& owned) { return owned.get(); };

}  // namespace

Team* Group::get_team(int index) const
{
    // An out-of-range index throws rather than returning null, unlike get_team_by_name.
    if (index < 0 || index >= get_team_count()) {
        throw Invalid_err_exception("Teamのidx異常");
    }
    return teams_[index].get();
}

int Group::get_team_index(const Team* team) const
{
    // The raw projection compares the plain pointer each owning entry holds with team, so a null
    // team or one of another group reaches the throw below.
    auto it = std::ranges::find(teams_, team, raw);
    if (it == teams_.end()) {
        throw Invalid_err_exception("");
    }
    return static_cast<int>(it - teams_.begin());
}

Team* Group::get_team_by_name(const Bcl_str& team_name) const
{
    // The first match wins when names repeat; no match gives null.
    for (const auto& team : teams_) {
        if (team->get_name() == team_name) {
            return team.get();
        }
    }
    return nullptr;
}

bool Group::has_team(const Team* team) const
{
    // A team's owner is the group that created it and lists it: the common
    // case needs no search (results and tentative results ask per game).
    if (team && team->get_group() == this) {
        return true;
    }
    // Falls back to a search for teams whose owner pointer is not this group, such as teams added
    // through add_team.
    return std::ranges::find(teams_, team, raw) != teams_.end();
}

int Group::get_stage_game_count(int leg) const
{
    // Out-of-range legs count as having no games, which lets get_selected_game_count walk past the
    // last leg.
    if (leg < 0 || leg >= get_stage_count()) {
        return 0;
    }
    return static_cast<int>(stages_[leg].size());
}

const Game* Group::get_game(int leg, int index) const
{
    if (leg < 0 || leg >= get_stage_count()) {
        throw Invalid_err_exception("stage異常");
    }
    const std::vector<const Game*>& leg_games = stages_[leg];
    if (index < 0 || index >= static_cast<int>(leg_games.size())) {
        throw Invalid_err_exception("Gameのidx異常");
    }
    return leg_games[index];
}

int Group::get_game_count() const
{
    int count = 0;
    for (const std::vector<const Game*>& leg_games : stages_) {
        count += static_cast<int>(leg_games.size());
    }
    return count;
}

int Group::get_stage_index(const Game* g) const
{
    // Legs are searched in order, so the first leg holding g is returned; a game not filed here
    // throws.
    for (int m = 0; m < get_stage_count(); ++m) {
        if (std::find(stages_[m].begin(), stages_[m].end(), g) != stages_[m].end()) {
            return m;
        }
    }
    throw Invalid_err_exception("");
}

int Group::get_stage_round(const Disp_stage& selection, int n) const
{
    // The set drops repeated rounds and sorts them by Round's order, and undecided rounds are left
    // out. Example: the selected legs hold rounds 8, 3, 5 and 5, giving {3, 5, 8}, so n = 5 gives
    // 2 and n = 4 throws.
    std::set<Round> rounds;
    int first = get_first_selected_stage(this, selection);
    int count = get_selected_stage_count(this, selection);
    // std::max keeps the start from going below leg 0 and the second bound stops at the last
    // existing leg, so a selection past the end yields no rounds and throws.
    for (int m = std::max(first, 0); m < first + count && m < get_stage_count(); ++m) {
        for (const Game* g : stages_[m]) {
            if (g->get_round().is_set()) {
                rounds.insert(g->get_round());
            }
        }
    }
    auto it = rounds.find(Round(n));
    if (it == rounds.end()) {
        throw Invalid_err_exception("");
    }
    return static_cast<int>(std::distance(rounds.begin(), it)) + 1;
}

void Group::set(const Group_info& info)
{
    name_ = info.name;
    // The teams no record keeps are deleted with `aside`.
    std::vector<std::unique_ptr<Team>> aside;
    aside.swap(teams_);
    for (const Team_info& t : info.teams) {
        std::unique_ptr<Team> team;
        auto it = std::ranges::find(aside, t.team, raw);
        // A null record, or one naming a team not in this group, gets a fresh team owned by this
        // group.
        if (t.team && it != aside.end()) {
            team = std::move(*it);
            aside.erase(it);
        } else {
            team = std::make_unique<Team>();
            team->set_group(this);
        }
        team->set_name(t.name);
        team->set_color(static_cast<uint32_t>(t.color));
        team->set_note(t.note);
        teams_.push_back(std::move(team));
    }
}

void Group::clear_games()
{
    // Clearing the pair counts together with the legs keeps each count pointing at a leg that
    // exists, which add_game relies on.
    stages_.clear();
    taken_legs_.clear();
    for (const auto& team : teams_) {
        team->clear_stages();
    }
}

void Group::add_game(const Game* g)
{
    // The first leg the pair has not taken: a game that is not cancelled
    // takes it, a cancelled one leaves it to the pair's next game.
    Pair pair = std::minmax(g->get_home(), g->get_away(), std::less<const Team*>());
    // A new pair starts at 0 through operator[]. The count never exceeds the number of legs, so
    // when it equals it one new leg is opened. Example, in a group with only A and B: played,
    // cancelled, played files the first game in leg 0 (count 1), the second in new leg 1 (count
    // stays 1) and the third also in leg 1 (count 2).
    int& taken = taken_legs_[pair];
    if (taken == get_stage_count()) {
        stages_.emplace_back();
    }
    stages_[taken].push_back(g);
    if (g->get_result() != RESULT_CANCEL) {
        ++taken;
    }
}

void Group::set_team_stages()
{
    // Walks leg by leg, so each team receives its games in leg order.
    for (const std::vector<const Game*>& leg_games : stages_) {
        for (const Game* g : leg_games) {
            // Only this group's teams are given the game.
            if (has_team(g->get_home())) {
                g->get_home()->add_game(g);
            }
            // A game of a team against itself is filed once.
            if (g->get_away() != g->get_home() && has_team(g->get_away())) {
                g->get_away()->add_game(g);
            }
        }
    }
}

void Group::add_results()
{
    for (const std::vector<const Game*>& leg_games : stages_) {
        for (const Game* g : leg_games) {
            add_result(g);
        }
    }
}

void Group::add_result(const Game* g)
{
    // Follows the same filing rules as set_team_stages, so each result reaches each of the group's
    // teams at most once.
    if (has_team(g->get_home())) {
        g->get_home()->add_result(g);
    }
    if (g->get_away() != g->get_home() && has_team(g->get_away())) {
        g->get_away()->add_result(g);
    }
}

void Group::remove_result(const Game* g)
{
    if (has_team(g->get_home())) {
        g->get_home()->remove_result(g);
    }
    if (g->get_away() != g->get_home() && has_team(g->get_away())) {
        g->get_away()->remove_result(g);
    }
}

void Group::add_tmp_result(const Game* g)
{
    if (has_team(g->get_home())) {
        g->get_home()->add_tmp_result(g);
    }
    if (g->get_away() != g->get_home() && has_team(g->get_away())) {
        g->get_away()->add_tmp_result(g);
    }
}

void Group::clear_tmp_results(const Disp_stage& selection)
{
    for (const auto& team : teams_) {
        team->clear_tmp_results(selection);
    }
}

void Group::set_inc_dec_win_pts(Team* team, const std::vector<Inc_dec_win_pt>& list)
{
    // A team of another group throws instead of being changed.
    if (!has_team(team)) {
        throw Invalid_err_exception("");
    }
    team->set_inc_dec_win_pts(list);
}

int get_first_selected_stage(const Group* /*group*/, const Disp_stage& selection)
{
    // The group is not needed for the first leg. Example: cycle 2 and stage 1 select legs 2 and 3;
    // the all-legs selection starts at 0.
    return selection.is_all() ? 0 : selection.get_cycle() * selection.get_stage();
}

int get_selected_stage_count(const Group* group, const Disp_stage& selection)
{
    // All covers every existing leg; otherwise cycle legs are counted, which may reach past the
    // last one.
    return selection.is_all() ? group->get_stage_count() : selection.get_cycle();
}

int get_selected_game_count(const Group* group, const Disp_stage& selection)
{
    if (selection.is_all()) {
        return group->get_game_count();
    }
    int count = 0;
    int first = get_first_selected_stage(group, selection);
    // Legs past the last count 0 games through get_stage_game_count.
    for (int leg = first; leg < first + selection.get_cycle(); ++leg) {
        count += group->get_stage_game_count(leg);
    }
    return count;
}
