#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane
{
/** The one page of a controller in its bootloader: a title, two hints and the button that starts the upload. */
class BootloaderDisplay : public juce::Component
{
public:
    /** onUpdate may be empty; the button then does nothing. */
    BootloaderDisplay (const juce::String& buttonText, std::function<void()> onUpdate);
    ~BootloaderDisplay() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getTitle() noexcept { return title; }
    juce::TextEditor& getFirstHint() noexcept { return firstHint; }
    juce::TextEditor& getSecondHint() noexcept { return secondHint; }
    juce::TextButton& getUpdateButton() noexcept { return updateButton; }

private:
    juce::Label title;
    juce::TextEditor firstHint, secondHint;
    juce::String buttonText;
    juce::TextButton updateButton;
    std::function<void()> updateCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BootloaderDisplay)
};
} // namespace Solvane
