#pragma once
// The status bar common control (msctls_statusbar32): a strip along the
// bottom of its parent, divided into parts that show texts, with a size
// grip at its right end. Documented values.
#include "platform/w32_types.h"
#include "platform/w32_user.h"

#define STATUSCLASSNAMEA "msctls_statusbar32"

// wParam the number of parts, lParam an int array of their right edges in
// client coordinates (-1: to the bar's right end).
#define SB_SETPARTS (WM_USER + 4)
// wParam the array's size, lParam the array or null; returns the number of parts.
#define SB_GETPARTS (WM_USER + 6)
// wParam the part (low byte) and SBT_ drawing flags (high byte), lParam the text.
#define SB_SETTEXTA (WM_USER + 1)
// wParam the part, lParam a buffer; low word the length, high word the flags.
#define SB_GETTEXTA (WM_USER + 2)
#define SB_GETTEXTLENGTHA (WM_USER + 3)
// wParam the part, lParam a RECT that gets its place.
#define SB_GETRECT (WM_USER + 10)

#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
