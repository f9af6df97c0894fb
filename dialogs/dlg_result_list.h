#pragma once
// What the result entry by round and the result entry by date share: the
// games of the current round (date) as working records, listed with the two
// teams, their result marks and the score, filtered by group; a double
// click (or "編集") opens the game result editor on a row's game; edited
// rows are bold until registered ("登録", or Yes to the question asked
// before edits would be left); registering writes every record back and
// notifies the observers once.
#include <vector>

#include "model/game.h"
#include "model/group.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_font.h"
#include "window/bcl_listview.h"
#include "window/bcl_resizable_dlg.h"

// The working record of one game of the round (date) shown.
struct Dlg_result_info {
    bool edited = false;  // changed in the editor since loaded or registered
    Game* stored = nullptr;  // the document's game
    Game game;  // the working copy
};

class Dlg_result_list : public Bcl_resizable_dlg {
public:
    static constexpr int help_context = 17;

    ~Dlg_result_list() override;
    // The close box: asks first when there are edits.
    void close(WPARAM wParam, LPARAM lParam) override;

    static Bcl_str get_score_text(const Game& game);

protected:
    // The template's items that both dialogs have.
    struct Items {
        int filter_frame;
        int group_choice;
        int list;
    };

    Dlg_result_list(Bcl_wnd* parent, const Bcl_str& template_name, const Items& items);

    // The label of what is shown, for the two questions.
    virtual Bcl_str current_label() const = 0;
    virtual void commit() = 0;
    // Notifications of other controls than the list.
    virtual void on_other_notify(WPARAM wParam, LPARAM lParam);

    // Initialisation, in its order: the common controls and the list's
    // columns; the group choice; the minimum size, the layout and centring.
    void attach_common();
    void fill_groups();
    void finish_init();

    // The records of the games (none when null); registering is disabled.
    void load_records(const std::vector<Game*>* games);
    void fill_list();
    // Enables or disables a button; one that has the focus passes it to the
    // next control before it is disabled, so that the keys still reach the
    // dialog.
    void enable_button(Bcl_button& button, bool on);
    // Whether edits may be left: asks when there are any.
    bool confirm_changes();
    // The phases of registering: every record written back; the rows of a
    // reloaded set of games written over the old ones in place (rows are
    // never deleted, registering removes no game); the end.
    void write_back();
    void rewrite_rows(const std::vector<Game*>* games);
    void end_commit();

    Bcl_combbox group_choice_;
    Bcl_listview list_;
    Bcl_button register_;
    std::vector<const Group*> groups_;  // null: every group
    std::vector<Dlg_result_info> records_;
    std::vector<int> rows_;
    bool changed_ = false;
    Bcl_font bold_;

private:
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_register(WPARAM wParam, LPARAM lParam);
    void on_close_button(WPARAM wParam, LPARAM lParam);
    void on_group_change(WPARAM wParam, LPARAM lParam);
    void on_edit(WPARAM wParam, LPARAM lParam);
    void on_right_click();
    void on_list_key(WORD key);
    void on_custom_draw(const NMLVCUSTOMDRAW& cd);

    bool shown(const Dlg_result_info& record) const;
    void write_row(int row, const Dlg_result_info& record, bool insert);
    void write_result_cells(int row, const Game& game);
    int selected_row() const;
    void show_popup(POINT client_point);

    Items items_;
};
