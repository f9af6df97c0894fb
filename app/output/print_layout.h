#pragma once
// How the tables lay themselves out on paper.
#include <vector>

class Bcl_printer;

// The width of a half-width character in a table whose lines are
// `line_height` high: half of it, rounded up. Every column stands in this
// unit on the screen and on paper, so that a column keeps its width in
// characters from the one to the other.
constexpr int half_width(int line_height)
{
    return (line_height + 1) / 2;
}

// A printed line before the fit choices shrink it: 12 points, rounded up
// to an even number of printer units so that half of it (a half-width
// character) is whole.
int normal_line_height(const Bcl_printer& printer);

// A table's column on paper: which column it is, its page across (from 0),
// and its left edge and width on that page.
struct Print_column {
    // The indexes of the rank and the name column; the table's own columns
    // are numbered from 0.
    static constexpr int rank = -2;
    static constexpr int name = -1;
    int index;
    int page;
    int x;
    int width;
};

// The window's rank and name columns in pixels, and its half-width unit.
struct Row_heading_widths {
    int rank;
    int name;
    int screen_half;
};

// The columns at a line height, left to right: the rank column on the first
// page and the name column, as wide as the window has them scaled from its
// half-width unit to the printed one (half the line height) but never wider
// than the page; then the table's own columns, `widths` half-width
// characters each, every one followed by a gap of one. A column that would
// cross the page's right edge starts the next page across at its left edge.
std::vector<Print_column> lay_out_print_columns(
    int page_width, int line_height, const Row_heading_widths& heading, const std::vector<int>& widths);
