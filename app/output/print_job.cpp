/*
 * run_print_job opens the chosen printer and measures the pages on it, then starts the document,
 * prints each page and ends it. Every exit after a successful open closes the printer, and each
 * failure is shown in a message box before failed is returned.
 */
#include "app/output/print_job.h"

#include "model/exception.h"
#include "window/bcl_printer.h"
#include "window/bcl_wnd.h"

namespace {

// report always returns failed, so a caller can return the report directly.
Print_result report(Bcl_wnd& owner, const Bcl_str& text)
{
    MessageBoxA(owner.get_hwnd(), text.data(), "Korvalo", MB_OK | MB_ICONERROR);
    return Print_result::failed;
}

// A document written into a file is reported as the program's other files
// are: its path, then the file error's message (it could not be opened, or
// not written whole); on paper the printer's own words.
Print_result report_step(Bcl_wnd& owner, const Bcl_str& file, const Bcl_str& file_reason, const Bcl_str& text)
{
    return report(owner, file.length() == 0 ? text : file + file_reason);
}

}  // namespace

Print_result run_print_job(Bcl_wnd& owner, Bcl_printer& printer, int printer_index, int paper, Print_pages& pages)
{
    printer.set_paper(paper);
    if (printer_index < 0 || printer_index >= printer.get_printer_count()) {
        return report(owner, "プリンタが選ばれていません。");
    }
    if (!printer.open(printer_index)) {
        return report(owner, printer.get_printer_name(printer_index) + " を使う準備ができませんでした。");
    }
    printer.set_doc_name("Korvalo");
    int count = pages.get_page_count(printer);
    if (count <= 0) {
        printer.close();
        return Print_result::nothing_to_print;
    }
    if (!printer.start_doc()) {
        // The last error is read right after the failed start, before other printer calls can
        // change it. Only a cancel goes unreported.
        bool cancelled = GetLastError() == ERROR_CANCELLED;
        Bcl_str file = printer.get_print_file();
        printer.close();
        return cancelled
            ? Print_result::cancelled
            : report_step(owner, file, File_open_err_exception().get_message(), "印刷を始められませんでした。");
    }
    for (int page = 0; page < count; ++page) {
        // Only pages after the first call new_page. When one fails, the document is aborted rather
        // than ended.
        if (page > 0 && !printer.new_page()) {
            Bcl_str file = printer.get_print_file();
            printer.abort_doc();
            printer.close();
            return report_step(owner, file, File_err_exception().get_message(), "印刷を続けられませんでした。");
        }
        pages.print_page(printer, page);
    }
    bool ended = printer.end_doc();
    Bcl_str file = printer.get_print_file();
    printer.close();
    // end_doc's result is kept before close, so a failed end is still reported.
    return ended ? Print_result::printed
                 : report_step(owner, file, File_err_exception().get_message(), "印刷を完了できませんでした。");
}
