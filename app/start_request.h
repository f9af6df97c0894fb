#pragma once
// What a process is asked to do by its command line: ask whether to make a
// new competition or open one, make a new one, ask for a file, or open the
// file it names.
#include "foundation/bcl_str.h"

struct Start_request {
    enum Kind {
        ask,  // empty: the start dialog
        new_competition,  // exactly "-n"
        open_dialog,  // exactly "-o"
        open_path  // anything else, one pair of enclosing quotes taken off
    };
    Kind kind = ask;
    Bcl_str path;
};

// The whole line is compared byte for byte: " -n" or "-N" names a file.
Start_request read_command_line(const Bcl_str& line);
