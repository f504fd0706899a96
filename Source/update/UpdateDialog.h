#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/**
    The modal question that offers a new version with its release notes. The
    application's and the firmware's dialogs are this one with other texts.
    The confirming button ends the window with 1, Cancel with -1. It comes up on the answer that keeps
    what the person has: Return gives Cancel while Cancel or the window itself holds the keyboard, and
    once the window takes the keyboard Cancel holds it; the confirming button answers a click, or Tab
    then Return. Escape closes it wherever the focus is.
*/
class UpdateDialog : public juce::Component,
                     private juce::FocusChangeListener,
                     private juce::KeyListener
{
public:
    UpdateDialog (const juce::String& version, const juce::String& releaseNotes);
    ~UpdateDialog() override;

    /** Asks through the user prompts; onResult gets the modal result on the message thread. */
    static void launchDialog (const juce::String& version, const juce::String& releaseNotes,
                              std::function<void (int)> onResult);

    void paint (juce::Graphics&) override;
    void resized() override;

    const juce::Label& getTitleLabel() const { return titleLabel; }
    const juce::Label& getContentLabel() const { return contentLabel; }
    const juce::TextEditor& getReleaseNotesEditor() const { return releaseNotesEditor; }
    juce::TextButton& getConfirmButton() { return confirmButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }
    const juce::String& getWindowTitle() const { return texts.windowTitle; }

    /** The whole question as one text, for prompts that cannot show the dialog. */
    juce::String getSummary() const;

    static constexpr int width = 500;
    static constexpr int height = 280;

protected:
    struct Texts
    {
        juce::String title, content, confirm, windowTitle;
    };

    UpdateDialog (Texts texts, const juce::String& releaseNotes);

    static void launch (std::unique_ptr<UpdateDialog> dialog, std::function<void (int)> onResult);

private:
    void finish (int result);
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* window) override;
    void parentHierarchyChanged() override;

    const Texts texts;
    juce::Label titleLabel, contentLabel, releaseNotesLabel;
    juce::TextEditor releaseNotesEditor;
    juce::TextButton confirmButton, cancelButton;
    std::unique_ptr<juce::Drawable> icon;
    const juce::Rectangle<int> iconBounds { 10, 10, 64, 64 };
    bool personMovedTheFocus = false;
    juce::Component::SafePointer<juce::Component> heardWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateDialog)
};
