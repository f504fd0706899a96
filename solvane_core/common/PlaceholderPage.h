#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/** Stands in for a model's settings page until that page is built: the model's name, centred, and a note. */
class PlaceholderPage : public juce::Component
{
public:
    PlaceholderPage (const juce::String& modelName, const juce::String& pageName);

    void resized() override;

    juce::String getTitleText() const { return title.getText(); }
    juce::String getNoteText() const { return note.getText(); }

private:
    juce::Label title, note;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderPage)
};
} // namespace Solvane
