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

Bcl_str rank_label(int rank);
