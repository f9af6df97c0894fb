#pragma once
// The points adjustments of every team of the competition in one list, to
// add, change and delete. The list works on copies: nothing reaches the
// document before OK, which writes back the teams whose adjustments
// changed and notifies the observers once; Cancel discards everything.
#include <vector>

#include "model/team.h"
#include "window/bcl_listview.h"
#include "window/bcl_resizable_dlg.h"

// One entry of the working list.
struct Inc_dec_win_pt_info {
    Team* team = nullptr;
    int stage = 0;  // the leg from 1; 0: the whole season ("総合")
    int points = 0;
    Bcl_str note;
};

class Dlg_penalty_list : public Bcl_resizable_dlg {
public:
    explicit Dlg_penalty_list(Bcl_wnd* parent);
    ~Dlg_penalty_list() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int help_context = 13;

private:
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_add(WPARAM wParam, LPARAM lParam);
    void on_change(WPARAM wParam, LPARAM lParam);
    void on_delete(WPARAM wParam, LPARAM lParam);
    void on_list_key(WORD key);

    // Whether `a` goes before `b`: by group, then team, then leg.
    static bool is_before(const Inc_dec_win_pt_info& a, const Inc_dec_win_pt_info& b);
    // Into its place in the working list and the rows.
    void insert_sorted(const Inc_dec_win_pt_info& entry);
    void insert_row(int row, const Inc_dec_win_pt_info& entry);
    void write_cells(int row, const Inc_dec_win_pt_info& entry);
    int selected_row() const;
    void show_popup(POINT client_point);

    Bcl_listview list_;
    std::vector<Inc_dec_win_pt_info> entries_;
};
