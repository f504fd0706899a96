/*
 * Runs a second thread that ends the test program with status 1, after a report and the threads'
 * stacks, once the program or its innermost wait has overrun. The GoogleTest listener records the
 * running test, enterWait and leaveWait keep a stack of nested waits, and the watcher reads both
 * under one mutex. A second mutex and a condition variable serve only to end the watcher. Without
 * a positive limit start creates no thread, and stop then has nothing to join.
 */
#include "TestWatchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <execinfo.h>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#if defined(__has_feature)
    #if __has_feature(address_sanitizer)
        #define SOLVANE_WATCHDOG_SANITIZER 1
    #endif
#endif
#if defined(__SANITIZE_ADDRESS__)
    #define SOLVANE_WATCHDOG_SANITIZER 1
#endif
#ifdef SOLVANE_WATCHDOG_SANITIZER
    #include <sanitizer/common_interface_defs.h>
#endif

namespace TestWatchdog
{
namespace
{
    using Clock = std::chrono::steady_clock;

    struct Wait
    {
        const char* file;
        int line;
        int timeoutMs;
        Clock::time_point since;
        bool endsAtItsLimit;
    };

    // Guards runningTest, testStarted, waits and depth, which the test side writes and the watcher
    // reads.
    std::mutex mutex;
    std::string runningTest;
    Clock::time_point testStarted;
    constexpr int maxDepth = 8;
    Wait waits[maxDepth];
    int depth = 0;

    std::mutex stopMutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::thread watcher;

    // One flag serves all threads, so only one may be asked to print at a time.
    std::atomic<bool> stackPrinted { false };
    const int stackSignal = SIGRTMIN + 5;
    constexpr int printSeconds = 20; // CTest's own limit comes at least half a minute after the watchdog's

    void printOwnStack (int)
    {
        char header[64];
        const int n = std::snprintf (header, sizeof header, "--- thread %ld:\n", (long) ::syscall (SYS_gettid));
        ::write (STDERR_FILENO, header, (size_t) n);
#ifdef SOLVANE_WATCHDOG_SANITIZER
        __sanitizer_print_stack_trace();
#else
        void* frames[64];
        ::backtrace_symbols_fd (frames, ::backtrace (frames, 64), STDERR_FILENO);
#endif
        stackPrinted = true;
    }

    /** Tells the thread to print its stack and waits until it has, or until the deadline. */
    bool printStackOf (long tid, Clock::time_point deadline)
    {
        stackPrinted = false;
        // tgkill aims at a single thread, and the handler runs there. If it fails, as for a thread
        // that has just ended, there is no stack to wait for, and true lets the caller go on to
        // the next.
        if (::syscall (SYS_tgkill, (long) ::getpid(), tid, stackSignal) != 0)
            return true;
        while (! stackPrinted && Clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        return stackPrinted;
    }

    /** Each thread but the watchdog's prints its own stack, one after the other, the message thread first, within
        printSeconds (the first stack is slow to put in words, more so on a busy machine). */
    void printEveryStack()
    {
        std::signal (stackSignal, printOwnStack);
        const auto deadline = Clock::now() + std::chrono::seconds (printSeconds);
        const long self = (long) ::syscall (SYS_gettid);
        const long main = (long) ::getpid();
        if (! printStackOf (main, deadline))
            return;

        auto* tasks = ::opendir ("/proc/self/task");
        if (tasks == nullptr)
            return;
        while (auto* entry = ::readdir (tasks))
        {
            const long tid = std::atol (entry->d_name);
            // The entries "." and ".." become 0 through atol; the watcher is left out, and the
            // main thread has printed already.
            if (tid <= 0 || tid == self || tid == main)
                continue;
            // The deadline covers all the stacks together, so no time is left for another thread.
            // One that answers late could also set the shared flag on behalf of the next.
            if (! printStackOf (tid, deadline))
                break;
        }
        ::closedir (tasks);
    }

    /** Whether the innermost wait has run past its own limit by as long again, and at least a minute. A wait looks at
        its condition every few milliseconds and gives up at its limit, so one still in force then is stuck in a call
        that never comes back to it: the modal loop of a prompt nobody answers, a call that blocks. */
    bool aWaitIsStuck()
    {
        std::lock_guard<std::mutex> lock (mutex);
        // Past maxDepth the innermost wait has no record, so there is nothing to judge it by.
        if (depth == 0 || depth > maxDepth)
            return false;
        const auto& wait = waits[depth - 1];
        if (! wait.endsAtItsLimit)
            return false;
        // A wait allowed 5000 ms gets 60000 ms of grace and counts as stuck after 65 s; one
        // allowed 120000 ms gets as much again and counts after 240 s.
        const auto grace = std::chrono::milliseconds (std::max (60000, wait.timeoutMs));
        return Clock::now() - wait.since > std::chrono::milliseconds (std::max (0, wait.timeoutMs)) + grace;
    }

    void report (const std::string& why)
    {
        {
            std::lock_guard<std::mutex> lock (mutex);
            const auto now = Clock::now();
            const auto seconds = [now] (Clock::time_point t)
            { return (long) std::chrono::duration_cast<std::chrono::seconds> (now - t).count(); };

            std::fprintf (stderr, "\n*** %s\n", why.c_str());
            if (runningTest.empty())
                std::fprintf (stderr, "*** No test was running (the program's start or end hung).\n");
            else
                std::fprintf (stderr, "*** Running: %s, for %ld s.\n", runningTest.c_str(), seconds (testStarted));
            if (depth == 0)
                std::fprintf (stderr, "*** The message thread was in no pumpUntil wait.\n");
            for (int i = 0; i < depth && i < maxDepth; ++i)
                std::fprintf (stderr, "*** Waiting in pumpUntil at %s:%d, for %ld s (it allows %d ms).\n", waits[i].file,
                              waits[i].line, seconds (waits[i].since), waits[i].timeoutMs);
            std::fprintf (stderr, "*** Where each thread stands:\n");
            std::fflush (stderr);
        }
        printEveryStack();
        std::fflush (stderr);
        std::fflush (stdout);
        // Skips static destructors and exit handlers: destroying the watcher while it is still
        // joinable would call std::terminate. Streams need not be flushed by this call, hence the
        // explicit flushes before it.
        std::_Exit (1);
    }

    class Follower : public ::testing::EmptyTestEventListener
    {
        void OnTestStart (const ::testing::TestInfo& info) override
        {
            std::lock_guard<std::mutex> lock (mutex);
            runningTest = std::string (info.test_suite_name()) + "." + info.name();
            testStarted = Clock::now();
        }

        void OnTestEnd (const ::testing::TestInfo&) override
        {
            std::lock_guard<std::mutex> lock (mutex);
            runningTest.clear();
        }
    };
} // namespace

void start()
{
    const char* text = std::getenv ("SOLVANE_TEST_TIME_LIMIT");
    // Text that is not a number gives 0, which leaves the watchdog off just as a missing variable
    // does.
    const int limitSeconds = text != nullptr ? std::atoi (text) : 0;
    if (limitSeconds <= 0)
        return;

    ::testing::UnitTest::GetInstance()->listeners().Append (new Follower);
    const auto end = Clock::now() + std::chrono::seconds (limitSeconds);
    watcher = std::thread ([end, limitSeconds]
                           {
                               std::unique_lock<std::mutex> lock (stopMutex);
                               for (;;)
                               {
                                   // The predicate also catches a stop requested before this wait
                                   // began; otherwise the thread wakes about once a second to
                                   // check both limits.
                                   if (stopped.wait_for (lock, std::chrono::seconds (1), [] { return stopping; }))
                                       return;
                                   if (Clock::now() >= end)
                                       return report ("The program ran into its time limit (" + std::to_string (limitSeconds)
                                                      + " s) and is ended.");
                                   // Ended at once rather than at the program's limit, minutes later.
                                   if (aWaitIsStuck())
                                       return report ("The wait below ran past its limit and never came back: the message "
                                                      "thread is stuck inside it (a prompt's modal loop that nobody ends, or a "
                                                      "call that never returns). The program is ended.");
                               }
                           });
}

void stop()
{
    if (! watcher.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock (stopMutex);
        // Set under the mutex the watcher waits with, so the change cannot fall between its look
        // at the flag and its sleep, where the notification would be missed.
        stopping = true;
    }
    stopped.notify_all();
    watcher.join();
}

void enterWait (const char* file, int line, int timeoutMs, bool endsAtItsLimit)
{
    std::lock_guard<std::mutex> lock (mutex);
    // Only the pointer to the file name is kept, so the text must stay valid until leaveWait.
    if (depth < maxDepth)
        waits[depth] = { file, line, timeoutMs, Clock::now(), endsAtItsLimit };
    // Counted even when the array is full, so that each leaveWait still matches its enterWait: a
    // ninth nested wait raises depth to 9 without a record, and leaving it returns to 8, whose
    // entry waits[7] is intact.
    ++depth;
}

void leaveWait()
{
    std::lock_guard<std::mutex> lock (mutex);
    depth = depth > 0 ? depth - 1 : 0;
}
} // namespace TestWatchdog
