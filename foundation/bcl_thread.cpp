/*
 * Runs a subclass's run on a std::thread held through handle_, and reports start failures through
 * a reporter kept in an atomic function pointer, so set_reporter may be called from any thread.
 * close_handle waits through join and detaches when the caller is the thread itself, so the handle
 * is released in every case.
 */
#include "foundation/bcl_thread.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <string>

#include "foundation/cp932.h"

namespace {

void report_to_stderr(const char* text, const char* caption, unsigned)
{
    std::string t, c;
    // Text that cannot be converted is printed as its raw code page 932 bytes.
    if (!cp932_to_utf8(text, t)) {
        t = text;
    }
    if (!cp932_to_utf8(caption, c)) {
        c = caption;
    }
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
}

std::atomic<Bcl_thread::Reporter> reporter{report_to_stderr};

void report(const char* text, const char* caption)
{
    reporter.load()(text, caption, Bcl_thread::REPORT_STYLE);
}

}  // namespace

void Bcl_thread::set_reporter(Reporter r)
{
    // A null pointer puts the standard-error reporter back, so report never calls through null.
    reporter.store(r ? r : report_to_stderr);
}

Bcl_thread::Bcl_thread() = default;

Bcl_thread::~Bcl_thread()
{
    close_handle();
}

int Bcl_thread::start(int, unsigned)
{
    if (handle_) {
        report("このThreadは既に作られています。", "警告");
        return 0;
    }
    try {
        handle_ = std::make_unique<std::thread>([this] { run(); });
    } catch (const std::exception&) {
        report("スレッドが作れませんでした", "エラー");
        return 0;
    }
    return 1;
}

bool Bcl_thread::close_handle()
{
    if (!handle_) {
        return false;
    }
    join();
    // A thread that closes its own handle cannot wait for itself: let it end on its own.
    if (handle_->joinable()) {
        handle_->detach();
    }
    handle_.reset();
    return true;
}

void Bcl_thread::join()
{
    if (handle_ && handle_->joinable() && handle_->get_id() != std::this_thread::get_id()) {
        handle_->join();
    }
}
