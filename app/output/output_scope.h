#pragma once
// What a table tells the print and file-output dialogs about the range it
// can restrict its output to: none, rounds or dates, taken from the games
// of one group and stage (or of the whole document for all groups).
#include "model/disp_stage.h"

class Group;

class Output_scope {
public:
    enum Kind {
        none = 0,
        by_round = 1,
        by_date = 2
    };

    Output_scope() = default;
    Output_scope(int kind, const Group* group, const Disp_stage& stage) : kind_(kind), group_(group), stage_(stage) {}

    int get_kind() const { return kind_; }
    // Null: every game of the document.
    const Group* get_group() const { return group_; }
    Disp_stage get_stage() const { return stage_; }

private:
    int kind_ = none;
    const Group* group_ = nullptr;
    Disp_stage stage_;
};
