// Named mutexes across processes: a name is a lock file in the user's
// private folder of the program's processes, locked with flock() while a
// thread of a process owns the mutex. The kernel drops the lock of a
// process that ends, however it ends, so a mutex is never held by a process
// that is gone. The owner removes the file before it unlocks it; a waiter
// that then gets the lock of the removed file sees that the name has moved
// on and locks the file under the name instead. A file left by a killed
// owner is removed by the next process that makes a mutex.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/internal/instances.h"
#include "platform/w32_kernel.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Mutex {
    std::string file;
    std::mutex lock;  // guards what follows
    std::condition_variable freed;
    // The owning thread, or the thread of this process that is taking the
    // file's lock (count still 0); none while free.
    std::thread::id owner;
    unsigned count = 0;
    int fd = -1;  // the locked file while owned
    int handles = 0;
};

struct Handle {
    std::shared_ptr<Mutex> mutex;
};

struct Table {
    std::mutex lock;
    std::map<HANDLE, std::unique_ptr<Handle>> handles;
    // One object per name in the process: its threads take turns on it as
    // the processes take turns on the file.
    std::map<std::string, std::shared_ptr<Mutex>> by_file;
};

Table& table()
{
    static auto* t = new Table;
    return *t;
}

std::shared_ptr<Mutex> find(HANDLE h)
{
    std::lock_guard<std::mutex> g(table().lock);
    auto it = table().handles.find(h);
    return it == table().handles.end() ? nullptr : it->second->mutex;
}

// The file name of a mutex's name: its 128-bit FNV-1a hash. Names longer
// than a file name can be are usual (a full path); two names that hashed
// alike would only share one lock.
std::string lock_file_name(const std::string& name)
{
    __extension__ typedef unsigned __int128 Hash;
    const Hash prime = (Hash{1} << 88) + 0x13b;
    Hash h = (Hash{0x6c62272e07bb0142ULL} << 64) | Hash{0x62b821756295c58dULL};
    for (unsigned char c : name) {
        h ^= c;
        h *= prime;
    }
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int shift = 124; shift >= 0; shift -= 4) {
        out += digits[static_cast<unsigned>(h >> shift) & 15];
    }
    return out + ".lock";
}

// Whether the open file `fd` is still the one named `path`.
bool still_named(int fd, const std::string& path)
{
    struct stat open_st {};
    struct stat named_st {};
    return fstat(fd, &open_st) == 0 && lstat(path.c_str(), &named_st) == 0 && open_st.st_dev == named_st.st_dev
        && open_st.st_ino == named_st.st_ino;
}

void release_file(const std::string& path, int fd)
{
    unlink(path.c_str());  // first: whoever gets the lock next sees it gone
    close(fd);
}

// Removes the lock files that nobody holds: those of owners that were killed.
void sweep(const std::string& folder)
{
    DIR* d = opendir(folder.c_str());
    if (!d) {
        return;
    }
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".lock") != 0) {
            continue;
        }
        std::string path = folder + "/" + name;
        int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(fd, path)) {
            unlink(path.c_str());
        }
        close(fd);
    }
    closedir(d);
}

enum class Take {
    taken,
    timed_out,
    failed
};

// Locks the file at `path` by `deadline` (none: however long it takes). The
// kernel has no lock with a time limit: the lock is tried, with pauses that
// grow to 20 ms while another process holds it.
Take take_file(const std::string& path, std::optional<Clock::time_point> deadline, int& fd)
{
    int pause_ms = 1;
    for (;;) {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            return Take::failed;
        }
        while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                close(fd);
                return Take::failed;
            }
            auto now = Clock::now();
            if (deadline && now >= *deadline) {
                close(fd);
                return Take::timed_out;
            }
            auto pause = std::chrono::milliseconds(pause_ms);
            std::this_thread::sleep_for(deadline && *deadline - now < pause ? *deadline - now : pause);
            pause_ms = pause_ms < 20 ? pause_ms * 2 : 20;
        }
        if (still_named(fd, path)) {
            return Take::taken;
        }
        close(fd);  // released and removed while this one waited
    }
}

}  // namespace

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initial_owner, LPCSTR name)
{
    if (attributes || initial_owner || !name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string folder = w32i::private_folder();
    if (folder.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    sweep(folder);
    std::string file = folder + "/" + lock_file_name(name);
    std::lock_guard<std::mutex> g(table().lock);
    std::shared_ptr<Mutex>& m = table().by_file[file];
    if (!m) {
        m = std::make_shared<Mutex>();
        m->file = file;
    }
    ++m->handles;
    auto handle = std::make_unique<Handle>(Handle{m});
    HANDLE h = handle.get();
    table().handles[h] = std::move(handle);
    return h;
}

DWORD WaitForSingleObject(HANDLE h, DWORD ms)
{
    std::shared_ptr<Mutex> m = find(h);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    std::optional<Clock::time_point> deadline;
    if (ms != INFINITE) {
        deadline = Clock::now() + std::chrono::milliseconds(ms);
    }
    std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> g(m->lock);
    if (m->owner == self) {
        ++m->count;
        return WAIT_OBJECT_0;
    }
    auto free = [&] { return m->owner == std::thread::id(); };
    if (!deadline) {
        m->freed.wait(g, free);
    } else if (!m->freed.wait_until(g, *deadline, free)) {
        return WAIT_TIMEOUT;
    }
    m->owner = self;
    g.unlock();
    int fd = -1;
    Take taken = take_file(m->file, deadline, fd);
    g.lock();
    if (taken != Take::taken) {
        m->owner = std::thread::id();
        m->freed.notify_one();
        if (taken == Take::failed) {
            SetLastError(ERROR_ACCESS_DENIED);
            return WAIT_FAILED;
        }
        return WAIT_TIMEOUT;
    }
    m->fd = fd;
    m->count = 1;
    return WAIT_OBJECT_0;
}

BOOL ReleaseMutex(HANDLE h)
{
    std::shared_ptr<Mutex> m = find(h);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> g(m->lock);
    if (m->owner != std::this_thread::get_id() || m->count == 0) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--m->count == 0) {
        release_file(m->file, m->fd);
        m->fd = -1;
        m->owner = std::thread::id();
        m->freed.notify_one();
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE h)
{
    std::shared_ptr<Mutex> m;
    {
        std::lock_guard<std::mutex> g(table().lock);
        auto it = table().handles.find(h);
        if (it == table().handles.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        m = it->second->mutex;
        table().handles.erase(it);
        if (--m->handles > 0) {
            return TRUE;
        }
        table().by_file.erase(m->file);
    }
    std::lock_guard<std::mutex> g(m->lock);
    if (m->count > 0) {
        release_file(m->file, m->fd);
        m->fd = -1;
        m->count = 0;
        m->owner = std::thread::id();
    }
    return TRUE;
}
