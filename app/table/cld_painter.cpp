/*
 * Holds the painter's default forecast, which is none, and the step that readies a pane's canvas
 * before a painter draws the pane's whole content.
 */
#include "app/table/cld_painter.h"

#include <algorithm>

#include "standings/task.h"
#include "window/bcl_canvas.h"

std::unique_ptr<Task> Cld_painter::create_task()
{
    return nullptr;
}

void prepare_canvas(Bcl_canvas& canvas, Bcl_wnd& pane, int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A kept canvas may still carry the colour or weight of the previous paint.
    if (canvas.get_width() == width && canvas.get_height() == height) {
        canvas.clear();
        canvas.set_text_color(RGB(0, 0, 0));
        canvas.set_font_style(400, 0, 0, 0);
        return;
    }
    canvas.create(&pane, width, height);
}
