#pragma once
// Edits one group of the settings dialog's working list: its name and its
// teams, which it adds, changes and deletes through the team dialog. Works
// on a copy: the caller takes the edited record after OK.
#include "model/group_info.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_listview.h"
#include "window/bcl_resizable_dlg.h"

class Dlg_group : public Bcl_resizable_dlg {
public:
    Dlg_group(Bcl_wnd* parent, const Group_info& info);
    ~Dlg_group() override;

    // The record with the name and teams edited; its group and whether it
    // had games come back as they were given.
    Group_info& get_group_info() { return info_; }

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int help_context = 12;
    // The most teams a group can hold.
    static constexpr int max_teams = 65535;

private:
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_name(WPARAM wParam, LPARAM lParam);
    void on_add(WPARAM wParam, LPARAM lParam);
    void on_change(WPARAM wParam, LPARAM lParam);
    void on_delete(WPARAM wParam, LPARAM lParam);

    // OK needs a name and at least two teams.
    void check_ok();
    void insert_row(int row, const Team_info& team);
    void write_row(int row, const Team_info& team);
    int selected_row() const;
    // A team with a game of any kind stays: the document never drops a game.
    bool can_delete(int row) const;
    void show_popup(POINT client_point);
    // The colour column: a swatch of each team's colour drawn over the cell.
    LRESULT custom_draw(const NMLVCUSTOMDRAW& draw) const;

    Bcl_edit name_edit_;
    Bcl_listview list_;
    Bcl_button ok_button_;
    Group_info info_;
};
