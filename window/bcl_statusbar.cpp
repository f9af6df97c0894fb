#include "window/bcl_statusbar.h"

Bcl_statusbar::Bcl_statusbar()
{
    InitCommonControls();
    class_name_ = STATUSCLASSNAMEA;
    style_ = WS_CHILD | WS_VISIBLE | CCS_BOTTOM | SBARS_SIZEGRIP;
    title_ = "";
}

Bcl_statusbar::~Bcl_statusbar() = default;

void Bcl_statusbar::set_parts()
{
    reference_width_ = get_client_width();
    std::vector<int> edges = edges_for(reference_width_);
    send_message(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

std::vector<int> Bcl_statusbar::edges_for(int bar_width) const
{
    int fixed = 0;
    for (const auto& [width, is_fixed] : parts_) {
        if (is_fixed) {
            fixed += width;
        }
    }
    // Each stretching part takes its share of the width beyond the fixed
    // parts, truncated on its own. With no width to share out at set_parts
    // (a bar as wide as its fixed parts) they keep the widths they were given.
    int from = reference_width_ - fixed;
    int to = bar_width - fixed;
    std::vector<int> edges;
    int edge = 0;
    for (const auto& [width, is_fixed] : parts_) {
        edge += (is_fixed || from == 0) ? width : width * to / from;
        edges.push_back(edge);
    }
    return edges;
}

void Bcl_statusbar::resize() const
{
    send_message(WM_SIZE, SIZE_RESTORED, 0);
    std::vector<int> edges = edges_for(get_client_width());
    send_message(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void Bcl_statusbar::set_part_text(int part, const Bcl_str& text) const
{
    send_message(SB_SETTEXTA, part, reinterpret_cast<LPARAM>(text.c_str()));
}
