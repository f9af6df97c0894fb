/*
 * Schedule editor working on games_, a sorted copy of every game of the document. The list shows
 * either every game, where row i is games_[i], or only those passing the round, date and group
 * filters, where row_map_ gives each row's index in games_. Add and change open the game dialog
 * and then go through insert_game, which keeps games_ in round, date and time order, refreshes the
 * filter lists and either patches rows or rebuilds the list; delete goes through delete_game. OK
 * writes the whole copy back to the document, but only when it differs. Row drags start from the
 * list's begin-drag notification and use drag_ with its timer.
 */
#include "dialogs/dlg_schedule.h"

#include <algorithm>
#include <memory>

#include "dialogs/dialog_layout.h"
#include "dialogs/dlg_schedule_game.h"
#include "dialogs/list_popup.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "window/bcl_menu.h"

namespace {

// Time zones are held as a time of day with 12:00 standing for UTC+0: a zone of 21:00 gives
// "UTC+9:00" and one of 07:30 gives "UTC-4:30".
const Bcl_time noon(12, 0, 0, 0);

// Indices of the three fixed leading columns; the later columns start at col_time + 1, one further
// on when the time-zone column exists.
enum Column {
    col_round,
    col_date,
    col_time
};

// A game without a home team, or without an away team in the next helper, has no group, which no
// group filter matches.
const Group* home_group(const Game& g)
{
    return g.get_home() ? g.get_home()->get_group() : nullptr;
}

const Group* away_group(const Game& g)
{
    return g.get_away() ? g.get_away()->get_group() : nullptr;
}

Bcl_str zone_text(const Bcl_time& zone)
{
    bool ahead = zone >= noon;
    Bcl_time offset = ahead ? zone - noon : noon - zone;
    Bcl_str s;
    s.format(ahead ? "UTC+%d:%02d" : "UTC-%d:%02d", offset.get_hour(), offset.get_minute());
    return s;
}

// Compares every field the document keeps for a game; the time counts only when both games have
// one.
bool same_schedule(const Game& a, const Game& b)
{
    return a.get_round() == b.get_round() && a.get_date() == b.get_date() && a.has_time() == b.has_time()
        && (!a.has_time() || a.get_time() == b.get_time()) && a.get_time_zone() == b.get_time_zone()
        && a.get_home() == b.get_home() && a.get_away() == b.get_away() && a.get_result() == b.get_result()
        && a.get_home_score() == b.get_home_score() && a.get_away_score() == b.get_away_score()
        && a.get_comment() == b.get_comment();
}

}  // namespace

// drag_ gets the dialog, the list and its timer id; the mouse, button-up and timer messages are
// routed to the dialog's handlers.
Dlg_schedule::Dlg_schedule(Bcl_wnd* owner)
    : Bcl_resizable_dlg(owner, "IDD_SCHEDULE", help_context), drag_(*this, list_, drag_timer_id)
{
    add_message(WM_NOTIFY, &Dlg_schedule::on_notify);
    add_message(WM_MOUSEMOVE, &Dlg_schedule::on_mouse_move);
    add_message(WM_LBUTTONUP, &Dlg_schedule::on_lbutton_up);
    add_message(WM_RBUTTONDOWN, &Dlg_schedule::on_rbutton_down);
    add_message(WM_TIMER, &Dlg_schedule::on_timer);
    add_command(IDOK, &Dlg_schedule::on_ok);
    add_command(IDCANCEL, &Dlg_schedule::on_cancel);
    add_command(IDC_SCHEDULE_ROUND_CHECK, &Dlg_schedule::on_round_check);
    add_command(IDC_SCHEDULE_ROUND, &Dlg_schedule::on_round_select);
    add_command(IDC_SCHEDULE_DATE_CHECK, &Dlg_schedule::on_date_check);
    add_command(IDC_SCHEDULE_GROUP, &Dlg_schedule::on_group_select);
    add_command(ID_LIST_ADD, &Dlg_schedule::on_add);
    add_command(ID_LIST_CHANGE, &Dlg_schedule::on_change);
    add_command(ID_LIST_DELETE, &Dlg_schedule::on_delete);
}

Dlg_schedule::~Dlg_schedule() = default;

// Dates and times are shown in time_mode_, read once when the dialog opens, so the columns, the
// filters and the ordering all use the same mode.
Date Dlg_schedule::display_date(const Game& game) const
{
    return game.get_date_in_mode(time_mode_);
}

Bcl_time Dlg_schedule::display_time(const Game& game) const
{
    return game.get_time_in_mode(time_mode_);
}

// Same round, same display date and the same kind of time, with the display times compared only
// when both games have a time.
bool Dlg_schedule::same_key(const Game& a, const Game& b) const
{
    if (a.get_round() != b.get_round() || display_date(a) != display_date(b) || a.has_time() != b.has_time()) {
        return false;
    }
    return !a.has_time() || display_time(a) == display_time(b);
}

Bcl_str Dlg_schedule::make_round_label(const Round& round)
{
    if (!round.is_set()) {
        return "未定";
    }
    Bcl_str s;
    s.format("第%d節", round.get_number());
    return s;
}

void Dlg_schedule::on_init_dialog(WPARAM, LPARAM)
{
    // time_mode_ must be set before the columns are added, because it decides whether a time-zone
    // column exists.
    time_mode_ = Data_mgr::get_instance().get_time_mode();
    attach_controls();
    add_columns();
    // take_games runs before fill_filters, which derives the round list, the group list and the
    // picker's range from games_.
    take_games();
    fill_filters();
    build_layout();
    center();
}

void Dlg_schedule::attach_controls()
{
    round_check_.attach(this, IDC_SCHEDULE_ROUND_CHECK);
    round_list_.attach(this, IDC_SCHEDULE_ROUND);
    date_check_.attach(this, IDC_SCHEDULE_DATE_CHECK);
    date_picker_.attach(this, IDC_SCHEDULE_DATE);
    group_list_.attach(this, IDC_SCHEDULE_GROUP);
    list_.attach(this, IDC_SCHEDULE_GAMES);
    date_picker_.set_format("yyyy/MM/dd(ddd)");
}

void Dlg_schedule::add_columns()
{
    list_.set_gridlines(true);
    list_.set_full_row_select(true);
    list_.set_single_select(true);
    // The time-zone column appears only in local-time mode, and write_cells shifts the later
    // columns to match; the home and away headers come from the competition's settings.
    const Conf& conf = Data_mgr::get_instance().get_conf();
    list_.add_column(50, "節", LVCFMT_LEFT);
    list_.add_column(100, "日付", LVCFMT_LEFT);
    list_.add_column(50, "時間", LVCFMT_LEFT);
    if (time_mode_ == Game::local_time) {
        list_.add_column(100, "タイムゾーン", LVCFMT_LEFT);
    }
    list_.add_column(80, conf.get_home_name(), LVCFMT_LEFT);
    list_.add_column(80, conf.get_away_name(), LVCFMT_LEFT);
    list_.add_column(80, "備考", LVCFMT_LEFT);
}

// The document's games sorted once, stably, into round, date and time order.
void Dlg_schedule::take_games()
{
    // The stable sort keeps document order among games with equal keys, and rows are inserted in
    // sorted order, so row i starts as games_[i].
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<const Game*> sorted;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        sorted.push_back(doc.get_game(i));
    }
    std::stable_sort(sorted.begin(), sorted.end(), game_less_by_round);
    for (const Game* g : sorted) {
        games_.push_back(*g);
    }
    for (std::size_t i = 0; i < games_.size(); ++i) {
        insert_row(static_cast<int>(i), games_[i]);
    }
}

void Dlg_schedule::fill_filters()
{
    // No target round or group: both lists start on their first entry.
    refresh_filters(Round(), nullptr, nullptr);
    round_list_.set_cur_sel(0);
    group_list_.set_cur_sel(0);
    // The picker starts checked on the earliest dated game; when no game has a date it starts
    // unchecked, which makes the date filter match undated games.
    bool dated = false;
    Date earliest;
    for (const Game& g : games_) {
        Date d = display_date(g);
        if (d.is_set() && (!dated || d < earliest)) {
            earliest = d;
            dated = true;
        }
    }
    date_picker_.set_check(dated);
    if (dated) {
        date_picker_.set_date(earliest.get_date());
    }
    // The round list and the picker stay disabled until their check boxes are ticked.
    round_list_.enable(false);
    date_picker_.enable(false);
    enable_filters();
}

void Dlg_schedule::build_layout()
{
    auto filters = std::make_unique<Bcl_layout_frame>();
    filters->add(std::make_unique<Bcl_layout_ctrl>(*this, IDC_SCHEDULE_FILTER), true, false);
    filters->add(std::make_unique<Bcl_layout_ctrl>(group_list_), true, false);
    layout_.add(std::move(filters), true, false);
    layout_.add(std::make_unique<Bcl_layout_ctrl>(list_), true, true);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
}

void Dlg_schedule::insert_row(int row, const Game& game)
{
    // The round label becomes the item text; write_cells with all set then writes every cell,
    // column 0 included.
    list_.insert_item(row, make_round_label(game.get_round()), -1, -1);
    write_cells(row, game, true);
}

// Every cell, or those a change that keeps the game's place can alter.
void Dlg_schedule::write_cells(int row, const Game& game, bool all)
{
    int col = col_time + 1;
    if (all) {
        list_.set_item(row, col_round, make_round_label(game.get_round()));
        Date d = display_date(game);
        list_.set_item(row, col_date, d.is_set() ? d.get_date().to_string(5) : Bcl_str("未定"));
        Bcl_str time;
        if (game.has_time()) {
            Bcl_time t = display_time(game);
            time.format("%2d:%02d", t.get_hour(), t.get_minute());
        }
        list_.set_item(row, col_time, time);
    }
    // On a partial write the zone cell is touched only for a timed game; an untimed game's zone
    // cell is already empty.
    if (time_mode_ == Game::local_time) {
        if (all || game.has_time()) {
            list_.set_item(row, col, game.has_time() ? zone_text(game.get_time_zone()) : Bcl_str());
        }
        ++col;
    }
    list_.set_item(row, col, game.get_home() ? game.get_home()->get_name() : Bcl_str());
    list_.set_item(row, col + 1, game.get_away() ? game.get_away()->get_name() : Bcl_str());
    list_.set_item(row, col + 2, join_lines(game.get_comment()));
}

bool Dlg_schedule::is_filtered() const
{
    // The group filter counts only for a non-null selection; the all-groups entry and the entry of
    // a lone group both hold null.
    return round_check_.is_checked() || date_check_.is_checked() || selected_group() != nullptr;
}

// With the picker's check box cleared the date filter shows the games
// without a date.
bool Dlg_schedule::date_matches(const Date& date) const
{
    // With the picker checked, only games on exactly its date match.
    if (date_picker_.is_checked()) {
        return date.is_set() && date.get_date() == date_picker_.get_date();
    }
    return !date.is_set();
}

Round Dlg_schedule::selected_round(bool* has_selection) const
{
    // rounds_ is the std::set the round list was filled from in order, so walking sel steps
    // reaches that entry's round. has_selection reports any selection, even one outside rounds_.
    int sel = round_list_.get_cur_sel();
    if (has_selection) {
        *has_selection = sel >= 0;
    }
    if (sel < 0 || sel >= static_cast<int>(rounds_.size())) {
        return Round();
    }
    return *std::next(rounds_.begin(), sel);
}

const Group* Dlg_schedule::selected_group() const
{
    int sel = group_list_.get_cur_sel();
    return sel >= 0 && sel < static_cast<int>(groups_.size()) ? groups_[static_cast<std::size_t>(sel)] : nullptr;
}

bool Dlg_schedule::passes(const Game& game, const Round& round, const Group* group) const
{
    return (!round_check_.is_checked() || game.get_round() == round)
        && (!date_check_.is_checked() || date_matches(display_date(game)))
        && (!group || group == home_group(game) || group == away_group(game));
}

void Dlg_schedule::rebuild_list()
{
    // row_map_ is filled only while a filter applies; unfiltered, game_index uses the row itself.
    list_.delete_all_items();
    row_map_.clear();
    if (!is_filtered()) {
        for (std::size_t k = 0; k < games_.size(); ++k) {
            insert_row(static_cast<int>(k), games_[k]);
        }
        return;
    }
    Round round = selected_round();
    const Group* group = selected_group();
    for (std::size_t k = 0; k < games_.size(); ++k) {
        if (passes(games_[k], round, group)) {
            insert_row(static_cast<int>(row_map_.size()), games_[k]);
            row_map_.push_back(static_cast<int>(k));
        }
    }
}

// The round and group lists after the games changed; their selections
// follow the game just added, changed or deleted.
void Dlg_schedule::refresh_filters(const Round& round, const Group* group1, const Group* group2)
{
    // One pass over the games collects the rounds, the range of display dates and every group a
    // team plays in.
    std::set<Round> rounds;
    std::vector<const Group*> collected;
    bool dated = false;
    Date earliest, latest;
    for (const Game& g : games_) {
        rounds.insert(g.get_round());
        Date d = display_date(g);
        if (d.is_set()) {
            earliest = !dated || d < earliest ? d : earliest;
            latest = !dated || latest < d ? d : latest;
            dated = true;
        }
        for (const Group* grp : {home_group(g), away_group(g)}) {
            if (grp && std::find(collected.begin(), collected.end(), grp) == collected.end()) {
                collected.push_back(grp);
            }
        }
    }
    // The picker is limited to the dated games' range; with no dated game its limits stay as they
    // were.
    if (dated) {
        date_picker_.set_min_date(earliest.get_date());
        date_picker_.set_max_date(latest.get_date());
    }
    refresh_rounds(rounds, round);
    refresh_groups(collected, group1, group2);
    // With no games left every filter is cleared and disabled, because there is nothing to filter.
    if (games_.empty()) {
        round_check_.set_check(false);
        round_list_.enable(false);
        date_check_.set_check(false);
        date_picker_.enable(false);
    }
    enable_filters();
}

void Dlg_schedule::refresh_rounds(const std::set<Round>& rounds, const Round& round)
{
    bool had_selection = false;
    // The old selection is read before the list is emptied, since reset_content loses it.
    Round old = selected_round(&had_selection);
    round_list_.reset_content();
    for (const Round& r : rounds) {
        round_list_.add_string(make_round_label(r));
    }
    int sel = 0;
    if (!games_.empty() && had_selection) {
        // While the round filter is on, the selection follows the given round; otherwise it keeps
        // the round that was selected.
        Round target = round_check_.is_checked() ? round : old;
        auto index_in = [&rounds](const Round& r) {
            auto it = rounds.find(r);
            return it == rounds.end() ? -1 : static_cast<int>(std::distance(rounds.begin(), it));
        };
        sel = index_in(target);
        // Example: the old rounds {1, 2, 3} become {1, 3} with target 2, and upper_bound gives 3,
        // which is index 1; with target 3 and new rounds {1, 2}, upper_bound reaches the end,
        // lower_bound gives 3 and its predecessor 2, also index 1.
        if (sel < 0) {
            // The round after it in the old list, or the one before the old last.
            auto next = rounds_.upper_bound(target);
            if (next == rounds_.end()) {
                next = rounds_.lower_bound(target);
                next = next == rounds_.begin() ? rounds_.end() : std::prev(next);
            }
            sel = next == rounds_.end() ? 0 : std::max(index_in(*next), 0);
        }
    }
    round_list_.set_cur_sel(sel);
    // rounds_ is replaced only now, because the fallback above searches the old set.
    rounds_ = rounds;
}

void Dlg_schedule::refresh_groups(const std::vector<const Group*>& collected, const Group* group1, const Group* group2)
{
    const Group* old = selected_group();
    std::vector<const Group*> values;
    group_list_.reset_content();
    // Groups are listed in document order. With a single group its entry holds null, so choosing
    // it filters nothing.
    bool several = collected.size() >= 2;
    if (several) {
        group_list_.add_string("全グループ");
        values.push_back(nullptr);
    }
    Data_mgr& doc = Data_mgr::get_instance();
    for (int i = 0; i < doc.get_group_count(); ++i) {
        const Group* g = doc.get_group(i);
        if (std::find(collected.begin(), collected.end(), g) != collected.end()) {
            group_list_.add_string(g->get_name());
            values.push_back(several ? g : nullptr);
        }
    }
    auto entry_of = [&values](const Group* g) {
        auto it = g ? std::find(values.begin(), values.end(), g) : values.end();
        return it == values.end() ? -1 : static_cast<int>(it - values.begin());
    };
    int sel = 0;
    // A null old selection (all groups or the lone group) leaves the first entry selected.
    if (old) {
        // The old group is kept when the game plays in it; otherwise the game's home group is
        // tried first, then its other group, then the old group's neighbour. entry_of gives -1 for
        // null, so null tries are skipped.
        const Group* g = old == group1 || old == group2 ? old : group1;
        std::vector<const Group*> tries = {g, group1 != g ? group1 : nullptr, group2 != g ? group2 : nullptr};
        // The group after it in the old list, or the one before the old last.
        auto at = std::find(groups_.begin(), groups_.end(), g);
        if (at != groups_.end()) {
            tries.push_back(std::next(at) != groups_.end() ? *std::next(at)
                    : at != groups_.begin()                ? *std::prev(at)
                                                           : nullptr);
        }
        sel = 0;
        for (const Group* t : tries) {
            if (entry_of(t) >= 0) {
                sel = entry_of(t);
                break;
            }
        }
    }
    group_list_.set_cur_sel(sel);
    groups_ = values;
}

void Dlg_schedule::enable_filters()
{
    bool any = !games_.empty();
    round_check_.enable(any);
    date_check_.enable(any);
    group_list_.enable(any);
}

int Dlg_schedule::selected_row() const
{
    // Single selection is set on the list, so the first selected item is the only one.
    return list_.get_next_item(-1, LVNI_SELECTED);
}

int Dlg_schedule::game_index(int row) const
{
    if (row < 0) {
        return -1;
    }
    // While filtered, a row beyond row_map_ gives -1, just as an unfiltered row beyond games_
    // does.
    if (!is_filtered()) {
        return row < static_cast<int>(games_.size()) ? row : -1;
    }
    return row < static_cast<int>(row_map_.size()) ? row_map_[static_cast<std::size_t>(row)] : -1;
}

// After every game whose round, date and time do not come after its own.
int Dlg_schedule::insert_place(const Game& game) const
{
    Date date = display_date(game);
    // Scanning from the end. Example: round 1 holds Jan 5 15:00, Jan 5 18:00 and Jan 5 without
    // time; a new Jan 5 16:00 game passes the untimed game and the 18:00 game, then stops after
    // 15:00 and goes at index 1. A new untimed game stops at the last game of its date.
    for (int i = static_cast<int>(games_.size()) - 1; i >= 0; --i) {
        const Game& h = games_[static_cast<std::size_t>(i)];
        Date hd = display_date(h);
        if (h.get_round() < game.get_round()) {
            return i + 1;
        }
        if (h.get_round() != game.get_round()) {
            continue;
        }
        if (hd < date) {
            return i + 1;
        }
        if (hd == date && (!game.has_time() || (h.has_time() && display_time(h) <= display_time(game)))) {
            return i + 1;
        }
    }
    // No earlier game: the new game goes first.
    return 0;
}

void Dlg_schedule::insert_game(const Game& game)
{
    int p = insert_place(game);
    games_.insert(games_.begin() + p, game);
    // The selections are taken before refresh_filters moves them towards the new game, to decide
    // whether the list as shown would already have included it.
    Round old_round = selected_round();
    const Group* old_group = selected_group();
    refresh_filters(game.get_round(), home_group(game), away_group(game));
    int row = p;
    if (is_filtered()) {
        Date date = display_date(game);
        bool was_shown = (!round_check_.is_checked() || game.get_round() == old_round)
            && (!date_check_.is_checked() || date_matches(date))
            && (!old_group || old_group == home_group(game) || old_group == away_group(game));
        if (was_shown) {
            // row_map_ is ascending, so lower_bound gives the new row's place; the later entries
            // grow by one because games_ moved up under the insertion.
            auto below = std::lower_bound(row_map_.begin(), row_map_.end(), p);
            row = static_cast<int>(below - row_map_.begin());
            for (auto it = below; it != row_map_.end(); ++it) {
                ++*it;
            }
            row_map_.insert(below, p);
            insert_row(row, game);
        } else {
            // A date filter that would hide the new game is moved to its date, or unchecked for an
            // undated game, so that the game can be selected.
            if (date_check_.is_checked() && !date_matches(date)) {
                date_picker_.set_check(date.is_set());
                if (date.is_set()) {
                    date_picker_.set_date(date.get_date());
                }
            }
            rebuild_list();
            row = static_cast<int>(std::find(row_map_.begin(), row_map_.end(), p) - row_map_.begin());
        }
    } else if (old_group) {
        rebuild_list();
    } else {
        // Unfiltered, the list row equals the games_ index p.
        insert_row(p, game);
    }
    list_.select_item(row);
    list_.ensure_visible(row, false);
}

bool Dlg_schedule::needs_reposition(const Game& edited, const Game& old) const
{
    // A change of round, display date or time moves the game's place in games_; so does leaving
    // the selected group, because the row then no longer belongs in the filtered list.
    if (edited.get_round() != old.get_round() || display_date(edited) != display_date(old)
        || edited.has_time() != old.has_time() || (edited.has_time() && display_time(edited) != display_time(old))) {
        return true;
    }
    const Group* g = selected_group();
    return g && g != home_group(edited) && g != away_group(edited);
}

// Takes a row out of the list and, while filtered, out of the row map.
void Dlg_schedule::remove_row(int row)
{
    // The caller then erases the game from games_, which is why the later row_map_ entries are
    // lowered by one.
    list_.delete_item(row);
    if (is_filtered() && row < static_cast<int>(row_map_.size())) {
        row_map_.erase(row_map_.begin() + row);
        for (auto it = row_map_.begin() + row; it != row_map_.end(); ++it) {
            --*it;
        }
    }
}

void Dlg_schedule::delete_game(int row)
{
    int i = game_index(row);
    if (i < 0) {
        return;
    }
    // The row goes first, while row_map_ still matches games_, and the game is copied before erase
    // so that the filters can be refreshed towards it.
    remove_row(row);
    Game gone = games_[static_cast<std::size_t>(i)];
    Date date = display_date(gone);
    const Group* old_group = selected_group();
    games_.erase(games_.begin() + i);
    refresh_filters(gone.get_round(), home_group(gone), away_group(gone));
    // A rebuild is needed only when the refresh moved a filter's selection away from what the list
    // was showing.
    if ((round_check_.is_checked() && gone.get_round() != selected_round())
        || (date_check_.is_checked() && !date_matches(date)) || (old_group && selected_group() != old_group)) {
        rebuild_list();
    }
}

void Dlg_schedule::show_popup(POINT client_point)
{
    int row = selected_row();
    int n = static_cast<int>(games_.size());
    // Without a selected row and with the schedule full, no menu item could be used, so no menu is
    // shown.
    if (row < 0 && n >= max_games) {
        return;
    }
    int i = game_index(row);
    bool deletable = i >= 0 && games_[static_cast<std::size_t>(i)].get_result() == RESULT_NONE;
    Bcl_menu::popup(*this, "IDM_POPUP_LV", client_point, [&](Bcl_menu& menu) {
        menu.enable_item(ID_LIST_ADD, n < max_games);
        menu.enable_item(ID_LIST_CHANGE, row >= 0);
        menu.enable_item(ID_LIST_DELETE, deletable);
        menu.set_default_item(ID_LIST_CHANGE);
    });
}

void Dlg_schedule::on_add(WPARAM, LPARAM)
{
    if (static_cast<int>(games_.size()) >= max_games) {
        return;
    }
    Dlg_schedule_game dlg(this);
    int i = game_index(selected_row());
    if (i >= 0) {
        const Game& g = games_[static_cast<std::size_t>(i)];
        // A new game starts with the selected game's round, date, time and zone, as stored rather
        // than in the display mode.
        dlg.set_new_game(g.get_round(), g.get_date(), g.has_time(), g.get_time(), g.get_time_zone());
    }
    if (dlg.do_modal() != IDOK) {
        return;
    }
    insert_game(dlg.get_game());
}

void Dlg_schedule::on_change(WPARAM, LPARAM)
{
    int row = selected_row();
    int i = game_index(row);
    if (i < 0) {
        return;
    }
    // old is a copy, because the repositioning path below erases the game from games_.
    Game old = games_[static_cast<std::size_t>(i)];
    Dlg_schedule_game dlg(this);
    dlg.set_game(old);
    if (dlg.do_modal() != IDOK) {
        return;
    }
    Game edited = dlg.get_game();
    // A moved game is taken out and inserted again, which refreshes the filters and selects the
    // new row.
    if (needs_reposition(edited, old)) {
        remove_row(row);
        games_.erase(games_.begin() + i);
        insert_game(edited);
        return;
    }
    // In place: the filters are refreshed for the edited teams, and the round, date and time
    // columns are kept, since they did not change.
    games_[static_cast<std::size_t>(i)] = edited;
    refresh_filters(edited.get_round(), home_group(edited), away_group(edited));
    write_cells(row, edited, false);
}

// A game with a result stays: its result would be lost with it.
void Dlg_schedule::on_delete(WPARAM, LPARAM)
{
    int row = selected_row();
    int i = game_index(row);
    if (i >= 0 && games_[static_cast<std::size_t>(i)].get_result() == RESULT_NONE) {
        delete_game(row);
    }
}

void Dlg_schedule::on_round_check(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        // The round list is usable only while its check box is ticked, and ticking or clearing it
        // refilters at once.
        round_list_.enable(round_check_.is_checked());
        rebuild_list();
    }
}

void Dlg_schedule::on_round_select(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && round_check_.is_checked()) {
        rebuild_list();
    }
}

void Dlg_schedule::on_date_check(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        date_picker_.enable(date_check_.is_checked());
        rebuild_list();
    }
}

void Dlg_schedule::on_group_select(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        rebuild_list();
    }
}

void Dlg_schedule::on_notify(WPARAM, LPARAM lParam)
{
    const auto& hdr = *reinterpret_cast<const NMHDR*>(lParam);
    if (hdr.idFrom == IDC_SCHEDULE_DATE) {
        // Picker changes refilter only while the date filter is on; the picker's other
        // notifications are dropped.
        if (hdr.code == DTN_DATETIMECHANGE && date_check_.is_checked()) {
            rebuild_list();
        }
        return;
    }
    if (hdr.idFrom != IDC_SCHEDULE_GAMES) {
        // Notifications of other controls go back to default handling.
        set_unhandled();
        return;
    }
    switch (hdr.code) {
    case NM_RCLICK:
        show_popup(cursor_point(*this));
        break;
    case NM_DBLCLK:
        on_change(0, 0);
        break;
    case LVN_KEYDOWN: {
        WORD key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        if (key == VK_APPS) {
            show_popup(menu_key_point(list_, *this, selected_row()));
        } else if (key == VK_ESCAPE) {
            cancel_drag();
        }
        break;
    }
    case LVN_BEGINDRAG:
        begin_drag();
        break;
    default:
        break;
    }
}

bool Dlg_schedule::changed() const
{
    Data_mgr& doc = Data_mgr::get_instance();
    // A different count or any game differing at the same index counts as a change, so reordering
    // alone counts too.
    if (doc.get_game_count() != static_cast<int>(games_.size())) {
        return true;
    }
    for (std::size_t i = 0; i < games_.size(); ++i) {
        if (!same_schedule(games_[i], *doc.get_game(static_cast<int>(i)))) {
            return true;
        }
    }
    return false;
}

// Only a schedule that differs from the document's is written, so that
// looking at the schedule and pressing OK leaves the document unmodified.
void Dlg_schedule::on_ok(WPARAM, LPARAM)
{
    if (changed()) {
        Data_mgr& doc = Data_mgr::get_instance();
        // The whole copy replaces the document's games, and the observers are told once.
        doc.set_games(games_);
        doc.notify(true);
    }
    end(IDOK);
}

// Esc held while a game is dragged ends the drag, not the dialog.
void Dlg_schedule::on_cancel(WPARAM, LPARAM)
{
    // A negative GetKeyState means Esc is down, so an IDCANCEL coming from that key during a drag
    // cancels only the drag.
    if (drag_.is_dragging() && GetKeyState(VK_ESCAPE) < 0) {
        cancel_drag();
        return;
    }
    end(0);
}
