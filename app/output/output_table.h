#pragma once
// What a table gives the file-output and print commands: the range it can
// restrict its output to, its file, and its printed pages. Every table
// window is one.
#include "app/output/output_scope.h"
#include "foundation/bcl_str.h"

class Bcl_printer;
struct Print_info;

class Output_table {
public:
    virtual Output_scope get_output_scope() = 0;
    // A text file, else a bitmap file.
    virtual bool is_text_output() = 0;
    // Writes the range of the choices (their fit flags unused). Errors of
    // the program's own (a file that cannot be opened or written) are thrown.
    virtual void write_file(const Bcl_str& path, const Print_info& choices) = 0;
    // Measured on the printer's current page.
    virtual int get_print_page_count(Bcl_printer& printer, const Print_info& choices) = 0;
    // Page `page` (from 0) on the printer's current page, which the caller
    // has started.
    virtual void print_page(Bcl_printer& printer, const Print_info& choices, int page) = 0;

protected:
    ~Output_table() = default;
};
