#pragma once
// A region as y-bands of disjoint x-spans: what clipping and the region
// objects of the API are made of. Below the API line.
#include <utility>
#include <vector>

#include "platform/w32_types.h"

namespace w32i {

class Region {
public:
    struct Band {
        int top;
        int bottom;  // exclusive
        std::vector<std::pair<int, int>> spans;  // [x0, x1), sorted, disjoint, not touching
    };

    Region() = default;
    explicit Region(const RECT& r);
    explicit Region(const std::vector<RECT>& rects);  // their union

    // mode: RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (a minus b), RGN_COPY (a)
    static Region combine(const Region& a, const Region& b, int mode);

    bool empty() const { return bands_.empty(); }
    RECT box() const;
    int kind() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
    void offset(int dx, int dy);
    bool contains(int x, int y) const;
    bool intersects(const RECT& r) const;
    std::vector<RECT> rects() const;
    const std::vector<Band>& bands() const { return bands_; }
    // The band holding row y, or null.
    const Band* band_at(int y) const;
    bool operator==(const Region& other) const;

private:
    std::vector<Band> bands_;
};

}  // namespace w32i
