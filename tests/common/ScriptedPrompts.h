#pragma once

#include "UserPrompts.h"
#include <deque>

/**
    Answers every prompt without a display and records what was asked. Tests queue
    the answers to give (OK/Cancel, chosen files); with none queued, questions are
    cancelled and choosers return no file.
*/
class ScriptedPrompts : public Solvane::UserPrompts
{
public:
    struct Shown
    {
        Icon icon;
        juce::String kind, title, message;
    };

    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override;
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseDirectory (const juce::String&, const juce::File&) override;

    std::deque<bool> okAnswers;
    std::deque<juce::File> fileAnswers;
    std::vector<Shown> shown;

    /** The instance the test program installed. */
    static ScriptedPrompts& current();

    void reset();
    bool wasShown (const juce::String& title) const;

private:
    juce::File nextFile (const juce::String& kind, const juce::String& title);
};
