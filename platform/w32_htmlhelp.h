#pragma once
// HTML Help of the platform API. The program loads the engine at run time
// (LoadLibraryA("hhctrl.ocx"), GetProcAddress(module, "HtmlHelpA")); the
// library is there when the system has a program that opens web pages.
// On the null backend the library is there only when the environment's
// KORVALO_HELP_OPENER names the program that opens the pages (tests).
// The help file "<name>.chm" is the folder "<name>" beside it: its
// index.html is the contents, contexts.txt maps context numbers to its
// pages ("12 settings.html" per line). Pages open in the user's browser.
#include "platform/w32_types.h"

#define HH_DISPLAY_TOPIC 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_GET_WIN_HANDLE 0x0006
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012
#define HH_INITIALIZE 0x001C
#define HH_UNINITIALIZE 0x001D

// The pages open in another program: there is no help window of the
// layer's, so HH_GET_WIN_HANDLE answers null and HH_CLOSE_ALL has nothing
// to close. A folder or page that is missing is reported in a message box,
// as is an opener that fails to show the page (no browser can be started).
HWND WINAPI HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
typedef HWND(WINAPI* HTMLHELPPROCA)(HWND, LPCSTR, UINT, DWORD_PTR);
