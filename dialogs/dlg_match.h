#pragma once
// Everything about one game on one page, and the two edits that make sense
// for it: its schedule ("日程変更") and its result ("結果登録"). Each edit
// that ends with OK goes into the document at once and notifies the
// observers; the dialog stays open showing the new values.
#include "model/disp_stage.h"
#include "model/game.h"
#include "model/group.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_resizable_dlg.h"

class Dlg_match : public Bcl_resizable_dlg {
public:
    static constexpr int help_context = 14;
    static constexpr int field_count = 12;

    // The game is the document's; the group and stage are the opening
    // table's, for the round label. The dialog keeps its own copy of the
    // stage: a table may close itself while the dialog is open.
    Dlg_match(Bcl_wnd* parent, Game* game, Group* group, Disp_stage* stage);
    ~Dlg_match() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

private:
    void on_change_schedule(WPARAM wParam, LPARAM lParam);
    void on_enter_result(WPARAM wParam, LPARAM lParam);
    void on_close(WPARAM wParam, LPARAM lParam);

    Bcl_edit& field(int id) { return fields_[id - first_field]; }
    // Round, date, time, zone, groups, teams and comment.
    void show_schedule(const Game& game);
    // The marks, the score and the comment.
    void show_result(const Game& game);
    // Paints every field that changed, all before any is shown.
    void show_now();
    Bcl_str round_label(const Round& round) const;

    static constexpr int first_field = 1800;

    Bcl_edit fields_[field_count];
    Game* game_;
    Group* group_;
    Disp_stage stage_;
};
