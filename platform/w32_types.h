/*
 * The integer aliases, opaque handle types, geometry records and packing macros that every other
 * platform header is written in. The macros pack and unpack the bytes and 16-bit halves that
 * messages carry in WPARAM and LPARAM. The handle macro gives each handle kind its own pointer
 * type, so one kind cannot be passed where another is expected without a cast.
 */
#pragma once
// Basic types, handles and structures of the platform API. Integer widths
// follow the documented ones (LONG and DWORD are 32 bits); message
// parameters, results and window longs are pointer-sized.
#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// Fixed-width types keep DWORD, LONG and ULONG at 32 bits even where long is 64 bits.
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef int INT;
typedef unsigned int UINT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
// These follow the pointer width, so a pointer or handle survives a round trip through WPARAM,
// LPARAM or LRESULT.
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef int* LPINT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define CALLBACK
#define WINAPI
#define APIENTRY

// Each handle becomes a pointer to its own struct, so passing an HMENU where an HWND is wanted
// fails to compile.
#define W32_DECLARE_HANDLE(name)                                                                                       \
    struct name##__ {                                                                                                  \
        int unused;                                                                                                    \
    };                                                                                                                 \
    typedef struct name##__* name

// HANDLE, HGLOBAL and HGDIOBJ are plain void pointers, so any handle converts to them without a
// cast, but not back.
typedef void* HANDLE;
W32_DECLARE_HANDLE(HWND);
W32_DECLARE_HANDLE(HINSTANCE);
W32_DECLARE_HANDLE(HMENU);
W32_DECLARE_HANDLE(HACCEL);
W32_DECLARE_HANDLE(HICON);
W32_DECLARE_HANDLE(HDC);
W32_DECLARE_HANDLE(HBITMAP);
W32_DECLARE_HANDLE(HBRUSH);
W32_DECLARE_HANDLE(HPEN);
W32_DECLARE_HANDLE(HFONT);
W32_DECLARE_HANDLE(HRGN);
W32_DECLARE_HANDLE(HPALETTE);
W32_DECLARE_HANDLE(HHOOK);
W32_DECLARE_HANDLE(HDROP);
W32_DECLARE_HANDLE(HIMC);
W32_DECLARE_HANDLE(HGLOBAL_OBJ);
// HCURSOR is the same type as HICON, and HMODULE the same as HINSTANCE, so each pair is
// interchangeable.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HANDLE HGLOBAL;
typedef void* HGDIOBJ;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT, *PRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *LPPOINT, *PPOINT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *LPSIZE, *PSIZE;

typedef struct tagPOINTS {
    SHORT x;
    SHORT y;
} POINTS;

// The first argument is the low byte: MAKEWORD(0x34, 0x12) is 0x1234.
#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a)&0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b)&0xff))) << 8))
// Each half is masked to 16 bits before joining: MAKELONG(5, 7) is 0x00070005.
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l) ((WORD)(((DWORD_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w)&0xff))
#define HIBYTE(w) ((BYTE)(((DWORD_PTR)(w) >> 8) & 0xff))
// The cast through short sign-extends, so a LOWORD of 0xFFFE gives -2 rather than 65534, as a
// point left of or above the origin needs.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// Only the low 16 bits are kept; IS_INTRESOURCE tells such ids from string pointers by requiring
// every higher bit to be zero.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

// Red lands in the low byte and blue in bits 16-23: RGB(255, 0, 0) is 0x000000FF and RGB(0, 0,
// 255) is 0x00FF0000.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
