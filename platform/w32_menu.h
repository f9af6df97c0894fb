#pragma once
// Menus and accelerators of the platform API: menu bars and pop-up menus,
// their items' states, tracking a pop-up at a point, accelerator tables.
// ANSI functions; item texts are CP932 bytes.
#include "platform/w32_types.h"
#include "platform/w32_user.h"

// Item kinds and states (AppendMenuA, InsertMenuA, GetMenuState).
#define MF_INSERT 0x00000000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_STRING 0x00000000L
#define MF_SEPARATOR 0x00000800L
#define MF_POPUP 0x00000010L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MFS_ENABLED MF_ENABLED
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_DEFAULT MF_DEFAULT

// TrackPopupMenu.
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

// Accelerator entries.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
} ACCEL, *LPACCEL;

HMENU CreateMenu(void);
HMENU CreatePopupMenu(void);
// Destroys the menu and the pop-up menus its items open.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP, id is the pop-up menu the item opens; the menu then owns it.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);

HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
// Lays out and redraws the window's menu bar after its items changed.
BOOL DrawMenuBar(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// The command id; -1 for an item that opens a pop-up or an item that is not there.
UINT GetMenuItemID(HMENU menu, int position);
// MF_ flags of the item (with the pop-up's item count in the high byte); -1 when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED); -1 when the item is missing.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
// The previous check state; -1 when the item is missing.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// One default item per menu, drawn bold; (UINT)-1 clears it.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT by_position);

// The window's system menu (its commands arrive as WM_SYSCOMMAND); null for
// a window without WS_SYSMENU. With revert, the menu goes back to its
// usual items and null is returned.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// Shows a pop-up menu at a screen point and tracks it until an item is
// chosen or the menu is dismissed; the chosen command goes to owner as
// WM_COMMAND (or is returned with TPM_RETURNCMD).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTableA(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// A key message that matches an entry becomes WM_COMMAND (1 in the high
// word) sent to hwnd; nonzero when it did.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg);
