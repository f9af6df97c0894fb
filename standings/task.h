#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/bcl_str.h"
#include "foundation/bcl_thread.h"

// A forecast computation on a worker thread. The worker and the user-interface
// thread share only the progress counter and the run flag, both atomic. The
// results are handed over only when the run has ended normally: its last
// store publishes everything the worker wrote before it. The owner waits for
// the thread (wait) before it destroys a task, also after a normal finish.
//
// A concrete task must call close_handle() in its own destructor, so that its
// thread has ended before its members go.
class Task : public Bcl_thread {
public:
    uint32_t run() override = 0;
    // Work counters in 64 bits: the progress dialog adds them up over its
    // tasks and multiplies by 100.
    virtual int64_t get_total() const = 0;
    virtual int64_t get_done() const { return done_.load(std::memory_order_acquire); }
    // Asks the computation to stop at its next check; returns at once.
    virtual void cancel() { running_.store(false, std::memory_order_relaxed); }
    // Waits without limit until the worker thread has ended.
    virtual void wait() { join(); }
    // Hands the finished task to the table that asked for it; does nothing
    // for a task that was cancelled, never ran or has no table.
    virtual void on_complete() = 0;
    // The forecast's name, for the progress dialog's caption.
    virtual Bcl_str get_title() const = 0;

    // True once run has gone through all its work (set by its last store).
    bool is_finished() const { return finished_.load(std::memory_order_acquire); }
    bool is_running() const { return running_.load(std::memory_order_relaxed); }

    // done * 100 / total, computed in 64 bits and kept within 0..100; 100
    // when there is no work at all.
    static int get_percent(int64_t done, int64_t total);

protected:
    void set_done(int64_t value) { done_.store(value, std::memory_order_release); }
    // The normal end of run: the counter reaches the total and the results
    // become readable.
    void finish(int64_t total)
    {
        finished_.store(true, std::memory_order_release);
        done_.store(total, std::memory_order_release);
    }
    // Waits for the worker and tells whether its results may be taken over.
    bool take_over()
    {
        wait();
        return is_finished();
    }

private:
    std::atomic<int64_t> done_{0};
    std::atomic<bool> running_{true};
    std::atomic<bool> finished_{false};
};
