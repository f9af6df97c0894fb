/*
 * Wraps the common controls' progress bar, setting its range and position by message.
 */
#include "window/bcl_progressbar.h"

Bcl_progressbar::Bcl_progressbar()
{
    class_name_ = "msctls_progress32";
    style_ = WS_CHILD | WS_VISIBLE;
    title_ = "";
    InitCommonControls();
}

Bcl_progressbar::~Bcl_progressbar() = default;

void Bcl_progressbar::set_range(int low, int high) const
{
    // MAKELPARAM keeps only the low 16 bits of each limit.
    send_message(PBM_SETRANGE, 0, MAKELPARAM(low, high));
}

void Bcl_progressbar::set_pos(int pos) const
{
    send_message(PBM_SETPOS, static_cast<WPARAM>(pos), 0);
}
