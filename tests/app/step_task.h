#pragma once
// A forecast task that a test moves step by step. Its run waits for the
// test to allow each unit of work; after the last one (its work complete)
// it stays on its thread until its owner waits for it, so that an owner
// that starts the next task without waiting would run two at a time, which
// the shared log records.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "standings/task.h"

// Which tasks ran, in the order they started, and whether two ever ran at
// the same time.
struct Step_log {
    std::mutex lock;
    std::vector<std::string> started;
    int in_run = 0;
    bool overlap = false;
    // Names of the tables that took results over, in order (GUI thread).
    std::vector<std::string> completed;

    std::vector<std::string> get_started()
    {
        std::lock_guard<std::mutex> g(lock);
        return started;
    }
};

class Step_task final : public Task {
public:
    using Receive = void (*)(void* receiver, Step_task* task);

    Step_task(std::string name, const char* title, int64_t total, Step_log* log)
        : name_(std::move(name)), title_(title), total_(total), log_(log)
    {}
    ~Step_task() override
    {
        {
            std::lock_guard<std::mutex> g(lock_);
            allowed_ = std::numeric_limits<int64_t>::max();
            waited_ = true;
            Task::cancel();
        }
        changed_.notify_all();
        close_handle();
    }

    // Where on_complete hands the results: `receive(receiver, this)`.
    void set_receiver(void* receiver, Receive receive)
    {
        receiver_ = receiver;
        receive_ = receive;
    }

    uint32_t run() override
    {
        {
            std::lock_guard<std::mutex> g(log_->lock);
            log_->started.push_back(name_);
            log_->overlap = log_->overlap || log_->in_run > 0;
            ++log_->in_run;
        }
        std::unique_lock<std::mutex> g(lock_);
        for (int64_t step = 1; step <= total_; ++step) {
            changed_.wait(g, [&] { return allowed_ >= step || !is_running(); });
            if (!is_running()) {
                break;
            }
            if (step == total_) {
                finish(total_);
            } else {
                set_done(step);
            }
            reached_ = step;
            changed_.notify_all();
        }
        changed_.wait(g, [&] { return waited_ || !is_running(); });
        g.unlock();
        std::lock_guard<std::mutex> lg(log_->lock);
        --log_->in_run;
        return 0;
    }
    int64_t get_total() const override { return total_; }
    void cancel() override
    {
        {
            std::lock_guard<std::mutex> g(lock_);
            Task::cancel();
        }
        changed_.notify_all();
    }
    void wait() override
    {
        {
            std::lock_guard<std::mutex> g(lock_);
            waited_ = true;
        }
        changed_.notify_all();
        Task::wait();
    }
    void on_complete() override
    {
        if (take_over() && receive_) {
            receive_(receiver_, this);
        }
    }
    Bcl_str get_title() const override { return title_.c_str(); }

    // Lets the run go to `steps` units of work, now or once it starts,
    // without waiting for it.
    void permit(int64_t steps)
    {
        {
            std::lock_guard<std::mutex> g(lock_);
            allowed_ = steps;
        }
        changed_.notify_all();
    }

    // Lets the run go to `steps` units of work and waits until it got there;
    // false when it was cancelled first, or (after a long time, only when
    // something is wrong) never got there.
    bool allow(int64_t steps)
    {
        std::unique_lock<std::mutex> g(lock_);
        allowed_ = steps;
        changed_.notify_all();
        changed_.wait_for(g, std::chrono::minutes(1), [&] { return reached_ >= steps || !is_running(); });
        return reached_ >= steps;
    }

    const std::string& get_name() const { return name_; }

private:
    std::string name_;
    std::string title_;
    int64_t total_;
    Step_log* log_;
    void* receiver_ = nullptr;
    Receive receive_ = nullptr;
    std::mutex lock_;
    std::condition_variable changed_;
    int64_t allowed_ = 0;
    int64_t reached_ = 0;
    bool waited_ = false;
};
