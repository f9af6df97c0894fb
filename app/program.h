#pragma once
// The process's run: the main window built and shown, the command line
// followed, the message loop run; the exit code.
#include "app/table/table_commands.h"
#include "platform/w32.h"

// 0 when the loop ends, when the window cannot be made and when the start
// is declined; -1, after a message box, when an error escapes outside any
// window's handler. `tables` plugs in the table windows (null: none).
int run_program(HINSTANCE instance, const char* command_line, Table_commands* tables);

// What the program does with an error that escapes a window's handler: its
// message is shown and the program goes on with the document as it is, so
// that unsaved work can still be saved. Called inside the catch.
void show_escaped_error(HWND window);
