#pragma once
// The CSV schedule file, one game a record: round, date, kick-off time, zone,
// home team, away team, comment, result, home score, away score (9 items
// without the zone). Dates and times are the venue's own. Settings and teams
// come from the document (Data_mgr::export_csv and import_csv drive these).
#include <memory>
#include <vector>

#include "foundation/bcl_str.h"
#include "foundation/bcl_textfile.h"

class Game;

// False when the record did not reach the file.
bool write_game_csv(const Game& g, Bcl_textfile& file);
// A new game; Csv_err_exception with the record number
// and the word of the first bad item, and then no game is left behind.
// bad_item is the item (from 0) that held a byte no text holds (-1 for none,
// Bcl_textfile::bad_field), refused with its word in item order.
std::unique_ptr<Game> read_game_csv(int record, const std::vector<Bcl_str>& items, int item_count, int bad_item = -1);

// The comment on one line: a line break is \n, a backslash \\.
Bcl_str escape_comment(const Bcl_str& comment);
// Also reads what other programs wrote: any other backslash is an ordinary byte.
Bcl_str unescape_comment(const Bcl_str& item);
