#pragma once
// The row headings of a grid table whose rows are teams in standings order:
// the rank ("%d.", right-aligned) and the name, each cut with an ellipsis in
// the width its header item has, in the team's colour, bold when the row is
// selected; and the tracking tip that shows a cut rank or name whole.
#include "foundation/bcl_str.h"

class Bcl_canvas;
class Bcl_wnd;
class Grid_panes;
class Grid_rows;
class Ranking;
class Tooltip;

struct Team_rows {
    Grid_panes& panes;
    const Ranking& ranking;
    const Grid_rows& rows;

    // Draws the row headings into the pane's canvas (`height` pixels high)
    // and measures, in bold, the widths a double-click on a divider fits
    // the two columns to: the widest rank text and the longest name, each
    // with a blank after it.
    void paint(Bcl_wnd& pane, Bcl_canvas& canvas, int height, int& rank_fit, int& name_fit) const;
    // The row headings' tip at a point of the pane: the rank or the name
    // under it when the column cuts it, else no tip.
    void show_tip(Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) const;
};

// The text style of the team rows as a painter draws them one after the
// other, in the row headings and in the body alike: each row in its team's
// colour, bold while the row is selected. The weight is set only where it
// differs from the row before; black and the normal weight are back when
// the style goes.
class Team_row_style {
public:
    // On a canvas in the normal weight, as prepare_canvas leaves it.
    Team_row_style(Bcl_canvas& canvas, const Ranking& ranking, const Grid_rows& rows);
    ~Team_row_style();
    Team_row_style(const Team_row_style&) = delete;
    Team_row_style& operator=(const Team_row_style&) = delete;

    // Sets the style of row `row`, and gives its weight for a cell drawn
    // in a style of its own.
    int set(int row);
    static int weight_of(const Grid_rows& rows, int row);

private:
    Bcl_canvas& canvas_;
    const Ranking& ranking_;
    const Grid_rows& rows_;
    int weight_;
};

Bcl_str rank_label(int rank);
