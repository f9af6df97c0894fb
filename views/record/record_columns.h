#pragma once
// The columns of a record table's game list and the texts of their cells,
// as the list shows them, the text file writes them and the pages print
// them. A game is seen from the table's team: the opponent is the other
// side, the score the team's first.
#include <vector>

#include "foundation/bcl_str.h"
#include "model/disp_stage.h"

class Game;
class Team;

enum class Record_column {
    round,
    date,
    time,
    zone,
    opponent,
    side,
    result,
    score,
    comment
};

// The columns in order: the time zone only in local time, the opponent
// only in the team record.
std::vector<Record_column> record_columns(bool with_opponent, bool local_time);
const char* get_heading(Record_column column);
// The width a list column opens with, in pixels.
int get_default_width(Record_column column);
// Whether the cell holds a name or a text of the user's, which is never
// read as having "&" prefixes.
bool is_free_text(Record_column column);

// Where a cancelled game's "中止" stands: the list shows it as the result,
// the file and the pages as the score.
enum class Cancel_mark {
    in_result,
    in_score
};

// The cell of a game, with dates and times in the document's display mode.
Bcl_str get_cell(
    Record_column column, const Game* g, const Team* team, const Disp_stage& stage, Cancel_mark cancel_mark);

// The order of the list's column-click sort (column 0: round, 1: date and
// time of day), -1, 0 or 1; 0 for any other column.
int compare_games(const Game* a, const Game* b, int column);
