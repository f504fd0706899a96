#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane::Heron
{
/**
    The content of the control-name dialog: a hint, an editor for up to eight
    characters, OK and Cancel. OK accepts only ASCII letters, digits, "_" and
    spaces (what the controller can show); anything else shows "Invalid Characters"
    and leaves the dialog open. An accepted name goes to the callback in upper
    case, then the dialog closes with 1; Cancel closes it with 0. The field has the
    keyboard focus as the dialog opens, and Escape closes the dialog wherever the
    focus is.
*/
class HeronEditNameOptions : public juce::Component,
                             public juce::Button::Listener,
                             public juce::TextEditor::Listener
{
public:
    HeronEditNameOptions (const juce::String& currentName, std::function<void (const juce::String&)> onAccept);
    ~HeronEditNameOptions() override;

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    juce::TextEditor& getNameEditor() noexcept { return nameEditor; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::Label& getHintLabel() noexcept { return hintLabel; }

    static constexpr int width = 360;
    static constexpr int height = 160;

private:
    void close (int result);

    juce::Label hintLabel { "hint", "Only numbers, letters and _ characters are allowed" };
    juce::TextEditor nameEditor;
    juce::TextButton okButton { "OK" };
    juce::TextButton cancelButton { "Cancel" };
    std::function<void (const juce::String&)> onAccept;
    bool focusAsked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronEditNameOptions)
};
} // namespace Solvane::Heron
