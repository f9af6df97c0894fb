#pragma once
// What the list view, the header and the tooltip share with each other:
// notification codes, custom draw, texts asked for by callback.
#include <cstddef>

#include "platform/w32_commctrl_misc.h"
#include "platform/w32_types.h"
#include "platform/w32_user.h"

// The size of a structure up to and including one member, for the records
// whose later members a caller may leave out.
#define CCSIZEOF_STRUCT(structname, member) ((int)(offsetof(structname, member) + sizeof(((structname*)0)->member)))

// Colours of the controls: none, or the control's own default.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L

// A text the control asks its owner for when it needs it.
#define LPSTR_TEXTCALLBACKA ((LPSTR)-1L)

// Notification codes beside those every common control sends.
#define NM_CUSTOMDRAW (0U - 12U)
#define NM_HOVER (0U - 13U)
#define NM_NCHITTEST (0U - 14U)
#define NM_RELEASEDCAPTURE (0U - 16U)
#define NM_SETCURSOR (0U - 17U)
#define NM_CHAR (0U - 18U)

// Custom draw: the control asks its parent at each drawing stage; the
// answer (CDRF_) says what else it wants to hear and whether the control
// draws at all.
#define CDDS_PREPAINT 0x00000001
#define CDDS_POSTPAINT 0x00000002
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDDS_ITEMPREERASE (CDDS_ITEM | CDDS_PREERASE)
#define CDDS_ITEMPOSTERASE (CDDS_ITEM | CDDS_POSTERASE)
#define CDDS_SUBITEM 0x00020000

#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_DOERASE 0x00000008
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDRF_NOTIFYPOSTERASE 0x00000040

#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010
#define CDIS_DEFAULT 0x0020
#define CDIS_HOT 0x0040
#define CDIS_MARKED 0x0080
#define CDIS_INDETERMINATE 0x0100

typedef struct tagNMCUSTOMDRAWINFO {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
} NMCUSTOMDRAW, *LPNMCUSTOMDRAW;
