/*
 * Holds the fixed list of tie-break rule objects in raw static storage. Its lifetime follows a
 * count of live Sort_mgr_init objects: the first one constructs the list and the last one destroys
 * it. get_instance reads that storage, and the lookups map a rule's number to the rule and back,
 * throwing Invalid_err_exception when either side does not match.
 */
#include "model/sort_mgr.h"

#include <memory>
#include <new>

#include "model/exception.h"

namespace {

// Zero-initialized before any dynamic initialization, so it is valid even when a Sort_mgr_init of
// another source runs first.
int init_count = 0;
// Placement storage: no constructor or destructor runs for it at static initialization or exit.
alignas(Sort_mgr) unsigned char instance_storage[sizeof(Sort_mgr)];

}  // namespace

Sort_mgr_init::Sort_mgr_init()
{
    // Post-increment: only the first init (count 0 to 1) constructs.
    if (init_count++ == 0) {
        new (instance_storage) Sort_mgr();
    }
}

Sort_mgr_init::~Sort_mgr_init()
{
    // Pre-decrement: only the last init (count 1 to 0) destroys.
    if (--init_count == 0) {
        Sort_mgr::get_instance().~Sort_mgr();
    }
}

Sort_mgr& Sort_mgr::get_instance()
{
    // std::launder is required to reach an object created by placement new in a byte array.
    return *std::launder(reinterpret_cast<Sort_mgr*>(instance_storage));
}

namespace {

// The fold pushes one object of each type in argument order, so that order fixes the numbers.
template <class... Rules> std::vector<std::unique_ptr<const Sort>> make_rules()
{
    std::vector<std::unique_ptr<const Sort>> rules;
    (rules.push_back(std::make_unique<Rules>()), ...);
    return rules;
}

}  // namespace

// In number order: the position of each rule is its number.
Sort_mgr::Sort_mgr()
    : sorts_(make_rules<Sort_win_pt, Sort_win, Sort_win_percent, Sort_diff_score, Sort_score, Sort_lost_score,
        Sort_target_win_pt, Sort_target_win, Sort_target_win_percent, Sort_target_diff_score,
        Sort_target_double_diff_score, Sort_target_score, Sort_target_lost_score, Sort_target_away_score>())
{}

const Sort* Sort_mgr::get_sort(int number) const
{
    if (number < 0 || number >= get_sort_count()) {
        throw Invalid_err_exception("Sortのidx異常");
    }
    return sorts_[number].get();
}

int Sort_mgr::get_sort_index(const Sort* sort) const
{
    for (int i = 0; i < get_sort_count(); ++i) {
        if (sorts_[i].get() == sort) {
            return i;
        }
    }
    throw Invalid_err_exception("指定のSortがありません");
}
