#pragma once
// The toolbar common control (ToolbarWindow32): a row of picture buttons
// along the top of its parent, their pictures from the system's standard
// strip or from the program's bitmaps, with tooltips asked of the parent
// through TTN_NEEDTEXTA. Documented values.
#include "platform/w32_types.h"
#include "platform/w32_user.h"

#define TOOLBARCLASSNAMEA "ToolbarWindow32"

// Window styles.
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800

// Button styles (TBBUTTON::fsStyle).
#define TBSTYLE_BUTTON 0x00
#define TBSTYLE_SEP 0x01
#define TBSTYLE_CHECK 0x02
#define TBSTYLE_GROUP 0x04
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)

// Button states (TBBUTTON::fsState).
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10

typedef struct _TBBUTTON {
    int iBitmap;  // the picture's index; a separator's width (0: the default)
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    DWORD_PTR dwData;
    INT_PTR iString;
} TBBUTTON, *PTBBUTTON, *LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

// TB_ADDBITMAP: the system's strips (hInst HINST_COMMCTRL, nID IDB_...) or
// a bitmap of the program's (hInst null, nID the HBITMAP).
typedef struct {
    HINSTANCE hInst;
    UINT_PTR nID;
} TBADDBITMAP, *LPTBADDBITMAP;

#define HINST_COMMCTRL ((HINSTANCE)(LONG_PTR)-1)
#define IDB_STD_SMALL_COLOR 0
#define IDB_STD_LARGE_COLOR 1

// The pictures of the standard strip.
#define STD_CUT 0
#define STD_COPY 1
#define STD_PASTE 2
#define STD_UNDO 3
#define STD_REDOW 4
#define STD_DELETE 5
#define STD_FILENEW 6
#define STD_FILEOPEN 7
#define STD_FILESAVE 8
#define STD_PRINTPRE 9
#define STD_PROPERTIES 10
#define STD_HELP 11
#define STD_FIND 12
#define STD_REPLACE 13
#define STD_PRINT 14

// Messages. Buttons are named by their command (wParam) unless noted.
#define TB_ENABLEBUTTON (WM_USER + 1)  // lParam LOWORD: enable
#define TB_CHECKBUTTON (WM_USER + 2)  // lParam LOWORD: check
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)  // -1 for no such button
#define TB_ADDBITMAP (WM_USER + 19)  // wParam the count; the first new picture's index, -1 on failure
#define TB_ADDBUTTONSA (WM_USER + 20)  // wParam the count, lParam the TBBUTTON array
#define TB_DELETEBUTTON (WM_USER + 22)  // wParam the index
#define TB_GETBUTTON (WM_USER + 23)  // wParam the index, lParam a TBBUTTON
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETITEMRECT (WM_USER + 29)  // wParam the index, lParam a RECT
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)

// LoadImageA flags the toolbar's bitmaps are loaded with: a bitmap's
// see-through parts already show the face colour of the buttons.
#define LR_LOADTRANSPARENT 0x0020
#define LR_LOADMAP3DCOLORS 0x1000
