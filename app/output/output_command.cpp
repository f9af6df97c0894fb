/*
 * Asks for a file through the Save dialog, whose first filter matches the table's output type,
 * then has the table write it with the chosen range. Cancel returns without writing.
 */
#include "app/output/output_command.h"

#include "app/output/filedlg.h"
#include "app/output/output_table.h"
#include "model/exception.h"

void run_output_command(Bcl_wnd& owner, Output_table& table)
{
    Filedlg dialog(&owner, table.get_output_scope());
    if (table.is_text_output()) {
        dialog.add_filter("テキストファイル", "*.txt");
    } else {
        dialog.add_filter("ビットマップファイル", "*.bmp");
    }
    dialog.add_filter("全てのファイル", "*.*");
    dialog.set_mode(0);
    if (!dialog.run()) {
        return;
    }
    Bcl_str path = dialog.get_file(0);
    try {
        table.write_file(path, *dialog.get_print_info());
    } catch (const Exception& e) {
        // Only an Exception is caught here; the path and the message are joined with no separator.
        owner.message_box(path + e.get_message(), "Korvalo", MB_OK | MB_ICONERROR);
    }
}
