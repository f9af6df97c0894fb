#pragma once
// The multiple-document interface of the platform API: the MDICLIENT window
// that holds a frame's document windows, its messages, and the default
// processing of the frame and of its children. Documented values.
#include "platform/w32_types.h"
#include "platform/w32_user.h"

// The MDICLIENT's creation data (CreateWindowExA's last argument).
typedef struct tagCLIENTCREATESTRUCT {
    HMENU hWindowMenu;  // the pop-up to which the children's list is appended; may be null
    UINT idFirstChild;  // the command id of the first child in that list
} CLIENTCREATESTRUCT, *LPCLIENTCREATESTRUCT;

// A child to create (WM_MDICREATE); CREATESTRUCTA::lpCreateParams points to
// it in the child's WM_NCCREATE and WM_CREATE.
typedef struct tagMDICREATESTRUCTA {
    LPCSTR szClass;
    LPCSTR szTitle;
    HANDLE hOwner;  // the module instance
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
} MDICREATESTRUCTA, *LPMDICREATESTRUCTA;

// Messages to the MDICLIENT (and WM_MDIACTIVATE to the children).
#define WM_MDICREATE 0x0220  // lParam MDICREATESTRUCTA*; returns the child
#define WM_MDIDESTROY 0x0221  // wParam the child
#define WM_MDIACTIVATE                                                                                                 \
    0x0222  // to the client: wParam the child; to a child: wParam the one losing, lParam the one gaining
#define WM_MDIRESTORE 0x0223  // wParam the child
#define WM_MDINEXT 0x0224  // wParam the child to start from (0: the active one), lParam 0 next, 1 previous
#define WM_MDIMAXIMIZE 0x0225  // wParam the child
#define WM_MDITILE 0x0226  // wParam MDITILE_ flags
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229  // lParam: null or a BOOL* that gets whether it is maximized

#define MDITILE_VERTICAL 0x0000  // side by side
#define MDITILE_HORIZONTAL 0x0001  // one above another
#define MDITILE_SKIPDISABLED 0x0002

// The MDICLIENT's own style: children keep exactly the style they are given.
#define MDIS_ALLCHILDSTYLES 0x0001

// Sends WM_MDICREATE to the client; the child's window or null.
HWND CreateMDIWindowA(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND client,
    HINSTANCE instance, LPARAM param);
// What the frame's window procedure passes on instead of DefWindowProcA:
// commands of the window menu activate their child, the focus goes on to
// the active child, the client fills the frame on WM_SIZE.
LRESULT DefFrameProcA(HWND frame, HWND client, UINT msg, WPARAM wparam, LPARAM lparam);
// What a child's window procedure passes on instead of DefWindowProcA.
LRESULT DefMDIChildProcA(HWND child, UINT msg, WPARAM wparam, LPARAM lparam);
// Ctrl+F4 closes the active child, Ctrl+F6 (Ctrl+Tab) activates the next
// one, with Shift the previous one; nonzero when the message was taken.
BOOL TranslateMDISysAccel(HWND client, LPMSG msg);
