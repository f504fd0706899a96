/*
 * Shows two centred labels, the model's name above a fixed note; the page's name is set on the
 * component and not drawn here.
 */
#include "PlaceholderPage.h"

namespace Solvane
{
PlaceholderPage::PlaceholderPage (const juce::String& modelName, const juce::String& pageName)
{
    setName (pageName);

    title.setText (modelName, juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    title.setFont (juce::Font (24.0f));
    addAndMakeVisible (title);

    note.setText ("Settings page coming soon", juce::dontSendNotification);
    note.setJustificationType (juce::Justification::centred);
    note.setFont (juce::Font (14.0f));
    addAndMakeVisible (note);
}

void PlaceholderPage::resized()
{
    // A band 80 pixels high, centred: in a page 300 high it starts at 110, the title takes 110 to
    // 150 and the note the rest.
    auto area = getLocalBounds().withSizeKeepingCentre (getWidth(), 80);
    title.setBounds (area.removeFromTop (40));
    note.setBounds (area);
}
} // namespace Solvane
