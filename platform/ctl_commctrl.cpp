// The common controls the layer provides beside the built-in ones. Their
// classes are registered with the built-in classes, so initialising them
// has nothing left to do.
#include "platform/internal/commctrl.h"
#include "platform/internal/mdi.h"
#include "platform/internal/toolbar.h"
#include "platform/internal/user.h"
#include "platform/w32_commctrl_misc.h"

namespace w32i {

void register_common_controls()
{
    register_progress_class();
    register_updown_class();
    register_monthcal_class();
    // Double clicks: the list view's rows and the header's dividers take them.
    register_system_class(WC_LISTVIEWA, listview_proc, CS_DBLCLKS | CS_PARENTDC, 0, nullptr, IDC_ARROW);
    register_system_class(WC_HEADERA, header_proc, CS_DBLCLKS | CS_PARENTDC, 0, nullptr, IDC_ARROW);
    register_system_class(TOOLTIPS_CLASSA, tooltip_proc, CS_SAVEBITS, 0, nullptr, IDC_ARROW);
    register_mdiclient_class();
    register_statusbar_class();
    register_toolbar_class();
}

}  // namespace w32i

void InitCommonControls(void)
{
    w32i::register_system_classes();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        return FALSE;
    }
    w32i::register_system_classes();
    return TRUE;
}
