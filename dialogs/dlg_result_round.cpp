/*
 * Results of one round at a time. A map from each round to its games, sorted inside each round,
 * feeds the round choice; rounds_ keeps the rounds in choice order so that a choice index names a
 * round. Choosing a round, or stepping with the previous and next buttons, first asks
 * confirm_changes and then loads that round's games through go_to. commit writes the results back
 * and then collects again the games that have no round, because registering results can create
 * replay games without one.
 */
#include "dialogs/dlg_result_round.h"

#include <algorithm>

#include "model/data_mgr.h"
#include "resources/resource.h"

namespace {

// An unset round gives "未定"; a set round wraps its number, formatted by the two-argument Bcl_str
// constructor, in "第" and "節".
Bcl_str round_entry(const Round& round)
{
    if (!round.is_set()) {
        return "未定";
    }
    return "第" + Bcl_str(static_cast<uint32_t>(round.get_number()), 2) + "節";
}

}  // namespace

Dlg_result_round::Dlg_result_round(Bcl_wnd* parent)
    : Dlg_result_list(
        parent, "IDD_RESULT_ROUND", Items{IDC_RESULT_ROUND_FILTER, IDC_RESULT_ROUND_GROUP, IDC_RESULT_ROUND_GAMES})
{
    // The round choice and the two stepping buttons; the shared list's own commands are added by
    // the base constructor.
    add_command(IDC_RESULT_ROUND_ROUND, &Dlg_result_round::on_round_change);
    add_command(IDC_RESULT_ROUND_PREV, &Dlg_result_round::on_prev_round);
    add_command(IDC_RESULT_ROUND_NEXT, &Dlg_result_round::on_next_round);
}

Dlg_result_round::~Dlg_result_round() = default;

// Every game of every group, by round; within a round by date and kick-off
// time in the display mode, equal games in schedule order.
void Dlg_result_round::build_round_map()
{
    // Every game of the document goes under its round's key; games without a round share the key
    // Round().
    games_by_round_.clear();
    Data_mgr& doc = Data_mgr::get_instance();
    for (int i = 0; i < doc.get_game_count(); ++i) {
        Game* g = doc.get_game(i);
        games_by_round_[g->get_round()].push_back(g);
    }
    for (auto& [round, games] : games_by_round_) {
        // stable_sort keeps games that compare equal in the document's order.
        std::stable_sort(games.begin(), games.end(), [](Game* a, Game* b) { return game_less_by_round(a, b); });
    }
}

void Dlg_result_round::on_init_dialog(WPARAM, LPARAM)
{
    prev_.attach(this, IDC_RESULT_ROUND_PREV);
    round_choice_.attach(this, IDC_RESULT_ROUND_ROUND);
    next_.attach(this, IDC_RESULT_ROUND_NEXT);
    attach_common();

    build_round_map();
    // The first round that still has a game to play, or the last round.
    bool passed_open_round = false;
    for (const auto& [round, games] : games_by_round_) {
        rounds_.push_back(round);
        round_choice_.add_string(round_entry(round));
        // current_ follows each round up to and including the first one with an unplayed game, and
        // then stops; with rounds 1, 2 and 3 and the first unplayed game in round 2, it takes 1,
        // then 2, and stays at 2. When every game has a result it ends on the last round, and with
        // no games it stays the default Round().
        if (!passed_open_round) {
            current_ = round;
        }
        passed_open_round = passed_open_round
            || std::any_of(games.begin(), games.end(), [](const Game* g) { return g->get_result() == RESULT_NONE; });
    }
    // With any round present, current_ is one of rounds_, so index is a valid choice entry.
    int index = static_cast<int>(std::find(rounds_.begin(), rounds_.end(), current_) - rounds_.begin());
    if (!rounds_.empty()) {
        round_choice_.set_cur_sel(index);
        enable_button(prev_, index != 0);
        enable_button(next_, index != static_cast<int>(rounds_.size()) - 1);
    } else {
        enable_button(prev_, false);
        enable_button(next_, false);
    }

    // fill_groups runs before the list is filled because shown() reads the group choice.
    fill_groups();
    load_round();
    fill_list();
    finish_init();
}

void Dlg_result_round::load_round()
{
    // A round no longer in the map loads no records.
    auto it = games_by_round_.find(current_);
    load_records(it != games_by_round_.end() ? &it->second : nullptr);
}

Bcl_str Dlg_result_round::current_label() const
{
    if (!current_.is_set()) {
        return "節未定";
    }
    return round_entry(current_);
}

// A game that becomes cancelled (or drawn, with replays on) brings a replay
// without a round, which the "未定" round then lists.
void Dlg_result_round::commit()
{
    write_back();
    Data_mgr& doc = Data_mgr::get_instance();
    // operator[] creates the entry for the round-less games if it was missing; its previous size
    // tells whether that round is new to the choice.
    std::vector<Game*>& unset = games_by_round_[Round()];
    std::size_t old = unset.size();
    unset.clear();
    for (int i = 0; i < doc.get_game_count(); ++i) {
        if (!doc.get_game(i)->get_round().is_set()) {
            unset.push_back(doc.get_game(i));
        }
    }
    // The new "未定" entry is appended to both rounds_ and the choice, so a current selection that
    // was last now has a round after it and the next button is enabled again.
    if (old == 0 && !unset.empty()) {
        rounds_.push_back(Round());
        round_choice_.add_string(round_entry(Round()));
        enable_button(next_, round_choice_.get_cur_sel() != static_cast<int>(rounds_.size()) - 1);
    }
    // Only when the round-less games are on display are their rows rewritten from the fresh list;
    // any other round keeps its records, which write_back has just stored.
    if (!current_.is_set()) {
        rewrite_rows(&unset);
    }
    end_commit();
}

void Dlg_result_round::go_to(int index)
{
    // The caller guarantees index is inside rounds_ and has already dealt with unregistered edits.
    current_ = rounds_[static_cast<std::size_t>(index)];
    load_round();
    fill_list();
}

void Dlg_result_round::on_round_change(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != CBN_SELCHANGE) {
        return;
    }
    // The choice already shows the new selection when CBN_SELCHANGE arrives, so after a refusal it
    // is put back on current_.
    if (!confirm_changes()) {
        // The choice shows the round still on display.
        auto it = std::find(rounds_.begin(), rounds_.end(), current_);
        round_choice_.set_cur_sel(static_cast<int>(it - rounds_.begin()));
        return;
    }
    int index = round_choice_.get_cur_sel();
    // A selection outside rounds_ leaves the round on display unchanged.
    if (index < 0 || index >= static_cast<int>(rounds_.size())) {
        return;
    }
    enable_button(prev_, index != 0);
    enable_button(next_, index != static_cast<int>(rounds_.size()) - 1);
    go_to(index);
}

void Dlg_result_round::on_prev_round(WPARAM, LPARAM)
{
    int a = round_choice_.get_cur_sel();
    // a < 1 covers both no selection and the first round; the question comes after that check, so
    // nothing is asked when no move is possible.
    if (a < 1 || !confirm_changes()) {
        return;
    }
    // Landing on index 0 disables the previous button; the round left behind is later, so next is
    // always enabled.
    enable_button(prev_, a != 1);
    enable_button(next_, true);
    round_choice_.set_cur_sel(a - 1);
    go_to(a - 1);
}

void Dlg_result_round::on_next_round(WPARAM, LPARAM)
{
    int a = round_choice_.get_cur_sel();
    if (a < 0 || a + 1 >= static_cast<int>(rounds_.size()) || !confirm_changes()) {
        return;
    }
    enable_button(prev_, true);
    // a + 2 equal to the round count means the new round is the last one.
    enable_button(next_, a + 2 != static_cast<int>(rounds_.size()));
    round_choice_.set_cur_sel(a + 1);
    go_to(a + 1);
}
