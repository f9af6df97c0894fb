#pragma once

#include <cstdint>

#include "foundation/bcl_str.h"

// The part of the season a table, statistic or forecast covers: the whole
// season, or stage `stage` (from 0) of blocks of `cycle` legs.
class Disp_stage {
public:
    Disp_stage() : all_(true), cycle_(0), stage_(0) {}
    Disp_stage(int cycle, int stage) : all_(false), cycle_(cycle), stage_(stage) {}

    bool operator==(const Disp_stage& other) const
    {
        if (all_ || other.all_) {
            return all_ == other.all_;
        }
        return cycle_ == other.cycle_ && stage_ == other.stage_;
    }
    bool operator!=(const Disp_stage& other) const { return !(*this == other); }

    bool is_all() const { return all_; }
    int get_cycle() const { return cycle_; }
    int get_stage() const { return stage_; }
    Bcl_str get_label() const;

    // Called per leg by every statistic: kept inline and in 64 bits so that
    // no cycle and stage can overflow.
    bool contains(int leg) const
    {
        if (all_) {
            return true;
        }
        int64_t first = static_cast<int64_t>(cycle_) * stage_;
        return first <= leg && leg < first + cycle_;
    }

private:
    bool all_;
    int32_t cycle_;
    int32_t stage_;
};
