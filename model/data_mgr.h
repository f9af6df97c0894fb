#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bcl_str.h"
#include "model/conf.h"
#include "model/disp_stage.h"
#include "model/game.h"
#include "model/group.h"
#include "model/group_info.h"
#include "model/observer.h"
#include "model/team.h"

// The one document of the process: settings, groups with their teams, all
// games in schedule order, the observers and the date/time display mode.
// Edits keep legs and leg records consistent and set the modified flag; they
// never notify: their caller calls notify once afterwards.
class Data_mgr {
public:
    static Data_mgr& get_instance();

    const Bcl_str& get_file_name() const { return file_name_; }
    bool is_modified() const { return modified_; }
    bool is_fnm_file() const { return fnm_file_; }
    Conf& get_conf() { return conf_; }
    const Conf& get_conf() const { return conf_; }
    int get_group_count() const { return static_cast<int>(groups_.size()); }
    Group* get_group(int index) const;
    int get_group_index(const Group* group) const;
    int get_game_count() const { return static_cast<int>(games_.size()); }
    Game* get_game(int index) const;
    Team* get_team_by_name(const Bcl_str& name) const;
    bool has_result() const;
    // Game::japan_time or Game::local_time. Not part of the competition.
    int get_time_mode() const { return time_mode_; }
    bool is_local_time() const { return time_mode_ == Game::local_time; }
    void set_time_mode(int mode) { time_mode_ = mode; }

    void set_conf(const Conf& settings, const std::vector<Group_info>& records);
    void set_games(const std::vector<Game>& records);
    void change_game_schedule(Game* g, const Game& edited);
    void set_result(Game* g, const Game& edited);
    void set_inc_dec_win_pts(Team* team, const std::vector<Inc_dec_win_pt>& list);
    void delete_game(Game* g);
    void move_game(Game* g, Game* before);

    // Tentative results of the forecasts; no modified flag. Called in the
    // forecasts' inner loops, so they check only what is cheap to check.
    void clear_tmp_results(Group* group, const Disp_stage& selection);
    void set_tmp_result(Game* g, Group* group, int home_score, int away_score, RESULT kind);

    // Game linking for the data file and CSV readers: add_game appends
    // without filing the game into any leg.
    void add_game(std::unique_ptr<Game> g) { games_.push_back(std::move(g)); }
    // For the data file readers: appends a group they have read completely.
    void add_group(std::unique_ptr<Group> group) { groups_.push_back(std::move(group)); }
    void add_game_to_groups(Game* g);

    void add_observer(Observer* observer) { observers_.push_back(observer); }
    void remove_observer(Observer* observer);
    void notify(bool data_changed);

    // Data file and CSV (model/files/).
    void load(const Bcl_str& path);
    void save(const Bcl_str& path);
    void export_csv(const Bcl_str& path);
    void import_csv(const Bcl_str& path);

    // Back to the empty untitled document of a new process (tests run many
    // competitions in one process).
    void reset();

private:
    friend class Data_mgr_init;

    Data_mgr();
    ~Data_mgr();
    Data_mgr(const Data_mgr&) = delete;
    Data_mgr& operator=(const Data_mgr&) = delete;

    // Empties every leg and files every game anew in schedule order.
    void relink();
    // Deletes every group (with its teams) and every game.
    void delete_all();
    // Stable, so that games of one round keep their order.
    void sort_games_by_round();
    // Throws Invalid_err_exception unless the pointer is one of the document's.
    std::vector<std::unique_ptr<Game>>::iterator find_game(const Game* g);
    void check_team(const Team* team) const;
    void check_group(const Group* group) const;

    Bcl_str file_name_;
    bool modified_;
    bool fnm_file_;
    Conf conf_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<Game>> games_;
    std::vector<Observer*> observers_;
    int32_t time_mode_;
};

// Builds the document before the global objects of every source that includes
// this header and destroys it after them.
class Data_mgr_init {
public:
    Data_mgr_init();
    ~Data_mgr_init();
    Data_mgr_init(const Data_mgr_init&) = delete;
    Data_mgr_init& operator=(const Data_mgr_init&) = delete;
};

static Data_mgr_init data_mgr_init;

// Strict comes-before tests for stable sorts, in the document's current
// display mode; undecided rounds and dates come last, timed games before
// untimed ones of the same date.
bool game_less_by_round(const Game* a, const Game* b);
bool game_less_by_date(const Game* a, const Game* b);
bool game_less_by_date_round(const Game* a, const Game* b);
