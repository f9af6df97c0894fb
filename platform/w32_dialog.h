#pragma once
// Dialogs from templates, the dialog manager's keyboard, the program's
// resources (icons, bitmaps, strings) and icons.
#include "platform/w32_types.h"
#include "platform/w32_user.h"

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Dialog messages.
#define WM_NEXTDLGCTL 0x0028
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// WM_HELP's record.
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002
typedef struct tagHELPINFO {
    UINT cbSize;
    int iContextType;  // HELPINFO_WINDOW or HELPINFO_MENUITEM
    int iCtrlId;
    HANDLE hItemHandle;  // the window (or menu) that had the focus
    DWORD_PTR dwContextId;
    POINT MousePos;  // screen coordinates
} HELPINFO, *LPHELPINFO;

// DrawIconEx.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

// Static controls showing a picture: the control keeps its template size
// instead of taking the picture's.
#define SS_REALSIZECONTROL 0x00000040L

// Dialogs. A template is a DIALOG or DIALOGEX of the program's resources,
// named by string or by MAKEINTRESOURCEA(number). DialogBoxParamA runs the
// dialog modally (its owner disabled meanwhile) and returns the code given
// to EndDialog, or -1 when the dialog could not be made (no such template).
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param);
#define DialogBoxA(i, t, o, p) DialogBoxParamA(i, t, o, p, 0)
// A modeless dialog; with DS_CONTROL in its template a child window of
// `parent` (a page inside another dialog). Null when it cannot be made.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param);
#define CreateDialogA(i, t, p, f) CreateDialogParamA(i, t, p, f, 0)
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
// The dialog keys (Tab, arrows, Enter, Esc, mnemonics, F1) for `msg` when
// it is meant for `dialog` or one of its controls; TRUE when it took the
// message (the caller then neither translates nor dispatches it).
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels, with the dialog's font.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits(void);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);

// Icons: the program's ICON resources (PNG images with transparency) and
// the system's (IDI_ with a null instance). DrawIconEx with cx and cy 0
// draws at the icon's own size (DI_DEFAULTSIZE: the system's size).
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker_free, UINT flags);
HICON CopyIcon(HICON icon);

// The program's string table.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
