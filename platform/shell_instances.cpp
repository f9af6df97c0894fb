// The registry of the program's running processes: each serves the list of
// its top-level windows, and shows or raises one of them on request, over a
// Unix socket "<pid>.sock" in a folder of the user's own (mode 0700). A
// socket that nobody listens on and whose process has ended is removed when
// met. Only processes of the same user are answered.
#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/internal/instances.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// How long a request to show or raise a window waits for the GUI thread of
// the process that holds it; the request is carried out later all the same.
const int answer_timeout_ms = 3000;
// How long a caller waits for an answer: longer than the above, so that a
// process that answers late is still heard, and requests to it in a row
// (the serving thread takes one at a time) are not given up.
const int caller_timeout_ms = 2 * answer_timeout_ms;

std::string hex(const std::string& s)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string unhex(const std::string& s)
{
    std::string out;
    for (std::size_t k = 0; k + 1 < s.size(); k += 2) {
        out += static_cast<char>(std::stoi(s.substr(k, 2), nullptr, 16));
    }
    return out;
}

// The user's folder for the sockets, made when missing; empty when it
// cannot be made or is not the user's own and private.
std::string make_folder()
{
    std::string dir;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
        dir = std::string(xdg) + "/korvalo";
    } else {
        dir = "/tmp/korvalo-" + std::to_string(getuid());
    }
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077)) {
        return {};
    }
    return dir;
}

// Whether the process whose number names the socket `path` has ended. A
// process that is starting refuses callers between binding its socket and
// listening on it: its socket must stay.
bool process_gone(const std::string& path)
{
    std::string base = path.substr(path.rfind('/') + 1);
    char* end = nullptr;
    long pid = std::strtol(base.c_str(), &end, 10);
    if (pid <= 0 || std::string(end) != ".sock") {
        return false;
    }
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool same_user(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

void set_timeouts(int fd, int ms)
{
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool socket_address(const std::string& path, sockaddr_un& addr)
{
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) {
        return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool write_all(int fd, const std::string& s)
{
    std::size_t at = 0;
    while (at < s.size()) {
        ssize_t n = send(fd, s.data() + at, s.size() - at, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        at += static_cast<std::size_t>(n);
    }
    return true;
}

std::string read_all(int fd)
{
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            return out;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
}

std::string read_line(int fd)
{
    std::string out;
    char c;
    while (out.size() < 256 && recv(fd, &c, 1, 0) == 1 && c != '\n') {
        out += c;
    }
    return out;
}

DWORD style_flags(const Window* w)
{
    return w->style & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
}

// One line per top-level window, as the GUI thread last published them: a
// list is answered at once, even while the GUI thread is busy for long (a
// long computation, a loaded machine), so that a busy process is not taken
// for one that shows nothing.
struct Published {
    std::mutex lock;
    std::string windows = "end\n";
};

Published& published()
{
    static Published p;
    return p;
}

// On the GUI thread.
void publish_windows()
{
    std::string out;
    for (Window* t : top_levels()) {
        out += std::to_string(reinterpret_cast<std::uintptr_t>(t->hwnd)) + " " + std::to_string(style_flags(t)) + " "
            + hex(t->cls->name) + " " + hex(t->text) + "\n";
    }
    out += "end\n";
    std::lock_guard<std::mutex> g(published().lock);
    published().windows.swap(out);
}

std::string published_windows()
{
    std::lock_guard<std::mutex> g(published().lock);
    return published().windows;
}

// Runs `work` on the GUI thread and waits for its answer; empty when the
// GUI thread did not get to it in time. What it changed is published.
std::string on_gui_thread(std::function<std::string()> work)
{
    struct Answer {
        std::mutex lock;
        std::condition_variable done;
        bool ready = false;
        std::string text;
    };
    auto answer = std::make_shared<Answer>();
    run_on_gui_thread([answer, work] {
        std::string text = work();
        publish_windows();
        std::lock_guard<std::mutex> g(answer->lock);
        answer->text = text;
        answer->ready = true;
        answer->done.notify_all();
    });
    std::unique_lock<std::mutex> g(answer->lock);
    answer->done.wait_for(g, std::chrono::milliseconds(answer_timeout_ms), [&] { return answer->ready; });
    return answer->ready ? answer->text : std::string();
}

std::string answer(const std::string& request)
{
    std::istringstream in(request);
    std::string verb;
    in >> verb;
    if (verb == "list") {
        return published_windows();
    }
    std::uintptr_t handle = 0;
    int cmd = 0;
    in >> handle >> cmd;
    HWND h = reinterpret_cast<HWND>(handle);
    if (verb == "show" || verb == "foreground") {
        return on_gui_thread([h, cmd, verb] {
            Window* w = win(h);
            if (!w || w->parent) {
                return std::string("gone\n");
            }
            if (verb == "show") {
                ShowWindow(h, cmd);
            } else {
                SetForegroundWindow(h);
                if ((w = win(h)) && w->os) {
                    w->os->take_focus();
                }
            }
            w = win(h);
            return w ? "ok " + std::to_string(style_flags(w)) + "\n" : std::string("gone\n");
        });
    }
    return "unknown\n";
}

class Registry {
public:
    ~Registry() { stop(); }

    bool start()
    {
        if (started_) {
            return true;
        }
        folder_ = make_folder();
        if (folder_.empty()) {
            return false;
        }
        own_ = folder_ + "/" + std::to_string(getpid()) + ".sock";
        sockaddr_un addr;
        if (!socket_address(own_, addr)) {
            return false;
        }
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        unlink(own_.c_str());  // left by an earlier process with this number
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
            close(fd);
            return false;
        }
        chmod(own_.c_str(), 0600);
        listen_fd_ = fd;
        started_ = true;
        publish_windows();
        thread_ = std::thread([this] { serve(); });
        return true;
    }

    void stop()
    {
        if (!started_) {
            return;
        }
        shutdown(listen_fd_, SHUT_RDWR);
        if (thread_.joinable()) {
            thread_.join();
        }
        close(listen_fd_);
        unlink(own_.c_str());
        listen_fd_ = -1;
        started_ = false;
        remotes_.clear();
        by_origin_.clear();
    }

    bool started() const { return started_; }
    const std::string& folder() const { return folder_; }

    // The other processes' sockets.
    std::vector<std::string> peers() const
    {
        std::vector<std::string> out;
        DIR* d = opendir(folder_.c_str());
        if (!d) {
            return out;
        }
        std::string own_name = std::to_string(getpid()) + ".sock";
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".sock") == 0 && name != own_name) {
                out.push_back(folder_ + "/" + name);
            }
        }
        closedir(d);
        return out;
    }

    // One request to the process behind `path`; false when it is not there
    // (its socket, left by a process that died, is removed).
    static bool ask(const std::string& path, const std::string& request, std::string& reply)
    {
        sockaddr_un addr;
        if (!socket_address(path, addr)) {
            return false;
        }
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            int err = errno;
            close(fd);
            struct stat st {};
            if ((err == ECONNREFUSED || err == ENOENT) && process_gone(path) && lstat(path.c_str(), &st) == 0
                && S_ISSOCK(st.st_mode) && st.st_uid == getuid()) {
                unlink(path.c_str());
            }
            return false;
        }
        set_timeouts(fd, caller_timeout_ms);
        bool ok = same_user(fd) && write_all(fd, request + "\n");
        reply = ok ? read_all(fd) : std::string();
        close(fd);
        return ok && !reply.empty();
    }

    struct Remote {
        std::string socket;
        std::uintptr_t handle = 0;
        DWORD pid = 0;
        std::string class_name;
        std::string title;
        DWORD style = 0;
        bool gone = false;
    };

    std::vector<HWND> refresh()
    {
        for (auto& [h, r] : remotes_) {
            r.gone = true;
        }
        std::vector<HWND> out;
        for (const std::string& path : peers()) {
            std::string reply;
            if (!ask(path, "list", reply)) {
                continue;
            }
            std::string base = path.substr(path.rfind('/') + 1);
            DWORD pid = static_cast<DWORD>(std::strtoul(base.c_str(), nullptr, 10));
            std::istringstream in(reply);
            std::string line;
            while (std::getline(in, line) && line != "end") {
                std::istringstream f(line);
                std::uintptr_t handle = 0;
                DWORD style = 0;
                std::string cls, title;
                if (!(f >> handle >> style >> cls)) {
                    continue;
                }
                f >> title;
                HWND proxy = proxy_for(path, handle);
                Remote& r = remotes_[proxy];
                r = Remote{path, handle, pid, unhex(cls), unhex(title), style, false};
                out.push_back(proxy);
            }
        }
        return out;
    }

    Remote* find(HWND h)
    {
        auto it = remotes_.find(h);
        return it == remotes_.end() || it->second.gone ? nullptr : &it->second;
    }

    bool act(HWND h, const std::string& verb, int cmd)
    {
        Remote* r = find(h);
        if (!r) {
            return false;
        }
        std::string reply;
        if (!ask(r->socket, verb + " " + std::to_string(r->handle) + " " + std::to_string(cmd), reply)) {
            return false;
        }
        std::istringstream in(reply);
        std::string word;
        in >> word;
        if (word != "ok") {
            r->gone = word == "gone";
            return false;
        }
        in >> r->style;
        return true;
    }

private:
    HWND proxy_for(const std::string& path, std::uintptr_t handle)
    {
        auto key = std::make_pair(path, handle);
        auto it = by_origin_.find(key);
        if (it != by_origin_.end()) {
            return it->second;
        }
        // Far above the handles of this process's own windows.
        HWND proxy = reinterpret_cast<HWND>(std::uintptr_t{0x7f000000} + 2 * (by_origin_.size() + 1));
        by_origin_[key] = proxy;
        return proxy;
    }

    void serve()
    {
        for (;;) {
            int c = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) {
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                return;  // the listening socket was shut down
            }
            set_timeouts(c, answer_timeout_ms);
            if (same_user(c)) {
                write_all(c, answer(read_line(c)));
            }
            close(c);
        }
    }

    bool started_ = false;
    std::string folder_;
    std::string own_;
    int listen_fd_ = -1;
    std::thread thread_;
    std::map<HWND, Remote> remotes_;
    std::map<std::pair<std::string, std::uintptr_t>, HWND> by_origin_;
};

Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace

bool start_instance_registry()
{
    return registry().start();
}

void publish_instance_windows()
{
    if (registry().started()) {
        publish_windows();
    }
}

void stop_instance_registry()
{
    registry().stop();
}

std::string instance_folder()
{
    return registry().started() ? registry().folder() : std::string();
}

std::vector<HWND> remote_windows()
{
    return registry().started() ? registry().refresh() : std::vector<HWND>{};
}

bool is_remote_window(HWND h)
{
    return registry().find(h) != nullptr;
}

bool remote_class_name(HWND h, std::string& out)
{
    auto* r = registry().find(h);
    if (r) {
        out = r->class_name;
    }
    return r != nullptr;
}

bool remote_title(HWND h, std::string& out)
{
    auto* r = registry().find(h);
    if (r) {
        out = r->title;
    }
    return r != nullptr;
}

DWORD remote_style(HWND h)
{
    auto* r = registry().find(h);
    return r ? r->style : 0;
}

DWORD remote_process(HWND h)
{
    auto* r = registry().find(h);
    return r ? r->pid : 0;
}

bool remote_show(HWND h, int cmd)
{
    return registry().act(h, "show", cmd);
}

bool remote_foreground(HWND h)
{
    return registry().act(h, "foreground", 0);
}

}  // namespace w32i
