#pragma once
// The results of one round (節) at a time, chosen in a list of rounds or
// stepped with "前節" and "次節"; the rest is the list of games the result
// entry by date shares (Dlg_result_list).
#include <map>
#include <vector>

#include "dialogs/dlg_result_list.h"
#include "model/round.h"

using Dlg_result_round_info = Dlg_result_info;

class Dlg_result_round : public Dlg_result_list {
public:
    explicit Dlg_result_round(Bcl_wnd* parent);
    ~Dlg_result_round() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

private:
    void on_round_change(WPARAM wParam, LPARAM lParam);
    void on_prev_round(WPARAM wParam, LPARAM lParam);
    void on_next_round(WPARAM wParam, LPARAM lParam);

    void build_round_map();
    void load_round();
    void commit() override;
    // "第N節", or "節未定" for the games without a round.
    Bcl_str current_label() const override;
    // Shows the round at `index` of the round choice.
    void go_to(int index);

    Bcl_button prev_;
    Bcl_combbox round_choice_;
    Bcl_button next_;
    std::map<Round, std::vector<Game*>> games_by_round_;
    std::vector<Round> rounds_;
    Round current_;
};
