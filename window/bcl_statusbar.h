#pragma once
// A status bar divided into parts of fixed width or of width that
// stretches with the bar.
#include <utility>
#include <vector>

#include "window/bcl_ctrl.h"

class Bcl_statusbar : public Bcl_ctrl {
public:
    Bcl_statusbar();
    ~Bcl_statusbar() override;

    void add_part(int width, bool fixed) { parts_.emplace_back(width, fixed); }
    // Hands the parts to the control; their widths are meant for the bar's width now.
    void set_parts();
    // Fits the bar to its parent and stretches the parts that are not
    // fixed in proportion; the owner calls it on WM_SIZE.
    void resize() const;
    void set_part_text(int part, const Bcl_str& text) const;

    // The right edges set_parts and resize send.
    std::vector<int> edges_for(int bar_width) const;

private:
    std::vector<std::pair<int, bool>> parts_;
    int reference_width_ = 0;
};
