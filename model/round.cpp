/*
 * Tells whether a round falls in a print range: undecided rounds follow include_undecided, decided
 * ones compare as unsigned.
 */
#include "model/round.h"

#include "model/print_info.h"

bool round_in_range(const Round& round, const Print_info& range)
{
    if (!round.is_set()) {
        return range.include_undecided;
    }
    uint32_t number = static_cast<uint32_t>(round.get_number());
    return static_cast<uint32_t>(range.first_round) <= number && number <= static_cast<uint32_t>(range.last_round);
}
