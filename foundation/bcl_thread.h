#pragma once
// The base of work that runs on a worker thread: a subclass supplies run,
// the owner starts it, waits for it and closes its handle.
#include <cstdint>
#include <memory>
#include <thread>

class Bcl_thread {
public:
    // How the two failure boxes of start are shown: text, caption and
    // message-box style (the system's MB_ flags). The windowing layer points
    // it at its message box; until then (and after set_reporter(nullptr))
    // the message goes to standard error.
    using Reporter = void (*)(const char* text, const char* caption, unsigned style);
    static void set_reporter(Reporter reporter);
    static constexpr unsigned REPORT_STYLE = 0x10;  // MB_OK | MB_ICONERROR

    Bcl_thread();
    // Waits for a started thread, so that no thread runs on an object that
    // is gone. A subclass whose run uses its own members must wait (join or
    // close_handle) in its own destructor, before those members go.
    virtual ~Bcl_thread();
    Bcl_thread(const Bcl_thread&) = delete;
    Bcl_thread& operator=(const Bcl_thread&) = delete;

    // The work, on the worker thread; the result is the thread's exit code.
    virtual uint32_t run() = 0;

    // Starts run on a new thread. Refused (with a warning box) while a handle
    // is held, also after the thread has ended. Only normal priority and no
    // creation flags are used; others are taken as those. 1 when started.
    int start(int priority, unsigned creation_flags);
    // Waits for the thread to end (if it is still running) and releases the
    // handle; false when there was no handle.
    bool close_handle();
    // Null before start and after close_handle.
    const std::thread* get_handle() const { return handle_.get(); }
    // Waits without limit until the started thread has ended; returns at
    // once when none was started, or when called from the thread itself.
    void join();

private:
    std::unique_ptr<std::thread> handle_;
};
