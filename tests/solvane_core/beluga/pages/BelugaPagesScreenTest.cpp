/*
 * Drives the two Beluga pages without a hub or a simulated controller and checks the pixels that
 * come back from the screen. Each test builds a page on a fake environment and a plain Device,
 * puts it into a PageWindow, changes it by direct calls such as applyPreset, dropAt or mouseDown,
 * and then asks shown() for a picture. That picture is sampled at the centres of page.buttons, so
 * layout, page state and painting have to agree. The page is declared before its window, because
 * the window's destructor lets go of a page that must still exist.
 */
#include "../../FakeAppEnvironment.h"
#include "PageTestSupport.h"
#include "PictureChecks.h"
#include "ScreenGrab.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "beluga/pages/BelugaCustomModeV010000.h"
#include "beluga/pages/BelugaProgramPageV010000.h"
#include "common/Device.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
void keep (const juce::Image& image, const juce::String& name) { pictures::keep (image, "BELUGA_SCREENSHOT_DIR", name); }

/** A window around a page at the size the editor gives it. */
struct PageWindow
{
    explicit PageWindow (juce::Component& page) : window ("Solvane", juce::Colours::black, 0, true)
    {
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (&page, false);
        window.setBounds (40, 40, 1000, 600);
        // Set after the window's own bounds, so the page ends at exactly 1000 x 600, which the
        // fixed rectangle checked below depends on.
        page.setBounds (0, 0, 1000, 600);
        window.setVisible (true);
    }

    ~PageWindow() { window.clearContentComponent(); }

    /** The page's pixels as the X server shows them, once they match what it paints now. */
    juce::Image shown (juce::Component& page)
    {
        juce::Image grabbed;
        const auto settled = [&]
        {
            // Each poll grabs the screen and paints the page afresh, so a page that is still
            // changing is compared with its present state and not with an old picture.
            grabbed = screen::grab (page);
            if (! grabbed.isValid())
                return false;
            juce::Image painted (juce::Image::RGB, page.getWidth(), page.getHeight(), true);
            juce::Graphics g (painted);
            page.paintEntireComponent (g, true);
            // Fewer than one pixel in 200 may differ: for a grab of 1000 x 600 that means fewer
            // than 3000.
            return screen::countDifferentPixels (grabbed, painted) < grabbed.getWidth() * grabbed.getHeight() / 200;
        };
        EXPECT_TRUE (pumpUntil (settled, 60000)) << "the screen shows what the page paints";
        return grabbed;
    }

    juce::DocumentWindow window;
};

// Each channel may be off by up to 9, so 255 matches 246 but not 245; alpha is ignored.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) < 10 && std::abs (a.getGreen() - b.getGreen()) < 10 && std::abs (a.getBlue() - b.getBlue()) < 10;
}
} // namespace

TEST (BelugaPagesScreenTest, TheCustomModePageShowsItsPresetAndEachSettingsView)
{
    ScriptedPrompts::current().reset();
    FakeAppEnvironment environment;
    Device device;
    BelugaCustomModeV010000 page (&environment, &device);
    PageWindow window (page);
    page.applyPreset (1);

    auto image = window.shown (page);
    keep (image, "beluga-custom-mode.png");
    EXPECT_EQ (page.deviceArea, juce::Rectangle<int> (10, 155, 730, 375));
    // The sample lies at x = 10 + 30 = 40 and y = 155 + 375 - 12 = 518, inside the lower edge of
    // the picture.
    EXPECT_EQ (image.getPixelAt (page.deviceArea.getX() + 30, page.deviceArea.getBottom() - 12), juce::Colours::black) << "the body";
    for (int p : { 0, 27, 63 })
    {
        // Pads start at index 16 of page.buttons, while the adapter counts them from 0: pad 27 is
        // buttons[43] and pads[27].
        const auto at = page.buttons[16 + p].bounds.getCentre();
        EXPECT_TRUE (near (image.getPixelAt (at.x, at.y), juce::Colour (page.dataAdapter->pads[(size_t) p].colour))) << "pad " << p;
    }
    EXPECT_GT (pictures::countColours (image.getClippedImage (page.toolbar.getBounds())), 3) << "the toolbar's icons are drawn";

    // Every function's settings view, as it shows after a drop.
    const char* functions[] = { "fader_v", "fader_h_bi", "chromatic_keyboard", "scale_keyboard", "drum_grid", "midi_note", "cc_button", "pc_button", "key_stroke" };
    for (auto* f : functions)
    {
        // Each function starts from the same preset, so the previous round's drop is not part of
        // its layout.
        page.applyPreset (0);
        page.dropAt (f, page.buttons[16 + 18].bounds.getCentre());
        ASSERT_NE (page.padSettingsPanel.currentView, nullptr) << f;
        EXPECT_TRUE (page.padSettingsPanel.currentView->isShowing()) << f;
        // A grab takes a while under the sanitizers: the pictures of a few views stand for all.
        if (juce::String (f) != "scale_keyboard" && juce::String (f) != "cc_button" && juce::String (f) != "key_stroke")
            continue;
        image = window.shown (page);
        keep (image, juce::String ("beluga-settings-") + f + ".png");
        const auto panel = page.padSettingsPanel.getBounds();
        EXPECT_GT (pictures::countColours (image.getClippedImage (panel)), 6) << f << ": the view's controls are drawn";
    }
}

TEST (BelugaPagesScreenTest, TheProgramModePageShowsWhatItSent)
{
    ScriptedPrompts::current().reset();
    FakeAppEnvironment environment;
    Device device;
    BelugaProgramPageV010000 page (&environment, &device);
    PageWindow window (page);

    page.currentTool = BelugaFillTool::FillRow;
    page.currentColour = juce::Colour (255, 128, 0);
    // The fill from LED 26 covers its row. The pad rows start at 8 and hold nine LEDs, so 26 = 8 +
    // 2 * 9 begins the row that ends at 34.
    page.mouseDown (belugatest::mouseAt (page, page.buttons[26].bounds.getCentre()));
    page.currentTool = BelugaFillTool::Paint;
    page.currentColour = juce::Colour (0, 0, 255);
    page.mouseDown (belugatest::mouseAt (page, page.buttons[3].bounds.getCentre()));

    const auto image = window.shown (page);
    keep (image, "beluga-program-mode.png");
    for (int led : { 26, 30, 34 })
    {
        const auto at = page.buttons[led].bounds.getCentre();
        EXPECT_TRUE (near (image.getPixelAt (at.x, at.y), juce::Colour (255, 128, 0))) << led;
    }
    const auto top = page.buttons[3].bounds.getCentre();
    EXPECT_TRUE (near (image.getPixelAt (top.x, top.y), juce::Colours::blue));
    // LED 50 lies in the row from 44 to 52, which neither click touched, so it keeps the unlit
    // grey.
    const auto dark = page.buttons[50].bounds.getCentre();
    EXPECT_TRUE (near (image.getPixelAt (dark.x, dark.y), juce::Colour (0xFF333333)));
    EXPECT_GT (pictures::countColours (image.getClippedImage (page.operationPanel.getBounds())), 20) << "the palette is drawn";
}
