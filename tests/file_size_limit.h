#pragma once
// A disk that fills up, as the tests make one: while a File_size_limit
// stands, the process writes no more than the given bytes to any file, and
// a write past them fails (the signal that would end the process is
// ignored). Both are put back when it goes.
#include <sys/resource.h>

#include <csignal>

class File_size_limit {
public:
    explicit File_size_limit(rlim_t bytes)
    {
        saved_ = getrlimit(RLIMIT_FSIZE, &old_limit_) == 0;
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_limit_;
        small.rlim_cur = bytes;
        in_force_ = saved_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~File_size_limit()
    {
        if (saved_) {
            setrlimit(RLIMIT_FSIZE, &old_limit_);
        }
        std::signal(SIGXFSZ, old_handler_);
    }
    File_size_limit(const File_size_limit&) = delete;
    File_size_limit& operator=(const File_size_limit&) = delete;

    // False when the limit could not be set.
    bool in_force() const { return in_force_; }

private:
    rlimit old_limit_{};
    void (*old_handler_)(int) = nullptr;
    bool saved_ = false;
    bool in_force_ = false;
};
