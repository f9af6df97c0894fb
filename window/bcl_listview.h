#pragma once
// The list view control in report view: thin operations, each sending one
// or two list-view messages, and the number of columns, which the object
// counts itself (so a list gets all its columns through it). What a list
// shows and how it answers its notifications belongs to its owner.
#include <cstddef>
#include <functional>

#include "window/bcl_ctrl.h"

class Bcl_listview : public Bcl_ctrl {
public:
    Bcl_listview();
    ~Bcl_listview() override = default;

    // A report-view child with full-row selection and grid lines.
    bool create(Bcl_wnd* parent, int control_id, int x, int y, int width, int height);

    // Columns: format LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER. A new
    // column's sub-item number is the count of columns before it.
    int add_column(int width, const Bcl_str& text, int format);
    int insert_column(int position, int width, const Bcl_str& text, int format);
    bool set_column(int column, int format, int width, const Bcl_str& text);
    int get_column_count() const { return column_count_; }
    bool delete_column(int column);
    // The width now, after any drag of its divider.
    int get_column_width(int column) const;

    // Items: an image of -1 and an application value of -1 are not sent.
    int insert_item(int position, const Bcl_str& text, int image, LPARAM value);
    bool set_item(int item, int sub_item, const Bcl_str& text);
    bool set_item_text(int item, int sub_item, const Bcl_str& text);
    // From start + 1 (start -1: from the first); -1 when there is none.
    int get_next_item(int start, int flags) const;
    LRESULT delete_item(int item);
    bool delete_all_items();
    int get_item_count() const;
    POINT get_item_position(int item) const;

    // Scrolling: across in pixels, down in items.
    int get_horz_pos() const;
    int get_vert_pos() const;
    bool scroll(int dx, int dy);
    bool ensure_visible(int item, bool partial_ok);

    // Selected and focused; a single-selection list drops its old selection.
    bool select_item(int item);
    bool set_check(int item, bool checked);
    // Only state image 1 is unchecked: an item without one counts as checked.
    bool is_checked(int item) const;
    LVHITTESTINFO hit_test(POINT point) const;

    // The answer to the list's NM_CUSTOMDRAW that fills each row's cell of
    // `column` with the row's colour once the row is drawn: `color_of` gives
    // it, false for a row without one.
    LRESULT draw_color_column(const NMLVCUSTOMDRAW& draw, int column,
        const std::function<bool(std::size_t row, COLORREF& color)>& color_of) const;

    // Each returns the extended style before.
    DWORD set_gridlines(bool on);
    DWORD set_full_row_select(bool on);
    DWORD set_infotip(bool on);
    DWORD set_checkboxes(bool on);
    // The stored style, written to the window when there is one.
    void set_single_select(bool on);

private:
    DWORD set_extended_bit(DWORD bit, bool on);
    int column_count_ = 0;
};
