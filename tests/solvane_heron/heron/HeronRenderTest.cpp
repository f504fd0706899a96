/*
 * Checks how the Heron's Device Settings page looks after a simulated controller has been synced
 * and has then sent new values of its own. One test paints the page at a wide and a narrow width
 * and looks at colours, content size and widgets. The other works out row heights for hand-made
 * flex boxes and needs no simulator.
 */
#include "HeronSimFixture.h"
#include "heron/HeronDeviceSettingsV010000.h"
#include "PictureChecks.h"

#include <set>

using namespace Solvane;
using namespace Solvane::Heron;

namespace
{
using pictures::countColours;

/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "HERON_SCREENSHOT_DIR", name); }
} // namespace

using HeronRenderTest = HeronSimFixture;

TEST_F (HeronRenderTest, TheSettingsPagePaintsTheControllersValuesAtEveryWidth)
{
    ASSERT_TRUE (connectAndSync());
    // The simulator's bytes change after the sync, so they reach the page only through the
    // sendGroup() calls below. The preset is sent last, and its arrival is what the test waits
    // for.
    sim->setGroupByte (0x3A, 0, 1, 1);  // velocity: Control
    sim->setGroupByte (0x3A, 0, 3, 64);
    sim->setGroupByte (0x42, 0, 3, 4);  // preset M 4
    ASSERT_TRUE (sim->sendGroup (0x3A, 0));
    ASSERT_TRUE (sim->sendGroup (0x42, 0));
    ASSERT_TRUE (pumpUntil ([&] { return state().getValue (PresetIndex) == 4; }));
    pumpMessages (200);

    auto& page = dynamic_cast<HeronDeviceSettingsV010000&> (*imp().getPage (1));

    for (int width : { 1000, 400 })
    {
        SCOPED_TRACE (width);
        page.setSize (width, 700);
        pumpMessages (50);
        const auto image = page.createComponentSnapshot (page.getLocalBounds());
        keepScreenshot (image, "heron-device-settings-" + juce::String (width) + ".png");
        EXPECT_GT (countColours (image), 20) << "not blank";
        EXPECT_EQ (page.getPanelContentWidth(), width - 20) << "the content spans the page less its insets";
        EXPECT_GT (page.getPanelContentHeight(), 5 * 28);

        // Bands alternate their colours; looked at near their top left, left of every control.
        EXPECT_EQ (image.getPixelAt (14, 12), juce::Colour (0xFF505050));
    }

    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (page.findControl (PresetIndex))->getText(), "M 4");
    EXPECT_EQ (dynamic_cast<juce::Slider*> (page.findControl (VelocityKeyBoardFixed))->getValue(), 64.0);
    EXPECT_TRUE (page.findControl (VelocityDrumCurve)->isEnabled());
    EXPECT_FALSE (page.findControl (AfterTouchDrum)->isEnabled());
}

TEST (HeronSettingsLayout, RowHeightSimulatesTheWrapping)
{
    juce::Component a, b, c;
    juce::FlexBox box;
    // With margins an item takes 238 by 28, the taller one 238 by 70. At 1000 all three share a
    // row as high as the tallest. At 500 two take 476 and the third adds a row of 28. At 200 each
    // gets its own row although it is wider than that: 28 + 70 + 28 = 126.
    box.items.add (juce::FlexItem (a).withWidth (100).withHeight (20).withMargin ({ 4, 0, 4, 138 }));
    box.items.add (juce::FlexItem (b).withWidth (100).withHeight (62).withMargin ({ 4, 0, 4, 138 }));
    box.items.add (juce::FlexItem (c).withWidth (100).withHeight (20).withMargin ({ 4, 0, 4, 138 }));

    EXPECT_FLOAT_EQ (HeronDeviceSettingsV010000::getRowHeight (box, 1000), 70);
    EXPECT_FLOAT_EQ (HeronDeviceSettingsV010000::getRowHeight (box, 500), 70 + 28) << "the third wraps";
    EXPECT_FLOAT_EQ (HeronDeviceSettingsV010000::getRowHeight (box, 200), 28 + 70 + 28);
    juce::FlexBox empty;
    EXPECT_FLOAT_EQ (HeronDeviceSettingsV010000::getRowHeight (empty, 200), 0);
}
