#pragma once
// The team record (チーム戦績): every game of one team in one stage under
// the summary of its home, away and total record, its points adjustments
// and its current and final rank. It opens with the first game without a
// result selected and at the top of the list.
#include "views/record/view_record.h"

class View_team;

// The team record's summary pane: the team's own figures, note,
// adjustments and ranks.
class View_team_cld final : public View_record_cld {
public:
    View_team_cld(View_team& owner, const Team* team, const Disp_stage& stage);

protected:
    Record_summary compute() const override;

private:
    const Team* team_;
    Disp_stage stage_;
};

class View_team : public View_record {
public:
    static constexpr int splitter_id = 3000;
    static constexpr int list_id = 3001;
    // Its page in the help file.
    static constexpr int help_context = 7;

    View_team(View_frame& frame, Team* team, const Disp_stage& stage);
    ~View_team() override;

    View_record_cld& get_summary_pane() override { return summary_; }
    // The same team (the same object) and an equal stage.
    bool is_same_view(const Team* team, const Disp_stage& stage) const;

protected:
    Bcl_str title_names() const override;
    bool shows(const Game*) const override { return true; }
    bool has_games() const override;
    // 16 pixels a line of the note and of the adjustments, and 120 more.
    int splitter_position() const override;
    void list_opened(int first_unplayed) override;
    // The focus follows the window when it becomes the active table (and
    // only then: the user can leave it for another).
    void activated() override;

private:
    View_team_cld summary_;
};

class Create_view_team final : public Bcl_cld_creator {
public:
    Create_view_team(Team* team, const Disp_stage& stage) : team_(team), stage_(stage) {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Team* team_;
    Disp_stage stage_;
};
