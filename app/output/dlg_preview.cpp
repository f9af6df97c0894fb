/*
 * Shows a modal print preview of an output table one page at a time. Each page is printed through
 * the printer into a bitmap, and a picture box shows that bitmap fitted at zoom 1, or at zoom 2 or
 * 3 with scroll bars. fit_preview places the page box and the bars, a thread keyboard hook
 * filtered by preview_key scrolls a zoomed page, and so does a mouse drag in the page box.
 * Changing page always returns to zoom 1. The dialog ends with close_code, settings_code or
 * print_code (0 when closed by the frame), and the hook is removed on every end.
 */
#include "app/output/dlg_preview.h"

#include <memory>

#include "app/output/output_table.h"
#include "app/output/preview_keys.h"
#include "model/print_info.h"
#include "resources/resource.h"

namespace {

// The hook and the preview it serves: there is only ever one preview, as
// it is modal.
HHOOK hook = nullptr;
// The static hook procedure reaches the dialog only through this pointer; it is null while no
// preview holds the hook.
Dlg_preview* hooked = nullptr;

// Indexed by the printer's paper code; on_init_dialog shows an empty text for codes outside 0 to
// 3.
constexpr const char* paper_texts[] = {"A4縦", "A4横", "B5縦", "B5横"};

}  // namespace

Dlg_preview::Dlg_preview(Bcl_wnd* owner, const Bcl_printer& printer, const Print_info* choices, Output_table* table)
    : Bcl_resizable_dlg(owner, "IDD_PREVIEW", help_contents), printer_(printer), choices_(choices), table_(table)
{
    // The static's initializer runs once, so the page box's window class is registered only by the
    // first preview made.
    static bool registered = Bcl_picbox().register_class(nullptr);
    (void)registered;
    add_message(WM_NOTIFY, &Dlg_preview::on_notify);
    add_message(WM_HSCROLL, &Dlg_preview::on_hscroll);
    add_message(WM_VSCROLL, &Dlg_preview::on_vscroll);
    add_command(IDC_PREVIEW_CLOSE, &Dlg_preview::on_close_button);
    add_command(IDC_PREVIEW_ZOOM_IN, &Dlg_preview::on_zoom_in);
    add_command(IDC_PREVIEW_ZOOM_OUT, &Dlg_preview::on_zoom_out);
    add_command(IDC_PREVIEW_PREV, &Dlg_preview::on_prev_page);
    add_command(IDC_PREVIEW_NEXT, &Dlg_preview::on_next_page);
    add_command(IDC_PREVIEW_SETTINGS, &Dlg_preview::on_settings);
    add_command(IDC_PREVIEW_PRINT, &Dlg_preview::on_print_button);
}

Dlg_preview::~Dlg_preview()
{
    // Only the preview that set the hook removes it; finish has usually done so already, leaving
    // hooked null.
    if (hooked == this) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
        hooked = nullptr;
    }
}

bool Dlg_preview::landscape() const
{
    // Only the two landscape codes count; any other paper code, unknown ones included, is taken as
    // portrait.
    int paper = printer_.get_paper();
    return paper == Bcl_printer::a4_landscape || paper == Bcl_printer::b5_landscape;
}

void Dlg_preview::on_init_dialog(WPARAM, LPARAM)
{
    page_box_.attach(this, IDC_PREVIEW_PAGE);
    zoom_in_.attach(this, IDC_PREVIEW_ZOOM_IN);
    zoom_out_.attach(this, IDC_PREVIEW_ZOOM_OUT);
    next_.attach(this, IDC_PREVIEW_NEXT);
    prev_.attach(this, IDC_PREVIEW_PREV);
    settings_.attach(this, IDC_PREVIEW_SETTINGS);
    hbar_.attach(this, IDC_PREVIEW_HSCROLL);
    vbar_.attach(this, IDC_PREVIEW_VSCROLL);
    status_.attach(this, IDC_PREVIEW_STATUS);

    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    // base_ is the unzoomed page size, taken from the orientation and the desktop width; zoomed
    // sizes are whole multiples of it.
    base_ = preview_base(landscape(), desktop.right - desktop.left);
    zoom_ = 1;
    hbar_.init(base_.width, 10);
    vbar_.init(base_.height, 10);
    zoom_out_.enable(false);
    prev_.enable(false);
    // This may be zero: render_page then prints nothing and the counter reads 0/0.
    page_count_ = table_->get_print_page_count(printer_, *choices_);
    next_.enable(page_count_ >= 2);
    page_ = 0;

    // The status bar is two equal halves: the paper on the left, the page counter on the right.
    int half = get_client_width() / 2;
    status_.add_part(half, false);
    status_.add_part(half, false);
    status_.set_parts();

    // The order matters: render makes the bitmap, and fit sizes the page box, whose client size
    // draw_page stretches to at zoom 1.
    render_page();
    fit_page();
    draw_page();
    int paper = printer_.get_paper();
    status_.set_part_text(0, paper >= 0 && paper < 4 ? paper_texts[paper] : "");

    auto first = std::make_unique<Bcl_layout_horz>();
    for (Bcl_ctrl* b : {&zoom_in_, &zoom_out_, &next_, &prev_}) {
        first->add(std::make_unique<Bcl_layout_ctrl>(*b), true, false);
    }
    auto second = std::make_unique<Bcl_layout_horz>();
    second->add(std::make_unique<Bcl_layout_ctrl>(settings_), true, false);
    second->add(std::make_unique<Bcl_layout_ctrl>(*this, IDC_PREVIEW_PRINT), true, false);
    second->add(std::make_unique<Bcl_layout_ctrl>(*this, IDC_PREVIEW_CLOSE), true, false);
    layout_.add(std::move(first), true, false);
    layout_.add(std::move(second), true, false);
    place_layout();
    center();

    // A hook still held by another preview is dropped first, so only one hook is kept.
    if (hooked && hooked != this) {
        UnhookWindowsHookEx(hook);
    }
    hook = SetWindowsHookExA(WH_KEYBOARD, &Dlg_preview::keyboard_hook, nullptr, GetCurrentThreadId());
    hooked = this;
}

void Dlg_preview::render_page()
{
    Bcl_str text;
    // A table without pages shows an empty sheet, and no page of it.
    text.format("%d/%d", page_count_ > 0 ? page_ + 1 : 0, page_count_);
    status_.set_part_text(1, text);
    // Only an existing page is printed, so a table without pages gives a blank sheet; the new
    // bitmap replaces the previous one.
    printer_.start_preview(*this);
    if (page_ < page_count_) {
        table_->print_page(printer_, *choices_, page_);
    }
    printer_.clear_margins();
    bitmap_ = printer_.preview_bitmap();
}

void Dlg_preview::fit_page()
{
    // The page gets the full client width, from the bottom of the settings button (in client
    // coordinates) down to the top of the status bar.
    RECT settings = settings_.get_window_rect();
    POINT corner = screen_to_client(POINT{settings.left, settings.bottom});
    Preview_area area;
    area.width = get_client_width();
    area.top = corner.y;
    area.height = get_client_height() - corner.y - status_.get_window_height();
    area.hbar_height = GetSystemMetrics(SM_CYHSCROLL);
    area.vbar_width = GetSystemMetrics(SM_CXVSCROLL);
    Preview_fit f = fit_preview(zoom_, landscape(), area, base_);
    const RECT& p = f.page;
    MoveWindow(page_box_.get_hwnd(), p.left, p.top, p.right - p.left, p.bottom - p.top, TRUE);
    // At zoom 1 each bar's range equals its visible page, so nothing scrolls and the bars stay
    // where they are.
    if (zoom_ == 1) {
        hbar_.set_range(p.right - p.left);
        hbar_.set_page(p.right - p.left);
        vbar_.set_range(p.bottom - p.top);
        vbar_.set_page(p.bottom - p.top);
        return;
    }
    // When zoomed, set_zoom has already set the ranges to the zoomed size; only the visible part
    // changes here, and a bar moves only where fit_preview places it.
    hbar_.set_page(p.right - p.left);
    vbar_.set_page(p.bottom - p.top);
    if (f.hbar) {
        const RECT& r = f.hbar_rect;
        MoveWindow(hbar_.get_hwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    if (f.vbar) {
        const RECT& r = f.vbar_rect;
        MoveWindow(vbar_.get_hwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

void Dlg_preview::draw_page()
{
    if (!bitmap_) {
        return;
    }
    // Zoomed, the bitmap is drawn at base times zoom and shifted by the bars' positions: a base
    // width of 600 at zoom 2 draws 1200 wide, starting at minus the horizontal position.
    int w = zoom_ == 1 ? page_box_.get_client_width() : base_.width * zoom_;
    int h = zoom_ == 1 ? page_box_.get_client_height() : base_.height * zoom_;
    page_box_.draw_bitmap(*bitmap_, -hbar_.get_pos(), -vbar_.get_pos(), w, h, SRCCOPY, BLACKONWHITE);
    page_box_.invalidate(false);
}

void Dlg_preview::set_zoom(int zoom)
{
    zoom_ = zoom;
    // At zoom 1, fit_page itself sets the ranges to the page box's size.
    if (zoom_ > 1) {
        hbar_.set_range(base_.width * zoom_);
        vbar_.set_range(base_.height * zoom_);
    }
    fit_page();
    draw_page();
}

void Dlg_preview::on_zoom_in(WPARAM, LPARAM)
{
    if (zoom_ >= 3) {
        return;
    }
    set_zoom(zoom_ + 1);
    // Zoom is capped at 3, and focus moves to zoom-out rather than staying on a disabled button.
    if (zoom_ == 3) {
        zoom_in_.enable(false);
        zoom_out_.set_focus();
    }
    zoom_out_.enable(true);
}

void Dlg_preview::on_zoom_out(WPARAM, LPARAM)
{
    if (zoom_ <= 1) {
        return;
    }
    set_zoom(zoom_ - 1);
    zoom_in_.enable(true);
    if (zoom_ == 1) {
        zoom_out_.enable(false);
        zoom_in_.set_focus();
    }
}

void Dlg_preview::go_to_page(int page)
{
    page_ = page;
    bitmap_.reset();
    render_page();
    // A new page always shows whole: zoom goes back to 1, so fit_page resets the bars' ranges, and
    // the zoom buttons take their zoom-1 states.
    zoom_ = 1;
    fit_page();
    draw_page();
    zoom_in_.enable(true);
    zoom_out_.enable(false);
}

void Dlg_preview::on_next_page(WPARAM, LPARAM)
{
    // This keeps page_ below page_count_: with 3 pages, page_ 2 goes no further, and after moving
    // to it Next is disabled and focus goes to Previous.
    if (page_ + 1 >= page_count_) {
        return;
    }
    go_to_page(page_ + 1);
    prev_.enable(true);
    if (page_ + 1 >= page_count_) {
        next_.enable(false);
        prev_.set_focus();
    }
}

void Dlg_preview::on_prev_page(WPARAM, LPARAM)
{
    if (page_ <= 0) {
        return;
    }
    go_to_page(page_ - 1);
    if (page_ == 0) {
        prev_.enable(false);
        next_.set_focus();
    }
    next_.enable(true);
}

void Dlg_preview::finish(int code)
{
    bitmap_.reset();
    // The hook goes before end, so no key reaches a closing dialog; the destructor then finds
    // hooked null.
    if (hooked == this) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
        hooked = nullptr;
    }
    end(code);
}

void Dlg_preview::on_close_button(WPARAM, LPARAM)
{
    finish(close_code);
}

void Dlg_preview::on_settings(WPARAM, LPARAM)
{
    finish(settings_code);
}

void Dlg_preview::on_print_button(WPARAM, LPARAM)
{
    finish(print_code);
}

void Dlg_preview::close(WPARAM, LPARAM)
{
    // Closing by the frame ends with 0, not with one of the button codes.
    finish(0);
}

void Dlg_preview::on_hscroll(WPARAM wParam, LPARAM)
{
    hbar_.scroll(LOWORD(wParam));
    draw_page();
}

void Dlg_preview::on_vscroll(WPARAM wParam, LPARAM)
{
    vbar_.scroll(LOWORD(wParam));
    draw_page();
}

void Dlg_preview::on_key(int code, bool vertical)
{
    // Keys scroll only a zoomed page; at zoom 1 the bars have nothing to scroll.
    if (zoom_ == 1) {
        return;
    }
    (vertical ? vbar_ : hbar_).scroll(code);
    draw_page();
}

LRESULT CALLBACK Dlg_preview::keyboard_hook(int code, WPARAM wParam, LPARAM lParam)
{
    // With no preview hooked, every key passes down the chain.
    if (!hooked) {
        return CallNextHookEx(hook, code, wParam, lParam);
    }
    Preview_key key = preview_key(code, wParam, lParam, hooked->zoom_);
    // Keys that preview_key does not claim pass on; claimed ones return 1, which keeps them from
    // the dialog, and they scroll only when they carry a scroll code.
    if (!key.swallow) {
        return CallNextHookEx(hook, code, wParam, lParam);
    }
    if (key.scroll) {
        hooked->on_key(key.code, key.vertical);
    }
    return 1;
}

void Dlg_preview::on_notify(WPARAM, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const Picbox_mouse_info*>(lParam);
    // The page box reports mouse events as notifications whose code is the mouse message;
    // notifications from other senders are ignored.
    if (info->hdr.hwndFrom != page_box_.get_hwnd()) {
        return;
    }
    switch (info->hdr.code) {
    case WM_LBUTTONDOWN:
        // A drag starts only on a zoomed page. A press at x 100 with position 50, moved to x 80,
        // gives position 70, so the page follows the mouse.
        if (zoom_ > 1) {
            dragging_ = true;
            drag_x_ = info->x;
            drag_y_ = info->y;
            drag_horz_ = hbar_.get_pos();
            drag_vert_ = vbar_.get_pos();
            page_box_.set_capture();
        }
        break;
    case WM_MOUSEMOVE:
        if (dragging_) {
            hbar_.set_pos(drag_horz_ + drag_x_ - info->x);
            vbar_.set_pos(drag_vert_ + drag_y_ - info->y);
            draw_page();
        }
        break;
    case WM_LBUTTONUP:
    // A right press also ends a drag and releases the capture.
    case WM_RBUTTONDOWN:
        if (dragging_) {
            page_box_.release_capture();
            dragging_ = false;
        }
        break;
    default:
        break;
    }
}

void Dlg_preview::on_layout_moved()
{
    // The status bar is resized first, because fit_page measures its height to find the area left
    // for the page.
    status_.resize();
    fit_page();
    draw_page();
}
