#include "app/output/pager.h"

#include <algorithm>

Pager::Pager(int page_height, int line_height, const Page_lines& lines, const Page_rules& rules)
    : page_height_(page_height),
      line_height_(line_height),
      lines_(lines),
      rules_(rules),
      lines_per_page_(std::max(page_height / std::max(line_height, 1), std::max(rules.min_lines, 1)))
{}

int Pager::next_first_line(int first) const
{
    const int last = first + lines_per_page_ - 1;
    const int last_row = lines_.heading + lines_.rows - 1;
    // A page of one line could never move on if it repeated its line.
    if (rules_.repeat_last_row && lines_per_page_ > 1 && last >= lines_.heading && last < last_row) {
        return last;
    }
    return last + 1;
}

int Pager::pages_down() const
{
    if (!rules_.repeat_last_row) {
        return std::max(total_lines() - 1, 0) / lines_per_page_ + 1;
    }
    int pages = 1;
    for (int first = next_first_line(0); first < total_lines(); first = next_first_line(first)) {
        ++pages;
    }
    return pages;
}

int Pager::fitted_line_height(bool fit_down) const
{
    int lh = line_height_;
    if (fit_down && pages_down() > 1) {
        lh = page_height_ / total_lines();
    }
    return std::max(lh, min_line_height);
}

int Pager::first_line(int page_row) const
{
    if (!rules_.repeat_last_row) {
        return page_row * lines_per_page_;
    }
    int first = 0;
    for (int r = 0; r < page_row; ++r) {
        first = next_first_line(first);
    }
    return first;
}

bool Pager::holds(int page_row, int line) const
{
    const int first = first_line(page_row);
    return line >= first && line < first + lines_per_page_;
}

int Pager::line_y(int page_row, int line) const
{
    return (line - first_line(page_row)) * line_height_;
}

Row_span Pager::rows_on(int page_row) const
{
    // Heading lines make the first row negative, and clamping turns it into 0. For example, page
    // row 0 with a heading of 3 and 5 lines a page holds rows 0 and 1.
    const int first = first_line(page_row) - lines_.heading;
    auto clamped = [&](int row) { return std::clamp(row, 0, lines_.rows); };
    return {clamped(first), clamped(first + lines_per_page_)};
}
