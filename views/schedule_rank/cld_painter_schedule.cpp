/*
 * Paints, hit-tests and exports a schedule table of games. rebuild() filters the document's games
 * by group and selected stages and sorts them with the order's less(). It also drops stale
 * selections and precomputes the line count and the row to scroll to first. Every later operation
 * re-runs walk() over a game list, which turns games into heading and game lines whose index times
 * the font height is their content y. Because list_ holds game pointers taken from the document,
 * rebuild() must run again after the document's games change and before anything else is asked.
 */
#include "views/schedule_rank/cld_painter_schedule.h"

#include <algorithm>

#include "app/output/print_layout.h"
#include "app/output/text_writer.h"
#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "window/bcl_canvas.h"
#include "window/tooltip.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
// Text cells add DT_NOPREFIX so an ampersand in a name or comment draws literally; headings are
// drawn with no box width, so DT_NOCLIP lets them spill across columns.
constexpr UINT cell_format = DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT text_cell_format = cell_format | DT_NOPREFIX;
constexpr UINT heading_format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;

// Read fresh on every call, so any walk started after a time-mode change groups dates by the new
// mode.
int display_mode()
{
    return Data_mgr::get_instance().get_time_mode();
}

using Column = Schedule_columns::Column;

// The cells of a game line that have a text of their own, in column order,
// with the format they are drawn in.
struct Cell {
    Column column;
    UINT format;
};
// draw_game_row advances x by each entry's width in this order, and cell_format_of and
// show_tooltip search it, so an entry's position and format apply to all three.
constexpr Cell cells[] = {
    {Schedule_columns::time_of_day, cell_format},
    {Schedule_columns::zone, cell_format},
    {Schedule_columns::home_mark, cell_format},
    {Schedule_columns::home_group, text_cell_format},
    {Schedule_columns::home_team, text_cell_format},
    {Schedule_columns::score, cell_format | DT_CENTER},
    {Schedule_columns::away_group, text_cell_format},
    {Schedule_columns::away_team, text_cell_format},
    {Schedule_columns::away_mark, cell_format},
    {Schedule_columns::comment, text_cell_format},
};

}  // namespace

Cld_painter_schedule::Cld_painter_schedule(const Schedule_columns& columns, const Group* group, const Disp_stage& stage)
    : columns_(columns), group_(group), stage_(stage)
{}

Cld_painter_schedule::~Cld_painter_schedule() = default;

// Untimed games give an empty text. The hour is space-padded to two places and the minute
// zero-padded, so 9:05 becomes " 9:05".
Bcl_str Cld_painter_schedule::time_text(const Game& g, int mode)
{
    Bcl_str text;
    if (g.has_time()) {
        Bcl_time t = g.get_time_in_mode(mode);
        text.format("%2d:%02d", t.get_hour(), t.get_minute());
    }
    return text;
}

// Cancelled and unplayed games get fixed texts. Otherwise both scores are space-padded to two
// places, so 3 and 12 give " 3", the separator, then "12".
Bcl_str Cld_painter_schedule::score_text(const Game& g)
{
    RESULT kind = g.get_result();
    if (kind == RESULT_CANCEL) {
        return "  中止  ";
    }
    if (kind == RESULT_NONE) {
        return "   －   ";
    }
    Bcl_str text;
    text.format("%2d － %2d", g.get_home_score(), g.get_away_score());
    return text;
}

// With a group chosen, every line's row group is that group. Across all groups, a game gets its
// teams' shared group, or null when the teams' groups differ; get_heading_text shows a fixed label
// for null.
const Group* Cld_painter_schedule::row_group_of(const Game* g) const
{
    if (group_) {
        return group_;
    }
    const Group* home = g->get_home()->get_group();
    return home == g->get_away()->get_group() ? home : nullptr;
}

void Cld_painter_schedule::rebuild()
{
    list_.clear();
    const Data_mgr& doc = Data_mgr::get_instance();
    // The stage filter applies only with a group chosen; across all groups every game is listed.
    int first = group_ ? get_first_selected_stage(group_, stage_) : 0;
    int count = group_ ? get_selected_stage_count(group_, stage_) : 0;
    for (int i = 0; i < doc.get_game_count(); ++i) {
        const Game* g = doc.get_game(i);
        if (group_) {
            // A game stays when either team is in the group, so games against teams outside it are
            // shown too.
            if (!group_->has_team(g->get_home()) && !group_->has_team(g->get_away())) {
                continue;
            }
            int leg = group_->get_stage_index(g);
            // Keeps stage indexes in [first, first + count); first 2 and count 3 keep stages 2, 3
            // and 4.
            if (leg < first || leg >= first + count) {
                continue;
            }
        }
        list_.push_back(g);
    }
    // Stable, so games that less() ranks equal keep their document order.
    std::stable_sort(list_.begin(), list_.end(), [this](const Game* a, const Game* b) { return less(a, b); });

    // A deleted game's address may come back for a new one, which must not
    // show selected.
    std::set<const Game*> listed(list_.begin(), list_.end());
    std::erase_if(selection_, [&](const Game* g) { return listed.count(g) == 0; });

    // Set when any listed game pairs teams from two different groups.
    group_columns_ = false;
    for (const Game* g : list_) {
        if (g->get_home()->get_group() != g->get_away()->get_group()) {
            group_columns_ = true;
        }
    }
    // first_row_ ends as the index of the level-0 heading whose block holds the first unplayed
    // game, so scrolling there shows that heading; it stays 0 when every game has a result.
    line_count_ = 0;
    first_row_ = 0;
    int block = 0;
    bool found = false;
    walk(list_, display_mode(), [&](const Line& line, int index) {
        // Level-0 lines are the leading heading of either order, round or date, and each one
        // starts a new block.
        if (line.kind != game_line && line.level == 0) {
            block = index;
        }
        if (line.kind == game_line && !found && line.game->get_result() == RESULT_NONE) {
            found = true;
            first_row_ = block;
        }
        line_count_ = index + 1;
        return true;
    });
}

Bcl_str Cld_painter_schedule::get_heading_text(const Line& line) const
{
    switch (line.kind) {
    case round_heading:
        return get_round_label(line.game->get_round(), group_, stage_);
    case date_heading:
        return get_date_label(line.game->get_date_in_mode(display_mode()));
    case group_heading:
        return line.row_group ? line.row_group->get_name() : Bcl_str("交流戦");
    default:
        return Bcl_str();
    }
}

void Cld_painter_schedule::paint(const Bcl_wnd& pane, Bcl_canvas& canvas, int top, int bottom, int origin)
{
    // The band is at least the client width, so a table narrower than the pane still gets a white
    // background across it.
    int width = std::max(columns_.get_total_width(), pane.get_client_width());
    canvas.set_pen_color(RGB(255, 255, 255));
    canvas.set_brush_kind(1);
    if (bottom > top) {
        canvas.rectangle(0, top - origin, width - 1, bottom - origin - 1);
    }
    canvas.set_pen_color(black);
    canvas.set_text_color(black);

    int h = canvas.get_font_height();
    int leading = columns_.get_left(Schedule_columns::time_of_day);
    int weight = FW_NORMAL;
    canvas.set_font_style(weight, 0, 0, 0);
    // Line index times h gives the content y. The walk stops at the first line starting at or
    // below bottom and skips lines ending above top.
    walk(list_, display_mode(), [&](const Line& line, int index) {
        int y = index * h;
        if (y >= bottom) {
            return false;
        }
        if (y + h < top) {
            return true;
        }
        // The weight is restored only after a bold line, so only selected game lines are bold and
        // the font is not reset on every line.
        if (weight != FW_NORMAL) {
            weight = FW_NORMAL;
            canvas.set_font_style(weight, 0, 0, 0);
        }
        if (line.kind == game_line) {
            if (is_selected(line.game)) {
                weight = FW_BOLD;
                canvas.set_font_style(weight, 0, 0, 0);
            }
            draw_game_row(canvas, leading, y - origin, line.game, line.row_group);
        } else {
            // Levels 0 to 2 map to lead1 and the two columns that follow it in the Column enum.
            int x = columns_.get_left(static_cast<Column>(Schedule_columns::lead1 + line.level));
            canvas.draw_text(x, y - origin, get_heading_text(line), 0, heading_format);
        }
        return true;
    });
    canvas.set_text_color(black);
    // Measured after every paint, so the fit-width getters follow the current list.
    measure_fit_widths(canvas);
}

// Each slot keeps the longest text by byte length, not by drawn width. It is measured in bold with
// a trailing space, the widest form a selected line draws. Slots match the header's fit-width
// getters 0 to 4.
void Cld_painter_schedule::measure_fit_widths(Bcl_canvas& canvas)
{
    // The first of the longest texts of each kind, in bytes.
    const Bcl_str* longest[5] = {};
    // A shared empty text starts every slot, so kept pointers are never null and an empty list
    // measures just a space.
    static const Bcl_str empty;
    for (auto& l : longest) {
        l = &empty;
    }
    auto keep = [](const Bcl_str*& kept, const Bcl_str& text) {
        // The strict comparison keeps the first of several texts of equal length.
        if (text.length() > kept->length()) {
            kept = &text;
        }
    };
    for (const Game* g : list_) {
        keep(longest[0], g->get_home()->get_group()->get_name());
        keep(longest[1], g->get_home()->get_name());
        keep(longest[2], g->get_away()->get_group()->get_name());
        keep(longest[3], g->get_away()->get_name());
        keep(longest[4], g->get_comment());
    }
    canvas.set_font_style(FW_BOLD, 0, 0, 0);
    for (int k = 0; k < 5; ++k) {
        fit_widths_[k] = canvas.measure_text(*longest[k] + " ", DT_SINGLELINE | DT_NOPREFIX);
    }
    canvas.set_font_style(FW_NORMAL, 0, 0, 0);
}

// A group column is empty when the team's group is the row's group, so only teams from outside it
// show one. The team columns take the team's colour. Any column not named here gets the comment
// joined onto one line.
Bcl_str Cld_painter_schedule::cell_text(const Game* g, const Group* row_group, int column, COLORREF& color) const
{
    const Team* home = g->get_home();
    const Team* away = g->get_away();
    color = black;
    switch (column) {
    case Schedule_columns::time_of_day:
        return time_text(*g, display_mode());
    case Schedule_columns::zone:
        return get_time_zone_label(g->get_time_zone());
    case Schedule_columns::home_mark:
        return get_result_mark(g, home, "", "");
    case Schedule_columns::home_group:
        return home->get_group() != row_group ? home->get_group()->get_name() : Bcl_str();
    case Schedule_columns::home_team:
        color = home->get_color();
        return home->get_name();
    case Schedule_columns::score:
        return score_text(*g);
    case Schedule_columns::away_group:
        return away->get_group() != row_group ? away->get_group()->get_name() : Bcl_str();
    case Schedule_columns::away_team:
        color = away->get_color();
        return away->get_name();
    case Schedule_columns::away_mark:
        return get_result_mark(g, away, "", "");
    default:
        return join_lines(g->get_comment());
    }
}

// Columns not in the table, such as the lead columns, get the plain cell format.
UINT Cld_painter_schedule::cell_format_of(int column)
{
    for (const Cell& cell : cells) {
        if (cell.column == column) {
            return cell.format;
        }
    }
    return cell_format;
}

// x advances by every column's width, even a skipped one, so later columns stay aligned. A column
// no wider than the half-width unit counts as hidden. Text boxes leave a half-unit gap on the
// right, except the comment, which uses its whole width.
void Cld_painter_schedule::draw_game_row(Bcl_canvas& canvas, int x, int y, const Game* g, const Group* row_group)
{
    int h = canvas.get_font_height();
    int half = half_width(h);
    for (const Cell& cell : cells) {
        int w = columns_.get_width(cell.column);
        int left = x;
        x += w;
        if (w <= half) {
            continue;
        }
        COLORREF color = black;
        Bcl_str text = cell_text(g, row_group, cell.column, color);
        if (text.length() == 0) {
            continue;
        }
        int box = cell.column == Schedule_columns::comment ? w : w - half;
        canvas.set_text_color(color);
        canvas.draw_text(left, y, text, box, cell.format);
        // The colour is put back to black after a team's colour, so later cells and lines are not
        // tinted.
        if (color != black) {
            canvas.set_text_color(black);
        }
    }
}

Cld_painter_schedule::Line Cld_painter_schedule::line_at(int y, int h) const
{
    Line found{game_line, 0, nullptr, nullptr};
    if (y < 0 || h <= 0) {
        return found;
    }
    int wanted = y / h;
    walk(list_, display_mode(), [&](const Line& line, int index) {
        if (index < wanted) {
            return true;
        }
        found = line;
        return false;
    });
    return found;
}

// A click off a game clears the selection unless ctrl is held. Ctrl toggles the clicked game. A
// plain click on the only selected game clears it; otherwise the clicked game alone becomes
// selected.
void Cld_painter_schedule::select_at(int y, int h, bool ctrl)
{
    Line line = line_at(y, h);
    if (line.kind != game_line || !line.game) {
        if (!ctrl) {
            selection_.clear();
        }
        return;
    }
    if (ctrl) {
        if (!selection_.erase(line.game)) {
            selection_.insert(line.game);
        }
    } else if (selection_.size() == 1 && is_selected(line.game)) {
        selection_.clear();
    } else {
        selection_ = {line.game};
    }
}

Team* Cld_painter_schedule::get_team_at(int x, int y, int h) const
{
    int home_left = columns_.get_left(Schedule_columns::home_team);
    int home_right = home_left + columns_.get_width(Schedule_columns::home_team);
    int away_left = columns_.get_left(Schedule_columns::away_team);
    int away_right = away_left + columns_.get_width(Schedule_columns::away_team);
    // A column owns its right edge but not its left, so a pixel on a shared border belongs to the
    // column to its left.
    bool on_home = home_left < x && x <= home_right;
    bool on_away = away_left < x && x <= away_right;
    if (!on_home && !on_away) {
        return nullptr;
    }
    const Game* g = get_game_at(x, y, h);
    if (!g) {
        return nullptr;
    }
    return on_home ? g->get_home() : g->get_away();
}

// Only the row decides the game; x is ignored.
Game* Cld_painter_schedule::get_game_at(int, int y, int h) const
{
    Line line = line_at(y, h);
    return line.kind == game_line ? const_cast<Game*>(line.game) : nullptr;
}

// Linear search in the sorted list; null when g is not listed or is first.
Game* Cld_painter_schedule::get_prev_game(const Game* g) const
{
    auto it = std::find(list_.begin(), list_.end(), g);
    if (it == list_.end() || it == list_.begin()) {
        return nullptr;
    }
    return const_cast<Game*>(*(it - 1));
}

Game* Cld_painter_schedule::get_next_game(const Game* g) const
{
    auto it = std::find(list_.begin(), list_.end(), g);
    if (it == list_.end() || it + 1 == list_.end()) {
        return nullptr;
    }
    return const_cast<Game*>(*(it + 1));
}

// True when both games share round and date in the current mode, and either both lack a time or
// both have the same time.
bool Cld_painter_schedule::same_slot(const Game* a, const Game* b) const
{
    if (!a || !b) {
        return false;
    }
    int mode = display_mode();
    if (a->get_round() != b->get_round() || a->get_date_in_mode(mode) != b->get_date_in_mode(mode)) {
        return false;
    }
    if (a->has_time() != b->has_time()) {
        return false;
    }
    if (!a->has_time()) {
        return true;
    }
    return a->get_time_in_mode(mode) == b->get_time_in_mode(mode);
}

// A game can move only next to a listed neighbour in the same slot, so a move never crosses a
// heading.
bool Cld_painter_schedule::can_move_up(const Game* g) const
{
    return same_slot(g, get_prev_game(g));
}

bool Cld_painter_schedule::can_move_down(const Game* g) const
{
    return same_slot(g, get_next_game(g));
}

// Adding the scroll positions turns client x and y into content coordinates. A tip shows only when
// the text has a line break or fit_text would cut it in the weight the line is drawn in. Mark
// columns, blank group cells and headings clear the tip.
void Cld_painter_schedule::show_tooltip(
    const Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, int horz_pos, int vert_pos, int h, Tooltip& tip)
{
    int cy = y + vert_pos;
    int cx = x + horz_pos;
    Line line = line_at(cy, h);
    if (line.kind != game_line || !line.game) {
        tip.set_tip_text("");
        return;
    }
    const Game* g = line.game;
    int half = half_width(h);
    int mode = display_mode();
    for (const Cell& cell : cells) {
        Column c = cell.column;
        if (c == Schedule_columns::home_mark || c == Schedule_columns::away_mark) {
            continue;
        }
        int left = columns_.get_left(c);
        int w = columns_.get_width(c);
        if (cx < left || cx >= left + w) {
            continue;
        }
        Bcl_str text;
        switch (c) {
        case Schedule_columns::time_of_day:
            text = time_text(*g, mode);
            break;
        case Schedule_columns::zone:
            text = get_time_zone_label(g->get_time_zone());
            break;
        case Schedule_columns::home_group:
            if (g->get_home()->get_group() == line.row_group) {
                tip.set_tip_text("");
                return;
            }
            text = g->get_home()->get_group()->get_name();
            break;
        case Schedule_columns::home_team:
            text = g->get_home()->get_name();
            break;
        case Schedule_columns::score:
            text = score_text(*g);
            break;
        case Schedule_columns::away_group:
            if (g->get_away()->get_group() == line.row_group) {
                tip.set_tip_text("");
                return;
            }
            text = g->get_away()->get_group()->get_name();
            break;
        case Schedule_columns::away_team:
            text = g->get_away()->get_name();
            break;
        default:
            text = g->get_comment();
            break;
        }
        int box = c == Schedule_columns::comment ? w : w - half;
        Bcl_str shown = join_lines(text);
        canvas.set_font_style(is_selected(g) ? FW_BOLD : FW_NORMAL, 0, 0, 0);
        // A box of zero or less gives an empty fitted text, so any non-empty text in such a column
        // counts as cut.
        Bcl_str fitted = box > 0 ? canvas.fit_text(shown, box, cell.format) : Bcl_str();
        canvas.set_font_style(FW_NORMAL, 0, 0, 0);
        // find returns a negative value when there is no line break, as the test shows.
        if (text.find("\n", 0) >= 0 || fitted != shown) {
            // Snaps to the line's top; with h 16, cy 40 gives 32. Taking the scroll positions off
            // maps the cell's corner back to client coordinates.
            int top = cy / h * h;
            POINT at = pane.client_to_screen(POINT{left - horz_pos, top - vert_pos});
            tip.show_tip_at(at.x, at.y, text);
        } else {
            tip.set_tip_text("");
        }
        return;
    }
    tip.set_tip_text("");
}

// The group's name, or a fixed text across all groups, then the stage label and the order's suffix
// in parentheses.
Bcl_str Cld_painter_schedule::make_title() const
{
    Bcl_str title = "日程表－";
    title += group_ ? group_->get_name() : Bcl_str("全グループ");
    return title + "(" + stage_.get_label() + get_title_suffix() + ")";
}

Output_scope Cld_painter_schedule::get_output_scope() const
{
    return Output_scope(get_output_kind(), group_, stage_);
}

std::vector<const Game*> Cld_painter_schedule::games_in_range(const Print_info& choices) const
{
    std::vector<const Game*> games;
    for (const Game* g : list_) {
        if (in_range(*g, choices)) {
            games.push_back(g);
        }
    }
    return games;
}

// One more than the lines the walk yields, leaving room for the title line.
int Cld_painter_schedule::get_print_line_count(const Print_info& choices) const
{
    int lines = 0;
    walk(games_in_range(choices), display_mode(), [&](const Line&, int index) {
        lines = index + 1;
        return true;
    });
    return 1 + lines;
}

// Pixel widths become character counts by dividing by the half-width unit; a 96-pixel column with
// half 8 gives 12 characters. The zone is written only in local-time mode. The group fields get no
// trailing space, so each group runs straight into its team.
Bcl_str Cld_painter_schedule::get_game_row_text(const Game* g, const Group* row_group, int half) const
{
    auto n = [&](Column c) { return columns_.get_width(c) / half; };
    auto blanks = [](int count) {
        Bcl_str s;
        for (int i = 0; i < count; ++i) {
            s += ' ';
        }
        return s;
    };
    int mode = display_mode();
    const Team* home = g->get_home();
    const Team* away = g->get_away();
    Bcl_str line = blanks(columns_.get_left(Schedule_columns::time_of_day) / half);
    line += pad_left_align(time_text(*g, mode), n(Schedule_columns::time_of_day)) + " ";
    if (mode == Game::local_time) {
        line += pad_left_align(get_time_zone_label(g->get_time_zone()), n(Schedule_columns::zone)) + " ";
    }
    line += pad_left_align(get_result_mark(g, home, "", ""), n(Schedule_columns::home_mark)) + " ";
    Bcl_str home_group = home->get_group() != row_group ? home->get_group()->get_name() : Bcl_str();
    line += pad_left_align(home_group, n(Schedule_columns::home_group));
    line += pad_left_align(home->get_name(), n(Schedule_columns::home_team)) + " ";
    line += pad_center(score_text(*g), n(Schedule_columns::score)) + " ";
    Bcl_str away_group = away->get_group() != row_group ? away->get_group()->get_name() : Bcl_str();
    line += pad_left_align(away_group, n(Schedule_columns::away_group));
    line += pad_left_align(away->get_name(), n(Schedule_columns::away_team)) + " ";
    line += pad_left_align(get_result_mark(g, away, "", ""), n(Schedule_columns::away_mark)) + " ";
    line += pad_left_align(join_lines(g->get_comment()), n(Schedule_columns::comment));
    return line;
}

void Cld_painter_schedule::write_file(const Bcl_str& path, const Print_info& choices, int h) const
{
    int half = half_width(h);
    Text_writer out(path);
    out.line(make_title());
    // Headings are indented with one space per half-width unit up to their lead column.
    walk(games_in_range(choices), display_mode(), [&](const Line& line, int) {
        Bcl_str text;
        if (line.kind == game_line) {
            text = get_game_row_text(line.game, line.row_group, half);
        } else {
            int x = columns_.get_left(static_cast<Column>(Schedule_columns::lead1 + line.level));
            for (int i = 0; i < x / half; ++i) {
                text += ' ';
            }
            text += get_heading_text(line);
        }
        out.line(text);
        return true;
    });
    // Nothing replaces the target until every line has been written.
    out.commit();
}

bool Cld_painter_schedule::is_same_view(const Group* group, const Disp_stage& stage, int order) const
{
    // Any non-zero order is treated as 1 before it is compared with this painter's order.
    return group == group_ && stage == stage_ && (order == 0 ? 0 : 1) == get_order();
}

// Walks the list in the other time mode, the one before the change, to find the first game line
// starting below old_pos and its distance from it. Then it places that game at the same distance
// in the current mode. With h 16 and old_pos 100, a game at old index 7 (y 112) has distance 12;
// at new index 9 the result is 144 - 12 = 132.
int Cld_painter_schedule::get_scroll_pos_after_mode_change(int h, int old_pos) const
{
    if (list_.empty()) {
        return 0;
    }
    int mode = display_mode();
    const Game* anchor = list_.back();
    int distance = -1;
    int old_height = 0;
    walk(list_, mode == Game::local_time ? Game::japan_time : Game::local_time, [&](const Line& line, int index) {
        old_height = (index + 1) * h;
        if (line.kind == game_line && distance < 0 && index * h > old_pos) {
            anchor = line.game;
            distance = index * h - old_pos;
        }
        return true;
    });
    // With no game line below old_pos, the last game is the anchor, and the distance is measured
    // from the old table's bottom.
    if (distance < 0) {
        distance = old_height - old_pos;
    }
    int result = 0;
    walk(list_, mode, [&](const Line& line, int index) {
        if (line.kind == game_line && line.game == anchor) {
            result = index * h - distance;
            return false;
        }
        return true;
    });
    return result;
}
