#pragma once
// The small common controls: the progress bar, the up-down control and the
// month calendar, the notifications they share with the other common
// controls, and the date-time picker's messages and notification codes,
// all with their documented values.
#include "platform/w32_kernel.h"
#include "platform/w32_types.h"
#include "platform/w32_user.h"

// Initialisation of the common controls. Every class is registered with the
// window manager from the start; these calls only report success.
typedef struct tagINITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100

void InitCommonControls(void);
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// Notification codes every common control may send in WM_NOTIFY.
#define NM_OUTOFMEMORY (0U - 1U)
#define NM_CLICK (0U - 2U)
#define NM_DBLCLK (0U - 3U)
#define NM_RETURN (0U - 4U)
#define NM_RCLICK (0U - 5U)
#define NM_RDBLCLK (0U - 6U)
#define NM_SETFOCUS (0U - 7U)
#define NM_KILLFOCUS (0U - 8U)
#define NM_KEYDOWN (0U - 15U)

// NM_KEYDOWN: the key and the key message's lParam.
typedef struct tagNMKEY {
    NMHDR hdr;
    UINT nVKey;
    UINT uFlags;
} NMKEY, *LPNMKEY;

// Progress bar.
#define PROGRESS_CLASSA "msctls_progress32"
#define PBM_SETRANGE (WM_USER + 1)  // lParam: MAKELPARAM(low, high)
#define PBM_SETPOS (WM_USER + 2)  // returns the previous position
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETRANGE32 (WM_USER + 6)  // wParam low, lParam high
#define PBM_GETRANGE (WM_USER + 7)  // wParam TRUE: the low limit, else the high; lParam a PBRANGE or null
#define PBM_GETPOS (WM_USER + 8)

typedef struct {
    int iLow;
    int iHigh;
} PBRANGE, *PPBRANGE;

// Up-down control.
#define UPDOWN_CLASSA "msctls_updown32"
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080

#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

#define UDM_SETRANGE (WM_USER + 101)  // lParam: MAKELPARAM(max, min)
#define UDM_GETRANGE (WM_USER + 102)  // returns MAKELONG(max, min)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)  // HIWORD non-zero when the buddy's text is not a number
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETRANGE32 (WM_USER + 111)  // wParam min, lParam max
#define UDM_GETRANGE32 (WM_USER + 112)  // wParam, lParam: int* min, int* max
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)  // lParam: BOOL* error, or null

#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

// UDN_DELTAPOS, sent before the position moves; a non-zero answer keeps it.
typedef struct _NM_UPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
} NMUPDOWN, *LPNMUPDOWN;

// Month calendar.
#define MONTHCAL_CLASSA "SysMonthCal32"
#define MCS_DAYSTATE 0x0001
#define MCS_MULTISELECT 0x0002
#define MCS_WEEKNUMBERS 0x0004
#define MCS_NOTODAYCIRCLE 0x0008
#define MCS_NOTODAY 0x0010

#define MCM_FIRST 0x1000
#define MCM_GETCURSEL (MCM_FIRST + 1)  // lParam: SYSTEMTIME*
#define MCM_SETCURSEL (MCM_FIRST + 2)  // lParam: SYSTEMTIME*; FALSE outside the range
#define MCM_GETMINREQRECT (MCM_FIRST + 9)  // lParam: RECT*
#define MCM_SETTODAY (MCM_FIRST + 12)  // lParam: SYSTEMTIME*, null for the system's date
#define MCM_GETTODAY (MCM_FIRST + 13)
#define MCM_GETRANGE (MCM_FIRST + 17)  // lParam: SYSTEMTIME[2]; returns the GDTR_ flags set
#define MCM_SETRANGE (MCM_FIRST + 18)  // wParam: GDTR_ flags, lParam: SYSTEMTIME[2]

#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002

#define MCN_FIRST (0U - 746U)
#define MCN_SELECT (MCN_FIRST)
#define MCN_GETDAYSTATE (MCN_FIRST - 1)
#define MCN_SELCHANGE (MCN_FIRST - 3)

// MCN_SELCHANGE and MCN_SELECT: the selected day (start and end are the
// same day in a single-selection calendar).
typedef struct tagNMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
} NMSELCHANGE, *LPNMSELCHANGE;
typedef NMSELCHANGE NMSELECT, *LPNMSELECT;

// Date-time picker messages and notifications; its style bits are in
// w32_commctrl.h. The program's own "DTP" control answers DTM_GETMONTHCAL
// and sends DTN_DATETIMECHANGE, DTN_DROPDOWN and DTN_CLOSEUP.
#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETFORMATA (DTM_FIRST + 5)
#define DTM_SETMCCOLOR (DTM_FIRST + 6)
#define DTM_GETMCCOLOR (DTM_FIRST + 7)
#define DTM_GETMONTHCAL (DTM_FIRST + 8)
#define DTM_SETMCFONT (DTM_FIRST + 9)
#define DTM_GETMCFONT (DTM_FIRST + 10)

#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1

#define DTN_FIRST (0U - 760U)
#define DTN_DATETIMECHANGE (DTN_FIRST + 1)
#define DTN_USERSTRINGA (DTN_FIRST + 2)
#define DTN_WMKEYDOWNA (DTN_FIRST + 3)
#define DTN_FORMATA (DTN_FIRST + 4)
#define DTN_FORMATQUERYA (DTN_FIRST + 5)
#define DTN_DROPDOWN (DTN_FIRST + 6)
#define DTN_CLOSEUP (DTN_FIRST + 7)
