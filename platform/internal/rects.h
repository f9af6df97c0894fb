#pragma once
// Rectangle arithmetic and a region kept as disjoint rectangles (update
// regions, visible regions). Below the API line.
#include <vector>

#include "platform/w32_types.h"

namespace w32i {

inline bool rect_empty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}
RECT rect_intersect(const RECT& a, const RECT& b);
RECT rect_union(const RECT& a, const RECT& b);
inline RECT rect_offset(RECT r, int dx, int dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
inline bool rect_contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

class Rgn {
public:
    Rgn() = default;
    explicit Rgn(const RECT& r) { add(r); }

    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    RECT bounds() const;
    void clear() { rects_.clear(); }
    void add(const RECT& r);
    void add(const Rgn& r);
    void subtract(const RECT& r);
    void intersect(const RECT& r);
    void intersect(const Rgn& r);
    void offset(int dx, int dy);
    bool contains(POINT p) const;

private:
    std::vector<RECT> rects_;  // pairwise disjoint, none empty
};

}  // namespace w32i
