#pragma once
// Where the print preview puts the page and its scroll bars: fitted into
// the area between the buttons and the status bar at zoom 1, or at two or
// three times a base size with scroll bars where the page does not fit.
#include "platform/w32.h"

// The page's size at zoom 1 of the scrolled views, from the desktop's width.
struct Preview_base {
    int width;
    int height;
};
Preview_base preview_base(bool landscape, int desktop_width);

struct Preview_area {
    int width;  // the client width
    int top;  // the lower edge of the second button row
    int height;  // from top to the status bar
    int hbar_height;  // of a horizontal scroll bar
    int vbar_width;  // of a vertical scroll bar
};

struct Preview_fit {
    RECT page;  // the page box, client coordinates
    int drawn_width;  // the page's size as drawn (larger than the box when scrolled)
    int drawn_height;
    bool hbar;  // a bar is needed
    bool vbar;
    RECT hbar_rect;  // where a needed bar goes
    RECT vbar_rect;
};

Preview_fit fit_preview(int zoom, bool landscape, const Preview_area& area, const Preview_base& base);
