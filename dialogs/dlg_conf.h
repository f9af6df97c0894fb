#pragma once
// The settings of a competition: extra time, decision by lot, replays, the
// points, the standard time zone, the words for the two sides, the order
// of tie-break rules and the groups with their teams. Works on copies:
// only OK writes them into the document (set_conf) and notifies once.
// The lists of rules and groups are edited through a pop-up menu and the
// rule, group and team dialogs; rules are reordered by dragging.
#include <vector>

#include "dialogs/list_drag.h"
#include "dialogs/rule_order.h"
#include "model/conf.h"
#include "model/group_info.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_listview.h"
#include "window/bcl_resizable_dlg.h"
#include "window/dtpicker/bcl_dtpicker.h"
#include "window/edit_num.h"

class Dlg_conf : public Bcl_resizable_dlg {
public:
    explicit Dlg_conf(Bcl_wnd* parent);
    ~Dlg_conf() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    // OK enabled exactly when there is a rule and a group and the two
    // words are given and differ.
    void check_ok();

    static constexpr int help_context = 12;
    static constexpr int max_groups = 65535;
    static constexpr uint32_t drag_timer_id = 1;

private:
    // The lists' single columns follow their widths.
    void on_layout_moved() override;
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_mouse_move(WPARAM wParam, LPARAM lParam);
    void on_lbutton_up(WPARAM wParam, LPARAM lParam);
    void on_rbutton_down(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_timer(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_extra_time(WPARAM wParam, LPARAM lParam);
    void on_lottery(WPARAM wParam, LPARAM lParam);
    void on_word(WPARAM wParam, LPARAM lParam);
    void on_add(WPARAM wParam, LPARAM lParam);
    void on_change(WPARAM wParam, LPARAM lParam);
    void on_delete(WPARAM wParam, LPARAM lParam);

    // Initialisation, in its order.
    void attach_controls();
    void show_choices();
    void show_zone();
    void fill_lists();
    void build_layout();

    // The points grid for the choices of the combo boxes, and back into the
    // settings by the flags the settings hold.
    void update_points();
    void store_points();
    void set_column_widths();

    // The rule list (917).
    void on_rule_notify(const NMHDR& hdr, LPARAM lParam);
    void show_rule_menu(POINT client_point);
    void add_rule();
    void change_rule();
    void delete_rule();
    void begin_drag();
    // The group list (919).
    void on_group_notify(const NMHDR& hdr, LPARAM lParam);
    void show_group_menu(POINT client_point);
    void add_group();
    void change_group();
    void delete_group();

    Bcl_combbox extra_time_;
    Bcl_combbox lottery_;
    Bcl_button replay_;
    Bcl_ctrl win_label_;
    Edit_num win_;
    Bcl_ctrl win_b_label_;
    Edit_num win_b_;
    Bcl_ctrl win_c_label_;
    Edit_num win_c_;
    Bcl_ctrl loss_label_;
    Edit_num loss_;
    Bcl_ctrl loss_b_label_;
    Edit_num loss_b_;
    Bcl_ctrl loss_c_label_;
    Edit_num loss_c_;
    Bcl_combbox zone_sign_;
    Bcl_dtpicker zone_;
    Bcl_listview rule_list_;
    Bcl_listview group_list_;
    Bcl_edit home_word_;
    Bcl_edit away_word_;
    Bcl_button ok_button_;
    List_drag drag_;
    Conf conf_;
    Rule_order rules_;
    std::vector<Group_info> groups_;
    int notify_id_ = 0;
};
