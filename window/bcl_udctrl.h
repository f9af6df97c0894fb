#pragma once
// The common controls' up-down control. Its one user, the date-time
// picker, handles its UDN_DELTAPOS notifications.
#include "window/bcl_ctrl.h"

class Bcl_udctrl : public Bcl_ctrl {
public:
    Bcl_udctrl();
    ~Bcl_udctrl() override;
};
