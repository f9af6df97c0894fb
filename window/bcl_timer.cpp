/*
 * Sets and kills one timer on its owner's window; running_ stops stop from killing a timer never
 * started.
 */
#include "window/bcl_timer.h"

UINT_PTR Bcl_timer::start(Bcl_wnd* owner)
{
    owner_ = owner;
    UINT_PTR result = SetTimer(owner_->get_hwnd(), timer_id_, interval_, nullptr);
    running_ = true;
    return result;
}

void Bcl_timer::stop()
{
    if (!running_) {
        return;
    }
    KillTimer(owner_->get_hwnd(), timer_id_);
    running_ = false;
}
