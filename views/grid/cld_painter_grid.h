#pragma once
// What the versus grid and the star table share around their painters:
// the window the painter works for (Grid_owner), and what the window asks
// of its painter besides drawing the panes (Cld_painter_grid).
#include "app/output/output_scope.h"
#include "app/table/cld_painter.h"
#include "foundation/bcl_str.h"

class Bcl_printer;
class Disp_stage;
class Game;
class Grid_panes;
class Group;
class Team;
struct Print_info;

// The table window as its painter sees it. The record tables open only
// when the frame can open them (can_open_view with their command); the
// game detail dialog and the forecasts' rerun run under the window.
class Grid_owner {
public:
    virtual Grid_panes& get_panes() = 0;
    virtual bool can_open_view(int command) const = 0;
    virtual void open_team_record(Team* team, const Disp_stage& stage) = 0;
    virtual void open_vs_team_record(Team* team, Team* opponent, const Disp_stage& stage) = 0;
    // The modal game detail dialog, then the forecasts' rerun.
    virtual void open_game_detail(Game* game, Group* group, const Disp_stage& stage) = 0;
    virtual void run_tasks() = 0;

protected:
    ~Grid_owner() = default;
};

class Cld_painter_grid : public Cld_painter {
public:
    // The window's caption, and the first line of its text file and pages.
    virtual Bcl_str make_title() const = 0;
    virtual const Group* get_group() const = 0;
    // The group's games in the stage, in any state: none closes the window.
    virtual int get_game_count() const = 0;
    // The height of the upper panes in lines.
    virtual int get_header_line_count() const = 0;
    // What a double-click on a divider fits the rank and name columns to.
    virtual int get_rank_text_width() const = 0;
    virtual int get_name_text_width() const = 0;

    virtual Output_scope get_output_scope() const = 0;
    // The text file within the choices' range, written beside the file at
    // `path` and put in its place when complete: File_open_err_exception
    // when it cannot be opened, File_err_exception when what was written
    // did not all reach it (an old file then stays as it was).
    virtual void write_file(const Bcl_str& path, const Print_info& choices) const = 0;
    // The printed line height in printer units: 12 points, shrunk by the
    // fit choices when the table would otherwise need more pages.
    virtual int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const = 0;
    virtual int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const = 0;
    virtual void print_page(Bcl_printer& printer, const Print_info& choices, int page) const = 0;
};
