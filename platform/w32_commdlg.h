#pragma once
// The common dialogs: the file chooser (open and save) and the colour
// chooser. Both are the layer's own dialogs, run modally over their owner.
// The records keep their 64-bit layouts; callers fill lStructSize with
// sizeof (the file record also accepts OPENFILENAME_SIZE_VERSION_400A),
// and a record of any other size is refused with CDERR_STRUCTSIZE.
#include <cstddef>

#include "platform/w32_types.h"
#include "platform/w32_user.h"

// The longest path the system's own buffers hold, the NUL included.
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Why the last chooser returned FALSE: 0 when the user cancelled.
DWORD CommDlgExtendedError(void);

#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_FINDRESFAILURE 0x0006
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// The file chooser.
typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFNA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;  // the module of lpTemplateName
    LPCSTR lpstrFilter;  // pairs of description and pattern ("*.txt;*.csv"), each NUL-ended, then one more NUL
    LPSTR lpstrCustomFilter;  // not used
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // 1-based: the filter shown first, and after OK the one chosen
    LPSTR lpstrFile;  // in: a first name (may hold a folder); out: the full path
    DWORD nMaxFile;  // its size in bytes, the NUL included
    LPSTR lpstrFileTitle;  // out, when given: the name without its folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;  // null or empty: "開く" or "名前を付けて保存"
    DWORD Flags;
    WORD nFileOffset;  // out: where the name starts in lpstrFile
    WORD nFileExtension;  // out: where the extension starts (after the "."), or the NUL
    LPCSTR lpstrDefExt;  // appended to a name typed without extension (see below)
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
} OPENFILENAMEA, *LPOPENFILENAMEA;

#define OPENFILENAME_SIZE_VERSION_400A (offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR))

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLEINCLUDENOTIFY 0x00400000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

// What the hook is told. With OFN_ENABLEHOOK the hook is the dialog
// procedure of a child dialog inside the chooser (made from lpTemplateName
// with OFN_ENABLETEMPLATE, else empty) covering the chooser's client area:
// WM_INITDIALOG with the record as lParam, WM_SIZE when the chooser is
// resized, its own controls' WM_COMMAND, and WM_NOTIFY with an OFNOTIFYA
// from the chooser. To CDN_FILEOK the hook answers nonzero (through
// DWLP_MSGRESULT, returning TRUE) to keep the chooser open.
#define CDN_FIRST (0U - 601U)
#define CDN_INITDONE (CDN_FIRST - 0)
#define CDN_SELCHANGE (CDN_FIRST - 1)
#define CDN_FOLDERCHANGE (CDN_FIRST - 2)
#define CDN_SHAREVIOLATION (CDN_FIRST - 3)
#define CDN_HELP (CDN_FIRST - 4)
#define CDN_FILEOK (CDN_FIRST - 5)
#define CDN_TYPECHANGE (CDN_FIRST - 6)

typedef struct _OFNOTIFYA {
    NMHDR hdr;  // hwndFrom: the chooser
    LPOPENFILENAMEA lpOFN;
    LPSTR pszFile;  // CDN_FILEOK: the full path chosen (also in lpOFN->lpstrFile)
} OFNOTIFYA, *LPOFNOTIFYA;

// The chooser's standard controls. In a child template a static control
// with the id stc32 marks where they go: the template's controls below it
// move down, and those right of it move right, by as much as the standard
// controls need beyond its size.
#define stc32 0x045f
#define stc2 0x0441  // "ファイルの種類" label
#define stc3 0x0442  // "ファイル名" label
#define stc4 0x0443  // "場所" label
#define lst1 0x0460  // the list of the folder's entries
#define cmb1 0x0470  // the filters
#define cmb2 0x0471  // the folder and the folders above it
#define edt1 0x0480  // the name
#define chx1 0x0410  // "読み取り専用"

// Runs the chooser; TRUE when the user confirmed a file, whose full path
// then stands in lpstrFile. FALSE on Cancel (CommDlgExtendedError 0) or a
// fault in the record. Paths are CP932 with "/" between folders; a name
// that CP932 cannot hold is listed with "・" in its place and refused when
// chosen. A path longer than nMaxFile allows is refused with a message.
// With lpstrDefExt set (even empty), a name typed without extension gets
// the extension of the chosen filter's first pattern ("*.vtr"), else
// lpstrDefExt when that is not empty. Flags honoured: OFN_FILEMUSTEXIST,
// OFN_PATHMUSTEXIST, OFN_OVERWRITEPROMPT, OFN_HIDEREADONLY (else a
// read-only check box, OFN_READONLY in and out), OFN_ENABLEHOOK,
// OFN_ENABLETEMPLATE, OFN_ENABLESIZING (with a hook or a template the
// chooser can be resized only with it), OFN_FORCESHOWHIDDEN; OFN_EXPLORER
// and OFN_LONGNAMES are what the chooser always is. Several files at once
// (OFN_ALLOWMULTISELECT) and templates by handle are refused.
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);

// The colour chooser.
typedef UINT_PTR(CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagCHOOSECOLORA {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;  // in with CC_RGBINIT: the colour shown first; out: the colour chosen
    COLORREF* lpCustColors;  // 16 custom colours, the caller's to keep; written as the user adds one
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
} CHOOSECOLORA, *LPCHOOSECOLORA;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

// Runs the chooser: the basic colours, the 16 custom colours and, opened
// with "色の作成" (at once with CC_FULLOPEN, never with
// CC_PREVENTFULLOPEN), a spectrum with hue, saturation, luminance and red,
// green and blue fields. TRUE with rgbResult set on OK. Hooks and
// templates are refused (CDERR_DIALOGFAILURE), as is a record without
// custom colours (CDERR_INITIALIZATION).
BOOL ChooseColorA(LPCHOOSECOLORA cc);
