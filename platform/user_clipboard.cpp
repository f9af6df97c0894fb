// The clipboard: CF_TEXT in CP932 with CR LF line ends inside the program,
// Unicode with LF line ends on the system's clipboard.
#include <cstring>
#include <string>

#include "foundation/cp932.h"
#include "platform/internal/user.h"
#include "platform/w32_kernel.h"

namespace w32i {

namespace {

// A single clipboard state for the whole program; open stands for the one OpenClipboard in effect.
struct Clipboard {
    bool open = false;
    HWND owner = nullptr;
    HGLOBAL text = nullptr;  // what the program set, or what GetClipboardData made
};

Clipboard& clip()
{
    static Clipboard c;
    return c;
}

std::string to_system(const std::string& cp932)
{
    std::string lf;
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        // A CR is dropped only when an LF follows it: "a\r\nb" becomes "a\nb", while a lone CR is
        // kept.
        if (!(cp932[i] == '\r' && i + 1 < cp932.size() && cp932[i + 1] == '\n')) {
            lf += cp932[i];
        }
    }
    std::string utf8;
    cp932_to_utf8(lf, utf8);
    return utf8;
}

bool from_system(const std::string& utf8, std::string& cp932)
{
    std::string bytes;
    // On a failed conversion, false is returned and cp932 is left as it was.
    if (!utf8_to_cp932(utf8, bytes)) {
        return false;
    }
    cp932.clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Every LF that has no CR before it gets one: "a\nb" becomes "a\r\nb", and an existing
        // "\r\n" stays as it is.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            cp932 += '\r';
        }
        cp932 += bytes[i];
    }
    return true;
}

void drop_text()
{
    if (clip().text) {
        // The clipboard owns the handle it holds, so replacing or emptying the text frees that
        // handle.
        GlobalFree(clip().text);
    }
    clip().text = nullptr;
}

}  // namespace

}  // namespace w32i

using namespace w32i;

BOOL OpenClipboard(HWND owner)
{
    // Only one open at a time: a second OpenClipboard fails until CloseClipboard.
    if (clip().open) {
        return FALSE;
    }
    clip().open = true;
    clip().owner = owner;
    return TRUE;
}

BOOL CloseClipboard(void)
{
    if (!clip().open) {
        return FALSE;
    }
    clip().open = false;
    return TRUE;
}

BOOL EmptyClipboard(void)
{
    if (!clip().open) {
        return FALSE;
    }
    drop_text();
    // The system's clipboard is emptied as well.
    backend().set_clipboard_text(std::string());
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (!clip().open || format != CF_TEXT || !data) {
        return nullptr;
    }
    auto* bytes = static_cast<const char*>(GlobalLock(data));
    if (!bytes) {
        return nullptr;
    }
    // strnlen is bounded by the block's size, so a block with no terminator is not read past its
    // end.
    std::string text(bytes, strnlen(bytes, GlobalSize(data)));
    GlobalUnlock(data);
    // Setting the same handle again keeps it and does not free it first.
    if (clip().text != data) {
        drop_text();
    }
    clip().text = data;
    backend().set_clipboard_text(to_system(text));
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    if (!clip().open || format != CF_TEXT) {
        return nullptr;
    }
    std::string text;
    if (!from_system(backend().clipboard_text(), text)) {
        MessageBeep(0);
        return nullptr;
    }
    // Each call frees the handle the previous call returned, so a caller must not keep that handle
    // past the next GetClipboardData.
    drop_text();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    clip().text = h;
    return h;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT) {
        return FALSE;
    }
    std::string text;
    std::string system = backend().clipboard_text();
    // Text counts as available only when the system's text is non-empty and converts; the
    // converted copy is then discarded.
    return !system.empty() && from_system(system, text);
}
