/*
 * Passes the comparison to its kind's entry; an unset or out-of-range kind matches nothing.
 */
#include "views/view_choices.h"

#include "views/view_kinds.h"

bool View_choices::matches(View& view) const
{
    if (kind_ < 0 || kind_ >= View_kind::count) {
        return false;
    }
    return get_view_kinds()[static_cast<std::size_t>(kind_)].shows(view, *this);
}
