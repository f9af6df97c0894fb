#pragma once
// The head-to-head record (対戦成績): the games of one team against one
// opponent in one stage, under the head-to-head summary. The opponent may
// belong to another group. The record of A against B is not that of B
// against A: each is a table of its own.
#include "views/record/view_record.h"

class View_vs_team;

// The head-to-head summary pane: the figures against the opponent only.
class View_vs_team_cld final : public View_record_cld {
public:
    View_vs_team_cld(View_vs_team& owner, const Team* team, const Team* opponent, const Disp_stage& stage);

protected:
    Record_summary compute() const override;

private:
    const Team* team_;
    const Team* opponent_;
    Disp_stage stage_;
};

class View_vs_team : public View_record {
public:
    static constexpr int splitter_id = 3300;
    static constexpr int list_id = 3301;
    // Its page in the help file.
    static constexpr int help_context = 8;

    View_vs_team(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage);
    ~View_vs_team() override;

    View_record_cld& get_summary_pane() override { return summary_; }
    // The same team, the same opponent (in that order) and an equal stage.
    bool is_same_view(const Team* team, const Team* opponent, const Disp_stage& stage) const;
    Team* get_opponent() const { return opponent_; }

protected:
    Bcl_str title_names() const override;
    bool shows(const Game* g) const override;
    bool has_games() const override;
    int splitter_position() const override { return 90; }
    // Nothing selected, the list at its top.
    void list_opened(int) override {}

private:
    Team* opponent_;
    View_vs_team_cld summary_;
};

class Create_view_vs_team final : public Bcl_cld_creator {
public:
    Create_view_vs_team(Team* team, Team* opponent, const Disp_stage& stage)
        : team_(team), opponent_(opponent), stage_(stage)
    {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Team* team_;
    Team* opponent_;
    Disp_stage stage_;
};
