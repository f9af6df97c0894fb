#pragma once
// Processes below the API line: the entry's command line, and the hook
// through which tests see the processes the program would start.
#include <functional>
#include <string>
#include <vector>

namespace w32i {

// WinMain's command line from main's arguments: those after the program's
// name, each converted to CP932, joined by single blanks. False when an
// argument holds a character CP932 cannot (or is not UTF-8).
bool command_line_of(int argc, const char* const* argv, std::string& out);

// Replaces starting processes (null: start them for real). The starter gets
// the path and the argument vector as the program gave them (CP932) and
// answers whether the start succeeded.
using Process_starter = std::function<bool(const std::string& path, const std::vector<std::string>& argv)>;
void set_process_starter(Process_starter starter);

// Starts a helper program (a page opener) and hears whether it failed:
// `failed` runs on the GUI thread when it ends with a status other than 0
// within `watched_failure_seconds` of its start (later, it is the end of
// what it opened, not a failure to open). False when it could not be
// started. Under a test's starter, the starter's answer is the whole outcome.
constexpr int watched_failure_seconds = 60;
bool start_watched(const std::string& path, const std::vector<std::string>& argv, std::function<void()> failed);

// The executable's path as the system names it (UTF-8); empty when unknown.
std::string executable_path();

}  // namespace w32i
