/*
 * Creates child controls or adopts ones a dialog already made, and wraps their messages. create
 * fills in the parent, id and instance before the base window is made; attach instead looks up the
 * dialog's window and reads its styles back. Both end by copying the window's font into font_, so
 * get_font and get_font_height report what the control shows. The button, edit, combo box and
 * scrollbar classes only preset the class name, style and title that create uses.
 */
#include "window/bcl_ctrl.h"

bool Bcl_ctrl::create(Bcl_wnd* parent, int control_id, int x, int y, int width, int height)
{
    parent_ = parent;
    // The control id goes where a top-level window's menu would, so the base create makes it the
    // child id.
    menu_or_id_ = control_id;
    hinstance_ = parent ? parent->get_hinstance() : nullptr;
    if (!Bcl_wnd::create(parent, x, y, width, height)) {
        return false;
    }
    copy_window_font();
    return true;
}

void Bcl_ctrl::attach(Bcl_wnd* dialog, int control_id)
{
    parent_ = dialog;
    hinstance_ = dialog->get_hinstance();
    hwnd_ = GetDlgItem(dialog->get_hwnd(), control_id);
    style_ = static_cast<uint32_t>(GetWindowLongA(hwnd_, GWL_STYLE));
    ex_style_ = static_cast<uint32_t>(GetWindowLongA(hwnd_, GWL_EXSTYLE));
    menu_or_id_ = control_id;
    copy_window_font();
}

void Bcl_ctrl::copy_window_font()
{
    // WM_GETFONT gives null while the control uses the system font; font_ is then left as it was.
    if (auto font = reinterpret_cast<HFONT>(send_message(WM_GETFONT, 0, 0))) {
        font_.attach(font);
    }
}

void Bcl_ctrl::set_font(int points, const Bcl_str& face)
{
    font_.set_point_size(*this, points, face, 0);
    send_message(WM_SETFONT, reinterpret_cast<WPARAM>(font_.get_handle()), TRUE);
}

POINT Bcl_ctrl::get_pos_in_parent() const
{
    RECT r;
    GetWindowRect(hwnd_, &r);
    POINT p{r.left, r.top};
    // GetWindowRect gives screen coordinates; they become the parent's client coordinates, using
    // the window's own parent when none was given.
    ScreenToClient(parent_ ? parent_->get_hwnd() : GetParent(hwnd_), &p);
    return p;
}

namespace {

const uint32_t child_tab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

}  // namespace

Bcl_button::Bcl_button()
{
    class_name_ = "BUTTON";
    style_ = child_tab | BS_DEFPUSHBUTTON;
    title_ = "Button";
}

void Bcl_button::set_kind(int kind)
{
    static const uint32_t styles[] = {
        child_tab | BS_PUSHBUTTON,
        child_tab | BS_DEFPUSHBUTTON,
        child_tab | BS_AUTOCHECKBOX,
        child_tab | BS_AUTORADIOBUTTON,
        WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
    };
    // The table is indexed by Kind, so values outside push..group_box are ignored.
    if (kind < push || kind > group_box) {
        return;
    }
    set_style(styles[kind]);
}

bool Bcl_button::is_checked() const
{
    return send_message(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Bcl_button::set_check(bool checked) const
{
    send_message(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

Bcl_edit::Bcl_edit()
{
    class_name_ = "EDIT";
    style_ = child_tab | WS_DLGFRAME | ES_AUTOHSCROLL;
    title_ = "";
}

Bcl_combbox::Bcl_combbox()
{
    class_name_ = "COMBOBOX";
    style_ = child_tab | WS_VSCROLL | CBS_SIMPLE;
}

void Bcl_combbox::reset_content() const
{
    send_message(CB_RESETCONTENT, 0, 0);
}

int Bcl_combbox::add_string(const Bcl_str& text) const
{
    return static_cast<int>(send_message(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void Bcl_combbox::set_cur_sel(int index) const
{
    send_message(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Bcl_combbox::get_cur_sel() const
{
    return static_cast<int>(send_message(CB_GETCURSEL, 0, 0));
}

Bcl_scrollbar::Bcl_scrollbar()
{
    class_name_ = "SCROLLBAR";
    style_ = child_tab;
    title_ = "";
}
