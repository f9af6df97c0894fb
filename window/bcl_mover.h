#pragma once
// The moves of one resize, queued and applied together in one batch of
// deferred window positioning when the mover goes out of scope.
#include <vector>

#include "platform/w32.h"

class Bcl_wnd;

struct Mover_rec {
    HWND window;
    int x;
    int y;
    int width;
    int height;
};

class Bcl_mover {
public:
    Bcl_mover() = default;
    Bcl_mover(const Bcl_mover&) = delete;
    Bcl_mover& operator=(const Bcl_mover&) = delete;
    // Applies the queue, in the order the moves were queued.
    ~Bcl_mover();

    void add(Bcl_wnd& window, int x, int y, int width, int height);
    void add(Bcl_wnd& dialog, int item_id, int x, int y, int width, int height);

    const std::vector<Mover_rec>& get_moves() const { return moves_; }

private:
    std::vector<Mover_rec> moves_;
};
