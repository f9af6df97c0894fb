#pragma once

#include <cstdint>

#include "foundation/bcl_date.h"

// The output range chosen in the print and file-output dialogs. Only the pair
// of first/last fields of the table's range kind is meaningful.
struct Print_info {
    bool fit_across = false;
    bool fit_down = false;
    int32_t first_round = 0;
    int32_t last_round = 0;
    Bcl_date first_date;
    Bcl_date last_date;
    bool include_undecided = false;
};
