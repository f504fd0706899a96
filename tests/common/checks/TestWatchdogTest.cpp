#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "TestHelpers.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
/** The program run again, for one test only, under a watchdog with the given limit (seconds). */
struct RunAgain
{
    juce::String output;
    int exitCode = -1;
    double seconds = 0;
    bool ended = false;

    RunAgain (const char* test, int limitSeconds)
    {
        ::setenv ("SOLVANE_TEST_TIME_LIMIT", juce::String (limitSeconds).toRawUTF8(), 1);
        juce::ChildProcess child;
        const auto started = std::chrono::steady_clock::now();
        const bool running = child.start (juce::StringArray { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                                              juce::String ("--gtest_also_run_disabled_tests"),
                                                              "--gtest_filter=" + juce::String (test) },
                                          juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
        ::unsetenv ("SOLVANE_TEST_TIME_LIMIT");
        if (! running)
            return;
        output = child.readAllProcessOutput(); // until the child ends
        ended = child.waitForProcessToFinish (60000);
        exitCode = ended ? (int) child.getExitCode() : -1;
        if (! ended)
            child.kill();
        seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();
    }
};
} // namespace

// Run only by the tests below, in a program of their own: a wait whose condition never returns to it, as a prompt's
// modal loop that nobody ends.
TEST (Stuck, DISABLED_AWaitWhoseConditionNeverReturns)
{
    pumpUntil ([]
               {
                   std::this_thread::sleep_for (std::chrono::hours (1));
                   return true;
               },
               100);
}

TEST (Stuck, DISABLED_AWaitThatGivesUp)
{
    EXPECT_FALSE (pumpUntil ([] { return false; }, 200));
}

// A wait stuck past its limit ends the program a minute later, long before the program's own limit, and the report
// names the test, the wait and where the message thread stands.
TEST (TestWatchdogTest, AWaitStuckPastItsLimitEndsTheProgramWithinAMinuteNamingIt)
{
    const RunAgain run ("Stuck.DISABLED_AWaitWhoseConditionNeverReturns", 200);
    ASSERT_TRUE (run.ended) << run.output;
    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_LT (run.seconds, 150.0) << "the report came only at the program's limit";
    EXPECT_TRUE (run.output.contains ("ran past its limit and never came back")) << run.output;
    EXPECT_TRUE (run.output.contains ("Running: Stuck.DISABLED_AWaitWhoseConditionNeverReturns")) << run.output;
    EXPECT_TRUE (run.output.contains ("TestWatchdogTest.cpp")) << "the wait's place is not named:\n" << run.output;
    EXPECT_TRUE (run.output.contains ("it allows 100 ms")) << run.output;
}

// A wait that gives up at its limit, as every wait should, is no hang.
TEST (TestWatchdogTest, AWaitThatGivesUpAtItsLimitIsNoHang)
{
    const RunAgain run ("Stuck.DISABLED_AWaitThatGivesUp", 200);
    ASSERT_TRUE (run.ended) << run.output;
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_FALSE (run.output.contains ("***")) << run.output;
}
