/*
 * Picks the null or Qt backend: KORVALO_BACKEND set to "null" or "qt" overrides
 * select_null_backend's flag, and the Qt platform plugin name follows from that choice.
 */
#include "platform/internal/backend_select.h"

#include <cstdlib>
#include <cstring>

namespace w32i {

namespace {
bool null_requested = false;
}

void select_null_backend()
{
    null_requested = true;
}

bool null_backend_selected()
{
    // Any other value, or none, leaves the choice to the flag.
    if (const char* env = std::getenv("KORVALO_BACKEND")) {
        if (std::strcmp(env, "null") == 0) {
            return true;
        }
        if (std::strcmp(env, "qt") == 0) {
            return false;
        }
    }
    return null_requested;
}

const char* qt_platform_name()
{
    if (null_backend_selected()) {
        return "offscreen";
    }
    const char* env = std::getenv("QT_QPA_PLATFORM");
    // An empty QT_QPA_PLATFORM counts as unset and falls back to xcb.
    return env && *env ? env : "xcb";
}

}  // namespace w32i
