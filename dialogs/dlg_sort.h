#pragma once
// Picks one tie-break rule out of the candidates its caller offers; the
// caller decides which rules those are. Nothing is written anywhere: the
// caller reads the rule picked after OK.
#include <vector>

#include "model/sort.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_resizable_dlg.h"

class Dlg_sort : public Bcl_resizable_dlg {
public:
    explicit Dlg_sort(Bcl_wnd* parent);
    ~Dlg_sort() override;

    void add_sort(const Sort* sort) { candidates_.push_back(sort); }
    // The rule shown first; without one (or one that is no candidate) the
    // first candidate.
    void set_sort(const Sort* sort) { chosen_ = sort; }
    const Sort* get_sort() const { return chosen_; }

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int help_context = 12;

private:
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_list(WPARAM wParam, LPARAM lParam);
    // OK only with a rule to hand back: an empty list has none.
    void check_ok();

    Bcl_combbox list_;
    Bcl_button ok_button_;
    std::vector<const Sort*> candidates_;
    const Sort* chosen_ = nullptr;
};
