#pragma once
// Printing through GDI: the printer's settings (DEVMODEA), printer device
// contexts and their documents and pages, and the page set-up request that
// names the default printer.
#include "platform/w32_types.h"

// DEVMODEA: the settings of a printer. Only the printer's part of the record
// is kept; dmSize is sizeof(DEVMODEA) and dmDriverExtra is 0 here.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32

typedef struct _devicemodeA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;  // tenths of a millimetre
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;  // dots per inch when positive
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmNup;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
} DEVMODEA, *PDEVMODEA, *LPDEVMODEA;

#define DM_SPECVERSION 0x0401

// dmFields
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_SCALE 0x00000010
#define DM_COPIES 0x00000100
#define DM_PRINTQUALITY 0x00000400
#define DM_COLOR 0x00000800
#define DM_YRESOLUTION 0x00002000

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

#define DMPAPER_LETTER 1
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMPAPER_B4 12  // JIS B4
#define DMPAPER_B5 13  // JIS B5, 182 x 257 mm
#define DMPAPER_USER 256  // the size is in dmPaperWidth and dmPaperLength

#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

// DocumentPropertiesA modes (DM_UPDATE .. DM_MODIFY are the older names).
#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_OUT_BUFFER DM_COPY
#define DM_IN_PROMPT DM_PROMPT
#define DM_IN_BUFFER DM_MODIFY

// A printer device context: driver is ignored, device names a printer of
// EnumPrintersA, port is ignored, the settings (may be null: the printer's
// own) choose paper and orientation. Null when no such printer exists.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* settings);

// The print document of a printer DC.
typedef struct _DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;  // a file to print into; null: the printer's own place
    LPCSTR lpszDatatype;
    DWORD fwType;
} DOCINFOA, *LPDOCINFOA;

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)

// StartDocA gives a job number above 0, or SP_ERROR; the others above 0 on
// success. A printer that writes a file asks the user for its name at
// StartDocA when lpszOutput is null; cancelling fails the call.
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

// The layer's own call: the file the last document started on a printer DC
// is written into, the one its DOCINFOA named or the one the user chose at
// StartDocA, also after that document failed or ended. Returns the name's
// length, 0 when there is none; the name with its terminator is copied into
// `buffer` when `size` has room for both.
int GetPrintFileA(HDC dc, LPSTR buffer, int size);

// The page set-up request. Only PSD_RETURNDEFAULT is served: the default
// printer's DEVMODEA and DEVNAMES come back in new global blocks, and no
// dialog is shown. Without a default printer it returns FALSE.
typedef UINT_PTR(CALLBACK* LPPAGESETUPHOOK)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPPAGEPAINTHOOK)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPSDA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    POINT ptPaperSize;
    RECT rtMinMargin;
    RECT rtMargin;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPAGESETUPHOOK lpfnPageSetupHook;
    LPPAGEPAINTHOOK lpfnPagePaintHook;
    LPCSTR lpPageSetupTemplateName;
    HGLOBAL hPageSetupTemplate;
} PAGESETUPDLGA, *LPPAGESETUPDLGA;

#define PSD_DEFAULTMINMARGINS 0x00000000
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008
#define PSD_RETURNDEFAULT 0x00000400

// The names of a printer: offsets in bytes from the start of the block.
typedef struct tagDEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
} DEVNAMES, *LPDEVNAMES;

#define DN_DEFAULTPRN 0x0001

BOOL PageSetupDlgA(LPPAGESETUPDLGA setup);
