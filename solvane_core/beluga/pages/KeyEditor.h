#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane
{
/**
    Captures one computer key with its modifiers as a USB HID keyboard usage and modifier
    byte (bit 0 Ctrl, bit 1 Shift, bit 2 Alt). Only usages below 80 hex are ever stored:
    the pad keeps the usage in a 7-bit field, so a modifier pressed alone (224..227) is
    shown while held but recorded nowhere.
*/
class KeyEditor : public juce::Component
{
public:
    KeyEditor();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool) override { return false; }
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    juce::String buildDisplayText() const;

    /** The usage of a key code of this platform, 0 for keys without one. */
    static int juceToHID (int keyCode);
    static juce::String hidToName (int usage);

    std::function<void (int, juce::uint8)> onKeyChanged;
    int hidUsage = 0;
    juce::uint8 modifiers = 0;
    juce::ModifierKeys lastModifiers;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyEditor)
};
} // namespace Solvane
