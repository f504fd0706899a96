#pragma once

/**
    A test program that hangs is ended by CTest at its time limit, which says only that time ran out. The watchdog
    ends it a little before that, on its own, saying which test was running, which wait it was in (the file and
    line of the pumpUntil, and for how long it was allowed) and where every thread of the program stood. A wait still
    in force a minute past its own limit (at least; as long again for a longer wait) is stuck in a call that never
    comes back to it, as a prompt's modal loop that nobody ends: the watchdog ends the program then, with the same
    report, instead of at the program's limit.

    CTest hands each program its limit in SOLVANE_TEST_TIME_LIMIT (seconds, whole program); without it the
    watchdog does nothing, so a program run by hand under a debugger is never ended by it.
*/
namespace TestWatchdog
{
/** Reads the limit and starts the watching thread and the listener that follows the running test. Call once,
    after GoogleTest has been initialised. */
void start();

/** Ends the watching thread once the tests have run (the program's end waits for its other threads). */
void stop();

/** The wait the message thread is in now; the watchdog names it. Null file: no wait. endsAtItsLimit: the wait gives up
    by its limit on the clock (a pumpUntil), so one still in force well past it is stuck; false for a wait that goes
    on while something still moves (the simulated controllers' traffic), which only the program's limit ends. */
void enterWait (const char* file, int line, int timeoutMs, bool endsAtItsLimit = true);
void leaveWait();
} // namespace TestWatchdog
