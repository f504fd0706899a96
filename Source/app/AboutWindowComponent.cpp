/*
 * Fills the About box with centred labels and a link, all set once in the constructor. The website
 * address is filtered before the link receives it: an unsuitable one becomes an empty URL, and the
 * empty URL is what disables the link. The dates come from the compilation, not from the clock at
 * run time.
 */
#include "AboutWindowComponent.h"

namespace
{
/** The address as a URL when it is a web address; anything else in the settings never reaches the browser. */
juce::URL webAddressOnly (const juce::String& address)
{
    const juce::URL url (address);
    const auto scheme = url.getScheme();
    return (scheme == "https" || scheme == "http") && url.getDomain().isNotEmpty() ? url : juce::URL();
}
} // namespace

AboutWindowComponent::AboutWindowComponent (const juce::String& websiteAddress)
    : link (TRANS ("About Us"), webAddressOnly (websiteAddress))
{
    const auto buildDate = juce::Time::getCompilationDate();

    titleLabel.setText ("Solvane", juce::dontSendNotification);
    titleLabel.setFont (juce::Font (35.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    versionLabel.setText (versionText (JUCE_APPLICATION_VERSION_STRING, buildDate), juce::dontSendNotification);
    versionLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (versionLabel);

    // The sign is given as UTF-8 bytes and needs CharPointer_UTF8, because a juce::String made
    // from a plain char pointer expects ASCII.
    noticeLabel.setText (juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 ")) + juce::String (buildDate.getYear()) + " Harlun",
                         juce::dontSendNotification);
    noticeLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (noticeLabel);

    link.setEnabled (! link.getURL().isEmpty());
    // HyperlinkButton sets its address as the tooltip when constructed; this clears it.
    link.setTooltip ({});
    addAndMakeVisible (link);
}

juce::String AboutWindowComponent::versionText (const juce::String& version, juce::Time buildDate)
{
    return "v" + version + "\nBuild date: " + juce::String (buildDate.getDayOfMonth()) + " "
         + juce::Time::getMonthName (buildDate.getMonth(), true) + " " + juce::String (buildDate.getYear());
}

void AboutWindowComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff505050));
}

void AboutWindowComponent::resized()
{
    auto area = getLocalBounds();
    area.removeFromBottom (20);
    area.removeFromRight (150);
    auto left = area.removeFromLeft (150);

    // At 500 by 300 the left column is 280 high; trimming 256 leaves 24, and the lowest 20 put the
    // notice at 260 to 280, level with the link.
    noticeLabel.setBounds (left.withTrimmedTop (256).removeFromBottom (20));

    auto centre = area;
    // With a height of 280 this skips 100, so the title takes 100 to 140 and the two-line version
    // text 150 to 190.
    centre.removeFromTop (centre.getHeight() / 2 - 40);
    titleLabel.setBounds (centre.removeFromTop (40));
    centre.removeFromTop (10);
    versionLabel.setBounds (centre.removeFromTop (40));
    centre.removeFromTop (10);
    link.setBounds (centre.removeFromBottom (20));
}
