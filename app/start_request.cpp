/*
 * Turns a process's command line into a Start_request. Only the exact switches are recognised; any
 * other non-empty line becomes a path.
 */
#include "app/start_request.h"

#include <string>

Start_request read_command_line(const Bcl_str& line)
{
    Start_request r;
    if (line.length() == 0) {
        r.kind = Start_request::ask;
    } else if (line == "-n") {
        r.kind = Start_request::new_competition;
    } else if (line == "-o") {
        r.kind = Start_request::open_dialog;
    } else {
        r.kind = Start_request::open_path;
        // For a quoted line of n bytes, the copy starts after the first quote and takes n - 2
        // bytes, so "ab" in quotes (n = 4) gives ab.
        int n = line.length();
        // Two quotes alone are a name, not an empty path.
        r.path = n >= 3 && line[0] == '"' && line[n - 1] == '"'
            ? Bcl_str(std::string(line.c_str() + 1, static_cast<std::size_t>(n - 2)).c_str())
            : line;
    }
    return r;
}
