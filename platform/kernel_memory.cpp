// Global memory blocks: a handle to a block of bytes that stays put, locked
// or not (nothing here moves memory).
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/w32_kernel.h"

namespace {

// One allocation: its bytes and how many GlobalLock calls are outstanding; the handle is the
// Block's own address.
struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

std::mutex blocks_lock;

// Created once and never destroyed, so calls made while static objects are being torn down still
// find the map.
std::unordered_map<HGLOBAL, Block*>& blocks()
{
    static auto* b = new std::unordered_map<HGLOBAL, Block*>;
    return *b;
}

Block* find(HGLOBAL h)
{
    auto it = blocks().find(h);
    return it == blocks().end() ? nullptr : it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    auto* b = new Block;
    // A request for 0 bytes still gets one zeroed byte, so GlobalSize then reports 1.
    b->bytes.assign(bytes ? bytes : 1, 0);
    std::lock_guard<std::mutex> g(blocks_lock);
    HGLOBAL h = b;
    blocks()[h] = b;
    return h;
}

HGLOBAL GlobalFree(HGLOBAL h)
{
    std::lock_guard<std::mutex> g(blocks_lock);
    Block* b = find(h);
    if (!b) {
        // An unknown handle comes back unchanged as the failure result; a known one is freed
        // whatever its lock count.
        return h;
    }
    blocks().erase(h);
    delete b;
    return nullptr;
}

LPVOID GlobalLock(HGLOBAL h)
{
    std::lock_guard<std::mutex> g(blocks_lock);
    Block* b = find(h);
    if (!b) {
        return nullptr;
    }
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL h)
{
    std::lock_guard<std::mutex> g(blocks_lock);
    Block* b = find(h);
    if (!b || b->locks == 0) {
        return FALSE;
    }
    // TRUE while other locks remain: two locks, then unlock gives 1 and TRUE, and a second unlock
    // gives 0 and FALSE.
    return --b->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL h)
{
    std::lock_guard<std::mutex> g(blocks_lock);
    Block* b = find(h);
    return b ? b->bytes.size() : 0;
}
