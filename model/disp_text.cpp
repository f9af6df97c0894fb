/*
 * Formats games and numbers as display text: result marks, round and date labels, win percentages,
 * time-zone labels, fixed-width padding, line joining and counting, and the three-line text of one
 * game. Widths are counted by Bcl_str::length and filled with ASCII spaces. get_game_text reads
 * the time mode from the document, so the same game's text follows the current display mode.
 */
#include "model/disp_text.h"

#include <cstdint>
#include <string>

#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"

namespace {

Bcl_str blanks(int count)
{
    return count > 0 ? Bcl_str(std::string(count, ' ').c_str()) : Bcl_str();
}

// Blanks appended until the text fills the width.
Bcl_str fill_to(const Bcl_str& text, int width)
{
    return text + blanks(width - text.length());
}

Bcl_str hours_minutes(const char* fmt, const Bcl_time& time)
{
    Bcl_str s;
    s.format(fmt, time.get_hour(), time.get_minute());
    return s;
}

}  // namespace

Bcl_str get_result_mark(const Game* g, const Team* team, const Bcl_str& not_played, const Bcl_str& cancelled)
{
    // Null gives empty text; the team passed decides which score counts as its own.
    if (!g) {
        return Bcl_str();
    }
    bool home = g->get_home() == team;
    int own = home ? g->get_home_score() : g->get_away_score();
    int other = home ? g->get_away_score() : g->get_home_score();
    switch (g->get_result()) {
    case RESULT_NONE:
        return not_played;
    case RESULT_NORMAL:
        return own > other ? "○" : "●";
    case RESULT_EXTRA:
        return own > other ? "□" : "■";
    case RESULT_DRAW:
        return "△";
    case RESULT_LOTTERY_HOME:
        return home ? "▽" : "▼";
    case RESULT_LOTTERY_AWAY:
        return home ? "▼" : "▽";
    case RESULT_CANCEL:
        return cancelled;
    }
    return Bcl_str();
}

Bcl_str get_round_label(const Round& round, const Group* group, const Disp_stage& selection)
{
    if (!round.is_set()) {
        return "節未定";
    }
    Bcl_str s;
    if (selection.is_all()) {
        s.format("第%d節", round.get_number());
    } else {
        // For a stage, the round within the stage comes first and the season round follows in
        // brackets.
        s.format("第%d節（第%d節）", group->get_stage_round(selection, round.get_number()), round.get_number());
    }
    return s;
}

Bcl_str get_date_label(const Date& date)
{
    return date.is_set() ? date.get_date().to_string(5) : Bcl_str("試合日未定");
}

Bcl_str get_win_percent_text(int wins, int losses)
{
    // Summed in 64 bits so that two large counts cannot overflow. Example: 7 wins, 3 losses gives
    // 1000 * 7 / 10 = 700, " .700"; truncation makes 2 of 3 " .666".
    int64_t games = static_cast<int64_t>(wins) + losses;
    if (games == 0) {
        return " .000";
    }
    if (losses == 0) {
        return "1.000";
    }
    Bcl_str s;
    s.format(" .%03d", static_cast<int>(1000 * static_cast<int64_t>(wins) / games));
    return s;
}

Bcl_str get_time_zone_label(const Bcl_time& zone)
{
    Bcl_time utc(12, 0, 0, 0);
    // 12:00 stands for UTC: zone 21:00 gives "UTC+9:00", zone 09:30 gives "UTC-2:30".
    if (zone < utc) {
        return hours_minutes("UTC-%d:%02d", utc - zone);
    }
    return hours_minutes("UTC+%d:%02d", zone - utc);
}

Bcl_str pad_left_align(const Bcl_str& text, int width)
{
    return fill_to(text.left(width), width);
}

Bcl_str pad_right_align(const Bcl_str& text, int width)
{
    // Keeps the last width characters, so overlong text loses its start.
    Bcl_str cut = text.right(width);
    return blanks(width - cut.length()) + cut;
}

Bcl_str pad_center(const Bcl_str& text, int width)
{
    int length = text.length();
    if (length < width) {
        // Odd spare goes right: length 3 in width 6 gets 2 blanks before and 1 after. Overlong
        // text keeps its middle: length 7 in width 4 starts at 2.
        return fill_to(blanks((width - length + 1) / 2) + text, width);
    }
    return fill_to(text.mid((length - width + 1) / 2, width), width);
}

void count_page_break(int& position, int width, int limit, int& pages)
{
    // Only counts the break; the caller adds width to position afterwards.
    if (position + width > limit) {
        ++pages;
        position = 0;
    }
}

int get_digit_count(unsigned value)
{
    // Zero has one digit; 1000 has four.
    int digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

Bcl_str join_lines(const Bcl_str& text)
{
    Bcl_str rest(text);
    Bcl_str joined;
    while (rest.has_line()) {
        joined += rest.get_line();
        // A space goes only between lines, never after the last.
        if (rest.has_line()) {
            joined += ' ';
        }
    }
    return joined;
}

int count_lines(const Bcl_str& text)
{
    Bcl_str rest(text);
    int lines = 0;
    for (; rest.has_line(); rest.get_line()) {
        ++lines;
    }
    return lines;
}

Bcl_str get_game_text(const Game* g, const Group* group, const Disp_stage& selection)
{
    Bcl_str text = get_round_label(g->get_round(), group, selection) + "\n";

    const Data_mgr& doc = Data_mgr::get_instance();
    text += get_date_label(g->get_date_in_mode(doc.get_time_mode()));
    if (g->has_time()) {
        text += hours_minutes(" %2d:%02d", g->get_time_in_mode(doc.get_time_mode()));
        if (doc.is_local_time()) {
            text += " " + get_time_zone_label(g->get_time_zone());
        }
    }
    text += "\n";

    const Bcl_str& home = g->get_home()->get_name();
    const Bcl_str& away = g->get_away()->get_name();
    switch (g->get_result()) {
    case RESULT_NONE:
        text += home + " － " + away;
        break;
    case RESULT_CANCEL:
        text += home + " 中止 " + away;
        break;
    default: {
        Bcl_str scores;
        scores.format(" %2d － %2d ", g->get_home_score(), g->get_away_score());
        // Marks flank both names; the not-played mark never appears, since unplayed games are
        // handled above.
        text += get_result_mark(g, g->get_home(), "－", "") + " " + home + scores + away + " "
            + get_result_mark(g, g->get_away(), "－", "");
        break;
    }
    }
    return text + "\n" + g->get_comment();
}
