/*
 * Keeps a resizable dialog's column of controls fitted to its client area: place_layout records
 * the minimum size and places the column, WM_SIZE moves it in one batch, WM_GETMINMAXINFO enforces
 * the minimum, F1 opens help, and WM_DESTROY empties the column for the next showing.
 */
#include "window/bcl_resizable_dlg.h"

#include "window/bcl_htmlhelp.h"
#include "window/bcl_mover.h"

Bcl_resizable_dlg::Bcl_resizable_dlg(
    Bcl_wnd* owner, const Bcl_str& template_name, int help_context, Min_track_size::Height height)
    : Bcl_dlg(owner, template_name), help_context_(help_context), height_(height)
{
    add_message(WM_SIZE, &Bcl_resizable_dlg::on_size);
    add_message(WM_GETMINMAXINFO, &Bcl_resizable_dlg::on_get_min_max_info);
    add_message(WM_HELP, &Bcl_resizable_dlg::on_help);
    add_message(WM_DESTROY, &Bcl_resizable_dlg::on_destroy);
}

Bcl_resizable_dlg::~Bcl_resizable_dlg() = default;

void Bcl_resizable_dlg::place_layout()
{
    min_size_.keep(*this);
    layout_.place(0, 0, get_client_width(), get_client_height());
    placed_ = true;
}

void Bcl_resizable_dlg::on_size(WPARAM, LPARAM lParam)
{
    // The window is sized while it is made, before its controls are there.
    if (!placed_) {
        return;
    }
    {
        // The mover applies its batch when this block closes, so on_layout_moved sees the controls
        // already moved.
        Bcl_mover mover;
        layout_.move(mover, 0, 0, LOWORD(lParam), HIWORD(lParam));
    }
    on_layout_moved();
}

void Bcl_resizable_dlg::on_get_min_max_info(WPARAM, LPARAM lParam)
{
    min_size_.apply(lParam, height_);
}

void Bcl_resizable_dlg::on_help(WPARAM, LPARAM)
{
    Bcl_htmlhelp& help = Bcl_htmlhelp::get_instance();
    // Context 0 opens the contents; any other number opens that page.
    if (help_context_ == help_contents) {
        help.show_contents();
    } else {
        help.show_context(help_context_);
    }
}

void Bcl_resizable_dlg::on_destroy(WPARAM, LPARAM)
{
    layout_.clear();
    placed_ = false;
    set_unhandled();
}
