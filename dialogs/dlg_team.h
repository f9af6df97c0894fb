#pragma once
// Edits one team's name, colour and note. Works on copies: the caller
// reads the three values after OK.
#include "foundation/bcl_str.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_resizable_dlg.h"

class Dlg_team : public Bcl_resizable_dlg {
public:
    Dlg_team(Bcl_wnd* parent, const Bcl_str& name, int color, const Bcl_str& note);
    ~Dlg_team() override;

    Bcl_str get_name() const { return name_; }
    int get_color() const { return color_; }
    Bcl_str get_note() const { return note_; }

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int help_context = 12;

private:
    void on_draw_item(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_name(WPARAM wParam, LPARAM lParam);
    void on_color(WPARAM wParam, LPARAM lParam);

    Bcl_edit name_edit_;
    Bcl_edit note_edit_;
    Bcl_button ok_button_;
    Bcl_str name_;
    Bcl_str note_;
    int color_;
};
