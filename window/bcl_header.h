#pragma once
// A header control that keeps the width of each of its columns itself: the
// list of widths is what its owners read. A width the user drags is
// written into it by the owner (set_stored_width); the control shows it
// already.
#include <vector>

#include "window/bcl_ctrl.h"

class Bcl_header : public Bcl_ctrl {
public:
    Bcl_header();
    ~Bcl_header() override = default;

    // Format: HDF_STRING and an alignment.
    void add_item(int width, const Bcl_str& text, int format);
    void insert_item(int position, int width, const Bcl_str& text, int format);
    void set_width(int column, int width);
    void set_stored_width(int column, int width) { widths_[static_cast<std::size_t>(column)] = width; }
    int get_width(int column) const { return widths_[static_cast<std::size_t>(column)]; }
    void delete_item(int column);
    int get_item_count() const { return static_cast<int>(widths_.size()); }
    // Where the control asks to be in an owner's client area of that size,
    // moved left and widened by the owner's horizontal scroll offset.
    bool layout(int width, int height, int offset);

private:
    std::vector<int> widths_;
};
