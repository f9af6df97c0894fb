/*
 * Keeps a region as a list of pairwise disjoint, nonempty rectangles. Adding trims the new
 * rectangle down to the parts no kept rectangle covers. Subtracting replaces each kept rectangle
 * with its bands outside the cut, and intersecting clips each kept rectangle. cut_out does the
 * splitting for both add and subtract.
 */
#include "platform/internal/rects.h"

#include <algorithm>

namespace w32i {

RECT rect_intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // An empty overlap comes back as all zeros rather than an inverted rectangle.
    if (rect_empty(r)) {
        return RECT{0, 0, 0, 0};
    }
    return r;
}

RECT rect_union(const RECT& a, const RECT& b)
{
    if (rect_empty(a)) {
        return b;
    }
    if (rect_empty(b)) {
        return a;
    }
    return RECT{
        std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

namespace {

// The parts of r outside cut, appended to out (at most four bands).
void cut_out(const RECT& r, const RECT& cut, std::vector<RECT>& out)
{
    RECT i = rect_intersect(r, cut);
    if (rect_empty(i)) {
        out.push_back(r);
        return;
    }
    // The top and bottom bands span r's full width, while the side bands span only the overlap's
    // rows, so no two bands overlap. For example, r {0,0,10,10} cut by {2,2,5,5} gives {0,0,10,2},
    // {0,5,10,10}, {0,2,2,5} and {5,2,10,5}.
    if (r.top < i.top) {
        out.push_back(RECT{r.left, r.top, r.right, i.top});
    }
    if (i.bottom < r.bottom) {
        out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
    }
    if (r.left < i.left) {
        out.push_back(RECT{r.left, i.top, i.left, i.bottom});
    }
    if (i.right < r.right) {
        out.push_back(RECT{i.right, i.top, r.right, i.bottom});
    }
}

}  // namespace

RECT Rgn::bounds() const
{
    // Starting empty lets rect_union return the first rectangle unchanged; an empty region's
    // bounds are all zeros.
    RECT b{0, 0, 0, 0};
    for (const RECT& r : rects_) {
        b = rect_union(b, r);
    }
    return b;
}

void Rgn::add(const RECT& r)
{
    if (rect_empty(r)) {
        return;
    }
    // Each kept rectangle removes what it covers from the pieces, so whatever is appended overlaps
    // nothing already kept. Returning early means r lay wholly inside the region.
    std::vector<RECT> pieces{r};
    for (const RECT& have : rects_) {
        std::vector<RECT> next;
        for (const RECT& p : pieces) {
            cut_out(p, have, next);
        }
        pieces.swap(next);
        if (pieces.empty()) {
            return;
        }
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Rgn::add(const Rgn& r)
{
    for (const RECT& x : r.rects_) {
        add(x);
    }
}

void Rgn::subtract(const RECT& r)
{
    if (rect_empty(r)) {
        return;
    }
    std::vector<RECT> next;
    for (const RECT& have : rects_) {
        cut_out(have, r, next);
    }
    rects_.swap(next);
}

void Rgn::intersect(const RECT& r)
{
    std::vector<RECT> next;
    for (const RECT& have : rects_) {
        RECT i = rect_intersect(have, r);
        if (!rect_empty(i)) {
            next.push_back(i);
        }
    }
    rects_.swap(next);
}

void Rgn::intersect(const Rgn& other)
{
    // Since both regions hold disjoint rectangles, the overlaps of different pairs are disjoint
    // too.
    std::vector<RECT> next;
    for (const RECT& have : rects_) {
        for (const RECT& o : other.rects_) {
            RECT i = rect_intersect(have, o);
            if (!rect_empty(i)) {
                next.push_back(i);
            }
        }
    }
    rects_.swap(next);
}

void Rgn::offset(int dx, int dy)
{
    for (RECT& r : rects_) {
        r = rect_offset(r, dx, dy);
    }
}

bool Rgn::contains(POINT p) const
{
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) { return rect_contains(r, p); });
}

}  // namespace w32i
