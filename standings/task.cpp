/*
 * Converts a task's done and total work counters into a whole percentage.
 */
#include "standings/task.h"

int Task::get_percent(int64_t done, int64_t total)
{
    if (total <= 0) {
        return 100;
    }
    if (done <= 0) {
        return 0;
    }
    if (done >= total) {
        return 100;
    }
    // Integer division truncates, so done 1 of total 3 gives 33.
    return static_cast<int>(done * 100 / total);
}
