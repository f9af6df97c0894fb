/*
 * Declares the settings of one competition: which result kinds are offered (lottery, extra time,
 * replay), the points each kind gives, the time zone, the home and away labels and the ordered
 * tie-break rules. All but the rules are plain values behind inline getters and setters. The rule
 * list holds pointers it does not own, and its position-checked edits are in conf.cpp.
 */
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

    bool is_lottery() const { return lottery_; }
    bool is_extra_time() const { return extra_time_; }
    bool is_replay() const { return replay_; }
    void set_lottery(bool on) { lottery_ = on; }
    void set_extra_time(bool on) { extra_time_ = on; }
    void set_replay(bool on) { replay_ = on; }

    int get_win_pt() const { return win_pt_; }
    int get_extra_win_pt() const { return extra_win_pt_; }
    int get_lottery_win_pt() const { return lottery_win_pt_; }
    int get_draw_pt() const { return draw_pt_; }
    int get_lost_pt() const { return lost_pt_; }
    int get_extra_lost_pt() const { return extra_lost_pt_; }
    int get_lottery_lost_pt() const { return lottery_lost_pt_; }
    void set_win_pt(int pt) { win_pt_ = pt; }
    void set_extra_win_pt(int pt) { extra_win_pt_ = pt; }
    void set_lottery_win_pt(int pt) { lottery_win_pt_ = pt; }
    void set_draw_pt(int pt) { draw_pt_ = pt; }
    void set_lost_pt(int pt) { lost_pt_ = pt; }
    void set_extra_lost_pt(int pt) { extra_lost_pt_ = pt; }
    void set_lottery_lost_pt(int pt) { lottery_lost_pt_ = pt; }

    // The most points one game can give a team under the offered result kinds.
    int get_max_win_pt() const;

    Bcl_time get_time_zone() const { return time_zone_; }
    void set_time_zone(const Bcl_time& zone) { time_zone_ = zone; }

    const Bcl_str& get_home_name() const { return home_name_; }
    const Bcl_str& get_away_name() const { return away_name_; }
    void set_home_name(const Bcl_str& name) { home_name_ = name; }
    void set_away_name(const Bcl_str& name) { away_name_ = name; }

    // Valid positions run from 0 to count - 1; only insert_sort also takes count.
    int get_sort_count() const { return static_cast<int>(sorts_.size()); }
    const Sort* get_sort(int position) const;
    void insert_sort(int position, const Sort* sort);
    void set_sort(int position, const Sort* sort);
    void erase_sort(int position);

private:
    // With extra_time_, decides which point values get_max_win_pt weighs; with both off, draws
    // count instead.
    bool lottery_;
    bool extra_time_;
    bool replay_;
    int32_t win_pt_;
    int32_t extra_win_pt_;
    int32_t lottery_win_pt_;
    int32_t draw_pt_;
    int32_t lost_pt_;
    int32_t extra_lost_pt_;
    int32_t lottery_lost_pt_;
    // A clock time in which 12:00 stands for UTC, so the default 21:00 is labelled UTC+9:00.
    Bcl_time time_zone_;
    Bcl_str home_name_;
    Bcl_str away_name_;
    // Copying a Conf copies these pointers, so every copy refers to the same rule objects.
    std::vector<const Sort*> sorts_;
};
