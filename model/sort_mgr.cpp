#include "model/sort_mgr.h"

#include <new>

#include "model/exception.h"

namespace {

int init_count = 0;
alignas(Sort_mgr) unsigned char instance_storage[sizeof(Sort_mgr)];

}  // namespace

Sort_mgr_init::Sort_mgr_init()
{
    if (init_count++ == 0) {
        new (instance_storage) Sort_mgr();
    }
}

Sort_mgr_init::~Sort_mgr_init()
{
    if (--init_count == 0) {
        Sort_mgr::get_instance().~Sort_mgr();
    }
}

Sort_mgr& Sort_mgr::get_instance()
{
    return *std::launder(reinterpret_cast<Sort_mgr*>(instance_storage));
}

// In number order: the position of each rule is its number.
Sort_mgr::Sort_mgr()
    : sorts_{new Sort_win_pt, new Sort_win, new Sort_win_percent, new Sort_diff_score, new Sort_score,
        new Sort_lost_score, new Sort_target_win_pt, new Sort_target_win, new Sort_target_win_percent,
        new Sort_target_diff_score, new Sort_target_double_diff_score, new Sort_target_score,
        new Sort_target_lost_score, new Sort_target_away_score}
{}

Sort_mgr::~Sort_mgr()
{
    for (const Sort* sort : sorts_) {
        delete sort;
    }
}

const Sort* Sort_mgr::get_sort(int number) const
{
    if (number < 0 || number >= get_sort_count()) {
        throw Invalid_err_exception("Sortのidx異常");
    }
    return sorts_[number];
}

int Sort_mgr::get_sort_index(const Sort* sort) const
{
    for (int i = 0; i < get_sort_count(); ++i) {
        if (sorts_[i] == sort) {
            return i;
        }
    }
    throw Invalid_err_exception("指定のSortがありません");
}
