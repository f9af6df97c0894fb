#pragma once
// What the two record tables share: the team record (チーム戦績) and the
// head-to-head record of two teams (対戦成績) are one design. A splitter
// stacks the summary pane over a list of the games; the list shows the
// team's games of the stage (the head-to-head table only those against
// the opponent) by round or by date, opens a game's details, deletes a game
// not yet played, and is rebuilt at every change of the data. The table
// closes itself when its games are gone, or its team is: from then on it
// reads neither the team nor the games its list still shows.
#include <memory>
#include <vector>

#include "app/output/pager.h"
#include "app/table/view_split_list.h"
#include "views/record/record_columns.h"
#include "views/record/view_record_cld.h"

class Game;
class Team;

class View_record : public View_split_list {
public:
    ~View_record() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;

    // The whole table, whatever the dialog's range: no range is offered.
    void write_file(const Bcl_str& path, const Print_info& choices) override;
    Output_scope get_output_scope() override { return Output_scope(); }
    bool is_text_output() override { return true; }
    bool create_window() override;
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override;
    std::unique_ptr<Task> create_task() override;
    bool has_task() override { return false; }
    bool can_output() const override { return !closing_; }
    int get_help_context() const override { return kind_.help_context; }
    // Every notification alike: closes the table when its team or its
    // games are gone, else takes the summary and the list anew, keeping
    // the list's scroll position, and the title.
    void update(bool data_changed) override;

    // "チーム戦績－A(総合)", "対戦成績－AvsB(2対戦毎1ステージ)".
    Bcl_str make_title() const;

    Team* get_team() const { return team_; }
    const Disp_stage& get_stage() const { return stage_; }
    virtual View_record_cld& get_summary_pane() = 0;
    // 0 by round, 1 by date: the last column heading clicked of the two.
    int get_sort_column() const { return sort_column_; }
    // The columns the list has now.
    std::vector<Record_column> get_list_columns() const;
    // The game a row of the list shows.
    Game* get_row_game(int row) const;
    // Set once the table has asked to be closed.
    bool is_closing() const { return closing_; }

    // Printing: the line height for the choices, the pages across and down
    // at a line height.
    int get_print_line_height(Bcl_printer& printer, const Print_info& choices);
    int get_pages_across(Bcl_printer& printer, int line_height);
    int get_pages_down(Bcl_printer& printer, int line_height);

protected:
    // What tells the two tables apart besides their hooks.
    struct Kind {
        int icon;
        int splitter_id;
        int list_id;
        int help_context;
        const char* title_prefix;
        bool with_opponent;
    };
    View_record(View_frame& frame, Team* team, const Disp_stage& stage, const Kind& kind);

    // The team and the opponent named in the title, "A" or "AvsB".
    virtual Bcl_str title_names() const = 0;
    // Whether the list shows a game of the team's.
    virtual bool shows(const Game* g) const = 0;
    // The team (and opponent) are still the document's and have a game in
    // the stage.
    virtual bool has_games() const = 0;
    virtual int splitter_position() const = 0;
    // Right after the first fill: the row of the first game without a
    // result (0 when there is none).
    virtual void list_opened(int first_unplayed) = 0;
    // WM_MDIACTIVATE for this very window.
    virtual void activated() {}
    // The lines of the printed summary before the game table's headings.
    int count_summary_lines();

    // Whether a team is one of the document's.
    static bool has_team(const Team* team);

    Team* team_;
    Disp_stage stage_;

private:
    struct Print_layout;
    Pager pager(const Bcl_printer& printer, int line_height);

    void on_mdi_activate(WPARAM wParam, LPARAM lParam);
    void on_game_detail(WPARAM wParam, LPARAM lParam);
    void on_delete_game(WPARAM wParam, LPARAM lParam);
    // The selected game's menu; its detail on a double click.
    void show_popup(POINT at) override;
    void on_list_double_click() override { on_game_detail(0, 0); }
    // A click on the heading of the round or the date sorts by it.
    void on_list_notify(UINT code, LPARAM lParam) override;

    // Fills the list from the document: the row of the first game without a
    // result, or 0.
    int rebuild_list();
    std::vector<const Game*> collect_games() const;
    // The time-zone column follows the display mode.
    void match_time_mode();
    void sort_by(int column);
    static int CALLBACK compare_rows(LPARAM a, LPARAM b, LPARAM column);
    int get_row_height() const;
    // The first selected row's game, or null.
    Game* selected_game() const;

    Kind kind_;
    int sort_column_ = 0;
    int zone_width_ = 120;
    bool closing_ = false;
};
