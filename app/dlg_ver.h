#pragma once
// The version box: the program's name, version and legal line from its
// own version block.
#include "window/bcl_dlg.h"

class Dlg_ver : public Bcl_dlg {
public:
    explicit Dlg_ver(Bcl_wnd* owner);

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int id_text = 2600;

private:
    void on_help(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
};
