/*
 * Swaps two pieces of process-wide state for a test, the HOME variable and the installed user
 * prompts, each for the lifetime of one object that puts the old value back when destroyed.
 */
#pragma once

#include "ScriptedPrompts.h"
#include "TestHelpers.h"

#include <cstdlib>

/** HOME pointed at a fresh temporary folder for as long as the object lives. */
class TempHome
{
public:
    TempHome()
    {
        if (const auto* value = std::getenv ("HOME"))
        {
            /* Copied before setenv runs, since the pointer from getenv may not outlive the change. */
            previous = value;
            hadOne = true;
        }
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
    }

    ~TempHome()
    {
        /* The flag decides, not the text: a HOME that was set but empty comes back empty, and a
           missing one is removed again. Members are destroyed after this body, so HOME is back
           before the folder goes. */
        if (hadOne)
            setenv ("HOME", previous.toRawUTF8(), 1);
        else
            unsetenv ("HOME");
    }

    const juce::File& get() const { return home.get(); }
    juce::File operator/ (const juce::String& name) const { return home / name; }

private:
    TempFolder home;
    juce::String previous;
    bool hadOne = false;
};

/** The test program's scripted prompts, which also keep where each file chooser opened. */
class ChooserStartRecorder : public ScriptedPrompts
{
public:
    ChooserStartRecorder() : previous (Solvane::UserPrompts::getInstance()) { Solvane::UserPrompts::setInstance (this); }
    ~ChooserStartRecorder() override { Solvane::UserPrompts::setInstance (previous); }

    juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        starts.push_back (initial);
        return ScriptedPrompts::chooseFileToOpen (title, initial, patterns);
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        starts.push_back (initial);
        return ScriptedPrompts::chooseFileToSave (title, initial, patterns);
    }

    std::vector<juce::File> starts;

private:
    Solvane::UserPrompts* previous;
};
