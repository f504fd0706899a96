#include "CompactSimFixture.h"
#include "ScreenGrab.h"
#include "QuietMidiKeyboard.h"
#include "PictureChecks.h"
#include "PostedMessages.h"
#include "WindowedPrompts.h"

#include <set>

using namespace Solvane;

namespace
{
using pictures::countColours;

/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "COMPACT_SCREENSHOT_DIR", name); }

juce::Image paintedNow (juce::Component& c)
{
    juce::Image image (juce::Image::RGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}
} // namespace

//==============================================================================
template <typename Model>
class CompactProgressWindowTest : public CompactSimFixture<Model>
{
};

using CompactModels = ::testing::Types<PetrelUnderTest, GannetUnderTest>;
TYPED_TEST_SUITE (CompactProgressWindowTest, CompactModels);

TYPED_TEST (CompactProgressWindowTest, AClosedProgressWindowLeavesNothingOnTheScreen)
{
    const WindowedPrompts prompts;
    auto& desktop = juce::Desktop::getInstance();
    const int windowsBefore = desktop.getNumComponents();

    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (this->hub, false);
    window.setBounds (100, 100, 960, 720); // the progress window opens in the middle of the screen, over the page
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return screen::showsAsPainted (window); })) << "the page is on the screen before the sync's window";

    // The controller's answers fall due by a clock the test moves: until the sync's window is up, each look lets what
    // was asked be answered (the version that starts the sync), and from then on the sync waits for its answers, so it
    // cannot end and close its window between two looks, however the machine shares its time.
    auto& sim = *this->sim;
    sim.useSteppedClock (true);
    sim.setSlowDelay (1);
    sim.setBehaviour (SimController::Behaviour::slow);
    this->hub->tick();
    ASSERT_TRUE (pumpUntil ([&sim]
                            {
                                if (juce::Component::getCurrentlyModalComponent() != nullptr)
                                    return true;
                                sim.advanceClock (1);
                                return false;
                            }, 60000))
        << "the sync shows its progress window";
    sim.setBehaviour (SimController::Behaviour::normal);
    sim.advanceClock (1); // what the sync asked while its window came up
    sim.useSteppedClock (false);
    ASSERT_TRUE (this->waitUntilSynced());
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 60000));

    // The window is gone from the desktop, and nothing of it from the screen.
    EXPECT_EQ (desktop.getNumComponents(), windowsBefore + 1);
    const auto onScreenAsPainted = [&]
    {
        const auto shown = screen::grab (window);
        return shown.isValid()
               && screen::countDifferentPixels (shown, paintedNow (window)) < shown.getWidth() * shown.getHeight() / 200;
    };
    EXPECT_TRUE (pumpUntil (onScreenAsPainted, 60000)); // the X server repaints late on a busy machine
    keepScreenshot (screen::grab (window), "after-sync-screen.png");

    window.clearContentComponent();
}

class PetrelRenderTest : public CompactSimFixture<PetrelUnderTest>
{
};

TEST_F (PetrelRenderTest, TheSyncedPagePaintsItsValues)
{
    sim->setDistinctParameters (12);
    ASSERT_TRUE (connectAndSync());

    auto& p = page();
    p.setSize (960, 720);
    ASSERT_TRUE (handlePostedMessages()); // what the sync's end and the resize posted has run
    const auto synced = p.createComponentSnapshot (p.getLocalBounds());
    keepScreenshot (synced, "petrel-settings-page.png");

    EXPECT_GT (countColours (synced), 20) << "not blank";

    // Bands alternate their frames' colours under the widgets.
    auto& panel = p.getPanel();
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
    const auto besideLeftOf = [&] (juce::Component* c) { return image.getPixelAt (c->getX() - 3, c->getBounds().getCentreY()); };
    EXPECT_EQ (besideLeftOf (panel.getSlider (1)), juce::Colour (0xFF716E6E)) << "the steps' band, the second";
    EXPECT_EQ (besideLeftOf (panel.getSlider (17)), juce::Colour (0xFF716E6E)) << "the fourth band";
    EXPECT_EQ (besideLeftOf (panel.getSlider (18)), juce::Colour (0xFF505050)) << "the fifth band";
}

class GannetRenderTest : public CompactSimFixture<GannetUnderTest>
{
};

TEST_F (GannetRenderTest, TheSyncedPagePaintsItsValues)
{
    sim->setDistinctParameters (12);
    ASSERT_TRUE (connectAndSync());

    auto& p = page();
    p.setSize (960, 720);
    ASSERT_TRUE (handlePostedMessages()); // what the sync's end and the resize posted has run
    const auto synced = p.createComponentSnapshot (p.getLocalBounds());
    keepScreenshot (synced, "gannet-settings-page.png");

    EXPECT_GT (countColours (synced), 20) << "not blank";

    auto& panel = p.getPanel();
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
    const auto besideLeftOf = [&] (juce::Component* c) { return image.getPixelAt (c->getX() - 3, c->getBounds().getCentreY()); };
    EXPECT_EQ (besideLeftOf (panel.getSlider (1)), juce::Colour (0xFF716E6E)) << "the top encoders' band, the second";
    EXPECT_EQ (besideLeftOf (panel.getSlider (9)), juce::Colour (0xFF505050)) << "the left encoders' band, the third";

    // The text boxes show the numbers the controller holds.
    bool shown = false;
    for (auto* child : panel.getSlider (27)->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            shown = shown || label->getText() == juce::String (sim->getParameter (0x2A));
    EXPECT_TRUE (shown);
}

TEST_F (PetrelRenderTest, TheKeybedShowsEachNoteOnScreenWithoutPolling)
{
    ASSERT_TRUE (connectAndSync());

    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (hub, false);
    window.setBounds (100, 10, 960, 1000); // tall enough to show the keyboard at the panel's foot
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return screen::showsAsPainted (window); })) << "the window is up";

    auto& panel = page().getPanel();
    auto* keyboard = dynamic_cast<ferrocast::widgets::QuietMidiKeyboard*> (panel.getKeyboard());
    ASSERT_NE (keyboard, nullptr);
    ASSERT_TRUE (keyboard->isShowing());
    const auto area = keyboard->getScreenBounds() - window.getScreenPosition();
    ASSERT_TRUE (window.getLocalBounds().contains (area));
    EXPECT_FALSE (keyboard->isPolling()) << "an idle page must not wake the application";

    // The keybed's notes arrive as the controller reports them; each must reach the screen.
    const auto keyOnScreen = [&]
    {
        const auto shown = screen::grab (window, area);
        return shown.isValid() && screen::countDifferentPixels (shown, paintedNow (*keyboard)) == 0;
    };

    for (int note : { 60, 64, 67 })
    {
        SCOPED_TRACE (note);
        panel.keyboardState.noteOn (1, note, 1.0f);
        EXPECT_TRUE (pumpUntil (keyOnScreen, 60000));
        panel.keyboardState.noteOff (1, note, 0.0f);
        EXPECT_TRUE (pumpUntil (keyOnScreen, 60000));
    }

    window.clearContentComponent();
}
