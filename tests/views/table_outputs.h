#pragma once
// The table hosts as their table windows answer the print and file-output
// commands.
#include "app/output/output_table.h"
#include "support/table_hosts.h"

namespace table_hosts {

// The standings' host as its window answers the commands.
class Rank_output final : public Output_table {
public:
    explicit Rank_output(Grid_host& host) : host_(host) {}
    Output_scope get_output_scope() override { return Output_scope(); }
    bool is_text_output() override { return true; }
    void write_file(const Bcl_str& path, const Print_info&) override { host_.painter->write_file(path); }
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override
    {
        return host_.painter->get_print_page_count(printer, choices);
    }
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override
    {
        host_.painter->print_page(printer, choices, page);
    }

private:
    Grid_host& host_;
};

// The schedule's host likewise.
class Schedule_output final : public Output_table {
public:
    explicit Schedule_output(Schedule_host& host) : host_(host) {}
    Output_scope get_output_scope() override { return host_.pane.get_painter().get_output_scope(); }
    bool is_text_output() override { return true; }
    void write_file(const Bcl_str& path, const Print_info& choices) override
    {
        host_.pane.get_painter().write_file(path, choices, host_.pane.get_line_height());
    }
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override
    {
        return host_.pane.get_painter().get_print_page_count(printer, choices, host_.pane.get_line_height());
    }
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override
    {
        host_.pane.get_painter().print_page(printer, choices, page, host_.pane.get_line_height());
    }

private:
    Schedule_host& host_;
};

}  // namespace table_hosts
