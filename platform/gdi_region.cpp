/*
 * Keeps a region as bands sorted by y, each holding sorted x-spans, and builds every set operation
 * from one sweep. combine cuts the y-axis at each band edge of both inputs, finds each input's
 * band for every strip with band_at, and merges their spans with combine_spans, which sweeps along
 * x the same way and asks keep whether each piece belongs to the result. Touching strips with
 * equal spans are joined, so one area always gets one band layout and operator== can compare band
 * by band.
 */
#include "platform/gdi_region.h"

#include <algorithm>

#include "platform/w32_gdi.h"

namespace w32i {

namespace {

using Spans = std::vector<std::pair<int, int>>;

// Decides one elementary piece from whether it lies in a and in b; any other mode keeps a's pieces
// as they are.
bool keep(bool in_a, bool in_b, int mode)
{
    switch (mode) {
    case RGN_AND:
        return in_a && in_b;
    case RGN_OR:
        return in_a || in_b;
    case RGN_XOR:
        return in_a != in_b;
    case RGN_DIFF:
        return in_a && !in_b;
    default:
        return in_a;
    }
}

// Linear scan; a span's right end is exclusive, so x == x1 is outside.
bool inside(const Spans& s, int x)
{
    for (const auto& [x0, x1] : s) {
        if (x >= x0 && x < x1) {
            return true;
        }
    }
    return false;
}

Spans combine_spans(const Spans& a, const Spans& b, int mode)
{
    std::vector<int> edges;
    for (const auto& [x0, x1] : a) {
        edges.push_back(x0);
        edges.push_back(x1);
    }
    for (const auto& [x0, x1] : b) {
        edges.push_back(x0);
        edges.push_back(x1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    Spans out;
    // Between two neighbouring distinct edges, each input is either wholly in or wholly out, so
    // testing the left edge decides the piece. For a={[0,4)} and b={[2,6)} with RGN_XOR, the edges
    // are 0,2,4,6: [0,2) is kept, [2,4) dropped and [4,6) kept, giving {[0,2),[4,6)}.
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        int x = edges[i];
        if (!keep(inside(a, x), inside(b, x), mode)) {
            continue;
        }
        // A kept piece that starts where the last one ended extends it, so the output spans never
        // touch.
        if (!out.empty() && out.back().second == x) {
            out.back().second = edges[i + 1];
        } else {
            out.emplace_back(x, edges[i + 1]);
        }
    }
    return out;
}

}  // namespace

Region::Region(const RECT& r)
{
    // An empty or inverted rectangle gives an empty region with no bands.
    if (r.left < r.right && r.top < r.bottom) {
        bands_.push_back(Band{r.top, r.bottom, {{r.left, r.right}}});
    }
}

Region::Region(const std::vector<RECT>& rects)
{
    for (const RECT& r : rects) {
        *this = combine(*this, Region(r), RGN_OR);
    }
}

Region Region::combine(const Region& a, const Region& b, int mode)
{
    if (mode == RGN_COPY) {
        return a;
    }
    std::vector<int> ys;
    for (const Band& band : a.bands_) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const Band& band : b.bands_) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // Stands in for the spans of an input that has no band in the current strip.
    static const Spans none;
    Region out;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const Band* ba = a.band_at(ys[i]);
        const Band* bb = b.band_at(ys[i]);
        Spans s = combine_spans(ba ? ba->spans : none, bb ? bb->spans : none, mode);
        if (s.empty()) {
            continue;
        }
        // Joining a strip to the band just above when their spans match keeps the layout
        // canonical; without it, equal areas could compare unequal.
        if (!out.bands_.empty() && out.bands_.back().bottom == ys[i] && out.bands_.back().spans == s) {
            out.bands_.back().bottom = ys[i + 1];
        } else {
            out.bands_.push_back(Band{ys[i], ys[i + 1], std::move(s)});
        }
    }
    return out;
}

RECT Region::box() const
{
    if (bands_.empty()) {
        return RECT{0, 0, 0, 0};
    }
    // Within a band the first span holds the smallest x and the last the largest; this needs every
    // band to have a span, which holds because combine never stores an empty one.
    RECT r{bands_.front().spans.front().first, bands_.front().top, bands_.front().spans.back().second,
        bands_.back().bottom};
    for (const Band& band : bands_) {
        r.left = std::min<LONG>(r.left, band.spans.front().first);
        r.right = std::max<LONG>(r.right, band.spans.back().second);
    }
    return r;
}

int Region::kind() const
{
    if (bands_.empty()) {
        return NULLREGION;
    }
    return bands_.size() == 1 && bands_.front().spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::offset(int dx, int dy)
{
    for (Band& band : bands_) {
        band.top += dy;
        band.bottom += dy;
        for (auto& [x0, x1] : band.spans) {
            x0 += dx;
            x1 += dx;
        }
    }
}

const Region::Band* Region::band_at(int y) const
{
    // upper_bound finds the first band whose bottom is above y. With bands [0,10) and [20,30),
    // y=15 finds the second band, but 15 < 20, so it lies in the gap and gets null.
    auto it
        = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& band) { return v < band.bottom; });
    if (it == bands_.end() || y < it->top) {
        return nullptr;
    }
    return &*it;
}

bool Region::contains(int x, int y) const
{
    const Band* band = band_at(y);
    return band && inside(band->spans, x);
}

bool Region::intersects(const RECT& r) const
{
    for (const Band& band : bands_) {
        // Bands and the rectangle are half-open, so a band ending at r.top does not touch it.
        if (band.bottom <= r.top || band.top >= r.bottom) {
            continue;
        }
        for (const auto& [x0, x1] : band.spans) {
            if (x0 < r.right && x1 > r.left) {
                return true;
            }
        }
    }
    return false;
}

std::vector<RECT> Region::rects() const
{
    std::vector<RECT> out;
    for (const Band& band : bands_) {
        for (const auto& [x0, x1] : band.spans) {
            out.push_back(RECT{x0, band.top, x1, band.bottom});
        }
    }
    return out;
}

bool Region::operator==(const Region& other) const
{
    if (bands_.size() != other.bands_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        if (bands_[i].top != other.bands_[i].top || bands_[i].bottom != other.bands_[i].bottom
            || bands_[i].spans != other.bands_[i].spans) {
            return false;
        }
    }
    return true;
}

}  // namespace w32i
