// The registry of the program's running processes: each serves the list of
// its top-level windows, and shows or raises one of them on request, over a
// Unix socket "<pid>.sock" in a folder of the user's own (mode 0700), which
// also holds the lock files of the named mutexes (kernel_mutex.cpp). A
// socket that nobody listens on and whose process has ended is removed when
// met. Only processes of the same user are answered.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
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

// How long the serving side of a process waits for its GUI thread to show
// or raise a window before it answers "busy"; the request is carried out
// later all the same. Shorter than a caller's limit, so that the caller
// hears the answer.
const int gui_limit_ms = instance_answer_limit_ms * 3 / 4;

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

using Clock = std::chrono::steady_clock;

int ms_left(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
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

// Runs `work` on the GUI thread and waits for its answer; "busy" when the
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
    answer->done.wait_for(g, std::chrono::milliseconds(gui_limit_ms), [&] { return answer->ready; });
    return answer->ready ? answer->text : std::string("busy\n");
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
        folder_ = private_folder();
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
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, SOMAXCONN) != 0) {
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

    // The request sent to the process behind `path`: the connected socket,
    // or -1 when nobody is there (a socket left by a process that died is
    // removed) or the process is not the user's.
    static int call(const std::string& path, const std::string& request)
    {
        sockaddr_un addr;
        if (!socket_address(path, addr)) {
            return -1;
        }
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            return -1;
        }
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            int err = errno;
            close(fd);
            struct stat st {};
            if ((err == ECONNREFUSED || err == ENOENT) && process_gone(path) && lstat(path.c_str(), &st) == 0
                && S_ISSOCK(st.st_mode) && st.st_uid == getuid()) {
                unlink(path.c_str());
            }
            return -1;
        }
        if (!same_user(fd) || !write_all(fd, request + "\n")) {
            close(fd);
            return -1;
        }
        return fd;
    }

    // One request to each process behind `paths`, all asked at once: their
    // answers, empty for a process that is not there or gave no whole
    // answer within the limit. A live process is waited for however busy
    // the machine; one that ends while it is asked closes its socket, which
    // ends the wait for it at once.
    static std::vector<std::string> ask(const std::vector<std::string>& paths, const std::string& request)
    {
        std::vector<int> fds;
        std::vector<std::string> replies(paths.size());
        for (const std::string& path : paths) {
            fds.push_back(call(path, request));
        }
        auto deadline = Clock::now() + std::chrono::milliseconds(instance_answer_limit_ms);
        for (;;) {
            std::vector<pollfd> waiting;
            std::vector<std::size_t> which;
            for (std::size_t k = 0; k < fds.size(); ++k) {
                if (fds[k] >= 0) {
                    waiting.push_back(pollfd{fds[k], POLLIN, 0});
                    which.push_back(k);
                }
            }
            int left = ms_left(deadline);
            if (waiting.empty() || left == 0) {
                break;
            }
            int n = poll(waiting.data(), waiting.size(), left);
            if (n < 0 && errno != EINTR) {
                break;
            }
            for (std::size_t i = 0; n > 0 && i < waiting.size(); ++i) {
                if (waiting[i].revents) {
                    receive(fds[which[i]], replies[which[i]]);
                }
            }
        }
        for (std::size_t k = 0; k < fds.size(); ++k) {
            if (fds[k] >= 0) {  // no whole answer in time
                close(fds[k]);
                replies[k].clear();
            }
        }
        return replies;
    }

    // Takes what `fd` has to read; closes it (-1) at the end of the answer
    // or when the process behind it has gone.
    static void receive(int& fd, std::string& reply)
    {
        char buf[4096];
        for (;;) {
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                reply.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EINTR)) {
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            if (n < 0) {
                reply.clear();
            }
            close(fd);
            fd = -1;
            return;
        }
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
        std::vector<std::string> paths = peers();
        std::vector<std::string> replies = ask(paths, "list");
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const std::string& path = paths[k];
            const std::string& reply = replies[k];
            if (reply.empty()) {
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
        std::string reply = ask({r->socket}, verb + " " + std::to_string(r->handle) + " " + std::to_string(cmd))[0];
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

    // Each caller is answered on a thread of its own: a request that waits
    // for the GUI thread holds up no other caller, and a list is answered
    // at once.
    void serve()
    {
        for (;;) {
            int c = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) {
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // Out of descriptors or memory for a moment: the caller waits in the queue.
                    pollfd none{-1, 0, 0};
                    poll(&none, 1, 50);
                    continue;
                }
                return;  // the listening socket was shut down
            }
            try {
                std::thread([c] {
                    set_timeouts(c, instance_answer_limit_ms);
                    if (same_user(c)) {
                        write_all(c, answer(read_line(c)));
                    }
                    close(c);
                }).detach();
            } catch (const std::system_error&) {
                close(c);
            }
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

std::string private_folder()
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
