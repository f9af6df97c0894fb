// Batched window positioning: BeginDeferWindowPos, DeferWindowPos and
// EndDeferWindowPos. The moves wait in the batch and are applied in order
// when it ends; painting follows afterwards, so the windows are seen only in
// their new places.
#include <memory>
#include <set>
#include <vector>

#include "platform/internal/user.h"
#include "platform/w32_winpos.h"

namespace w32i {

namespace {

struct Deferred_move {
    HWND hwnd;
    HWND insert_after;
    int x, y, cx, cy;
    UINT flags;
};

struct Batch {
    std::vector<Deferred_move> moves;
};

// The batches alive; a handle is the address of its batch.
std::set<Batch*>& batches()
{
    static std::set<Batch*> b;
    return b;
}

Batch* batch_of(HDWP h)
{
    auto* b = reinterpret_cast<Batch*>(h);
    return batches().count(b) ? b : nullptr;
}

void drop(Batch* b)
{
    batches().erase(b);
    delete b;
}

}  // namespace

}  // namespace w32i

using namespace w32i;

HDWP BeginDeferWindowPos(int count)
{
    if (count < 0) {
        return nullptr;
    }
    auto b = std::make_unique<Batch>();
    b->moves.reserve(static_cast<std::size_t>(count));
    Batch* raw = b.release();
    batches().insert(raw);
    return reinterpret_cast<HDWP>(raw);
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags)
{
    Batch* b = batch_of(batch);
    if (!b) {
        return nullptr;
    }
    if (!win(hwnd)) {
        drop(b);
        return nullptr;
    }
    b->moves.push_back(Deferred_move{hwnd, insert_after, x, y, cx, cy, flags});
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch)
{
    Batch* b = batch_of(batch);
    if (!b) {
        return FALSE;
    }
    std::vector<Deferred_move> moves = std::move(b->moves);
    drop(b);
    BOOL ok = TRUE;
    for (const Deferred_move& m : moves) {
        if (!win(m.hwnd) || !SetWindowPos(m.hwnd, m.insert_after, m.x, m.y, m.cx, m.cy, m.flags)) {
            ok = FALSE;  // a window destroyed meanwhile; the others still move
        }
    }
    return ok;
}
