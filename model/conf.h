#pragma once

#include <cstdint>
#include <vector>

#include "foundation/bcl_str.h"
#include "foundation/bcl_time.h"

class Sort;

// The settings of one competition. The tie-break rules are the shared rule
// objects of the rule registry; Conf never creates or deletes one.
class Conf {
public:
    Conf();

    bool is_lottery() const { return lottery; }
    bool is_extra_time() const { return extra_time; }
    bool is_replay() const { return replay; }
    void set_lottery(bool on) { lottery = on; }
    void set_extra_time(bool on) { extra_time = on; }
    void set_replay(bool on) { replay = on; }

    int get_win_pt() const { return win_pt; }
    int get_extra_win_pt() const { return extra_win_pt; }
    int get_lottery_win_pt() const { return lottery_win_pt; }
    int get_draw_pt() const { return draw_pt; }
    int get_lost_pt() const { return lost_pt; }
    int get_extra_lost_pt() const { return extra_lost_pt; }
    int get_lottery_lost_pt() const { return lottery_lost_pt; }
    void set_win_pt(int pt) { win_pt = pt; }
    void set_extra_win_pt(int pt) { extra_win_pt = pt; }
    void set_lottery_win_pt(int pt) { lottery_win_pt = pt; }
    void set_draw_pt(int pt) { draw_pt = pt; }
    void set_lost_pt(int pt) { lost_pt = pt; }
    void set_extra_lost_pt(int pt) { extra_lost_pt = pt; }
    void set_lottery_lost_pt(int pt) { lottery_lost_pt = pt; }

    // The most points one game can give a team under the offered result kinds.
    int get_max_win_pt() const;

    Bcl_time get_time_zone() const { return time_zone; }
    void set_time_zone(const Bcl_time& zone) { time_zone = zone; }

    const Bcl_str& get_home_name() const { return home_name; }
    const Bcl_str& get_away_name() const { return away_name; }
    void set_home_name(const Bcl_str& name) { home_name = name; }
    void set_away_name(const Bcl_str& name) { away_name = name; }

    int get_sort_count() const { return static_cast<int>(sorts.size()); }
    const Sort* get_sort(int position) const;
    void insert_sort(int position, const Sort* sort);
    void set_sort(int position, const Sort* sort);
    void erase_sort(int position);

private:
    bool lottery;
    bool extra_time;
    bool replay;
    int32_t win_pt;
    int32_t extra_win_pt;
    int32_t lottery_win_pt;
    int32_t draw_pt;
    int32_t lost_pt;
    int32_t extra_lost_pt;
    int32_t lottery_lost_pt;
    Bcl_time time_zone;
    Bcl_str home_name;
    Bcl_str away_name;
    std::vector<const Sort*> sorts;
};
