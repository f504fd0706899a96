/*
 * Compares what the X server displays with what the components paint, for the Pattern window and
 * for the page with many or deeply nested cards. Each test builds its operators, shows a real
 * window, and calls shown(), which keeps grabbing until screen and painting agree. The resulting
 * image is passed to keep() and then probed for single pixel colours or for a minimum number of
 * different colours. Because mapping and painting a window take time, nothing is read from the
 * screen before a wait has succeeded.
 */
#include "../../../FakeAppEnvironment.h"
#include "PictureChecks.h"
#include "ScreenGrab.h"
#include "TestHelpers.h"
#include "beluga/lights/Choke.h"
#include "beluga/lights/Layer.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Pattern.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "common/Device.h"
#include "beluga/pages/lights/ChokeEditor.h"
#include "beluga/pages/lights/DeviceLedLayout.h"
#include "beluga/pages/lights/GroupEditor.h"
#include "beluga/pages/lights/KeyGrid.h"
#include "beluga/pages/lights/MultiEditor.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "beluga/pages/lights/PatternWindow.h"
#include "beluga/pages/lights/PatternWindowContent.h"

#include <gtest/gtest.h>

using namespace Solvane::Beluga;

namespace
{
void keep (const juce::Image& image, const juce::String& name) { pictures::keep (image, "BELUGA_SCREENSHOT_DIR", name); }

/** The component's pixels as the X server shows them, once they match what it paints now. */
juce::Image shown (juce::Component& c)
{
    // Lives outside the lambda so that the last grab is still there to return, even when the wait
    // gives up.
    juce::Image grabbed;
    const auto settled = [&] {
        // Where the component lies in its window: below the window's own title bar, if it draws one.
        grabbed = screen::grab (c, c.getTopLevelComponent()->getLocalArea (&c, c.getLocalBounds()));
        // A grab can fail while the window is not up yet; returning false simply tries again.
        if (! grabbed.isValid())
            return false;
        juce::Image painted (juce::Image::RGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (painted);
        g.fillAll (juce::Colour (0xFF2B2B2B)); // the window's background, under the content
        // True leaves out the component's own alpha, so the picture is painted at full opacity.
        c.paintEntireComponent (g, true);
        // Up to half a percent of the pixels may differ. For the 1200 x 620 page that is fewer
        // than 744000 / 200 = 3720.
        return screen::countDifferentPixels (grabbed, painted) < grabbed.getWidth() * grabbed.getHeight() / 200;
    };
    EXPECT_TRUE (pumpUntil (settled, 60000)) << "the screen shows what the window paints";
    return grabbed;
}

/** The page in a 1200 x 620 window of its own (the test shows the window when the page is filled). */
struct PageInWindow
{
    PageInWindow()
    {
        window.setUsingNativeTitleBar (true);
        // The page is a member here, so the window must not own it. False keeps the window from
        // resizing itself to the content.
        window.setContentNonOwned (&page, false);
        window.setBounds (20, 20, 1200, 620);
        page.setBounds (0, 0, 1200, 620);
    }

    // Detaches the page before the members are destroyed, while both it and the window are still
    // whole.
    ~PageInWindow() { window.clearContentComponent(); }

    // Order matters: the page is built from the addresses of the environment and the device, and
    // the window, declared last, is destroyed first.
    FakeAppEnvironment environment;
    Solvane::Device device;
    Solvane::BelugaLightEffectsV010000 page { &environment, &device, std::make_unique<ManualLightClock>() };
    juce::DocumentWindow window { "Solvane", juce::Colours::black, 0, true };
};
} // namespace

TEST (LightEditorsScreenTest, ThePatternWindowShowsItsFrameAndCloses)
{
    Pattern pattern;
    pattern.frames.resize (3);
    // Gives neighbouring LEDs different colours, so a shifted or mirrored grid shows up. LED 8
    // gets red 40, green 63 - 24 = 39 and blue 0.
    for (int led = 0; led < 80; ++led)
        pattern.frames[0].screen[(size_t) DeviceLedLayout::positionForLed (led)] = Color ((led * 5) % 64, 63 - (led * 3) % 64, led % 2 ? 63 : 0);
    pattern.frames[1].screen[45] = Color (63, 0, 0);
    pattern.rootKey = 55;

    juce::Component host;
    host.setSize (200, 200);
    PatternEditor editor (&pattern);
    editor.setSize (96, 72);
    editor.openWindow();
    ASSERT_NE (editor.window.getComponent(), nullptr);
    auto* content = editor.window->getPatternContent();
    // Counts windows by title on the X server, which maps them some time after openWindow has
    // returned.
    EXPECT_TRUE (pumpUntil ([] { return screen::countMappedWindowsTitled ("Pattern") == 1; }, 60000));

    auto image = shown (*content);
    keep (image, "beluga-pattern-window.png");
    // The LED rectangles are relative to the grid, while the image covers the whole content;
    // adding the grid's position converts one to the other.
    const auto pad = content->grid.leds[8].getCentre() + content->grid.getPosition();
    const auto expected = pattern.frames[0].screen[11];
    const auto seen = image.getPixelAt (pad.x, pad.y);
    // Channels run from 0 to 63 in the operator and are widened to 8 bits for the screen. The
    // tolerance of 10 allows for shading and rounding.
    EXPECT_NEAR (seen.getRed(), widenChannel (expected.r), 10);
    EXPECT_NEAR (seen.getGreen(), widenChannel (expected.g), 10);
    // A flat fill would give only a handful of colours, so more than 50 means that the gradients
    // were painted.
    EXPECT_GT (pictures::countColours (image.getClippedImage (content->picker.getBounds())), 50) << "the picker's gradients are drawn";

    // A second edit fronts the same window; Escape closes it.
    editor.openWindow();
    EXPECT_TRUE (pumpUntil ([] { return screen::countMappedWindowsTitled ("Pattern") == 1; }, 60000));
    editor.window->escapeKeyPressed();
    // The component goes first and the X window is unmapped after it, so each is awaited
    // separately.
    EXPECT_TRUE (pumpUntil ([&] { return editor.window == nullptr; }, 60000));
    EXPECT_TRUE (pumpUntil ([] { return screen::countMappedWindowsTitled ("Pattern") == 0; }, 60000));
}

TEST (LightEditorsScreenTest, ThePageShowsACardOfEveryEditor)
{
    PageInWindow onScreen;
    auto& page = onScreen.page;

    const char* names[] = { "Fade", "Tone", "Paint", "Loop", "Hold", "Delay", "Macro Filter", "Key Filter", "Color Filter",
                            "Layer Filter", "Move", "Copy", "Pattern", "Flip", "Rotate", "Layer", "Switch", "Clear", "Refresh" };
    // Every operator goes in at index 0, so the row runs in reverse: Refresh is leftmost and Fade
    // last.
    for (auto* name : names)
        page.addDeviceToCurrentTrack (0, name);
    onScreen.window.setVisible (true);

    auto* chain = page.currentChain();
    ASSERT_EQ (chain->devices.size(), std::size (names));
    ASSERT_EQ (page.chainContent.cards.size(), std::size (names));

    // The row scrolls: a picture at each of a few places along it.
    const auto rowWidth = page.chainContent.getWidth();
    for (int shot = 0; shot < 4; ++shot)
    {
        // The four stops are 0, a quarter, half and three quarters of the row; the viewport limits
        // a position that lies too far right.
        page.chainViewport.setViewPosition (rowWidth * shot / 4, 0);
        auto image = shown (page);
        keep (image, "beluga-light-editors-" + juce::String (shot + 1) + ".png");
        EXPECT_GT (pictures::countColours (image.getClippedImage (page.chainViewport.getBounds())), 20) << shot;
    }
}

TEST (LightEditorsScreenTest, ThePageShowsContainersNestedThreeDeep)
{
    PageInWindow onScreen;
    auto& page = onScreen.page;

    // A Group holding a Multi holding a Choke, each chain with a Paint beside the next container.
    auto chainOf = [] (std::unique_ptr<Device> a, std::unique_ptr<Device> b)
    {
        auto chain = std::make_unique<Chain>();
        chain->devices.push_back (std::move (a));
        chain->devices.push_back (std::move (b));
        return chain;
    };
    // Built from the inside out, because each container takes its finished chains by move.
    auto choke = std::make_unique<Choke> (1, chainOf (std::make_unique<Layer> (0, BlendingType::Normal, 200),
                                                      std::make_unique<Paint> (Color (0, 63, 0))));
    std::vector<std::unique_ptr<Chain>> multiChains;
    multiChains.push_back (chainOf (std::make_unique<Paint> (Color (63, 0, 0)), std::move (choke)));
    auto multi = std::make_unique<Multi> (std::make_unique<Chain>(), std::move (multiChains), MultiType::Forward);
    std::vector<std::unique_ptr<Chain>> groupChains;
    groupChains.push_back (chainOf (std::make_unique<Paint> (Color (0, 0, 63)), std::move (multi)));
    page.currentChain()->insert (0, std::make_unique<Group> (std::move (groupChains)));
    // The operators were put into the chain behind the page's back, so the cards have to be
    // rebuilt by hand.
    page.refreshTrackEditor();
    onScreen.window.setVisible (true);

    // Down the nest, each level's container card holds the next one's editor.
    auto& groupEditor = dynamic_cast<GroupEditor&> (*page.chainContent.cards.at (0)->editor);
    auto& multiEditor = dynamic_cast<MultiEditor&> (*groupEditor.chainEditor.content.cards.at (1)->editor);
    auto& chokeEditor = dynamic_cast<ChokeEditor&> (*multiEditor.chainEditor.content.cards.at (1)->editor);
    ASSERT_EQ (chokeEditor.chainEditor.content.cards.size(), 2u);
    auto& innermost = *chokeEditor.chainEditor.content.cards[0];
    EXPECT_EQ (innermost.title, "Layer");

    // Each level is as wide as what it holds: the page's row scrolls to the innermost cards.
    const auto inRow = page.chainContent.getLocalArea (&innermost, innermost.getLocalBounds());
    EXPECT_GT (page.chainContent.getWidth(), inRow.getRight()) << "the row holds the whole nest";
    // Scrolls until the innermost card starts 40 pixels from the left edge, but not to a negative
    // position.
    page.chainViewport.setViewPosition (juce::jmax (0, inRow.getX() - 40), 0);
    ASSERT_TRUE (innermost.isShowing());
    const auto onPage = page.getLocalArea (&innermost, innermost.getLocalBounds());
    EXPECT_TRUE (page.chainViewport.getBounds().contains (onPage)) << "the innermost card is in view whole";

    auto image = shown (page);
    keep (image, "beluga-light-nested-containers.png");
    EXPECT_GT (pictures::countColours (image.getClippedImage (onPage)), 4) << "the innermost card is drawn";
}

TEST (LightEditorsScreenTest, ThePageShowsContainersNestedThreeDeepAndAPreview)
{
    FakeAppEnvironment environment;
    Solvane::Device device;
    Solvane::BelugaLightEffectsV010000 page (&environment, &device, std::make_unique<ManualLightClock>());
    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&page, false);
    window.setBounds (20, 20, 1200, 620);
    page.setBounds (0, 0, 1200, 620);

    // A Group holding a Multi in Key mode whose chain holds a Choke with a Paint; beside it a Preview.
    auto choked = std::make_unique<Chain>();
    choked->insert (0, std::make_unique<Paint> (Color (63, 0, 0)));
    auto routed = std::make_unique<Chain>();
    routed->insert (0, std::make_unique<Choke> (2, std::move (choked)));
    // Position 11 is the only one routed; the colour checks at the end compare it with a
    // neighbour.
    routed->routeKeys[11] = true;
    std::vector<std::unique_ptr<Chain>> multiChains;
    multiChains.push_back (std::move (routed));
    auto multi = std::make_unique<Multi> (std::make_unique<Chain>(), std::move (multiChains), MultiType::Key);
    multi->selectedChain = 0;
    // Taken before the move: moving the unique_ptr changes the owner, not the address of the
    // Multi.
    auto* multiPtr = multi.get();
    auto outer = std::make_unique<Chain>();
    outer->insert (0, std::move (multi));
    std::vector<std::unique_ptr<Chain>> groupChains;
    groupChains.push_back (std::move (outer));
    auto group = std::make_unique<Group> (std::move (groupChains));
    group->selectedChain = 0;
    page.currentChain()->insert (0, std::move (group));
    page.currentChain()->insert (1, makeDeviceByName ("Preview"));
    page.refreshTrackEditor();
    window.setVisible (true);

    KeyGrid* keys = nullptr;
    // A std::function instead of auto, because the lambda has to call itself to walk the component
    // tree.
    std::function<void (juce::Component&)> find = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            // The page can hold several key grids. The address of routeKeys picks out the one that
            // edits this chain.
            if (auto* grid = dynamic_cast<KeyGrid*> (child); grid != nullptr && grid->keys == &multiPtr->chains[0]->routeKeys)
                keys = grid;
            find (*child);
        }
    };
    find (page);
    ASSERT_NE (keys, nullptr) << "the innermost Multi's key grid is built";
    ASSERT_EQ (page.chainContent.previews.size(), 1u);

    auto image = shown (page);
    keep (image, "beluga-light-containers.png");
    ASSERT_TRUE (keys->isShowing());
    // The routed key (position 11, the top-left pad) is green on screen; an unrouted one stays grey.
    const auto at = [&] (int key) { return page.getLocalPoint (keys, keys->keyRects[(size_t) key].getCentre()); };
    // Key 8 is position 11 and key 9 the pad to its right.
    const auto routedKey = image.getPixelAt (at (8).x, at (8).y), plainKey = image.getPixelAt (at (9).x, at (9).y);
    // 0xC7 is 199, so with the tolerance a green from 187 to 211 passes. The grey key has 0x58 =
    // 88, far outside that range.
    EXPECT_NEAR (routedKey.getGreen(), 0xC7, 12);
    EXPECT_NEAR (routedKey.getRed(), 0x34, 12);
    EXPECT_NEAR (plainKey.getGreen(), 0x58, 12);
    // The page is a local that the window does not own, so it is detached before either is
    // destroyed.
    window.clearContentComponent();
}
