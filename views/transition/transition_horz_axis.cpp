/*
 * Builds the chart's series of keys from the games of a group's chosen stages, and gives each
 * key's text and label. rebuild first resets the vertical axis and sorts the games with is_before.
 * It then makes each run of games that is_same_key joins into one key, and on closing the key
 * stores every group team's value from the vertical axis. The date axis keys games by display date
 * and the round axis by round. The round-considering-date axis keeps round keys but sorts by date
 * and round, and records the games' dates on the key. Each concrete axis calls rebuild from its
 * own constructor, where its overrides are in effect.
 */
#include "views/transition/transition_horz_axis.h"

#include <algorithm>
#include <cstdint>

#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/game.h"
#include "model/group.h"
#include "model/print_info.h"
#include "model/team.h"
#include "views/transition/transition_vert_axis.h"

namespace {

// Indexed by digit through mbs_substr, one multibyte character for each digit.
const char full_width_digits[] = "０１２３４５６７８９";

Bcl_str two_digits(int value)
{
    Bcl_str text;
    // Pads with a space, not a zero: 5 gives a space followed by 5.
    text.format("%2d", value);
    return text;
}

}  // namespace

Transition_horz_axis::Transition_horz_axis(
    Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert_axis)
    : list_(list), group_(group), stage_(stage), vert_axis_(vert_axis)
{}

Date Transition_horz_axis::get_display_date(const Game& game)
{
    return game.get_date_in_mode(Data_mgr::get_instance().get_time_mode());
}

void Transition_horz_axis::note_round(const Round& round)
{
    // digit_count_ only grows here, so it ends as the widest set round's digit count, and never
    // below the 3 that rebuild starts from.
    if (round.is_set()) {
        digit_count_ = std::max(digit_count_, ::get_digit_count(static_cast<std::uint32_t>(round.get_number())));
    }
}

std::vector<const Game*> Transition_horz_axis::collect_games() const
{
    std::vector<const Game*> games;
    const int first = get_first_selected_stage(group_, stage_);
    const int legs = get_selected_stage_count(group_, stage_);
    // Legs past the group's stage count are skipped, so a selection running beyond the last stage
    // yields only the stages that exist.
    for (int leg = first; leg < first + legs && leg < group_->get_stage_count(); ++leg) {
        for (int i = 0; i < group_->get_stage_game_count(leg); ++i) {
            games.push_back(group_->get_game(leg, i));
        }
    }
    return games;
}

void Transition_horz_axis::close_key(Transition_key_data& key)
{
    // Every team of the group gets a value, whether shown or not. The key is then moved into
    // series_, so its index equals the sequence rebuild gave it.
    for (int i = 0; i < group_->get_team_count(); ++i) {
        const Team* team = group_->get_team(i);
        key.values[team] = get_value(team, key);
    }
    series_.push_back(std::move(key));
}

void Transition_horz_axis::rebuild()
{
    std::vector<const Game*> games = collect_games();
    std::sort(games.begin(), games.end(), [this](const Game* a, const Game* b) { return is_before(a, b); });
    series_.clear();
    vert_axis_.reset();
    // Reset before the loop so that note_round, called as each round key opens, measures only the
    // rounds of this build.
    digit_count_ = 3;
    Transition_key_data key;
    bool open = false;
    for (const Game* g : games) {
        // A key opens on the first game and again whenever the sorted order reaches a game of
        // another key. Keys are runs of adjacent games, so is_before must keep the games of one
        // key together.
        if (!open || !is_same_key(*g, key)) {
            if (open) {
                close_key(key);
            }
            // The fresh value replaces the key that close_key moved from before it is filled
            // again.
            key = Transition_key_data();
            key.sequence = static_cast<int>(series_.size());
            open_key(*g, key);
            open = true;
        }
        add_game(*g, key);
        // One played game is enough to mark its key. Keys with no result get no points on the
        // chart and no tooltip.
        if (g->get_result() != RESULT_NONE) {
            key.has_result = true;
        }
    }
    if (open) {
        close_key(key);
    }
}

int Transition_horz_axis::get_game_count() const
{
    if (stage_.is_all()) {
        return group_->get_game_count();
    }
    int count = 0;
    const int first = get_first_selected_stage(group_, stage_);
    const int legs = get_selected_stage_count(group_, stage_);
    for (int leg = first; leg < first + legs && leg < group_->get_stage_count(); ++leg) {
        count += group_->get_stage_game_count(leg);
    }
    return count;
}

bool Transition_horz_axis::is_same_view(const Group* group, const Disp_stage& stage, int horz_kind, int vert_kind) const
{
    return group == group_ && stage == stage_ && horz_kind == get_kind() && vert_axis_.is_kind(vert_kind);
}

Bcl_str Transition_horz_axis::make_title() const
{
    return "遷移表－" + group_->get_name() + "(" + stage_.get_label() + get_middle_text() + vert_axis_.get_title()
        + ")";
}

Output_scope Transition_horz_axis::get_output_scope() const
{
    // Only the date kind gives a date scope; every other kind gives a round scope.
    return Output_scope(get_kind() == by_date ? Output_scope::by_date : Output_scope::by_round, group_, stage_);
}

int Transition_horz_axis::get_header_line_count() const
{
    return get_label_line_count() + 2;
}

int Transition_horz_axis::count_keys_in_range(const Print_info& choices) const
{
    return static_cast<int>(std::count_if(
        series_.begin(), series_.end(), [&](const Transition_key_data& key) { return is_in_range(key, choices); }));
}

Transition_date_axis::Transition_date_axis(
    Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert_axis)
    : Transition_horz_axis(list, group, stage, vert_axis)
{
    // Called here rather than in the base constructor, because only once this constructor runs do
    // the date overrides take part in rebuild's virtual calls.
    rebuild();
}

bool Transition_date_axis::is_before(const Game* a, const Game* b) const
{
    return game_less_by_date(a, b);
}

bool Transition_date_axis::is_same_key(const Game& game, const Transition_key_data& key) const
{
    return get_display_date(game) == key.date;
}

void Transition_date_axis::open_key(const Game& game, Transition_key_data& key)
{
    key.date = get_display_date(game);
}

int Transition_date_axis::get_value(const Team* team, const Transition_key_data& key)
{
    return vert_axis_.get_value_by_date(team, stage_, key.date);
}

bool Transition_date_axis::is_in_range(const Transition_key_data& key, const Print_info& choices) const
{
    return date_in_range(key.date, choices);
}

Bcl_str Transition_date_axis::get_key_text(const Transition_key_data& key) const
{
    return key.date.is_set() ? key.date.get_date().to_string(5) : Bcl_str("未定");
}

Transition_horz_axis::Key_label Transition_date_axis::get_key_label(const Transition_key_data& key, bool) const
{
    Key_label label;
    if (!key.date.is_set()) {
        label.vertical = "未定";
        return label;
    }
    const Bcl_date& d = key.date.get_date();
    // Five lines stacked in the column: the year within its century, a separator, the month, a
    // separator and the day, each number padded with a space to two places.
    label.lines = {two_digits(d.get_year() % 100), "／", two_digits(d.get_month()), "／", two_digits(d.get_day())};
    return label;
}

Transition_round_axis::Transition_round_axis(
    Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert_axis)
    : Transition_horz_axis(list, group, stage, vert_axis)
{
    rebuild();
}

// Builds nothing, for a derived axis that calls rebuild itself once its own overrides are in
// place.
Transition_round_axis::Transition_round_axis(No_rebuild, Transition_team_list& list, const Group* group,
    const Disp_stage& stage, Transition_vert_axis& vert_axis)
    : Transition_horz_axis(list, group, stage, vert_axis)
{}

bool Transition_round_axis::is_before(const Game* a, const Game* b) const
{
    return game_less_by_round(a, b);
}

bool Transition_round_axis::is_same_key(const Game& game, const Transition_key_data& key) const
{
    return game.get_round() == key.round;
}

void Transition_round_axis::open_key(const Game& game, Transition_key_data& key)
{
    key.round = game.get_round();
    note_round(key.round);
}

int Transition_round_axis::get_value(const Team* team, const Transition_key_data& key)
{
    return vert_axis_.get_value_by_round(team, stage_, key.round);
}

bool Transition_round_axis::is_in_range(const Transition_key_data& key, const Print_info& choices) const
{
    return round_in_range(key.round, choices);
}

Bcl_str Transition_round_axis::get_key_text(const Transition_key_data& key) const
{
    return key.round.is_set() ? get_round_label(key.round, group_, stage_) : Bcl_str("未定");
}

Transition_horz_axis::Key_label Transition_round_axis::get_key_label(
    const Transition_key_data& key, bool in_stage) const
{
    Key_label label;
    if (!key.round.is_set()) {
        label.vertical = "未定";
        return label;
    }
    std::uint64_t number = static_cast<std::uint32_t>(key.round.get_number());
    // With in_stage set and a stage selection that is not all, the number comes from
    // get_stage_round instead of the round itself.
    if (in_stage && !stage_.is_all()) {
        number = static_cast<std::uint32_t>(group_->get_stage_round(stage_, key.round.get_number()));
    }
    // Most significant first, without leading zeros, over the digits the
    // greatest round needs.
    std::uint64_t p = 1;
    for (int i = 1; i < digit_count_; ++i) {
        p *= 10;
    }
    // p starts at 10 to the power of digit_count_ - 1. With 3 digits, round 105 gives 1, 0 and 5,
    // and the inner zero shows because 105 is at least p. Round 7 is below 100 and 10, so it gives
    // only 7.
    for (int i = 0; i < digit_count_; ++i) {
        if (number >= p) {
            auto digit = static_cast<int>(number % (10 * p) / p);
            label.lines.push_back(Bcl_str(full_width_digits).mbs_substr(digit, 1));
        }
        p /= 10;
    }
    return label;
}

Transition_round_considering_date_axis::Transition_round_considering_date_axis(
    Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert_axis)
    : Transition_round_axis(No_rebuild(), list, group, stage, vert_axis)
{
    rebuild();
}

bool Transition_round_considering_date_axis::is_before(const Game* a, const Game* b) const
{
    return game_less_by_date_round(a, b);
}

void Transition_round_considering_date_axis::add_game(const Game& game, Transition_key_data& key)
{
    // Replaces the base add_game and sets the key's date from each game in turn, so after the
    // date-and-round sort a key carries the date of its last game.
    key.date = get_display_date(game);
}

int Transition_round_considering_date_axis::get_value(const Team* team, const Transition_key_data& key)
{
    return vert_axis_.get_value_by_round_date(team, stage_, key.round, key.date);
}
