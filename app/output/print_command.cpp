/*
 * run_print_command runs a small state machine through the settings dialog, the preview and the
 * print job until a state leads to end. The dialog object is made once before the loop, so
 * reopening it after the preview starts from its earlier choices. Each preview is built anew from
 * the dialog's print info.
 */
#include "app/output/print_command.h"

#include "app/output/dlg_preview.h"
#include "app/output/dlg_printer.h"
#include "app/output/output_table.h"
#include "app/output/print_job.h"
#include "window/bcl_printer.h"

namespace {

// The table's pages under the dialog's choices, for the print job.
class Table_pages final : public Print_pages {
public:
    // Table_pages holds references only, and it lives no longer than the print state that makes
    // it, inside the dialog's lifetime.
    Table_pages(Output_table& table, const Print_info& choices) : table_(table), choices_(choices) {}
    int get_page_count(Bcl_printer& printer) override { return table_.get_print_page_count(printer, choices_); }
    void print_page(Bcl_printer& printer, int page) override { table_.print_page(printer, choices_, page); }

private:
    Output_table& table_;
    const Print_info& choices_;
};

}  // namespace

void run_print_command(Bcl_wnd& owner, Output_table& table)
{
    Bcl_printer printer;
    Dlg_printer dialog(&owner, &printer, table.get_output_scope());
    enum class State {
        settings,
        preview,
        print,
        end
    };
    State state = State::settings;
    while (state != State::end) {
        switch (state) {
        case State::settings: {
            int code = dialog.do_modal();
            // OK prints, the preview button opens the preview, and any other way of closing the
            // dialog ends the command.
            state = code == IDOK ? State::print : code == Dlg_printer::preview_code ? State::preview : State::end;
            break;
        }
        case State::preview: {
            Dlg_preview preview(&owner, printer, dialog.get_print_info(), &table);
            int code = preview.do_modal();
            state = code == Dlg_preview::settings_code ? State::settings
                : code == Dlg_preview::print_code      ? State::print
                                                       : State::end;
            break;
        }
        case State::print: {
            Table_pages pages(table, *dialog.get_print_info());
            // The command ends after the job whatever the job returns, and the job shows its own
            // failures.
            run_print_job(owner, printer, dialog.get_printer_index(), dialog.get_paper(), pages);
            state = State::end;
            break;
        }
        case State::end:
            break;
        }
    }
}
