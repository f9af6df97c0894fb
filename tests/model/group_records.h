#pragma once
// The records of groups "G1", "G2", ... of the named teams, as the document's
// settings take them.
#include <initializer_list>
#include <string>
#include <vector>

#include "model/group_info.h"

inline std::vector<Group_info> group_records(std::initializer_list<std::vector<std::string>> groups)
{
    std::vector<Group_info> records;
    int n = 0;
    for (const std::vector<std::string>& names : groups) {
        Group_info record;
        record.name = ("G" + std::to_string(++n)).c_str();
        for (const std::string& name : names) {
            Team_info t;
            t.name = name.c_str();
            record.teams.push_back(t);
        }
        records.push_back(record);
    }
    return records;
}
