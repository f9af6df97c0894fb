#include "dialogs/dlg_result_date.h"

#include <algorithm>

#include "model/data_mgr.h"
#include "resources/resource.h"

namespace {

// The command that closes the picker's calendar: DTN_CLOSEUP's code in the
// high word.
constexpr WPARAM close_up_command = static_cast<WPARAM>(DTN_CLOSEUP & 0xFFFF) << 16;

}  // namespace

Dlg_result_date::Dlg_result_date(Bcl_wnd* parent)
    : Dlg_result_list(
        parent, "IDD_RESULT_DATE", Items{IDC_RESULT_DATE_FILTER, IDC_RESULT_DATE_GROUP, IDC_RESULT_DATE_GAMES})
{
    add_command(IDC_RESULT_DATE_PREV, &Dlg_result_date::on_prev_day);
    add_command(IDC_RESULT_DATE_NEXT, &Dlg_result_date::on_next_day);
}

Dlg_result_date::~Dlg_result_date() = default;

// Every game by its day in the display mode; within a day by kick-off time
// and round, equal games in schedule order.
void Dlg_result_date::build_date_map()
{
    Data_mgr& doc = Data_mgr::get_instance();
    int mode = doc.get_time_mode();
    has_dated_games_ = false;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        Game* g = doc.get_game(i);
        Date key = g->get_date_in_mode(mode);
        if (key.is_set()) {
            const Bcl_date& day = key.get_date();
            if (!has_dated_games_) {
                first_day_ = last_day_ = day;
            } else {
                first_day_ = std::min(first_day_, day);
                last_day_ = std::max(last_day_, day);
            }
            has_dated_games_ = true;
        }
        games_by_date_[key].push_back(g);
    }
    for (auto& [day, games] : games_by_date_) {
        std::stable_sort(games.begin(), games.end(), [](Game* a, Game* b) { return game_less_by_date(a, b); });
    }
}

void Dlg_result_date::on_init_dialog(WPARAM, LPARAM)
{
    prev_.attach(this, IDC_RESULT_DATE_PREV);
    picker_.attach(this, IDC_RESULT_DATE_DATE);
    next_.attach(this, IDC_RESULT_DATE_NEXT);
    attach_common();
    picker_.set_format("yyyy/MM/dd(ddd)");

    build_date_map();
    // The first day that still has a game to play, or the last key.
    for (const auto& [day, games] : games_by_date_) {
        current_date_ = day;
        if (std::any_of(games.begin(), games.end(), [](const Game* g) { return g->get_result() == RESULT_NONE; })) {
            break;
        }
    }
    if (current_date_.is_set()) {
        shown_day_ = current_date_.get_date();
        picker_.set_date(shown_day_);
    } else {
        if (has_dated_games_) {
            shown_day_ = last_day_;
            picker_.set_date(last_day_);
        }
        picker_.set_check(false);
    }
    if (has_dated_games_) {
        picker_.set_min_date(first_day_);
        picker_.set_max_date(last_day_);
        if (current_date_.is_set()) {
            enable_button(prev_, shown_day_ != first_day_);
            enable_button(next_, shown_day_ != last_day_);
        } else {
            enable_button(prev_, first_day_ != last_day_);
            enable_button(next_, false);
        }
    } else {
        enable_button(prev_, false);
        picker_.enable(false);
        enable_button(next_, false);
    }

    fill_groups();
    load_date();
    fill_list();
    finish_init();
}

void Dlg_result_date::load_date()
{
    auto it = games_by_date_.find(current_date_);
    load_records(it != games_by_date_.end() ? &it->second : nullptr);
}

Bcl_str Dlg_result_date::current_label() const
{
    return current_date_.is_set() ? current_date_.get_date().to_string(1) : Bcl_str("日未定");
}

// A game that becomes cancelled brings a replay without a date, which the
// undated games then list.
void Dlg_result_date::commit()
{
    write_back();
    Data_mgr& doc = Data_mgr::get_instance();
    int mode = doc.get_time_mode();
    std::vector<Game*>& undated = games_by_date_[Date()];
    undated.clear();
    for (int i = 0; i < doc.get_game_count(); ++i) {
        if (!doc.get_game(i)->get_date_in_mode(mode).is_set()) {
            undated.push_back(doc.get_game(i));
        }
    }
    if (!current_date_.is_set()) {
        rewrite_rows(&undated);
    }
    end_commit();
}

void Dlg_result_date::show_day()
{
    picker_.set_date(shown_day_);
    picker_.set_check(true);
    current_date_ = Date(shown_day_);
    load_date();
    fill_list();
}

// Back to the day before that has games, at the latest the first one.
void Dlg_result_date::on_prev_day(WPARAM, LPARAM)
{
    if (!has_dated_games_ || shown_day_ <= first_day_ || !confirm_changes()) {
        return;
    }
    do {
        shown_day_--;
    } while (shown_day_ != first_day_ && !games_by_date_.count(Date(shown_day_)));
    enable_button(prev_, shown_day_ != first_day_);
    enable_button(next_, true);
    show_day();
}

void Dlg_result_date::on_next_day(WPARAM, LPARAM)
{
    if (!has_dated_games_ || shown_day_ >= last_day_ || !confirm_changes()) {
        return;
    }
    do {
        shown_day_++;
    } while (shown_day_ != last_day_ && !games_by_date_.count(Date(shown_day_)));
    enable_button(prev_, true);
    enable_button(next_, shown_day_ != last_day_);
    show_day();
}

void Dlg_result_date::take_picker(bool from_calendar)
{
    if (!confirm_changes()) {
        // The picker goes back to what is still shown.
        picker_.set_date(shown_day_);
        picker_.set_check(current_date_.is_set());
        if (!from_calendar && !picker_.is_checked()) {
            close_dropdown_ = true;  // the calendar its drop button opens next
        }
        return;
    }
    if (picker_.is_checked()) {
        shown_day_ = picker_.get_date();
        enable_button(prev_, shown_day_ != first_day_);
        enable_button(next_, shown_day_ != last_day_);
        current_date_ = Date(shown_day_);
    } else {
        current_date_ = Date();
    }
    load_date();
    fill_list();
}

// A day chosen in the calendar is taken once, when the calendar closes; a
// change in the fields or the check box at once. When a refused change put
// an unchecked picker back, the calendar its drop button opens right after
// is closed again without a question.
void Dlg_result_date::on_other_notify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_RESULT_DATE_DATE) {
        return;
    }
    switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case DTN_DATETIMECHANGE:
        if (dropdown_open_) {
            return;
        }
        close_dropdown_ = false;
        take_picker(false);
        return;
    case DTN_DROPDOWN:
        if (close_dropdown_) {
            auto calendar = reinterpret_cast<HWND>(picker_.send_message(DTM_GETMONTHCAL, 0, 0));
            PostMessageA(calendar, WM_COMMAND, close_up_command, 0);
        }
        dropdown_open_ = true;
        return;
    case DTN_CLOSEUP:
        dropdown_open_ = false;
        if (!close_dropdown_) {
            take_picker(true);
        }
        close_dropdown_ = false;
        return;
    default:
        return;
    }
}
