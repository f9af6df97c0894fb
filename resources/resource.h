#pragma once
// Numbers of the program's numbered resources and of the controls and
// commands its resource script names. Named resources (IDD_, IDM_, IDA_,
// IDI_) are not defined here: they are resources named by their text.

// Start dialog.
#define IDC_START_NEW 200
#define IDC_START_OPEN 201

// Version dialog.
#define IDC_VERSION_ICON 100
#define IDC_VERSION_TEXT 2600

// Commands of the main menu that have accelerators.
#define IDM_FILE_NEW 3800
#define IDM_FILE_OPEN 3801
#define IDM_FILE_SAVE 3802
#define IDM_FILE_PRINT 3807
#define IDM_FILE_OUTPUT_CSV 3809

// Commands of the lists' pop-up menu.
#define IDM_POPUP_ADD 3900
#define IDM_POPUP_CHANGE 3901
#define IDM_POPUP_DELETE 3902
