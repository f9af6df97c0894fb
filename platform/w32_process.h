#pragma once
// The process side of the platform API: the program's entry, its own path,
// starting another process of it, full paths, and modules loaded at run time.
// Paths are CP932 bytes with "/" between their parts.
#include "platform/w32_types.h"

// The program's entry, which the program defines. The layer's main() hands
// it the command line: the arguments after the program's name, joined by
// single blanks (a path with blanks arrives whole, as it was one argument).
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// The program's own module (its resources); `name` must be null.
HMODULE GetModuleHandleA(LPCSTR name);
// The executable's full path, cut to size - 1 bytes and ended by a NUL;
// returns the bytes copied, or size when cut, 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
// The absolute form of a path, "." and ".." resolved (and symbolic links,
// for a path that exists); `file_part` points at its last part. Returns the
// length copied, or the size needed (NUL included) when the buffer is too
// small, 0 on failure.
DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* file_part);
DWORD GetCurrentProcessId(void);
// The process of a window (this one's or another process's of the program);
// returns nonzero when the window is known.
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process);

// Starts the program at `path` with the argument vector `argv` (count
// entries, argv[0] the program's name), each entry handed over as it is:
// no shell, no quoting, no length limit. The new process runs on its own
// and is not waited for. FALSE when it could not be started.
BOOL StartProcessA(LPCSTR path, const LPCSTR* argv, int count);

typedef INT_PTR(WINAPI* FARPROC)(void);
// Modules of the platform that the program loads when it runs.
HMODULE LoadLibraryA(LPCSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
