#pragma once
// The texts every table, dialog and file writer shows for games and their
// parts. Widths are display columns: a double-byte character takes two and is
// never cut in half.
#include "foundation/bcl_str.h"
#include "foundation/bcl_time.h"
#include "model/date.h"
#include "model/disp_stage.h"
#include "model/round.h"

class Game;
class Group;
class Team;

// The game seen from one of its sides (a team that is not the home team
// counts as the away team): ○ ● □ ■ △ ▽ ▼, or the given text for a game not
// yet played or cancelled; empty for no game.
Bcl_str get_result_mark(const Game* g, const Team* team, const Bcl_str& not_played, const Bcl_str& cancelled);
// 節未定, 第12節, or within a stage 第3節（第20節）. The round must be one of
// the stage's rounds (Invalid_err_exception otherwise).
Bcl_str get_round_label(const Round& round, const Group* group, const Disp_stage& selection);
// 試合日未定 or 2009/ 3/ 7(土).
Bcl_str get_date_label(const Date& date);
// Baseball style, always five characters: " .667" truncated, "1.000".
Bcl_str get_win_percent_text(int wins, int losses);
// The zone is 12:00 plus the UTC offset: 21:00 gives UTC+9:00.
Bcl_str get_time_zone_label(const Bcl_time& zone);

Bcl_str pad_left_align(const Bcl_str& text, int width);
Bcl_str pad_center(const Bcl_str& text, int width);
Bcl_str pad_right_align(const Bcl_str& text, int width);
// Page counting of tables laid out in columns: a column that would reach past
// the limit starts a new page.
void count_page_break(int& position, int width, int limit, int& pages);
int get_digit_count(unsigned value);
// The lines of a multi-line text on one line, one blank between two lines.
Bcl_str join_lines(const Bcl_str& text);
int count_lines(const Bcl_str& text);

// Round, date and time (in the document's display mode), the pairing with
// the result, and the comment, as a block of lines.
Bcl_str get_game_text(const Game* g, const Group* group, const Disp_stage& selection);
