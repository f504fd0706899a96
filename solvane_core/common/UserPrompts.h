#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    Everything that waits for a person goes through here: message boxes, OK/Cancel
    questions and file choosers. The default shows JUCE's own windows; tests install
    a scripted instance with UserPrompts::setInstance so no display is needed.
*/
class UserPrompts
{
public:
    enum class Icon { info, warning, question };

    virtual ~UserPrompts() = default;

    /** A box with one button that does not block the caller. */
    virtual void showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message,
                                      const juce::String& buttonText) = 0;

    /** A box with one button that returns once it has been closed. */
    virtual void showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                                 const juce::String& buttonText) = 0;

    /** Returns true for OK. */
    virtual bool showOkCancelBox (Icon icon, const juce::String& title, const juce::String& message,
                                  const juce::String& okText, const juce::String& cancelText) = 0;

    /** Each returns a default File when the person cancels. */
    virtual juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                         const juce::String& patterns) = 0;
    virtual juce::File chooseFileToSave (const juce::String& title, const juce::File& initial,
                                         const juce::String& patterns) = 0;
    virtual juce::File chooseDirectory (const juce::String& title, const juce::File& initial) = 0;

    /** The prompts in force: the installed instance, or JUCE's windows. */
    static UserPrompts& get();

    /** Installs an instance (not owned); nullptr restores JUCE's windows. */
    static void setInstance (UserPrompts* prompts);
};

/** The default: JUCE's message boxes and native file choosers. */
class JuceUserPrompts : public UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override;
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseDirectory (const juce::String&, const juce::File&) override;
};
} // namespace Solvane
