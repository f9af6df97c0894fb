#pragma once
// The results of one round (節) at a time: a row per game with the two
// teams, their result marks and the score; a double click (or "編集")
// opens the game result editor on the row's game. Edits go into working
// copies, drawn bold, until the round is registered ("登録", or Yes to the
// question asked before leaving a round with edits); registering writes the
// round's games back and notifies the observers once.
#include <map>
#include <vector>

#include "model/game.h"
#include "model/group.h"
#include "model/round.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_dlg.h"
#include "window/bcl_font.h"
#include "window/bcl_layout.h"
#include "window/bcl_listview.h"

// The working record of one game of the round shown.
struct Dlg_result_round_info {
    bool edited = false;  // changed in the editor since loaded or registered
    Game* stored = nullptr;  // the document's game
    Game game;  // the working copy
};

class Dlg_result_round : public Bcl_dlg {
public:
    explicit Dlg_result_round(Bcl_wnd* parent);
    ~Dlg_result_round() override;

    // The close box: asks first when the round has edits.
    void close(WPARAM wParam, LPARAM lParam) override;
    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static Bcl_str get_score_text(const Game& game);

    static constexpr int help_context = 17;

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_get_min_max_info(WPARAM wParam, LPARAM lParam);
    void on_help(WPARAM wParam, LPARAM lParam);
    void on_register(WPARAM wParam, LPARAM lParam);
    void on_close_button(WPARAM wParam, LPARAM lParam);
    void on_round_change(WPARAM wParam, LPARAM lParam);
    void on_prev_round(WPARAM wParam, LPARAM lParam);
    void on_next_round(WPARAM wParam, LPARAM lParam);
    void on_group_change(WPARAM wParam, LPARAM lParam);
    void on_edit(WPARAM wParam, LPARAM lParam);
    void on_right_click();
    void on_list_key(WORD key);
    void on_custom_draw(const NMLVCUSTOMDRAW& cd);

    void build_round_map();
    void load_round();
    void fill_list();
    // Whether the dialog may leave the round: asks when it has edits.
    bool confirm_changes();
    void commit();
    void show_popup(POINT client_point);
    // "第N節", or "節未定" for the games without a round.
    Bcl_str round_label() const;
    bool shown(const Dlg_result_round_info& record) const;
    void write_row(int row, const Dlg_result_round_info& record, bool insert);
    void write_result_cells(int row, const Game& game);
    // Shows the round at `index` of the round choice.
    void go_to(int index);
    int selected_row() const;

    Bcl_button prev_;
    Bcl_combbox round_choice_;
    Bcl_button next_;
    Bcl_combbox group_choice_;
    Bcl_listview list_;
    Bcl_button register_;
    Bcl_layout_vert layout_;
    std::map<Round, std::vector<Game*>> games_by_round_;
    std::vector<Round> rounds_;
    std::vector<const Group*> groups_;  // null: every group
    Round current_;
    std::vector<Dlg_result_round_info> records_;
    std::vector<int> rows_;
    bool changed_ = false;
    Bcl_font bold_;
    int min_width_ = 0;
    int min_height_ = 0;
};
