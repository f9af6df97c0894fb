#pragma once

#include <cstddef>
#include <vector>

#include "model/data_mgr.h"

// One way a game can end, written as an actual result.
struct Outcome {
    RESULT kind;
    int home;
    int away;
};

// Writes every combination of `options` into the games `open` as actual
// results, calls visit() after each, and leaves the games without a result.
template <class Visit>
void play_every_outcome(const std::vector<Game*>& open, const std::vector<Outcome>& options, const Visit& visit)
{
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<size_t> choice(open.size(), 0);
    auto play = [&](size_t k) {
        Game edited = *open[k];
        const Outcome& o = options[choice[k]];
        edited.set_result(o.home, o.away, o.kind);
        doc.set_result(open[k], edited);
    };
    for (size_t k = 0; k < open.size(); ++k) {
        play(k);
    }
    for (;;) {
        visit();
        size_t k = 0;
        while (k < open.size() && ++choice[k] == options.size()) {
            choice[k] = 0;
            play(k);
            ++k;
        }
        if (k == open.size()) {
            break;
        }
        play(k);
    }
    for (Game* g : open) {
        Game edited = *g;
        edited.set_result(0, 0, RESULT_NONE);
        doc.set_result(g, edited);
    }
}
