#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>

/**
    Keeps the lines written to it, from any thread. Made as the current logger (the default), it
    takes the application's log while it lives and hands it back to the one before when it goes;
    made aside, it only keeps what it is given (a hub's file log, for instance).
*/
class CapturingLogger : public juce::Logger
{
public:
    enum class Role
    {
        current,
        aside
    };

    explicit CapturingLogger (Role role = Role::current)
    {
        if (role == Role::current)
        {
            previous = juce::Logger::getCurrentLogger();
            juce::Logger::setCurrentLogger (this);
        }
    }

    ~CapturingLogger() override
    {
        if (juce::Logger::getCurrentLogger() == this)
            juce::Logger::setCurrentLogger (previous);
    }

    void logMessage (const juce::String& message) override
    {
        const juce::ScopedLock sl (lock);
        lines.add (message);
    }

    juce::StringArray getLines() const
    {
        const juce::ScopedLock sl (lock);
        return lines;
    }

    int count (const juce::String& line) const
    {
        const auto all = getLines();
        return (int) std::count (all.begin(), all.end(), line);
    }

    juce::StringArray lines; // read directly only where nothing else writes

private:
    juce::CriticalSection lock;
    juce::Logger* previous = nullptr;
};
