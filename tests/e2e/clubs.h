#pragma once
// The clubs of the end-to-end tables, each in its own colour, and a new
// document of one group of them to play in.
#include <cstdint>
#include <iterator>

#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "platform/w32.h"

namespace e2e {

struct Club {
    const char* name;
    COLORREF color;
};

inline const Club clubs[] = {
    {"浦和レッズ", RGB(200, 0, 0)},
    {"鹿島アントラーズ", RGB(140, 0, 40)},
    {"横浜Ｆ・マリノス", RGB(0, 40, 160)},
    {"川崎フロンターレ", RGB(0, 120, 200)},
    {"ガンバ大阪", RGB(0, 60, 140)},
    {"セレッソ大阪", RGB(220, 60, 140)},
    {"名古屋グランパス", RGB(220, 80, 0)},
    {"サンフレッチェ広島", RGB(90, 30, 130)},
};

// A new document of one group "J1" of the first `count` clubs, without
// games: 3 points a win, 1 a draw, ranked by points, goal difference and
// goals scored.
inline Group* club_league(int count)
{
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();
    Conf conf;
    conf.set_win_pt(3);
    conf.set_draw_pt(1);
    for (int rule : {0, 3, 4}) {
        conf.insert_sort(conf.get_sort_count(), Sort_mgr::get_instance().get_sort(rule));
    }
    Group_info group;
    group.name = "J1";
    for (int i = 0; i < count && i < static_cast<int>(std::size(clubs)); ++i) {
        Team_info t;
        t.name = clubs[i].name;
        t.color = static_cast<int32_t>(clubs[i].color);
        group.teams.push_back(t);
    }
    doc.set_conf(conf, {group});
    return doc.get_group(0);
}

}  // namespace e2e
