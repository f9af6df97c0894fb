#pragma once

#include <cstdint>

#include "foundation/bcl_str.h"

// The part of the season a table, statistic or forecast covers: the whole
// season, or stage `stage` (from 0) of blocks of `cycle` legs.
class Disp_stage {
public:
    Disp_stage() : all(true), cycle(0), stage(0) {}
    Disp_stage(int cycle, int stage) : all(false), cycle(cycle), stage(stage) {}

    bool operator==(const Disp_stage& other) const
    {
        if (all || other.all) {
            return all == other.all;
        }
        return cycle == other.cycle && stage == other.stage;
    }
    bool operator!=(const Disp_stage& other) const { return !(*this == other); }

    bool is_all() const { return all; }
    int get_cycle() const { return cycle; }
    int get_stage() const { return stage; }
    Bcl_str get_label() const;

    // Called per leg by every statistic: kept inline and in 64 bits so that
    // no cycle and stage can overflow.
    bool contains(int leg) const
    {
        if (all) {
            return true;
        }
        int64_t first = static_cast<int64_t>(cycle) * stage;
        return first <= leg && leg < first + cycle;
    }

private:
    bool all;
    int32_t cycle;
    int32_t stage;
};
