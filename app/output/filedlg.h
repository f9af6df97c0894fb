#pragma once
// The file-output dialog: the system's Save (or Open) dialog for one file
// and, when the table offers a range of rounds or dates, the range controls
// below its own, in the child template 2400 that a hook procedure binds to
// this object. The choice is read back when the user confirms the file.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/output/range_controls.h"
#include "model/print_info.h"
#include "window/bcl_filedlg.h"
#include "window/bcl_layout.h"
#include "window/bcl_wnd.h"

class Filedlg : public Bcl_wnd {
public:
    Filedlg(Bcl_wnd* owner, const Output_scope& scope);
    ~Filedlg() override;

    void add_filter(const Bcl_str& description, const Bcl_str& pattern) { filters_.add(description, pattern); }
    // 1 the Open dialog, any other value the Save dialog.
    void set_mode(int mode) { mode_ = mode; }
    // True when the user chose a file; false on Cancel or when the dialog
    // could not be shown.
    bool run();
    Bcl_str get_file(int index) const { return files_.at(static_cast<std::size_t>(index)); }
    int get_filter_index() const { return filter_index_; }
    Print_info* get_print_info() { return &choices_; }
    // Sets up the range controls when the child window is made.
    virtual void init();

    static UINT_PTR CALLBACK hook_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_start_round_focus(WPARAM wParam, LPARAM lParam);
    void on_end_round_focus(WPARAM wParam, LPARAM lParam);

    Bcl_wnd* owner_;
    std::vector<Bcl_str> files_;
    Bcl_file_filters filters_;
    int filter_index_ = 1;
    int mode_ = 1;
    Bcl_str title_;
    Bcl_str default_extension_;
    Bcl_str initial_name_;
    std::uint32_t flags_;
    bool read_only_chosen_ = false;
    Range_controls range_;
    std::unique_ptr<Bcl_layout_vert> layout_;
    Print_info choices_;
};
