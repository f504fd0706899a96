#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ScriptedPrompts.h"
#include "TestWatchdog.h"
#include "XServerAtoms.h"

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <thread>

namespace
{
int threadsOfThisProcess()
{
    int count = 0;
    if (auto* tasks = ::opendir ("/proc/self/task"))
    {
        while (auto* entry = ::readdir (tasks))
            count += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir (tasks);
    }
    return count;
}

/** JUCE's threads are detached: one stopped at shutdown (the timer thread, a download's) may still be ending
    when main returns, and the leak check that runs then stops every thread, which it cannot do to one that
    is going (its tracer crashes). The program ends once it is the only thread left, or after a generous wait. */
void waitForOtherThreadsToEnd()
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (threadsOfThisProcess() > 1 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    if (const int left = threadsOfThisProcess(); left > 1)
        std::fprintf (stderr, "%d threads still run as the tests end\n", left - 1);
}
} // namespace

// Every test program gets a message manager and scripted prompts, so nothing waits
// for a person.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    TestWatchdog::start();
    internWindowManagerAtoms();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ScriptedPrompts prompts;
        Solvane::UserPrompts::setInstance (&prompts);
        result = RUN_ALL_TESTS();
        Solvane::UserPrompts::setInstance (nullptr);
    }
    TestWatchdog::stop();
    waitForOtherThreadsToEnd();
    return result;
}
