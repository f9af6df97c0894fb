#pragma once
// The editor of one game's result: the two scores, the kind of result and
// the comment, on a copy of the game; the caller reads the copy after OK.
// Only the kinds that agree with the scores and the competition's settings
// are offered, the list rebuilt whenever a score changes.
#include <vector>

#include "model/game.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_resizable_dlg.h"
#include "window/edit_num.h"

class Dlg_result_game : public Bcl_resizable_dlg {
public:
    Dlg_result_game(Bcl_wnd* parent, const Game& game);
    ~Dlg_result_game() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;
    // The editor opens on the home score, where typing starts.
    bool focus_set() override { return true; }
    // The working copy: after OK the entered result and comment.
    Game& get_game() { return game_; }

    static constexpr int help_context = 18;

private:
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_home_score_change(WPARAM wParam, LPARAM lParam);
    void on_away_score_change(WPARAM wParam, LPARAM lParam);
    void on_kind_change(WPARAM wParam, LPARAM lParam);
    void on_ctl_color_static(WPARAM wParam, LPARAM lParam);

    void rebuild_kinds();
    void add_kind(const Bcl_str& text, RESULT kind);
    // OK takes a kind of the list only: while none is chosen it is disabled.
    void update_ok() const;

    Bcl_edit home_name_;
    Bcl_edit away_name_;
    Edit_num home_score_;
    Edit_num away_score_;
    Bcl_combbox kind_choice_;
    Bcl_edit comment_;
    Game game_;
    std::vector<RESULT> kinds_;
};
