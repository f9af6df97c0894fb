/*
 * Implements what the two record tables share: building the splitter with the summary pane and the
 * game list, filling the list from the team's games in the stage, and reacting to data changes,
 * heading clicks, menu commands and MDI activation. The derived table supplies the title names,
 * which games to show, whether its games still exist, the splitter position and what follows the
 * first fill. Each Game pointer is stored as its list item's parameter, which get_row_game,
 * sorting and the commands read back. Once update finds the games gone it sets closing_, after
 * which selection, sorting, output and further updates stop reading them.
 */
#include "views/record/view_record.h"

#include <algorithm>

#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "standings/task.h"
#include "window/bcl_menu.h"

namespace {

// The list's columns before the time zone, which stands at this position
// in local time.
constexpr int zone_position = 3;

}  // namespace

View_record::View_record(View_frame& frame, Team* team, const Disp_stage& stage, const Kind& kind)
    : View_split_list(frame, kind.list_id), team_(team), stage_(stage), kind_(kind)
{
    add_message(WM_MDIACTIVATE, &View_record::on_mdi_activate);
    add_command(ID_TABLE_GAME_DETAIL, &View_record::on_game_detail);
    add_command(ID_TABLE_DELETE_GAME, &View_record::on_delete_game);
}

View_record::~View_record()
{
    // Ends the notifications that start_observing began in on_create, so none reaches this table
    // after destruction.
    stop_observing();
}

Bcl_str View_record::make_title() const
{
    return Bcl_str(kind_.title_prefix) + title_names() + "(" + stage_.get_label() + ")";
}

std::unique_ptr<Task> View_record::create_task()
{
    // The table runs no background task; has_task reports false to match.
    return nullptr;
}

bool View_record::create_window()
{
    return Bcl_mdichild::create(
        "MDIChildWnd", make_title(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_record::on_create(WPARAM, LPARAM)
{
    set_icon(static_cast<uint32_t>(kind_.icon));
    splitter_.set_style(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    splitter_.create(this, kind_.splitter_id, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    View_record_cld& summary = get_summary_pane();
    summary.create(&splitter_);
    list_.create(&splitter_, kind_.list_id, 0, 0, 0, 0);
    list_.set_font(12, "ＭＳ 明朝");
    list_.set_infotip(true);
    // The zone column's default width is kept first, so match_time_mode can insert that column
    // later even when the list starts without it.
    zone_width_ = get_default_width(Record_column::zone);
    // The columns follow the display mode at creation; match_time_mode keeps them in step
    // afterwards.
    for (Record_column c : record_columns(kind_.with_opponent, Data_mgr::get_instance().is_local_time())) {
        list_.add_column(get_default_width(c), get_heading(c), LVCFMT_LEFT);
    }
    set_panes(summary, list_, splitter_position());
    RECT r = get_client_rect();
    splitter_.move(0, 0, r.right, r.bottom);
    // The first fill's first unplayed row is handed to the derived table, which decides what to do
    // with it.
    list_opened(rebuild_list());
    set_focus_pane(&summary);
    // Observing starts only after the list and the summary pane exist, since update reads both.
    start_observing();
}

std::vector<Record_column> View_record::get_list_columns() const
{
    // The zone column's presence is judged from the column count alone: more columns than the
    // zone-less set means the zone is shown.
    int without_zone = static_cast<int>(record_columns(kind_.with_opponent, false).size());
    return record_columns(kind_.with_opponent, list_.get_column_count() > without_zone);
}

std::vector<const Game*> View_record::collect_games() const
{
    std::vector<const Game*> games;
    // Walks every leg the team has, keeps only the legs the stage contains, and asks the derived
    // table which of their games to show.
    for (int leg = 0; leg < team_->get_stage_count(); ++leg) {
        if (!stage_.contains(leg)) {
            continue;
        }
        for (int i = 0; i < team_->get_stage_game_count(leg); ++i) {
            const Game* g = team_->get_game(leg, i);
            if (shows(g)) {
                games.push_back(g);
            }
        }
    }
    // The stable sort keeps games with equal keys in leg and game order. sort_column_ 0 sorts by
    // round; any other value sorts by date.
    std::stable_sort(games.begin(), games.end(), sort_column_ == 0 ? game_less_by_round : game_less_by_date);
    return games;
}

int View_record::rebuild_list()
{
    list_.delete_all_items();
    std::vector<Record_column> columns = get_list_columns();
    std::vector<const Game*> games = collect_games();
    int first_unplayed = -1;
    for (int row = 0; row < static_cast<int>(games.size()); ++row) {
        const Game* g = games[static_cast<std::size_t>(row)];
        list_.insert_item(
            row, get_cell(columns[0], g, team_, stage_, Cancel_mark::in_result), -1, reinterpret_cast<LPARAM>(g));
        for (int c = 1; c < static_cast<int>(columns.size()); ++c) {
            list_.set_item(
                row, c, get_cell(columns[static_cast<std::size_t>(c)], g, team_, stage_, Cancel_mark::in_result));
        }
        // The first row in sorted order whose game has no result is remembered; when there is
        // none, -1 becomes 0 on return.
        if (first_unplayed < 0 && g->get_result() == RESULT_NONE) {
            first_unplayed = row;
        }
    }
    return std::max(first_unplayed, 0);
}

int View_record::get_row_height() const
{
    // With fewer than two rows there is no spacing to measure, so the vertical scroll in update
    // becomes 0.
    if (list_.get_item_count() < 2) {
        return 0;
    }
    return list_.get_item_position(1).y - list_.get_item_position(0).y;
}

Game* View_record::get_row_game(int row) const
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // LVM_GETITEMA fails for a row out of range, which yields null instead of an unset parameter.
    if (!list_.send_message(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) {
        return nullptr;
    }
    return reinterpret_cast<Game*>(item.lParam);
}

Game* View_record::selected_game() const
{
    // Once closing, the list may still hold pointers to games that are gone, so no selection is
    // read.
    if (closing_) {
        return nullptr;
    }
    int row = selected_row();
    return row < 0 ? nullptr : get_row_game(row);
}

void View_record::match_time_mode()
{
    // This is the column count without the zone: 8 when with_opponent is set, 7 otherwise.
    int columns = kind_.with_opponent ? 8 : 7;
    int count = list_.get_column_count();
    // The zone column is inserted only when missing and removed only when present, so repeated
    // calls in the same mode change nothing. A removed column's width is kept for the next
    // insertion.
    if (Data_mgr::get_instance().is_local_time() && count == columns) {
        list_.insert_column(zone_position, zone_width_, get_heading(Record_column::zone), LVCFMT_LEFT);
    } else if (!Data_mgr::get_instance().is_local_time() && count == columns + 1) {
        zone_width_ = list_.get_column_width(zone_position);
        list_.delete_column(zone_position);
    }
}

bool View_record::has_team(const Team* team)
{
    const Data_mgr& doc = Data_mgr::get_instance();
    // Matches by pointer across every group's teams, so a team no longer in the document does not
    // match even if a pointer to it is still held.
    for (int g = 0; g < doc.get_group_count(); ++g) {
        const Group* group = doc.get_group(g);
        for (int t = 0; t < group->get_team_count(); ++t) {
            if (group->get_team(t) == team) {
                return true;
            }
        }
    }
    return false;
}

void View_record::update(bool)
{
    if (closing_) {
        return;
    }
    if (!has_games()) {
        // The list's games, and maybe the team, are gone: nothing reads
        // them again while the close is on its way.
        closing_ = true;
        close_view();
        return;
    }
    // The scroll positions are read before rebuild_list empties and refills the list.
    int across = list_.get_horz_pos();
    int down = list_.get_vert_pos();
    get_summary_pane().recompute();
    match_time_mode();
    rebuild_list();
    // The vertical position is multiplied by the row height to give LVM_SCROLL the pixels it takes
    // in report view; the horizontal position is passed as it is.
    list_.send_message(LVM_SCROLL, static_cast<WPARAM>(across), down * get_row_height());
    set_text(make_title());
}

void View_record::sort_by(int column)
{
    // Only the round (0) and date (1) headings sort; clicks on other headings are ignored.
    if (column != 0 && column != 1) {
        return;
    }
    // The column is recorded even while closing, and collect_games uses it on every rebuild.
    sort_column_ = column;
    if (!closing_) {
        // LVM_SORTITEMS passes each pair of item parameters, which are the Game pointers, to
        // compare_rows with the column as the third argument.
        list_.send_message(LVM_SORTITEMS, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&compare_rows));
    }
}

int CALLBACK View_record::compare_rows(LPARAM a, LPARAM b, LPARAM column)
{
    return compare_games(reinterpret_cast<const Game*>(a), reinterpret_cast<const Game*>(b), static_cast<int>(column));
}

void View_record::on_list_notify(UINT code, LPARAM lParam)
{
    if (code == LVN_COLUMNCLICK) {
        sort_by(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
    }
}

void View_record::show_popup(POINT at)
{
    Game* g = selected_game();
    if (!g) {
        return;
    }
    Bcl_menu::popup(*this, "IDM_POPUP_LV_MATCH", at, [&](Bcl_menu& menu) {
        menu.set_default_item(ID_TABLE_GAME_DETAIL);
        // Deleting is offered only for a game without a result; on_delete_game checks again, since
        // the command can arrive without this menu.
        menu.enable_item(ID_TABLE_DELETE_GAME, g->get_result() == RESULT_NONE);
    });
}

void View_record::on_game_detail(WPARAM, LPARAM)
{
    if (Game* g = selected_game()) {
        show_game_detail(g, team_->get_group(), stage_);
    }
}

void View_record::on_delete_game(WPARAM, LPARAM)
{
    Game* g = selected_game();
    if (g && g->get_result() == RESULT_NONE) {
        delete_game(g);
    }
}

void View_record::on_mdi_activate(WPARAM, LPARAM lParam)
{
    HWND active = reinterpret_cast<HWND>(lParam);
    // The frame's menu follows every activation change, including when this table loses activation
    // to another window.
    get_frame().update_menu(find_view(active));
    // activated runs only when this table is the window being activated.
    if (active == hwnd_) {
        activated();
    }
}
