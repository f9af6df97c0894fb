/*
 * Gives the competition settings their defaults, works out the most points one game can give, and
 * edits the tie-break rule list by position. Each edit throws Invalid_err_exception on a position
 * out of range, before anything changes.
 */
#include "model/conf.h"

#include <algorithm>

#include "model/exception.h"

// The 21:00 time zone is shown by get_time_zone_label as UTC+9:00.
Conf::Conf()
    : lottery_(true),
      extra_time_(true),
      replay_(false),
      win_pt_(0),
      extra_win_pt_(0),
      lottery_win_pt_(0),
      draw_pt_(0),
      lost_pt_(0),
      extra_lost_pt_(0),
      lottery_lost_pt_(0),
      time_zone_(21, 0, 0, 0),
      home_name_("ホーム"),
      away_name_("アウェイ")
{}

// Draw points count only when neither extra time nor lottery is on. Example: win 3, extra win 2,
// extra lost 1, lottery off, lost 0 gives 3.
int Conf::get_max_win_pt() const
{
    int m = win_pt_;
    if (extra_time_) {
        m = std::max({m, extra_win_pt_, extra_lost_pt_});
    }
    if (lottery_) {
        m = std::max({m, lottery_win_pt_, lottery_lost_pt_});
    }
    if (!extra_time_ && !lottery_) {
        m = std::max(m, draw_pt_);
    }
    return std::max(m, lost_pt_);
}

const Sort* Conf::get_sort(int position) const
{
    if (position < 0 || position >= get_sort_count()) {
        throw Invalid_err_exception("Sortのidx異常");
    }
    return sorts_[position];
}

void Conf::insert_sort(int position, const Sort* sort)
{
    // Unlike the other edits, position may equal the count, which appends.
    if (position < 0 || position > get_sort_count()) {
        throw Invalid_err_exception("");
    }
    sorts_.insert(sorts_.begin() + position, sort);
}

void Conf::set_sort(int position, const Sort* sort)
{
    if (position < 0 || position >= get_sort_count()) {
        throw Invalid_err_exception("");
    }
    sorts_[position] = sort;
}

void Conf::erase_sort(int position)
{
    if (position < 0 || position >= get_sort_count()) {
        throw Invalid_err_exception("");
    }
    sorts_.erase(sorts_.begin() + position);
}
