#pragma once

#include <cstdint>
#include <vector>

#include "foundation/bcl_str.h"

class Group;
class Team;

// The settings dialog's working copy of one team; `team` is the document's
// team it stands for, or null for a new one.
struct Team_info {
    Team* team = nullptr;
    Bcl_str name;
    int32_t color = 0;
    Bcl_str note;
};

// The settings dialog's working copy of one group; `group` is the document's
// group it stands for, or null for a new one. has_games only keeps the dialog
// from deleting the group; the document does not read it.
struct Group_info {
    Group* group = nullptr;
    bool has_games = false;
    Bcl_str name;
    std::vector<Team_info> teams;
};
