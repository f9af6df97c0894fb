#pragma once
// How a printed table runs down its pages: the lines a page holds, the
// page rows the table needs, the line height that fits it to one page
// down, and which lines stand on each page row and where.

// A printed table's lines from the top of its first page: the heading
// lines (the title and whatever stands above the first row, printed once),
// the rows, and the lines below the rows. Lines are numbered from 0 at the
// first heading line; row i is line `heading + i`.
struct Page_lines {
    int heading = 0;
    int rows = 0;
    int below = 0;
};

// Where a table's page rows part from a plain run of lines.
struct Page_rules {
    // A page counts as holding at least this many lines, however short.
    int min_lines = 1;
    // A page row that goes on with the rows begins with the last row of
    // the page row before it again, so that what joins the rows (a chart's
    // lines) runs on unbroken; the lines below the rows are never repeated.
    bool repeat_last_row = false;
};

// A row page's rows, [first, end), counted from 0.
struct Row_span {
    int first;
    int end;
};

class Pager {
public:
    // No fit makes a printed line smaller than this.
    static constexpr int min_line_height = 2;

    Pager(int page_height, int line_height, const Page_lines& lines, const Page_rules& rules = {});

    int line_height() const { return line_height_; }
    int lines_per_page() const { return lines_per_page_; }
    // At least 1, also for a table without lines.
    int pages_down() const;
    // The line height to print at: this pager's, or, with fit down when the
    // lines need more than one page at it, the height at which they all fit
    // one page; never below min_line_height.
    int fitted_line_height(bool fit_down) const;

    // The line at the top of a page row.
    int first_line(int page_row) const;
    // Whether a line is on a page row, and its top on that page.
    bool holds(int page_row, int line) const;
    int line_y(int page_row, int line) const;
    int row_y(int page_row, int row) const { return line_y(page_row, lines_.heading + row); }
    // The rows on a page row; none where the heading fills it.
    Row_span rows_on(int page_row) const;

private:
    int total_lines() const { return lines_.heading + lines_.rows + lines_.below; }
    int next_first_line(int first) const;

    int page_height_;
    int line_height_;
    Page_lines lines_;
    Page_rules rules_;
    int lines_per_page_;
};
