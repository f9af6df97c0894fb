#pragma once
// The print command of a table: the print dialog, the preview and the
// print job, in a loop until the user prints or gives up. The dialog's
// choices (printer, paper, fit, range) survive the trips to the preview
// and back, and last as long as the command.
class Bcl_wnd;
class Output_table;

void run_print_command(Bcl_wnd& owner, Output_table& table);
