#pragma once
// The print preview: a table's pages as the print job draws them, one at a
// time, fitted into the window or at two or three times a base size with
// scroll bars, dragging and keys to move around. It ends with the code of
// the button that closed it: "閉じる", "設定" (back to the print dialog),
// "印刷", or 0 from the close box.
#include <memory>

#include "app/output/preview_fit.h"
#include "window/bcl_bmp.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_picbox.h"
#include "window/bcl_printer.h"
#include "window/bcl_resizable_dlg.h"
#include "window/bcl_statusbar.h"

class Output_table;
struct Print_info;

class Dlg_preview : public Bcl_resizable_dlg {
public:
    static constexpr int close_code = 2501;
    static constexpr int settings_code = 2506;
    static constexpr int print_code = 2507;

    // Takes its own copy of the printer, in preview mode.
    Dlg_preview(Bcl_wnd* owner, const Bcl_printer& printer, const Print_info* choices, Output_table* table);
    ~Dlg_preview() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;
    // The close box: ends with 0.
    void close(WPARAM wParam, LPARAM lParam) override;

    int get_zoom() const { return zoom_; }
    int get_page() const { return page_; }
    int get_page_count() const { return page_count_; }
    const Bcl_bmp* get_page_bitmap() const { return bitmap_.get(); }

private:
    static LRESULT CALLBACK keyboard_hook(int code, WPARAM wParam, LPARAM lParam);

    bool landscape() const;
    void render_page();
    void fit_page();
    void draw_page();
    void set_zoom(int zoom);
    void go_to_page(int page);
    void finish(int code);
    void on_key(int code, bool vertical);
    void on_layout_moved() override;
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_hscroll(WPARAM wParam, LPARAM lParam);
    void on_vscroll(WPARAM wParam, LPARAM lParam);
    void on_close_button(WPARAM wParam, LPARAM lParam);
    void on_zoom_in(WPARAM wParam, LPARAM lParam);
    void on_zoom_out(WPARAM wParam, LPARAM lParam);
    void on_prev_page(WPARAM wParam, LPARAM lParam);
    void on_next_page(WPARAM wParam, LPARAM lParam);
    void on_settings(WPARAM wParam, LPARAM lParam);
    void on_print_button(WPARAM wParam, LPARAM lParam);

    Bcl_picbox page_box_;
    Bcl_button zoom_in_;
    Bcl_button zoom_out_;
    Bcl_button next_;
    Bcl_button prev_;
    Bcl_button settings_;
    Bcl_scrollbar hbar_;
    Bcl_scrollbar vbar_;
    Bcl_printer printer_;
    Bcl_statusbar status_;
    std::unique_ptr<Bcl_bmp> bitmap_;
    int zoom_ = 1;
    int page_count_ = 0;
    int page_ = 0;
    Preview_base base_{0, 0};
    const Print_info* choices_;
    Output_table* table_;
    bool dragging_ = false;
    int drag_x_ = 0;
    int drag_y_ = 0;
    int drag_vert_ = 0;
    int drag_horz_ = 0;
};
