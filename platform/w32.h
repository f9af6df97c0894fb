#pragma once
// The platform API the program is written against: types, the window manager,
// menus, GDI and the kernel. Everything the program above the platform layer calls comes
// through this header.
#include "platform/w32_combo.h"
#include "platform/w32_commctrl.h"
#include "platform/w32_commctrl_misc.h"
#include "platform/w32_dialog.h"
#include "platform/w32_edit.h"
#include "platform/w32_gdi.h"
#include "platform/w32_header.h"
#include "platform/w32_imm.h"
#include "platform/w32_kernel.h"
#include "platform/w32_listview.h"
#include "platform/w32_mdi.h"
#include "platform/w32_menu.h"
#include "platform/w32_notify.h"
#include "platform/w32_print.h"
#include "platform/w32_statusbar.h"
#include "platform/w32_tooltip.h"
#include "platform/w32_types.h"
#include "platform/w32_user.h"
#include "platform/w32_winpos.h"
#include "platform/w32_winspool.h"
