#pragma once

#include <initializer_list>
#include <vector>

#include "model/sort_mgr.h"
#include "tests/model/model_fixture.h"

// A small competition built in the document, with a tie-break order given by
// rule numbers and points set directly through whole-season adjustments.
class Minmax_test : public Model_test {
protected:
    static const Sort* rule(int number) { return Sort_mgr::get_instance().get_sort(number); }

    static void set_rules(std::initializer_list<int> numbers) { set_rules(std::vector<int>(numbers)); }

    static void set_rules(const std::vector<int>& numbers)
    {
        Conf& conf = doc().get_conf();
        while (conf.get_sort_count() > 0) {
            conf.erase_sort(0);
        }
        for (int number : numbers) {
            conf.insert_sort(conf.get_sort_count(), rule(number));
        }
    }

    // Win 3, draw 1, loss 0, no extra time, no lottery.
    static Conf plain_conf()
    {
        Conf conf;
        conf.set_lottery(false);
        conf.set_extra_time(false);
        conf.set_win_pt(3);
        conf.set_draw_pt(1);
        conf.set_lost_pt(0);
        return conf;
    }

    static void adjust(const char* name, int points)
    {
        Inc_dec_win_pt adjustment;
        adjustment.stage = 0;
        adjustment.win_pt = points;
        doc().set_inc_dec_win_pts(team(name), {adjustment});
    }

    static Group* group(int index = 0) { return doc().get_group(index); }
};
