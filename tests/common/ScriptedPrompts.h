#pragma once

#include "UserPrompts.h"
#include <deque>

/**
    Answers every prompt without a display and records what was asked. Tests queue
    the answers to give (OK/Cancel, chosen files); with none queued, questions are
    cancelled and choosers return no file. A prompt that reaches it off the message
    thread, or a waiting question raised there, fails the running test.
*/
class ScriptedPrompts : public Solvane::UserPrompts
{
public:
    struct Shown
    {
        Icon icon;
        juce::String kind, title, message;
        juce::String patterns; // a file chooser's
        bool onMessageThread = true;
        bool withdrawn = false; // taken down by the application: its cause had passed
        juce::File initial;     // a file chooser's start: the file it proposes, or a folder alone
    };

    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override;
    /** Records "threebutton" with the three button texts joined by "|" as its patterns. */
    int showThreeButtonBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&,
                            const juce::String&) override;
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseDirectory (const juce::String&, const juce::File&) override;

    /** Records the dialog ("dialog", its window title and summary). With a script queued, the script
        plays the person on the content and its return value is the dialog's result; without one,
        the dialog is answered like any other question. */
    void showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle,
                          const juce::String& summary, const juce::String& okText,
                          std::function<void (int)> onResult) override;

    void raisedOffMessageThread (const juce::String& title) override;

    /** Marks the latest box that says this, not yet withdrawn, as withdrawn. */
    void takeDownBox (const BoxText&) override;

    std::deque<bool> okAnswers;
    std::deque<int> threeButtonAnswers; // 1, 2 or 0; with none queued the third (0) is taken
    std::deque<juce::File> fileAnswers;
    std::deque<std::function<int (juce::Component& content)>> dialogScripts;
    /** Runs once, while the next file chooser to open a file is open, before it answers. */
    std::function<void()> whileChooserOpen;
    std::vector<Shown> shown;

    /** The instance the test program installed. */
    static ScriptedPrompts& current();

    void reset();
    bool wasShown (const juce::String& title) const;

    /** The message boxes of this title raised and not withdrawn: what the person would find stacked up
        had they closed none. */
    int countUp (const juce::String& title) const;

private:
    void record (Icon icon, const juce::String& kind, const juce::String& title, const juce::String& message,
                 const juce::String& patterns = {});
    juce::File nextFile (const juce::String& kind, const juce::String& title, const juce::String& patterns = {});
};
