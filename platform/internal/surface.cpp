#include "platform/internal/surface.h"

#include <algorithm>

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
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
        std::min<LONG>(r.bottom, height)};
    if (c.left >= c.right || c.top >= c.bottom) {
        return;
    }
    dirty.push_back(c);
}

}  // namespace w32i
