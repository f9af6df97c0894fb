/*
 * Range_controls gathers the scope's range in its constructor and shows it on the dialog's
 * controls once attach has bound them. The round boxes first hold only the chosen round and are
 * refilled with the allowed rounds as they take the focus. Each box's entries are mirrored by a
 * vector of round numbers. The date pickers instead bound each other. read_back turns the controls
 * back into the choices.
 */
#include "app/output/range_controls.h"

#include "model/disp_text.h"

namespace {

constexpr const char* date_format = "yyyy/MM/dd(ddd)";

// No selection (index -1), or an index past the numbers, gives the fallback.
int selected(const Bcl_combbox& box, const std::vector<int>& numbers, int fallback)
{
    int index = box.get_cur_sel();
    if (index < 0 || index >= static_cast<int>(numbers.size())) {
        return fallback;
    }
    return numbers[static_cast<std::size_t>(index)];
}

}  // namespace

Range_controls::Range_controls(const Output_scope& scope) : scope_(scope), range_(scope) {}

Bcl_str Range_controls::round_label(int number) const
{
    return get_round_label(Round(number), scope_.get_group(), scope_.get_stage());
}

void Range_controls::attach(Bcl_wnd* dialog, const Ids& ids)
{
    ids_ = ids;
    start_label_.attach(dialog, ids.start_label);
    end_label_.attach(dialog, ids.end_label);
    start_box_.attach(dialog, ids.start_round);
    end_box_.attach(dialog, ids.end_round);
    start_picker_.attach(dialog, ids.start_date);
    end_picker_.attach(dialog, ids.end_date);
    undecided_.attach(dialog, ids.undecided);
    start_picker_.set_format(date_format);
    end_picker_.set_format(date_format);
}

void Range_controls::fill_box(Bcl_combbox& box, std::vector<int>& numbers, const std::vector<int>& offered, int current)
{
    box.reset_content();
    // numbers stays parallel to the box's entries, so a selection index maps straight to its
    // round. A current round that is not offered selects the first entry, and an empty list leaves
    // the box with no selection.
    numbers = offered;
    int chosen = 0;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        box.add_string(round_label(offered[i]));
        if (offered[i] == current) {
            chosen = static_cast<int>(i);
        }
    }
    if (!offered.empty()) {
        box.set_cur_sel(chosen);
    }
}

void Range_controls::show(const Print_info& choices)
{
    undecided_.set_check(choices.include_undecided);
    const bool decided = range_.has_decided();
    // The check box offers a real choice only when there are both decided and undecided games.
    undecided_.enable(decided && range_.has_undecided());
    if (scope_.get_kind() == Output_scope::by_round) {
        start_picker_.hide();
        end_picker_.hide();
        start_box_.show();
        end_box_.show();
        if (decided) {
            // Each box holds only the chosen round for now; the full list comes when the box is
            // refilled on focus.
            fill_box(start_box_, start_rounds_, {choices.first_round}, choices.first_round);
            fill_box(end_box_, end_rounds_, {choices.last_round}, choices.last_round);
        } else {
            fill_box(start_box_, start_rounds_, {}, 0);
            fill_box(end_box_, end_rounds_, {}, 0);
        }
        start_box_.enable(decided);
        end_box_.enable(decided);
    } else if (scope_.get_kind() == Output_scope::by_date) {
        // Only the date kind sets the label text; the round kind leaves the labels as the dialog
        // has them.
        start_label_.set_text("開始日");
        end_label_.set_text("終了日");
        start_box_.hide();
        end_box_.hide();
        start_picker_.show();
        end_picker_.show();
        if (decided) {
            const std::vector<Date>& dates = range_.get_dates();
            Bcl_date first = dates.front().get_date();
            // When the undecided value is present, it is the unset last date, so the last real
            // date is the one before it. has_decided ensures that such a date exists.
            Bcl_date last = (dates.back().is_set() ? dates.back() : dates[dates.size() - 2]).get_date();
            // Each picker's inner bound is the other picker's current date, so the start can never
            // pass the end.
            start_picker_.set_min_date(first);
            start_picker_.set_max_date(choices.last_date);
            end_picker_.set_min_date(choices.first_date);
            end_picker_.set_max_date(last);
            start_picker_.set_date(choices.first_date);
            end_picker_.set_date(choices.last_date);
        }
        start_picker_.enable(decided);
        end_picker_.enable(decided);
    }
}

int Range_controls::start_round(int fallback) const
{
    return selected(start_box_, start_rounds_, fallback);
}

int Range_controls::end_round(int fallback) const
{
    return selected(end_box_, end_rounds_, fallback);
}

void Range_controls::refill_start_box()
{
    if (!range_.has_decided()) {
        return;
    }
    int current = start_round(0);
    // An empty end box falls back to the start round. For example, with start 3 and end 7, the box
    // offers the rounds up to 7 with 3 still chosen.
    int last = end_round(current);
    fill_box(start_box_, start_rounds_, range_.rounds_up_to(last), current);
}

void Range_controls::refill_end_box()
{
    if (!range_.has_decided()) {
        return;
    }
    int current = end_round(0);
    int first = start_round(current);
    fill_box(end_box_, end_rounds_, range_.rounds_from(first), current);
}

void Range_controls::on_date_changed(int control_id)
{
    if (control_id == ids_.start_date) {
        end_picker_.set_min_date(start_picker_.get_date());
    } else if (control_id == ids_.end_date) {
        start_picker_.set_max_date(end_picker_.get_date());
    }
}

void Range_controls::read_back(Print_info& choices) const
{
    int kind = scope_.get_kind();
    if (kind != Output_scope::by_round && kind != Output_scope::by_date) {
        return;
    }
    if (range_.has_decided()) {
        if (kind == Output_scope::by_round) {
            // Each fallback keeps the earlier round when its box has no selection.
            choices.first_round = start_round(choices.first_round);
            choices.last_round = end_round(choices.last_round);
        } else {
            choices.first_date = start_picker_.get_date();
            choices.last_date = end_picker_.get_date();
        }
    }
    // The flag is read even when there are no decided games.
    choices.include_undecided = undecided_.is_checked();
}
