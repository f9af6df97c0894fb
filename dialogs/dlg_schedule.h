#pragma once
// The whole schedule in one list: every game of the competition, narrowed
// by round, date and group, with a pop-up menu to add, change and delete a
// game and dragging to reorder games of the same round, date and time. It
// works on a copy of all games kept in round, date and time order; OK
// writes the copy into the document when it differs from it.
#include <cstdint>
#include <set>
#include <vector>

#include "dialogs/list_drag.h"
#include "model/game.h"
#include "model/round.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_listview.h"
#include "window/bcl_resizable_dlg.h"
#include "window/dtpicker/bcl_dtpicker.h"

class Group;

class Dlg_schedule : public Bcl_resizable_dlg {
public:
    explicit Dlg_schedule(Bcl_wnd* owner);
    ~Dlg_schedule() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int help_context = 15;
    static constexpr int max_games = 65535;
    static constexpr uint32_t drag_timer_id = 2;

    // "第" + number + "節", or "未定".
    static Bcl_str make_round_label(const Round& round);

private:
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_mouse_move(WPARAM wParam, LPARAM lParam);
    void on_lbutton_up(WPARAM wParam, LPARAM lParam);
    void on_rbutton_down(WPARAM wParam, LPARAM lParam);
    void on_timer(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_round_check(WPARAM wParam, LPARAM lParam);
    void on_round_select(WPARAM wParam, LPARAM lParam);
    void on_date_check(WPARAM wParam, LPARAM lParam);
    void on_group_select(WPARAM wParam, LPARAM lParam);
    void on_add(WPARAM wParam, LPARAM lParam);
    void on_change(WPARAM wParam, LPARAM lParam);
    void on_delete(WPARAM wParam, LPARAM lParam);

    // Initialisation, in its order.
    void attach_controls();
    void add_columns();
    void take_games();
    void fill_filters();
    void build_layout();

    // The list and its filters.
    void insert_row(int row, const Game& game);
    void write_cells(int row, const Game& game, bool all);
    bool is_filtered() const;
    bool date_matches(const Date& date) const;
    Round selected_round(bool* has_selection = nullptr) const;
    const Group* selected_group() const;
    bool passes(const Game& game, const Round& round, const Group* group) const;
    void rebuild_list();
    void refresh_filters(const Round& round, const Group* group1, const Group* group2);
    void refresh_rounds(const std::set<Round>& rounds, const Round& round);
    void refresh_groups(const std::vector<const Group*>& collected, const Group* group1, const Group* group2);
    void enable_filters();

    // The date and time the display mode shows: Japan time, or the venue's;
    // and whether two games have the same round, display date and time.
    Date display_date(const Game& game) const;
    Bcl_time display_time(const Game& game) const;
    bool same_key(const Game& a, const Game& b) const;

    // The games.
    int selected_row() const;
    // The index in the working copy of the game a row shows.
    int game_index(int row) const;
    int insert_place(const Game& game) const;
    void insert_game(const Game& game);
    bool needs_reposition(const Game& edited, const Game& old) const;
    void remove_row(int row);
    void delete_game(int row);
    void show_popup(POINT client_point);
    // Whether the working copy differs from the document's games.
    bool changed() const;

    // Dragging.
    void begin_drag();
    void cancel_drag();
    int header_height() const;
    bool can_drop(int dragged, int target) const;
    void move_game(int from, int to);

    Bcl_button round_check_;
    Bcl_combbox round_list_;
    Bcl_button date_check_;
    Bcl_dtpicker date_picker_;
    Bcl_combbox group_list_;
    Bcl_listview list_;
    std::vector<Game> games_;
    std::vector<int> row_map_;
    std::set<Round> rounds_;
    std::vector<const Group*> groups_;
    List_drag drag_;
    int time_mode_ = Game::japan_time;
};
