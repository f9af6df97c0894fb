#pragma once
// Records of the data file (magic "VTR", or "FNM" for the sibling program's
// files): big-endian unsigned integers, strings prefixed by their length,
// no padding, no checksum. Readers raise File_err_exception for a record
// that ends early or holds a refused value and never hand out a half-read
// object; writers raise File_err_exception when a byte does not reach the
// file.
#include <cstdint>
#include <memory>

#include "foundation/bcl_binaryfile.h"
#include "foundation/bcl_str.h"
#include "foundation/bcl_time.h"
#include "model/conf.h"
#include "model/game.h"

class Data_mgr;
class Group;
class Team;

// The format version written, the newest read, and the program version
// (times 100) that a reader of the written files needs.
constexpr int data_file_version = 210;
constexpr int data_file_min_program = 110;
// The longest text and the longest list (of groups, teams, games...) that
// the format's 16-bit lengths and counts hold.
constexpr int data_file_max_text = 0xFFFF;
constexpr int data_file_max_count = 0xFFFF;

// Whole fields; a missing byte raises File_err_exception.
int read_uint(Bcl_binaryfile& file, int width);
Bcl_str read_text(Bcl_binaryfile& file, int width);
// A whole field; a byte that does not reach the file raises File_err_exception.
void write_uint(Bcl_binaryfile& file, int32_t value, int width);
// A day of the calendar from the year 1 on: month 1 to 12, day 1 to the
// length of that month.
bool is_calendar_day(int year, int month, int day);
// A result kind, refused unless the settings offer it.
RESULT read_result_kind(Bcl_binaryfile& file, const Conf& conf);

// The zone is 12:00 plus the UTC offset; stored as signed hours and minutes.
Bcl_time read_zone(Bcl_binaryfile& file);
void write_zone(const Bcl_time& zone, Bcl_binaryfile& file);
// Whether the zone reads back as itself: whole minutes from UTC-12:00 to
// UTC+12:00, except the offsets between UTC-1:00 and UTC, which the format
// stores with hours "minus zero" and reads back east of UTC.
bool is_savable_zone(const Bcl_time& zone);

// The version tells the layout: versions below 200 have the old settings
// (fixed rule slots, no zone, no words) and old team records (string8 name,
// colour from 120 on, no note or adjustments).
Conf read_conf(Bcl_binaryfile& file, int version);
void write_conf(const Conf& conf, Bcl_binaryfile& file);
std::unique_ptr<Group> read_group(Bcl_binaryfile& file, int version);
void write_group(const Group& group, Bcl_binaryfile& file);
std::unique_ptr<Team> read_team(Bcl_binaryfile& file, int version, Group* group);
// Reads `count` team records into the group.
void read_teams(Bcl_binaryfile& file, int version, int count, Group& group);
void write_team(const Team& team, Bcl_binaryfile& file);
// Teams are looked up in the document's groups and the result kind checked
// against the document's settings, which must already hold the file's.
std::unique_ptr<Game> read_game(Bcl_binaryfile& file, int version);
void write_game(const Game& game, Bcl_binaryfile& file);

// Refuses, with Invalid_err_exception and a message for the user, a document
// holding a value that the current format cannot hold (it would be cut and
// read back as something else).
void check_savable(const Data_mgr& doc);
