#include "FinchSimFixture.h"
#include "PictureChecks.h"
#include "PostedMessages.h"

#include <set>

using namespace Solvane;

namespace
{
using pictures::countColours;

/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "COMPACT_SCREENSHOT_DIR", name); }

/** Whether one of the slider's children (its text box) shows the text. */
bool showsText (juce::Component& slider, const juce::String& text)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            if (label->getText() == text)
                return true;

    return false;
}
} // namespace

class FinchRenderTest : public FinchSimFixture
{
};

TEST_F (FinchRenderTest, BothSyncedPagesPaintTheirValues)
{
    sim->setDistinctSettings (12);
    sim->setDistinctFavourites (12);
    ASSERT_TRUE (connectAndSync());

    auto& settings = page();
    settings.setSize (800, 600);
    ASSERT_TRUE (handlePostedMessages()); // what the sync's end and the resize posted has run
    const auto settingsImage = settings.createComponentSnapshot (settings.getLocalBounds());
    keepScreenshot (settingsImage, "finch-global-settings.png");
    EXPECT_GT (countColours (settingsImage), 20) << "not blank";

    auto& panel = settings.getPanel();
    EXPECT_TRUE (showsText (*panel.getSlider (E::elem_arpSettings_arp_tempo_BPM), juce::String (sim->getSetting (0x16))));

    // The bands alternate behind the widgets: "noteplay" is the second band, "midiconf" the third.
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
    const auto bandRightOf = [&] (juce::Component* c) { return image.getPixelAt (image.getWidth() - 30, c->getBounds().getCentreY()); };
    EXPECT_EQ (bandRightOf (panel.getCombo (E::elem_generalSettings_noteplay_Transpose)), juce::Colour (0xFF716E6E));
    EXPECT_EQ (bandRightOf (panel.getCombo (E::elem_generalSettings_midiconf_Keybed_midi_ch)), juce::Colour (0xFF505050));

    auto& favourites = favs();
    hub->changeDevicePage (1);
    favourites.setSize (800, 600);
    ASSERT_TRUE (handlePostedMessages());
    const auto favouritesImage = favourites.createComponentSnapshot (favourites.getLocalBounds());
    keepScreenshot (favouritesImage, "finch-fav-settings.png");
    EXPECT_GT (countColours (favouritesImage), 20) << "not blank";

    auto& favPanel = favourites.getPanel();
    EXPECT_EQ (favPanel.getCombo (F::ELEM_FAV_SELECT)->getText(), "1");
    EXPECT_TRUE (showsText (*favPanel.getSlider (F::ELEM_PAD1_CC), juce::String (sim->getFavouriteValue (0, 0x10))));
}
