#include "TestHelpers.h"
#include "TestWatchdog.h"
#include "XEventQueue.h"

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpUntil (const std::function<bool()>& predicate, int timeoutMs, const char* file, int line)
{
    struct Waiting
    {
        Waiting (const char* f, int l, int ms) { TestWatchdog::enterWait (f, l, ms); }
        ~Waiting() { TestWatchdog::leaveWait(); }
    } waiting (file, line, timeoutMs);

    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    for (;;)
    {
        if (predicate())
            return true;

        // The loop runs at every look, also the last: a condition that takes longer than the whole wait to
        // check must not keep timers and posted messages from ever being dispatched.
        const bool last = juce::Time::getMillisecondCounter() >= end;
        pumpMessages (5);
        // What is waited for may hang on an event the loop was not woken for.
        XEventQueue::wakeIfStuck();

        if (last)
            return predicate();
    }
}

TempFolder::TempFolder()
    // A random name: test programs run in parallel, and a name that is merely unused
    // now could be picked by another process at the same moment.
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("solvane-test-" + juce::Uuid().toString()))
{
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}
