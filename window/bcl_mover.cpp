/*
 * Collects window moves and applies them in one deferred-positioning batch from the destructor.
 */
#include "window/bcl_mover.h"

#include "window/bcl_wnd.h"

Bcl_mover::~Bcl_mover()
{
    HDWP batch = BeginDeferWindowPos(static_cast<int>(moves_.size()));
    for (const Mover_rec& m : moves_) {
        // DeferWindowPos may return a different handle, so each result replaces the one passed to
        // the next call.
        batch = DeferWindowPos(batch, m.window, nullptr, m.x, m.y, m.width, m.height, SWP_NOZORDER);
    }
    EndDeferWindowPos(batch);
}

void Bcl_mover::add(Bcl_wnd& window, int x, int y, int width, int height)
{
    moves_.push_back(Mover_rec{window.get_hwnd(), x, y, width, height});
}

void Bcl_mover::add(Bcl_wnd& dialog, int item_id, int x, int y, int width, int height)
{
    moves_.push_back(Mover_rec{GetDlgItem(dialog.get_hwnd(), item_id), x, y, width, height});
}
