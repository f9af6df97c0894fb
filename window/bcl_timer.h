#pragma once
// One window timer of a window object: its WM_TIMER messages (the timer id
// in wParam) reach the owner's message map. A timer that is a member of its
// owner stops before the owner's window goes, as its destructor stops it.
#include <cstdint>

#include "platform/w32.h"
#include "window/bcl_wnd.h"

class Bcl_timer {
public:
    Bcl_timer(uint32_t timer_id, uint32_t interval_ms) : timer_id_(timer_id), interval_(interval_ms) {}
    Bcl_timer(const Bcl_timer&) = delete;
    Bcl_timer& operator=(const Bcl_timer&) = delete;
    ~Bcl_timer() { stop(); }

    // Sets the timer on the owner's window (again: its interval starts
    // over) and returns what SetTimer returned; the timer counts as running
    // even when that failed.
    UINT_PTR start(Bcl_wnd* owner);
    void stop();

private:
    Bcl_wnd* owner_ = nullptr;
    uint32_t timer_id_;
    uint32_t interval_;
    bool running_ = false;
};
