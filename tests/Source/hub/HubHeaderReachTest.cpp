#include "CapturingLogger.h"
#include "PictureChecks.h"
#include "ScriptedPrompts.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "TestHelpers.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"

#include <gtest/gtest.h>

namespace
{
using MakeSim = std::function<std::unique_ptr<SimController> (const juce::File&)>;

template <typename Sim>
MakeSim plain()
{
    return [] (const juce::File& folder) { return std::make_unique<Sim> (folder); };
}

/** The controllers connected, in the order they are plugged in. */
const std::vector<MakeSim>& controllers()
{
    static const std::vector<MakeSim> all { plain<SimDunlin>(), plain<SimLark>(),   plain<SimPetrel>(), plain<SimGannet>(),
                                            plain<SimMarten>(), plain<SimErmine>(), plain<SimFinch>(),  plain<SimPlover>() };
    return all;
}

/** A left click handed to the window's peer, as the system hands a person's. */
void clickAt (juce::Component& c, juce::Point<int> at)
{
    static juce::int64 time = juce::Time::currentTimeMillis();
    auto* peer = c.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto where = peer->globalToLocal (c.localPointToGlobal (at).toFloat());
    const juce::ModifierKeys down (juce::ModifierKeys::leftButtonModifier);
    juce::ModifierKeys::currentModifiers = down;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, down, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, time += 1000);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys(),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 100);
}
} // namespace

/** The real hub over a port folder served by several simulated controllers, in the application's default size. */
class HubHeaderReachTest : public ::testing::TestWithParam<size_t>
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        (folder / "usb").createDirectory();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        juce::Logger::setCurrentLogger (&log);
    }

    void TearDown() override
    {
        if (hub != nullptr)
            hub->removeFromDesktop();
        hub.reset();
        sims.clear();
        juce::Logger::setCurrentLogger (nullptr);
        unsetenv ("SOLVANE_USB_ROOT");
    }

    TempFolder folder;
    CapturingLogger log;
    std::vector<std::unique_ptr<SimController>> sims;
    std::unique_ptr<SolvaneComponent> hub;
};

/** Every connected controller's button shows whole inside the window and selects its controller when clicked;
    while they fit, each keeps its 200 x 80 pixels. */
TEST_P (HubHeaderReachTest, EveryControllerButtonIsInsideTheWindowAndSelectsItsController)
{
    const size_t count = GetParam();
    for (size_t i = 0; i < count; ++i)
        sims.push_back (controllers()[i] (folder.get()));

    hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    // The hub's part of the default 800 x 600 window, below the 30-pixel menu bar.
    hub->setSize (800, 570);
    hub->addToDesktop (0);
    hub->setVisible (true);

    auto& list = hub->getHeader().getDeviceList();
    for (int tick = 0; tick < 200 && list.getNumButtons() < (int) count; ++tick)
    {
        hub->tick();
        pumpMessages (20);
    }
    ASSERT_EQ (list.getNumButtons(), (int) count) << list.getDeviceNames().joinIntoString (", ");
    pumpMessages (50);

    const auto screenshot = hub->createComponentSnapshot (hub->getLocalBounds());
    pictures::keep (screenshot, "PICTURES_SCREENSHOT_DIR", "header-" + juce::String (count) + "-controllers.png");

    const bool fit = count * (size_t) (DeviceListComponent::buttonWidth + 2 * DeviceListComponent::buttonMargin)
                     <= (size_t) (800 - SolvaneHeader::leftMargin);
    juce::Rectangle<int> previous;
    for (const auto& name : list.getDeviceNames())
    {
        SCOPED_TRACE (name.toStdString());
        auto* button = list.findButton (name);
        ASSERT_NE (button, nullptr);
        const auto area = hub->getLocalArea (button, button->getLocalBounds());
        EXPECT_TRUE (hub->getLocalBounds().contains (area)) << area.toString() << " runs off the window";
        EXPECT_FALSE (area.intersects (previous)) << area.toString() << " covers " << previous.toString();
        previous = area;
        if (fit)
            EXPECT_EQ (area.getWidth(), DeviceListComponent::buttonWidth);
        else
            EXPECT_GE (area.getWidth(), 40) << "too narrow to make out";
        EXPECT_EQ (area.getHeight(), DeviceListComponent::buttonHeight);
        EXPECT_GT (pictures::countColours (screenshot.getClippedImage (area)), 2) << "the button is not drawn";

        clickAt (*button, button->getLocalBounds().getCentre());
        ASSERT_NE (hub->getCurrentDevice(), nullptr) << "the click selected nothing";
        EXPECT_EQ (hub->getCurrentDevice()->device->getName(), name);
    }
}

INSTANTIATE_TEST_SUITE_P (Connected, HubHeaderReachTest, ::testing::Values ((size_t) 2, (size_t) 5, (size_t) 8),
                          [] (const ::testing::TestParamInfo<size_t>& info) { return std::to_string (info.param) + "Controllers"; });
