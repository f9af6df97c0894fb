/*
 * Resizing reallocates the pixels and marks the whole surface dirty. add_dirty clips each mark to
 * the surface and merges it with the marks already kept.
 */
#include "platform/internal/surface.h"

#include <algorithm>

#include "platform/internal/rects.h"

namespace w32i {

void Surface::resize(int w, int h, std::uint32_t fill)
{
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
    dirty.clear();
    add_dirty(RECT{0, 0, width, height});
}

void Surface::add_dirty(const RECT& r)
{
    // The mark is clipped to the surface, so one wholly outside it adds nothing.
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
        std::min<LONG>(r.bottom, height)};
    if (c.left >= c.right || c.top >= c.bottom) {
        return;
    }
    auto holds = [](const RECT& outer, const RECT& inner) {
        return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right
            && outer.bottom >= inner.bottom;
    };
    for (const RECT& d : dirty) {
        if (holds(d, c)) {
            return;
        }
    }
    std::erase_if(dirty, [&](const RECT& d) { return holds(c, d); });
    dirty.push_back(c);
    // A 33rd mark collapses the list into a single bounding rectangle.
    if (dirty.size() > max_dirty) {
        RECT all = dirty.front();
        for (const RECT& d : dirty) {
            all = rect_union(all, d);
        }
        dirty.assign(1, all);
    }
}

}  // namespace w32i
