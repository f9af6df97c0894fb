#pragma once
// The common part of the versus grid's and the star table's painters.
#include <functional>

#include "app/table/cld_painter_team_table.h"
#include "model/disp_stage.h"
#include "views/grid/grid_print.h"

class Bcl_printer;
class Game;
class Grid_panes;
class Group;
class Team;
struct Print_info;

// What the versus grid's and the star table's painters share besides the
// rows of teams: the point of a pop-up menu over the body, the printed rows
// and the printed line height.
class Cld_painter_grid : public Cld_painter_team_table {
public:
    ~Cld_painter_grid() override;

    // The printed line height in printer units: 12 points, shrunk by the
    // fit choices when the table would otherwise need more pages.
    virtual int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const = 0;

protected:
    Cld_painter_grid(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage);

    // The body rows of the printed page started, under the headings on the
    // first row page, each in its team's colour: the rank and name pieces of
    // its column page here, every other piece by `cell`.
    void print_rows(Bcl_printer& printer, const Grid_print& layout, const Grid_print::Page& page,
        const std::function<void(int row, const Team* team, const Print_column& column, int y)>& cell) const;
    // The point of the body where the last pop-up menu opened; false when
    // it opened elsewhere.
    bool get_body_popup(POINT& at) const;
};
