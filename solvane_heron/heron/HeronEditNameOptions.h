#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane::Heron
{
/**
    The content of the control-name dialog: a hint, an editor for up to eight
    characters, OK and Cancel. The field takes only what the hint names: ASCII
    letters, digits, "_" and spaces (what the controller can show), refusing other
    characters as they are typed or pasted; a name that still holds others (as the
    controller reported it) shows "Invalid Characters" at OK and leaves the dialog
    open. An accepted name goes to the callback in upper case, then the dialog
    closes with 1; Cancel closes it with 0. The field has the keyboard focus as the
    dialog opens; Return in it is OK, and Escape closes the dialog wherever the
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
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

    /** What the field takes, and what its hint and the refusal say. */
    static const char* const allowedCharacters;
    static const char* const allowedText;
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

    juce::Label hintLabel { "hint", allowedText };
    juce::TextEditor nameEditor;
    juce::TextButton okButton { "OK" };
    juce::TextButton cancelButton { "Cancel" };
    std::function<void (const juce::String&)> onAccept;
    bool focusAsked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronEditNameOptions)
};
} // namespace Solvane::Heron
