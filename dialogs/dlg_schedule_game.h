#pragma once
// The editor of one game's schedule: its round, the venue's time zone, the
// venue date and kick-off time with the same moment in Japan time beside
// them (the two kept in step, so either can be typed), the home and away
// teams and the comment. It works on a copy of the game; after OK the
// caller reads the copy. A game with a result keeps its teams.
#include <vector>

#include "model/game.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_resizable_dlg.h"
#include "window/dtpicker/bcl_dtpicker.h"
#include "window/edit_num.h"

class Team;

class Dlg_schedule_game : public Bcl_resizable_dlg {
public:
    static constexpr int help_context = 16;

    explicit Dlg_schedule_game(Bcl_wnd* owner);
    ~Dlg_schedule_game() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;
    // A full copy of the game to edit (comment, result and scores included).
    void set_game(const Game& game);
    // A new game without teams, result or comment.
    void set_new_game(const Round& round, const Date& date, bool has_time, const Bcl_time& time, const Bcl_time& zone);
    // The working copy: after OK its round, zone, date, time, teams and
    // comment are those entered; everything else is as it was given.
    Game& get_game() { return game_; }

private:
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_round_check(WPARAM wParam, LPARAM lParam);
    void on_round_change(WPARAM wParam, LPARAM lParam);
    void on_zone_sign(WPARAM wParam, LPARAM lParam);
    void on_home_group(WPARAM wParam, LPARAM lParam);
    void on_home_team_focus(WPARAM wParam, LPARAM lParam);
    void on_away_group(WPARAM wParam, LPARAM lParam);
    void on_away_team_focus(WPARAM wParam, LPARAM lParam);

    // One side's group and team lists and the teams they offer.
    struct Side {
        Bcl_combbox& groups;
        Bcl_combbox& teams;
        std::vector<Team*>& offered;
    };
    Side home_side() { return Side{home_group_list_, home_team_list_, home_teams_}; }
    Side away_side() { return Side{away_group_list_, away_team_list_, away_teams_}; }
    static Team* chosen_team(const Side& side);
    static void show_team(const Side& side, Team* team);
    void fill_groups(const Side& side, Team* team);
    void choose_group(const Side& side, const Side& other);
    void offer_teams(const Side& side, const Side& other);

    // The venue's zone as the two fields show it (12:00 plus the offset).
    Bcl_time entered_zone() const;
    void update_japan_time();
    void update_local_time();
    bool round_complete() const;
    // OK takes a round of 1 or more while the round is checked, and two teams.
    void update_ok();

    Bcl_button round_check_;
    Edit_num round_edit_;
    Bcl_combbox zone_sign_;
    Bcl_dtpicker zone_picker_;
    Bcl_dtpicker local_date_picker_;
    Bcl_dtpicker local_time_picker_;
    Bcl_dtpicker japan_date_picker_;
    Bcl_dtpicker japan_time_picker_;
    Bcl_edit home_label_;
    Bcl_combbox home_group_list_;
    Bcl_combbox home_team_list_;
    Bcl_edit away_label_;
    Bcl_combbox away_group_list_;
    Bcl_combbox away_team_list_;
    Bcl_edit note_edit_;
    Bcl_button ok_button_;
    Game game_;
    std::vector<Team*> home_teams_;
    std::vector<Team*> away_teams_;
};
