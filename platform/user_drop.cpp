// Files dropped on a window: the window under the drop point that accepts
// files (WS_EX_ACCEPTFILES, itself or the nearest ancestor) gets
// WM_DROPFILES with a drop handle listing the CP932 paths.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/internal/user.h"

namespace w32i {

namespace {

// One drop's paths and point; its address is the HDROP handed to the window, and it lives from
// os_drop until DragFinish deletes it.
struct Drop {
    std::vector<std::string> paths;
    POINT client;
    bool in_client;
};

// Every Drop not yet finished, so that any handle can be checked before it is used.
std::vector<Drop*>& drops()
{
    static std::vector<Drop*> d;
    return d;
}

// Returns the Drop only while the handle is still listed; a finished or unknown handle gives null,
// which the query functions turn into 0 or FALSE.
Drop* drop_of(HDROP h)
{
    auto* d = reinterpret_cast<Drop*>(h);
    auto& all = drops();
    return std::find(all.begin(), all.end(), d) == all.end() ? nullptr : d;
}

}  // namespace

void os_drop(HWND top, POINT screen, const std::vector<std::string>& cp932_paths)
{
    Window* w = window_at_point(top, screen);
    // Walks up from the deepest window at the point until one has WS_EX_ACCEPTFILES; if no
    // ancestor has it, the drop is dropped.
    while (w && !(w->ex_style & WS_EX_ACCEPTFILES)) {
        w = w->parent;
    }
    if (!w || cp932_paths.empty()) {
        return;
    }
    auto* d = new Drop{cp932_paths, screen, false};
    POINT o = client_origin_screen(w);
    d->client = POINT{screen.x - o.x, screen.y - o.y};
    // Whether the point lies inside the client area, measured against the client size;
    // DragQueryPoint returns this.
    d->in_client
        = rect_contains(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}, d->client);
    drops().push_back(d);
    PostMessageA(w->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(d), 0);
}

}  // namespace w32i

using namespace w32i;

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    Window* w = win(hwnd);
    if (!w) {
        return;
    }
    if (accept) {
        w->ex_style |= WS_EX_ACCEPTFILES;
    } else {
        w->ex_style &= ~WS_EX_ACCEPTFILES;
    }
    // The OS window belongs to the root; it is told to accept drops if this call accepts or if the
    // root itself accepts files.
    if (Window* r = root_of(w); r->os) {
        r->os->accept_drops(accept || r->ex_style & WS_EX_ACCEPTFILES);
    }
}

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    Drop* d = drop_of(drop);
    if (!d) {
        return 0;
    }
    // Index 0xFFFFFFFF asks for the number of paths rather than for one path.
    if (index == 0xFFFFFFFF) {
        return static_cast<UINT>(d->paths.size());
    }
    if (index >= d->paths.size()) {
        return 0;
    }
    const std::string& p = d->paths[index];
    // With no buffer the full length, without the terminator, is returned.
    if (!buffer) {
        return static_cast<UINT>(p.size());
    }
    if (size == 0) {
        return 0;
    }
    // Copies at most size - 1 bytes and terminates: with size 4 and a six-byte path, three bytes
    // are copied and 3 is returned.
    std::size_t n = std::min<std::size_t>(size - 1, p.size());
    std::memcpy(buffer, p.data(), n);
    buffer[n] = 0;
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point)
{
    Drop* d = drop_of(drop);
    if (!d || !point) {
        return FALSE;
    }
    *point = d->client;
    // The point is always in client coordinates; the result says whether it fell inside the client
    // area.
    return d->in_client;
}

void DragFinish(HDROP drop)
{
    Drop* d = drop_of(drop);
    if (!d) {
        return;
    }
    auto& all = drops();
    all.erase(std::find(all.begin(), all.end(), d));
    delete d;
}
