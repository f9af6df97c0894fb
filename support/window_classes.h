#pragma once
// Window classes that several fixtures of one test program need. A class
// is registered once per process: a second registration fails (and the
// class library reports it in a message box), so every fixture asks here,
// whichever runs first.
#include "window/dtpicker/bcl_dtpicker.h"

inline bool dtpicker_class_registered()
{
    static const bool registered = Bcl_dtpicker().register_class(nullptr);
    return registered;
}
