#pragma once
// The file-output command of a table: the Save dialog (with the range
// controls when the table offers a range), then the table writes the file.
// A failure shows the path followed by the error's message in a box
// captioned "Korvalo"; the table writes beside the file and replaces it
// only when complete, so an old file is then left as it was.
class Bcl_wnd;
class Output_table;

void run_output_command(Bcl_wnd& owner, Output_table& table);
