/*
 * An up-down control setting its buddy's integer, moved by arrow keys.
 */
#include "window/bcl_udctrl.h"

Bcl_udctrl::Bcl_udctrl()
{
    class_name_ = "MSCTLS_UPDOWN32";
    style_ = WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    title_ = "";
}

Bcl_udctrl::~Bcl_udctrl() = default;
