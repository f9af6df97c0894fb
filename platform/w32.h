#pragma once
// The platform API the program is written against: types, the window manager
// and GDI. Everything the program above the platform layer calls comes
// through this header.
#include "platform/w32_types.h"
#include "platform/w32_user.h"
#include "platform/w32_gdi.h"
