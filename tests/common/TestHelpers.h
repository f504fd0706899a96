#pragma once

#include <juce_events/juce_events.h>
#include <functional>

/** Runs the message loop for the given time. */
void pumpMessages (int milliseconds);

/** Runs the message loop until the predicate holds or the time (by the clock) is up; returns the predicate.
    The loop runs between any two looks, however long the predicate takes. The caller's file and line are
    kept while it waits: a program ended at its time limit names the wait it hung in (TestWatchdog.h). */
bool pumpUntil (const std::function<bool()>& predicate, int timeoutMs = 60000, const char* file = __builtin_FILE(),
                int line = __builtin_LINE());

/** A fresh temporary folder, removed with the object. */
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const juce::File& get() const { return folder; }
    juce::File operator/ (const juce::String& name) const { return folder.getChildFile (name); }

private:
    juce::File folder;
};
