#include "app/output/print_job.h"

#include "window/bcl_printer.h"
#include "window/bcl_wnd.h"

namespace {

Print_result report(Bcl_wnd& owner, const Bcl_str& text)
{
    MessageBoxA(owner.get_hwnd(), text.data(), "Korvalo", MB_OK | MB_ICONERROR);
    return Print_result::failed;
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
        bool cancelled = GetLastError() == ERROR_CANCELLED;
        printer.close();
        return cancelled ? Print_result::cancelled : report(owner, "印刷を始められませんでした。");
    }
    for (int page = 0; page < count; ++page) {
        if (page > 0 && !printer.new_page()) {
            printer.abort_doc();
            printer.close();
            return report(owner, "印刷を続けられませんでした。");
        }
        pages.print_page(printer, page);
    }
    bool ended = printer.end_doc();
    printer.close();
    return ended ? Print_result::printed : report(owner, "印刷を完了できませんでした。");
}
