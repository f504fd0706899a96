#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A title and a read-only text: the no-device page and the bootloader page. The text is laid out
    when the page is shown: a page built hidden at start-up costs no glyphs before the first paint,
    and a hidden page holds no text editor. */
class InfoPageComponent : public juce::Component
{
public:
    InfoPageComponent (const juce::String& title, const juce::String& text);

    static std::unique_ptr<InfoPageComponent> createNoDevicePage();
    static std::unique_ptr<InfoPageComponent> createBootLoaderPage();

    /** The bootloader page's title, and its text while an upgrade started here runs. */
    static juce::String bootLoaderTitle();
    static juce::String bootLoaderText();

    /** Says something else; a hidden page lays its text out when it is shown. */
    void setTexts (const juce::String& newTitle, const juce::String& newText);

    juce::String getTitle() const { return title.getText(); }
    juce::String getText() const { return text != nullptr ? text->getText() : juce::String(); }
    const juce::String& getBodyText() const { return bodyText; } // laid out or not

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

private:
    juce::Label title;
    std::unique_ptr<juce::TextEditor> text; // while shown
    juce::String bodyText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPageComponent)
};
