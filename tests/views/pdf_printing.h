#pragma once
// A table printed through the print command to the PDF printer, as a user
// does it: the print dialog, the PDF printer (the last one) on a paper of
// the dialog's list, OK, then the file it asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/output/output_table.h"
#include "app/output/print_command.h"
#include "platform/testing.h"
#include "resources/resource.h"

// Message boxes (the overwrite question, answered yes, or a failure) are
// recorded as "text|caption" in `boxes` when it is given.
inline void print_to_pdf(Bcl_wnd& owner, Output_table& table, int paper_item, const std::string& pdf,
    std::vector<std::string>* boxes = nullptr)
{
    auto turns = w32test::in_turn({
        [&](HWND d) {
            ASSERT_EQ(w32test::text_of(d), "印刷");
            HWND printers = w32test::find_control(d, IDC_PRINT_PRINTER);
            int last = static_cast<int>(w32test::combo_entries(printers).size()) - 1;
            ASSERT_GE(last, 0);
            EXPECT_EQ(w32test::combo_entries(printers)[static_cast<std::size_t>(last)], w32test::pdf_printer_name());
            w32test::choose_entry(d, IDC_PRINT_PRINTER, last);
            w32test::choose_entry(d, IDC_PRINT_PAPER, paper_item);
            w32test::press_button(d, IDOK);
        },
        [&](HWND chooser) {
            ASSERT_TRUE(w32test::is_file_chooser(chooser));
            w32test::choose_file(chooser, pdf);
        },
    });
    w32test::set_modal_script([&, turns](HWND modal) {
        if (!boxes || !w32test::is_message_box(modal)) {
            turns(modal);
            return;
        }
        std::string text = w32test::message_box_text(modal);
        boxes->push_back(text + "|" + w32test::message_box_caption(modal));
        PostMessageA(modal, WM_COMMAND, text.find("上書き") != std::string::npos ? IDYES : IDOK, 0);
    });
    run_print_command(owner, table);
    w32test::set_modal_script(nullptr);
}
