#include "model/conf.h"

#include <algorithm>

#include "model/exception.h"

Conf::Conf()
    : lottery(true),
      extra_time(true),
      replay(false),
      win_pt(0),
      extra_win_pt(0),
      lottery_win_pt(0),
      draw_pt(0),
      lost_pt(0),
      extra_lost_pt(0),
      lottery_lost_pt(0),
      time_zone(21, 0, 0, 0),
      home_name("ホーム"),
      away_name("アウェイ")
{}

int Conf::get_max_win_pt() const
{
    int m = win_pt;
    if (extra_time) {
        m = std::max({m, extra_win_pt, extra_lost_pt});
    }
    if (lottery) {
        m = std::max({m, lottery_win_pt, lottery_lost_pt});
    }
    if (!extra_time && !lottery) {
        m = std::max(m, draw_pt);
    }
    return std::max(m, lost_pt);
}

const Sort* Conf::get_sort(int position) const
{
    if (position < 0 || position >= get_sort_count()) {
        throw Invalid_err_exception("Sortのidx異常");
    }
    return sorts[position];
}

void Conf::insert_sort(int position, const Sort* sort)
{
    if (position < 0 || position > get_sort_count()) {
        throw Invalid_err_exception("");
    }
    sorts.insert(sorts.begin() + position, sort);
}

void Conf::set_sort(int position, const Sort* sort)
{
    if (position < 0 || position >= get_sort_count()) {
        throw Invalid_err_exception("");
    }
    sorts[position] = sort;
}

void Conf::erase_sort(int position)
{
    if (position < 0 || position >= get_sort_count()) {
        throw Invalid_err_exception("");
    }
    sorts.erase(sorts.begin() + position);
}
