#pragma once
// Bodies of data files below version 200, written by earlier programs. They
// keep the competition round by round: every group a fixed grid of rounds,
// every round a date and a fixed number of game slots; a game's own date,
// its kick-off time and the mark of a slot without a game stand in its
// comment. Every reader raises File_err_exception for a record that ends
// early or a refused value and deletes what it was building first.
#include <memory>

#include "foundation/bcl_binaryfile.h"
#include "model/date.h"

class Game;
class Group;
class Team;

// Reads the body after the header into the document: its settings at once,
// its groups when complete, its games one by one. The caller sorts the games
// into round order and then files them into their groups' legs.
void read_old_body(Bcl_binaryfile& file, int version);

// The single group "総合" of a file below version 120: n teams, c cycles,
// the season starting in month S of year Y.
std::unique_ptr<Group> read_single_group(
    Bcl_binaryfile& file, int n, int c, int start_year, int start_month, int version);
// A group of a file of version 120 to 199.
std::unique_ptr<Group> read_old_group(Bcl_binaryfile& file, int c, int version);
// One slot of a round; the game comes back not real when the slot is empty
// or its comment says there is no game.
std::unique_ptr<Game> read_old_game(Bcl_binaryfile& file, const Group& group, const Date& date, int round);
void read_old_game_fields(Bcl_binaryfile& file, const Group& group, Game& game);
// Takes a date (m/d), a kick-off time (h:mm) and the word "試合無し" out of
// the comment into the game's own fields.
void convert_old_comment(Game& game);
// Leg deductions (when c is 2 or more) and the season deduction, from 110 on.
void read_old_deductions(Team& team, Bcl_binaryfile& file, int c, int version);
