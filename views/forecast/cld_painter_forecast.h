#pragma once
// What the painters of the three forecast tables share besides the rows of
// teams: one row per team of a group in the order of its standings on
// actual results, the rank and name columns of the text file and the pages,
// and the stale mark that the window sets after a change of the data.
//
// A stale table keeps its rows and results until new results come, but the
// teams it names may have left the group meanwhile (the settings dialog can
// delete a team); the window then has the rows follow the group at once,
// before anything draws, so that no team that is gone is ever read.
#include <set>
#include <vector>

#include "app/output/pager.h"
#include "app/output/print_layout.h"
#include "app/table/cld_painter_team_table.h"
#include "foundation/bcl_str.h"
#include "model/disp_stage.h"

class Bcl_printer;
class Grid_panes;
class Group;
class Team;
struct Print_info;

class Cld_painter_forecast : public Cld_painter_team_table {
public:
    ~Cld_painter_forecast() override;

    // The rows in the order of the standings on the current actual results.
    void compute() override;

    bool is_same_view(const Group* group, const Disp_stage& stage) const;
    // The kind's name, "－", the group's name and the stage in brackets.
    Bcl_str make_title() const override;
    bool is_stale() const { return stale_; }
    void set_stale(bool stale) { stale_ = stale; }

    // After a change of the data: when the group no longer holds the teams
    // the rows were made for (one deleted, added or renamed), the rows follow
    // the group's standings now and the results of teams that are not
    // plainly still there are dropped. True when the rows changed.
    bool follow_teams();

    // The text file: written beside the file at `path` and put in its place
    // when complete. File_open_err_exception when it cannot be opened,
    // File_err_exception when what was written did not all reach it (an old
    // file stays as it was).
    virtual void write_file(const Bcl_str& path) const = 0;
    // The choices have no range here.
    void write_file(const Bcl_str& path, const Print_info&) const override { write_file(path); }

protected:
    Cld_painter_forecast(
        Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, const char* title_prefix);

    // Drops the result rows of every team that is not among `kept`.
    virtual void keep_results_of(const std::set<const Team*>& kept) = 0;
    // At a line height: the rank and name columns as on the screen, then
    // `figures` columns `width` half-width characters wide, the column of
    // figure n (from 1) at index n - 1.
    std::vector<Print_column> print_columns(int page_width, int line_height, int figures, int width) const;

private:
    struct Member {
        const Team* team;
        Bcl_str name;
    };
    const char* title_prefix_;
    // The group's teams when the rows were last made.
    std::vector<Member> members_;
    bool stale_ = false;
};

// printf of one number.
Bcl_str format_number(const char* format, int value);
