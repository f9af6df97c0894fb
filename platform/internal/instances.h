#pragma once
// The registry of the top-level windows of every running process of the
// program, for the user who runs them: each process answers over a local
// socket in a folder only that user can enter (in $XDG_RUNTIME_DIR, or a
// private folder of the user's in /tmp), listing its windows and raising
// one when asked. Other processes' windows get handles of this process
// that the window functions recognise. Below the API line.
#include <string>
#include <vector>

#include "platform/w32_types.h"

namespace w32i {

// How long a caller waits for another process's answer. Generous, since a
// live process on a loaded machine may not run for seconds; a process that
// has ended is found at once, and one that never answers holds a caller up
// no longer than this.
constexpr int instance_answer_limit_ms = 20000;

// The user's own folder of the program's processes (mode 0700), made when
// missing: the registry's sockets and the named mutexes' lock files. Empty
// when it cannot be made, or is not the user's alone.
std::string private_folder();

// Serves this process's windows and looks at the others'; false (and no
// registry) when the folder cannot be made safely.
bool start_instance_registry();
// Stops serving and forgets the other processes' windows (tests).
void stop_instance_registry();
// On the GUI thread, as it goes idle and as a top-level window is made,
// destroyed or given a new title: what the other processes are told of
// this one's top-level windows until the next time.
void publish_instance_windows();
// The folder of the sockets; empty before start.
std::string instance_folder();

// The other processes' top-level windows, asked anew.
std::vector<HWND> remote_windows();
bool is_remote_window(HWND h);
// What the last answer said of a window; false for a handle that is not another process's.
bool remote_class_name(HWND h, std::string& out);
bool remote_title(HWND h, std::string& out);
DWORD remote_style(HWND h);  // WS_VISIBLE, WS_MINIMIZE, WS_MAXIMIZE
DWORD remote_process(HWND h);
// Asks the window's process to show it (ShowWindow's command) or bring it
// to the front; false when that process did not answer, or was too busy to
// act within the limit (it acts once free all the same).
bool remote_show(HWND h, int cmd);
bool remote_foreground(HWND h);

}  // namespace w32i
