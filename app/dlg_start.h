#pragma once
// The start dialog: a process started without a command line asks whether
// to make a new competition or to open a data file.
#include "window/bcl_dlg.h"

class Dlg_start : public Bcl_dlg {
public:
    explicit Dlg_start(Bcl_wnd* owner);

    // After OK: whether "新規作成" was chosen.
    bool is_new() const { return new_chosen_; }

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int id_new = 200;
    static constexpr int id_open = 201;

private:
    void on_help(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);

    bool new_chosen_ = true;
};
