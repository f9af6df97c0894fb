/*
 * Builds a toolbar in steps. create adds the system's standard small picture strip, and add_bitmap
 * adds one strip of the program's. The add_ calls collect TBBUTTON entries and tooltip texts until
 * apply_buttons hands the buttons over in a single message. A button's picture index is the base
 * index that TB_ADDBITMAP returned for its strip, plus an offset. on_notify answers tooltip text
 * requests from the stored texts, which are keyed by command id.
 */
#include "window/bcl_toolbar.h"

Bcl_toolbar::Bcl_toolbar()
{
    InitCommonControls();
    class_name_ = TOOLBARCLASSNAMEA;
    style_ = WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS;
    title_ = "";
}

Bcl_toolbar::~Bcl_toolbar()
{
    // The program's strip bitmap is owned by this object and is deleted with it.
    if (bitmap_) {
        DeleteObject(bitmap_);
    }
}

bool Bcl_toolbar::create(Bcl_wnd* parent, int control_id)
{
    if (!Bcl_ctrl::create(parent, control_id, 0, 0, 0, 0)) {
        return false;
    }
    // The control needs TBBUTTON's size before any button or bitmap is added.
    send_message(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBADDBITMAP strip{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    // TB_ADDBITMAP returns the index of the strip's first picture in the control's image list;
    // standard picture n is this base plus n.
    std_image_base_ = static_cast<int>(send_message(TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&strip)));
    return true;
}

int Bcl_toolbar::add_bitmap(uint32_t resource_id, int count)
{
    send_message(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The resource comes from the parent's module when there is a parent, and from this object's
    // module otherwise.
    HINSTANCE module = parent_ ? parent_->get_hinstance() : hinstance_;
    bitmap_ = static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(resource_id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
    if (count <= 0) {
        BITMAP size{};
        bool known = bitmap_ && GetObjectA(bitmap_, sizeof size, &size) == static_cast<int>(sizeof size);
        // A strip 160 pixels wide and 16 high gives 10 pictures. An unreadable bitmap or a zero
        // height gives 0.
        count = known && size.bmHeight > 0 ? size.bmWidth / size.bmHeight : 0;
    }
    TBADDBITMAP strip{nullptr, reinterpret_cast<UINT_PTR>(bitmap_)};
    // user_image_ starts at the strip's first picture; each add_user_button or skip_user_images
    // moves it on.
    user_image_ = static_cast<int>(send_message(TB_ADDBITMAP, count, reinterpret_cast<LPARAM>(&strip)));
    return count;
}

void Bcl_toolbar::add_button(int std_image, int command, BYTE state, BYTE style, const Bcl_str& tip)
{
    TBBUTTON b{};
    b.iBitmap = std_image_base_ + std_image;
    b.idCommand = command;
    b.fsState = state;
    b.fsStyle = style;
    buttons_.push_back(b);
    tip_texts_[command] = tip;
}

void Bcl_toolbar::add_user_button(int command, BYTE state, BYTE style, const Bcl_str& tip)
{
    TBBUTTON b{};
    b.iBitmap = user_image_;
    b.idCommand = command;
    b.fsState = state;
    b.fsStyle = style;
    buttons_.push_back(b);
    tip_texts_[command] = tip;
    // The next user button takes the strip's next picture, so buttons must be added in the strip's
    // order.
    ++user_image_;
}

void Bcl_toolbar::skip_user_images(int count)
{
    if (count > 0) {
        user_image_ += count;
    }
}

void Bcl_toolbar::add_separator()
{
    TBBUTTON b{};
    b.fsStyle = TBSTYLE_SEP;
    buttons_.push_back(b);
}

void Bcl_toolbar::apply_buttons() const
{
    // Only the buttons collected so far are sent; later add_ calls do not reach the control
    // without another call.
    send_message(TB_ADDBUTTONSA, buttons_.size(), reinterpret_cast<LPARAM>(buttons_.data()));
}

void Bcl_toolbar::check_button(int command, bool on) const
{
    // The low word of lParam carries the new check state.
    send_message(TB_CHECKBUTTON, command, MAKELPARAM(on ? TRUE : FALSE, 0));
}

void Bcl_toolbar::enable_button(int command, bool on) const
{
    send_message(TB_ENABLEBUTTON, command, MAKELPARAM(on ? TRUE : FALSE, 0));
}

void Bcl_toolbar::autosize() const
{
    send_message(WM_SIZE, SIZE_RESTORED, 0);
}

void Bcl_toolbar::on_notify(NMHDR* header) const
{
    if (!header || header->code != TTN_NEEDTEXTA) {
        return;
    }
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    info->hinst = hinstance_;
    // For toolbar tooltips, idFrom is the command id of the button under the pointer, the same key
    // add_button and add_user_button stored.
    auto it = tip_texts_.find(static_cast<int>(header->idFrom));
    if (it != tip_texts_.end()) {
        // The pointer stays valid as long as the map entry does. The cast is there because
        // lpszText is a non-const field.
        info->lpszText = const_cast<char*>(it->second.c_str());
    }
}
