#pragma once

#include <memory>
#include <vector>

#include "model/data_mgr.h"
#include "model/sort.h"

// The fixed list of the fourteen tie-break rules, built once and never
// changed. A rule's position is its number in data files and settings.
class Sort_mgr {
public:
    static Sort_mgr& get_instance();

    int get_sort_count() const { return static_cast<int>(sorts_.size()); }
    // "Sortのidx異常" for a number outside 0 to 13.
    const Sort* get_sort(int number) const;
    // "指定のSortがありません" for a pointer that is none of the fourteen.
    int get_sort_index(const Sort* sort) const;

private:
    friend class Sort_mgr_init;

    Sort_mgr();
    ~Sort_mgr() = default;
    Sort_mgr(const Sort_mgr&) = delete;
    Sort_mgr& operator=(const Sort_mgr&) = delete;

    std::vector<std::unique_ptr<const Sort>> sorts_;
};

// Builds the registry right after the document (whose header comes first)
// before the global objects of every source that includes this header, and
// destroys it before the document.
class Sort_mgr_init {
public:
    Sort_mgr_init();
    ~Sort_mgr_init();
    Sort_mgr_init(const Sort_mgr_init&) = delete;
    Sort_mgr_init& operator=(const Sort_mgr_init&) = delete;
};

static Sort_mgr_init sort_mgr_init;
