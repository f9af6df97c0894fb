#pragma once
// The print job of the print command: a table's pages drawn on the chosen
// printer with the chosen paper. Every step is checked; a printer that
// cannot be set up, a document that cannot start or end, is reported in a
// message box captioned "Korvalo", a document written into a file (the PDF
// printer's) with the file's path and why, as a file the program writes.
// A table with no page prints nothing.
class Bcl_printer;
class Bcl_wnd;

// What a table gives the print job and the preview.
class Print_pages {
public:
    virtual ~Print_pages() = default;
    // Measured on the printer's current page.
    virtual int get_page_count(Bcl_printer& printer) = 0;
    // Page `page` (from 0) on the printer's current page.
    virtual void print_page(Bcl_printer& printer, int page) = 0;
};

enum class Print_result {
    printed,
    nothing_to_print,
    cancelled,  // the user gave up (the PDF file's name not chosen)
    failed  // reported to the user
};

Print_result run_print_job(Bcl_wnd& owner, Bcl_printer& printer, int printer_index, int paper, Print_pages& pages);
