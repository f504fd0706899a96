#include "SiskinSimFixture.h"
#include "siskin/SiskinCalibrationV010000.h"
#include "siskin/SiskinDeviceSettingsV010000.h"
#include "siskin/SiskinKnobSettingsV010000.h"
#include "PictureChecks.h"
#include "PostedMessages.h"

#include <set>

using namespace Solvane;
using namespace Solvane::Siskin;

namespace
{
using pictures::countColours;

/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "SISKIN_SCREENSHOT_DIR", name); }
} // namespace

using SiskinRenderTest = SiskinSimFixture;

TEST_F (SiskinRenderTest, ThePagesPaintTheControllersValuesAtEveryWidth)
{
    sim->setDistinctValues (12);
    sim->setValue ("InternalSounds", 0);
    sim->setValue ("JoyStickXMode", 2);
    sim->setValue ("ArpSwitch", 1);
    ASSERT_TRUE (connectAndSync());

    const char* names[] { "device-settings", "knobs-settings", "calibration" };

    for (int index = 0; index < 3; ++index)
        for (int width : { 1000, 400 })
        {
            SCOPED_TRACE (juce::String (names[index]) + " " + juce::String (width));
            auto& page = *imp().getPage (index);
            page.setSize (width, 700);
            // What the resize posted has run, and so has the relayout a control shown or hidden by a value asked for.
            ASSERT_TRUE (pumpUntil ([&] { return ! panel (index).getCoordinator().isRelayoutPending(); }));
            ASSERT_TRUE (handlePostedMessages());

            const auto image = page.createComponentSnapshot (page.getLocalBounds());
            keepScreenshot (image, juce::String ("siskin-") + names[index] + "-" + juce::String (width) + ".png");
            EXPECT_GT (countColours (image), 20) << "not blank";

            auto& p = panel (index);
            EXPECT_EQ (p.getPanelContentWidth(), width - 20) << "the content spans the page less its insets";

            // The first band (a section title) and the second (a row) alternate their colours; looked
            // at near their top left, where no control reaches even on a narrow page.
            const auto panelImage = p.createComponentSnapshot (p.getLocalBounds());
            const auto& items = p.getMainBox().items;
            ASSERT_GT (items.size(), 2);
            const auto at = [&] (int i) { return panelImage.getPixelAt ((int) items[i].currentBounds.getX() + 12,
                                                                       (int) items[i].currentBounds.getY() + 2); };
            EXPECT_EQ (at (0), juce::Colour (0xFF505050));
            EXPECT_EQ (at (1), juce::Colour (0xFF716E6E));
        }

    // The shown values are the controller's.
    auto& knobs = dynamic_cast<SiskinKnobSettingsV010000&> (panel (1));
    EXPECT_TRUE (dynamic_cast<juce::Slider*> (knobs.findControl (JoyStickXRightCC))->isVisible());
    EXPECT_FALSE (dynamic_cast<juce::Slider*> (knobs.findControl (JoyStickXSingleCC))->isVisible());
    auto& settings = dynamic_cast<SiskinDeviceSettingsV010000&> (panel (0));
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (settings.findControl (KeyBoardSound))->getSelectedItemIndex(), sim->getValue ("KeyBoardSound"));
    EXPECT_TRUE (settings.findControl (ArpTimeDiv)->isEnabled());
}
