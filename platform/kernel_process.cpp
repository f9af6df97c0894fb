// Processes: the program's own path, full paths, and starting another
// process of the program with an argument vector through posix_spawn.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "foundation/cp932.h"
#include "platform/internal/process.h"
#include "platform/internal/user.h"
#include "platform/w32_process.h"

extern char** environ;

namespace w32i {

namespace {

Process_starter& starter()
{
    static Process_starter s;
    return s;
}

// Copies `text` as the W32 string functions do: cut to size - 1 bytes and
// NUL-ended; the bytes copied, or `size` when cut.
DWORD copy_out(const std::string& text, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0) {
        return 0;
    }
    DWORD n = static_cast<DWORD>(std::min<std::size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return n < text.size() ? size : n;
}

// "." and ".." taken out of an absolute path, without asking the file system.
std::string normalize(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        std::string part = path.substr(at, slash - at);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts) {
        out += "/" + p;
    }
    return out.empty() ? "/" : out;
}

// Starts the program; `ended` gets its exit status (as waitpid gives it)
// on a thread of its own, when it has one.
bool spawn(const std::string& path, const std::vector<std::string>& args, std::function<void(int)> ended = nullptr)
{
    std::string path_utf8;
    std::vector<std::string> args_utf8(args.size());
    if (!cp932_to_utf8(path, path_utf8)) {
        return false;
    }
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (!cp932_to_utf8(args[k], args_utf8[k])) {
            return false;
        }
    }
    std::vector<char*> argv;
    for (std::string& a : args_utf8) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The new process is on its own: a session of its own, no signal
    // blocked or ignored because this one does.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int err = posix_spawn(&pid, path_utf8.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        return false;
    }
    // This thread takes its exit status so that it leaves no zombie behind.
    std::thread([pid, ended = std::move(ended)] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        if (ended) {
            ended(status);
        }
    }).detach();
    return true;
}

}  // namespace

bool command_line_of(int argc, const char* const* argv, std::string& out)
{
    out.clear();
    for (int k = 1; k < argc; ++k) {
        std::string arg;
        if (!utf8_to_cp932(argv[k] ? argv[k] : "", arg)) {
            return false;
        }
        if (k > 1) {
            out += ' ';
        }
        out += arg;
    }
    return true;
}

void set_process_starter(Process_starter s)
{
    starter() = std::move(s);
}

std::string executable_path()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        return {};
    }
    return std::string(buf, static_cast<std::size_t>(n));
}

bool start_watched(const std::string& path, const std::vector<std::string>& argv, std::function<void()> failed)
{
    if (starter()) {
        return starter()(path, argv);
    }
    auto seconds = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return t.tv_sec;
    };
    time_t started = seconds();
    return spawn(path, argv, [failed = std::move(failed), started, seconds](int status) {
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A failure long after the start is the end of what it opened (a
        // browser run in the foreground), not a failure to open.
        if (!ok && seconds() - started <= watched_failure_seconds) {
            run_on_gui_thread(failed);
        }
    });
}

}  // namespace w32i

using namespace w32i;

HMODULE GetModuleHandleA(LPCSTR name)
{
    // The program has one module, whose resources any handle but a test's
    // own table module names.
    return name ? nullptr : reinterpret_cast<HMODULE>(0x400000);
}

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size)
{
    std::string path;
    if (!utf8_to_cp932(executable_path(), path) || path.empty()) {
        return 0;
    }
    return copy_out(path, buffer, size);
}

DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* file_part)
{
    std::string utf8;
    if (!path || !*path || !cp932_to_utf8(path, utf8)) {
        return 0;
    }
    std::string full;
    if (char* real = realpath(utf8.c_str(), nullptr)) {
        full = real;
        std::free(real);
    } else {
        if (utf8[0] != '/') {
            char cwd[PATH_MAX];
            if (!getcwd(cwd, sizeof cwd)) {
                return 0;
            }
            utf8 = std::string(cwd) + "/" + utf8;
        }
        full = normalize(utf8);
    }
    std::string out;
    if (!utf8_to_cp932(full, out)) {
        return 0;
    }
    if (out.size() + 1 > size) {
        return static_cast<DWORD>(out.size() + 1);
    }
    DWORD n = copy_out(out, buffer, size);
    if (file_part) {
        *file_part = buffer + out.rfind('/') + 1;
    }
    return n;
}

DWORD GetCurrentProcessId(void)
{
    return static_cast<DWORD>(getpid());
}

BOOL StartProcessA(LPCSTR path, const LPCSTR* argv, int count)
{
    if (!path || !argv || count < 1) {
        return FALSE;
    }
    std::vector<std::string> args;
    for (int k = 0; k < count; ++k) {
        args.push_back(argv[k] ? argv[k] : "");
    }
    if (starter()) {
        return starter()(path, args);
    }
    return spawn(path, args);
}
