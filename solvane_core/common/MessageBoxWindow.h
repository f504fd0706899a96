#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    Every message box and question the prompts raise: JUCE's alert window, whose text is laid out here
    instead of by JUCE. JUCE's box wrapped the text again at a width of its own, leaving one-word lines,
    and grew as tall as the screen, over the main window and over its own buttons. Here the text is fitted
    once (MessageFitter) and shown as fitted, the box fits the main window's area, and a text still too
    tall for it scrolls between the title and the buttons.
*/
class MessageBoxWindow : public juce::AlertWindow
{
public:
    MessageBoxWindow (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon);

    /** A box whose one button takes Return and Escape; with more, the last button (the answer that keeps
        what the person has, such as Cancel) takes both and holds the focus when the box comes up, and the
        others answer only a click or Tab then Return. The buttons give 1, 2 (of three only) and 0, left to
        right, the last always 0. */
    static std::unique_ptr<MessageBoxWindow> create (juce::MessageBoxIconType icon, const juce::String& title,
                                                     const juce::String& message, const juce::StringArray& buttonTexts);

    /** Sizes the box to its text within the main window's area and centres it there; call once the
        buttons are added. */
    void fitToMainWindowArea();

    /** The text as shown, its lines as fitted. */
    juce::String getShownText() const { return text.getText(); }

    /** Where the text shows, in the box. */
    juce::Rectangle<int> getTextBounds() const { return text.getBounds(); }

    /** Where a box's icon is drawn: inside the box, in the room left of its title and text, above its buttons.
        Empty for a box without an icon. */
    static juce::Rectangle<int> iconBounds (const juce::AlertWindow& box);

    /** The button that holds the focus when a question comes up, and Return and Escape answer; none for
        a box with one button. */
    juce::Button* getDefaultButton() const;

    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** Whether the text is taller than its place and scrolls. */
    bool textScrolls() const;

    void lookAndFeelChanged() override;

    /** Coming up, it has every other window repainted whole: a window gone just before, such as the menu the
        question was chosen from, otherwise may leave its picture on a bare X server while the box runs. */
    void visibilityChanged() override;

private:
    juce::String message;
    juce::String keepingButton;
    juce::TextEditor text;
    bool fitted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageBoxWindow)
};
} // namespace Solvane
