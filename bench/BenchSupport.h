// What the benchmarks that drive a whole hub share: no prompts, no log, a message loop run until done.
#pragma once

#include "UserPrompts.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace bench
{
/** Nobody answers; the jobs run without their windows. */
class NoPrompts : public Solvane::UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseDirectory (const juce::String&, const juce::File&) override { return {}; }
};

class QuietLog : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

/** Runs the message loop until done() or the time-out; false on time-out. */
inline bool runUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    return true;
}
} // namespace bench
