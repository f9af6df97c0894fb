#pragma once
// The transition chart's tests: competitions of one group on the null
// backend, games written "A-B 2:1" (or "A-B" not yet played, "A-B x"
// cancelled) with a round and a venue date, and a team list standing in
// for the chart window's; the chart windows themselves in an MDI frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "support/frame_host.h"
#include "tests/standings/standings_fixture.h"
#include "views/transition/transition_horz_axis.h"
#include "views/transition/transition_vert_axis.h"
#include "views/transition/view_transition.h"

class Transition_test : public Standings_test {
protected:
    void SetUp() override
    {
        Standings_test::SetUp();
        w32test::use_null_backend();
        w32test::reset();
        ASSERT_TRUE(table_hosts::register_dtpicker_class());
    }
    void TearDown() override
    {
        w32test::reset();
        Standings_test::TearDown();
    }

    // Round 0: none; date "" none, else "YYYY-MM-DD"; a kick-off time
    // "HH:MM" in the zone of `utc_offset` hours when given.
    static Game dated(
        const std::string& text, int round, const std::string& date, const std::string& time = "", int utc_offset = 9)
    {
        Game g;
        if (text.size() > 2 && text.substr(text.size() - 2) == " x") {
            g = game(text.substr(0, text.size() - 2), RESULT_CANCEL);
        } else if (text.find(' ') != std::string::npos) {
            g = played(text);
        } else {
            g = game(text);
        }
        if (round > 0) {
            g.set_round(Round(round));
        }
        if (!date.empty()) {
            g.set_date(Date(day(date)));
        }
        if (!time.empty()) {
            g.set_time(Bcl_time(std::stoi(time.substr(0, 2)), std::stoi(time.substr(3, 2)), 0, 0));
        }
        g.set_time_zone(Bcl_time(12 + utc_offset, 0, 0, 0));
        return g;
    }

    static Bcl_date day(const std::string& date)
    {
        return Bcl_date(std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2)));
    }

    // "2024-04-06", "-" for an unset date.
    static std::string text_of(const Date& date)
    {
        if (!date.is_set()) {
            return "-";
        }
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.get_date().get_year(), date.get_date().get_month(),
            date.get_date().get_day());
        return text;
    }

    // Every team of the group in group order, shown, in palette colours.
    struct Team_list final : Transition_team_list {
        explicit Team_list(const Group* group)
        {
            for (int i = 0; i < group->get_team_count(); ++i) {
                teams.push_back(group->get_team(i));
                shown.push_back(true);
                colors.push_back(RGB(0, 0, 255 - 40 * (i % 5)));
            }
        }
        int get_team_count() const override { return static_cast<int>(teams.size()); }
        const Team* get_team(int index) const override { return teams[static_cast<std::size_t>(index)]; }
        bool is_shown(int index) const override { return shown[static_cast<std::size_t>(index)]; }
        COLORREF get_color(int index) const override { return colors[static_cast<std::size_t>(index)]; }

        std::vector<const Team*> teams;
        std::vector<bool> shown;
        std::vector<COLORREF> colors;
    };

    // A vertical and a horizontal axis of the given kinds over the group.
    struct Axes {
        Axes(const Group* group, const Disp_stage& stage, int horz_kind, int vert_kind) : list(group)
        {
            if (vert_kind == Transition_vert_axis::rank) {
                vert = std::make_unique<Transition_rank_axis>(group);
            } else if (vert_kind == Transition_vert_axis::wins_minus_losses) {
                vert = std::make_unique<Transition_diff_win_axis>();
            } else {
                vert = std::make_unique<Transition_win_pt_axis>();
            }
            if (horz_kind == Transition_horz_axis::by_round) {
                horz = std::make_unique<Transition_round_axis>(list, group, stage, *vert);
            } else if (horz_kind == Transition_horz_axis::by_round_considering_date) {
                horz = std::make_unique<Transition_round_considering_date_axis>(list, group, stage, *vert);
            } else {
                horz = std::make_unique<Transition_date_axis>(list, group, stage, *vert);
            }
        }
        const std::vector<Transition_key_data>& series() const { return horz->get_series(); }

        Team_list list;
        std::unique_ptr<Transition_vert_axis> vert;
        std::unique_ptr<Transition_horz_axis> horz;
    };
};

// The chart windows in an MDI frame, opened as the 表示 command opens them.
class Transition_window_test : public Transition_test {
protected:
    void SetUp() override
    {
        Transition_test::SetUp();
        frame_ = std::make_unique<table_hosts::Frame_host>();
        ASSERT_TRUE(frame_->open());
        w32test::pump();
    }
    void TearDown() override
    {
        w32test::set_modal_script(nullptr);
        frame_.reset();
        Transition_test::TearDown();
    }

    // Four teams, three of six rounds played: by round (and by date) A has
    // 3, 4 and 7 points, B 0, 3 and 6, C 0, 1 and 1, D 3, 3 and 3.
    void league()
    {
        make_group({"A", "B", "C", "D"}, {0});
        doc().set_games({
            dated("A-B 2:0", 1, "2024-04-06"),
            dated("C-D 0:1", 1, "2024-04-06"),
            dated("A-C 1:1", 2, "2024-04-13"),
            dated("B-D 3:0", 2, "2024-04-13"),
            dated("D-A 0:2", 3, "2024-04-20"),
            dated("B-C 1:0", 3, "2024-04-20"),
            dated("B-A", 4, "2024-04-27"),
            dated("D-C", 4, "2024-04-27"),
            dated("C-A", 5, "2024-05-04"),
            dated("D-B", 5, "2024-05-04"),
            dated("A-D", 6, "2024-05-11"),
            dated("C-B", 6, "2024-05-11"),
        });
    }

    View_transition* chart(int horz = Transition_horz_axis::by_round, int vert = Transition_vert_axis::points,
        const Disp_stage& stage = Disp_stage())
    {
        Create_view_transition c(group(), stage, horz, vert);
        auto* v = dynamic_cast<View_transition*>(create_view(*frame_, c));
        w32test::pump();
        return v;
    }

    std::unique_ptr<table_hosts::Frame_host> frame_;
};
