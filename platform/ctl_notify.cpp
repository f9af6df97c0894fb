// What the list view, the header and the tooltip share: notifications to
// the parent, text measuring and copying.
#include <algorithm>
#include <cstring>

#include "foundation/cp932.h"
#include "platform/internal/commctrl.h"

namespace w32i {

LRESULT send_notify(HWND from, UINT code, NMHDR* hdr)
{
    hdr->hwndFrom = from;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
    hdr->code = code;
    HWND parent = GetParent(from);
    if (!parent) {
        return 0;
    }
    return SendMessageA(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

int font_height(HDC dc)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight;
}

int text_width(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int copy_text(const std::string& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) {
        return 0;
    }
    int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    if (n < static_cast<int>(text.size())) {
        // Never half a character: find where the characters before the cut end.
        int end = 0;
        while (end < n) {
            int len = cp932_is_lead(static_cast<unsigned char>(text[end])) ? 2 : 1;
            if (end + len > n) {
                break;
            }
            end += len;
        }
        n = end;
    }
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

}  // namespace w32i
