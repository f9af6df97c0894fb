#pragma once
// Child controls. A control object either creates its own child window or
// is bound to a control a dialog template made (attach); an attached control
// stays out of the window map, so its notifications reach the dialog and
// messages to it go to the system's control procedure. The object never
// destroys its window: its parent's destruction does.
#include "window/bcl_font.h"
#include "window/bcl_scrollinfo.h"
#include "window/bcl_wnd.h"

class Bcl_ctrl : public Bcl_wnd {
public:
    Bcl_ctrl() = default;

    bool create(Bcl_wnd* parent, int control_id, int x, int y, int width, int height);
    void attach(Bcl_wnd* dialog, int control_id);
    // The control's own font at a point size for its screen, applied at once.
    void set_font(int points, const Bcl_str& face);
    POINT get_pos_in_parent() const;
    const Bcl_font& get_font() const { return font_; }
    int get_font_height() const { return font_.get_height(); }
    Bcl_wnd* get_parent() const { return parent_; }

protected:
    Bcl_font font_;
    Bcl_wnd* parent_ = nullptr;

private:
    // A copy of the font the window reports.
    void copy_window_font();
};

class Bcl_button : public Bcl_ctrl {
public:
    enum Kind {
        push = 0,
        default_push = 1,
        check_box = 2,
        radio = 3,
        group_box = 4
    };

    Bcl_button();
    // Another kind leaves the style as it is.
    void set_kind(int kind);
    // An indeterminate check box counts as not checked.
    bool is_checked() const;
    void set_check(bool checked) const;
};

// Its text is read and written with get_text and set_text.
class Bcl_edit : public Bcl_ctrl {
public:
    Bcl_edit();
};

class Bcl_combbox : public Bcl_ctrl {
public:
    Bcl_combbox();
    void reset_content() const;
    int add_string(const Bcl_str& text) const;
    // -1 clears the selection.
    void set_cur_sel(int index) const;
    // CB_ERR (-1) when nothing is selected.
    int get_cur_sel() const;
};

class Bcl_scrollbar : public Bcl_ctrl {
public:
    Bcl_scrollbar();
    void init(int positions, int line_step) { info_.init(this, positions, line_step, SB_CTL); }
    void set_page(int page) { info_.set_page(page); }
    void set_range(int positions) { info_.set_range(positions); }
    int scroll(int code) { return info_.scroll(code); }
    void set_pos(int pos) { info_.set_pos(pos); }
    int get_pos() const { return info_.get_pos(); }

private:
    Bcl_scrollinfo info_;
};
