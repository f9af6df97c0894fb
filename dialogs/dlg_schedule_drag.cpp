// Dragging a game of the schedule entry dialog onto another row. The list
// is in round, date and time order, which leaves open only the order of
// games with the same round, display date and time: a drop is taken only
// among those, so the order stays sorted, also in a filtered list where
// games the filters hide lie between the rows.
#include "dialogs/dlg_schedule.h"

void Dlg_schedule::begin_drag()
{
    int row = selected_row();
    if (row >= 0 && !drag_.is_dragging()) {
        drag_.begin(row);
    }
}

void Dlg_schedule::cancel_drag()
{
    drag_.cancel();
}

void Dlg_schedule::on_rbutton_down(WPARAM, LPARAM)
{
    cancel_drag();
}

int Dlg_schedule::header_height() const
{
    HWND header = reinterpret_cast<HWND>(list_.send_message(LVM_GETHEADER, 0, 0));
    RECT r{};
    if (!header || !GetWindowRect(header, &r)) {
        return 0;
    }
    return r.bottom - r.top + 1;
}

// A drop lands between two rows: it is taken when the game on either side
// of that place has the dragged game's round, date and time.
bool Dlg_schedule::can_drop(int dragged, int target) const
{
    int rows = list_.get_item_count();
    if (dragged == target || dragged < 0 || target < 0 || dragged >= rows || target >= rows) {
        return false;
    }
    int u = dragged < target ? target + 1 : target;
    const Game& moved = games_[static_cast<std::size_t>(game_index(dragged))];
    auto same_place = [&](int row) { return same_key(games_[static_cast<std::size_t>(game_index(row))], moved); };
    return (u < rows && same_place(u)) || (u > 0 && same_place(u - 1));
}

void Dlg_schedule::on_mouse_move(WPARAM, LPARAM)
{
    if (!drag_.is_dragging()) {
        return;
    }
    POINT p = drag_.mouse();
    LVHITTESTINFO hit = list_.hit_test(p);
    bool on_row
        = header_height() < p.y && p.y < list_.get_client_height() && (hit.flags & LVHT_ONITEM) && hit.iItem >= 0;
    int target = on_row ? hit.iItem : -1;
    drag_.track(target, on_row && can_drop(drag_.get_dragged(), target));
}

// The further the mouse is above or below the rows, the faster the list scrolls.
void Dlg_schedule::on_timer(WPARAM wParam, LPARAM)
{
    if (!drag_.is_timer(wParam)) {
        return;
    }
    int hh = header_height(), y = drag_.mouse().y, h = list_.get_client_height();
    if (y <= hh) {
        list_.scroll(0, y - 1 - hh);
    } else if (y >= h) {
        list_.scroll(0, y + 1 - h);
    }
}

// The game grabbed lands in the target row: before the target's game when
// dragged upwards, after it when dragged downwards.
void Dlg_schedule::on_lbutton_up(WPARAM, LPARAM)
{
    if (!drag_.is_dragging()) {
        return;
    }
    int from = drag_.get_dragged();
    int to = drag_.drop();
    if (to >= 0 && can_drop(from, to)) {
        move_game(from, to);
    }
}

void Dlg_schedule::move_game(int from, int to)
{
    if (!is_filtered()) {
        Game g = games_[static_cast<std::size_t>(from)];
        list_.delete_item(from);
        games_.erase(games_.begin() + from);
        games_.insert(games_.begin() + to, g);
        insert_row(to, g);
    } else {
        int src = game_index(from);
        int dst = game_index(to) + (from < to ? 1 : 0);
        Game g = games_[static_cast<std::size_t>(src)];
        games_.erase(games_.begin() + src);
        if (src < dst) {
            --dst;
        }
        games_.insert(games_.begin() + dst, g);
        int horz = list_.get_horz_pos(), top = list_.get_vert_pos();
        rebuild_list();
        int row_height = list_.get_item_count() > 1 ? list_.get_item_position(1).y - list_.get_item_position(0).y : 0;
        list_.scroll(horz, top * row_height);
    }
    list_.select_item(to);
    list_.ensure_visible(to, true);
}
