#pragma once
// The table hosts as their table windows answer the print and file-output
// commands, a table's pages printed on the recording printer, and the
// file-output command run as a person answers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/output/output_command.h"
#include "app/output/output_table.h"
#include "model/print_info.h"
#include "platform/testing.h"
#include "support/table_hosts.h"
#include "window/bcl_printer.h"

namespace table_hosts {

// Prints every page of the table under `choices` as one job on the
// recording printer, on that paper; the job.
inline const w32test::Print_job& print_every_page(
    Output_table& table, int paper, const Print_info& choices = Print_info())
{
    Bcl_printer printer;
    printer.set_paper(paper);
    EXPECT_TRUE(printer.open(0));
    int pages = table.get_print_page_count(printer, choices);
    EXPECT_TRUE(printer.start_doc());
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            EXPECT_TRUE(printer.new_page());
        }
        table.print_page(printer, choices, page);
    }
    EXPECT_TRUE(printer.end_doc());
    printer.close();
    return w32test::print_jobs().back();
}

// The file-output command on the table, the Save dialog given `target`
// under all files (a name without an extension stands as it is); each
// message box on the way as "text|caption", the question before replacing
// a file answered Yes and the others OK.
inline std::vector<std::string> output_to(Bcl_wnd& owner, Output_table& table, const std::string& target)
{
    std::vector<std::string> boxes;
    w32test::set_modal_script([&](HWND modal) {
        if (w32test::is_message_box(modal)) {
            std::string text = w32test::message_box_text(modal);
            boxes.push_back(text + "|" + w32test::message_box_caption(modal));
            PostMessageA(modal, WM_COMMAND, text.find("上書き") != std::string::npos ? IDYES : IDOK, 0);
            return;
        }
        w32test::choose_entry(modal, cmb1, 1);
        w32test::choose_file(modal, target);
    });
    run_output_command(owner, table);
    w32test::set_modal_script(nullptr);
    return boxes;
}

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
