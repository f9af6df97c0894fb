#pragma once
// The painter of a table whose rows are a group's teams in standings order
// (the standings, the versus grid, the star table and the forecasts): what
// they share, and what their window (View_team_table) asks of them. The row
// headings (Team_rows) with the widths a double-click on a divider fits the
// columns to, and the same headings in every table's text file and pages;
// the row selection and the drag that scrolls (Grid_rows), and the team's
// record, which a double-click on its name or the team's pop-up menu asks
// the table window (the owner) for when the team has games in the stage.
#include <set>
#include <vector>

#include "app/output/output_scope.h"
#include "app/output/print_layout.h"
#include "app/table/cld_painter.h"
#include "app/table/grid_rows.h"
#include "foundation/bcl_str.h"
#include "model/disp_stage.h"
#include "standings/ranking.h"

class Bcl_printer;
class Grid_panes;
class Group;
class Table_owner;
class Team;
struct Print_info;

class Cld_painter_team_table : public Cld_painter {
public:
    ~Cld_painter_team_table() override;

    void paint_left_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void refresh_right() override;
    void refresh_lower() override;
    void refresh_all() override;
    // One line per team.
    int get_height(Bcl_canvas& canvas) override;
    void on_button_down(Pane kind, Bcl_canvas& canvas, bool ctrl, int x, int y) override;
    void on_button_up(Pane kind, Bcl_canvas& canvas, bool ctrl, int x, int y) override;
    void on_mouse_move(Pane kind, int x, int y) override;
    // Over a team's name: its record, or its pop-up menu.
    void on_double_click(Pane kind, Bcl_canvas& canvas, int x, int y) override;
    void show_popup(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y) override;
    // The team had games when the menu opened; that is not asked again.
    void on_team_record(Bcl_canvas& canvas) override;
    bool is_active() override;
    bool is_dragging() override { return rows_.is_dragging(); }
    int get_right_x(Bcl_canvas& canvas) override;
    int get_lower_y(Bcl_canvas& canvas) override;
    void cancel_drag() override { rows_.cancel_drag(); }

    // The window's caption, and the first line of its text file and pages.
    virtual Bcl_str make_title() const = 0;
    // The height of the upper panes in lines.
    virtual int get_header_line_count() const = 0;
    const Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stage_; }
    // The group's games in the stage, in any state: none closes the window.
    int get_game_count() const;
    // What a double-click on a divider fits the rank and name columns to,
    // as the row headings were last drawn.
    int get_rank_text_width() const { return rank_text_width_; }
    int get_name_text_width() const { return name_text_width_; }
    const Ranking& get_ranking() const { return ranking_; }
    bool is_selected(int row) const { return rows_.is_selected(row); }
    const std::set<int>& get_selection() const { return rows_.get_selection(); }

    // The range the print and output dialogs offer (none by default).
    virtual Output_scope get_output_scope() const { return Output_scope(); }
    // The text file within the choices' range, written beside the file at
    // `path` and put in its place when complete: File_open_err_exception
    // when it cannot be opened, File_err_exception when what was written
    // did not all reach it (an old file then stays as it was).
    virtual void write_file(const Bcl_str& path, const Print_info& choices) const = 0;
    virtual int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const = 0;
    virtual void print_page(Bcl_printer& printer, const Print_info& choices, int page) const = 0;

protected:
    // The rows are computed by the derived painter. The owner is the table
    // window that holds the panes.
    Cld_painter_team_table(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage);

    int team_count() const { return ranking_.get_team_count(); }
    const Team* row_team(int row) const { return ranking_.get_team(row); }
    // The team under a point of the row headings whose record can open:
    // right of the rank column, on a row, with games in the stage.
    const Team* team_for_record(Pane kind, int x, int y) const;
    // The row headings' tracking tip.
    void show_row_tip(Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) const;
    // The rank and name columns of a text file: the header's widths in
    // half-width characters (0 before the panes have a font).
    int rank_columns() const;
    int name_columns() const;
    // A team line's rank (right-aligned) and name (cut without splitting a
    // character) in a text file, in those columns: a closed column writes
    // nothing.
    Bcl_str file_row_heading(int row) const;
    // The row headings as wide as on the screen, for the printed columns.
    Row_heading_widths row_heading_widths() const;
    // A printed row's rank and name where their columns fall on the page
    // across, in the team's colour, which stays set for the row's cells:
    // each cut with an ellipsis in its column as on the screen. A closed
    // column prints nothing, where a width of 0 would run to the page's
    // edge. The rank's number takes at least `rank_digits` characters,
    // blanks before it.
    void print_row_heading(Bcl_printer& printer, const std::vector<Print_column>& columns, int column_page, int row,
        int y, int rank_digits = 0) const;

    Table_owner& owner_;
    Grid_panes& panes_;
    Group* group_;
    Disp_stage stage_;
    Ranking ranking_;
    Grid_rows rows_;

private:
    int rank_text_width_ = 0;
    int name_text_width_ = 0;
};
