#include "CapturingLogger.h"
#include "PictureChecks.h"
#include "ScriptedPrompts.h"
#include "SimBeluga.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "PostedMessages.h"
#include "SettledTicks.h"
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

template <typename Sim>
MakeSim withUsb()
{
    return [] (const juce::File& folder) { return std::make_unique<Sim> (folder, folder.getChildFile ("usb")); };
}

struct Controller
{
    MakeSim make;
    const char* model; // as its button and every message name it
};

/** The controllers connected, in the order they are plugged in: every registered model. */
const std::vector<Controller>& controllers()
{
    static const std::vector<Controller> all {
        { plain<SimDunlin>(), "Dunlin" }, { plain<SimLark>(), "Lark" },     { plain<SimPetrel>(), "Petrel" },
        { plain<SimGannet>(), "Gannet" }, { plain<SimMarten>(), "Marten" }, { plain<SimErmine>(), "Ermine" },
        { plain<SimFinch>(), "Finch" },   { plain<SimPlover>(), "Plover" }, { plain<SimBeluga>(), "Beluga" },
        { withUsb<SimSiskin>(), "Siskin" }, { withUsb<SimHeron>(), "Heron" },
    };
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

    /** The first count controllers plugged in and found by the hub, shown at the application's default size. */
    void startWith (size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            sims.push_back (controllers()[i].make (folder.get()));

        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        // The hub's part of the default 800 x 600 window, below the 30-pixel menu bar.
        hub->setSize (800, 570);
        hub->addToDesktop (0);
        hub->setVisible (true);

        auto& list = hub->getHeader().getDeviceList();
        tickUntil ([&] { return list.getNumButtons() >= (int) count; });
        ASSERT_EQ (list.getNumButtons(), (int) count) << list.getDeviceNames().joinIntoString (", ");
        ASSERT_TRUE (handleWhatCameAndPosted());
    }

    /** Ticks the hub, the loop running between ticks, until the condition holds: at least as many ticks as a minute
        holds steps and a minute by the clock, so a slow answer is waited for, never counted out. */
    bool tickUntil (const std::function<bool()>& condition)
    {
        return tickSettledUntil (*hub, [] { handlePostedMessages(); }, condition, 60000, 20);
    }

    /** The name of the device the hub found on the i-th controller's port. */
    juce::String deviceNameOf (size_t i) const
    {
        for (auto* connected : hub->getConnectedDevices())
            if (! connected->inputs.isEmpty() && connected->inputs.getFirst()->deviceInfo.name == sims[i]->getPortName())
                return connected->device->getName();
        return {};
    }

    TempFolder folder;
    CapturingLogger log;
    std::vector<std::unique_ptr<SimController>> sims;
    std::unique_ptr<SolvaneComponent> hub;
};

/** Every connected controller's button shows whole inside the window, says which model it is in letters large
    enough to read and in full, names model and port on hover, and selects its controller when clicked, which
    moves the frame to it; while they fit, each keeps its 200 x 80 pixels. */
TEST_P (HubHeaderReachTest, EveryControllerButtonIsReadableAndSelectsItsController)
{
    const size_t count = GetParam();
    startWith (count);
    if (HasFatalFailure())
        return;
    auto& list = hub->getHeader().getDeviceList();

    const auto screenshot = hub->createComponentSnapshot (hub->getLocalBounds());
    pictures::keep (screenshot, "PICTURES_SCREENSHOT_DIR", "header-" + juce::String (count) + "-controllers.png");

    const bool fit = count * (size_t) (DeviceListComponent::buttonWidth + 2 * DeviceListComponent::buttonMargin)
                     <= (size_t) (800 - SolvaneHeader::leftMargin);
    juce::Rectangle<int> previous;
    for (size_t i = 0; i < count; ++i)
    {
        const auto& controller = controllers()[i];
        SCOPED_TRACE (controller.model);
        const auto name = deviceNameOf (i);
        auto* button = list.findButton (name);
        ASSERT_NE (button, nullptr);
        const auto area = hub->getLocalArea (button, button->getLocalBounds());
        EXPECT_TRUE (hub->getLocalBounds().contains (area)) << area.toString() << " runs off the window";
        EXPECT_FALSE (area.intersects (previous)) << area.toString() << " covers " << previous.toString();
        previous = area;
        if (fit)
        {
            EXPECT_EQ (area.getWidth(), DeviceListComponent::buttonWidth);
            EXPECT_EQ (area.getHeight(), DeviceListComponent::buttonHeight);
            EXPECT_TRUE (button->showsLogo() || ! button->getLogo().isValid());
        }
        else
        {
            EXPECT_GE (area.getWidth(), 84) << "too narrow to make out";
            EXPECT_GE (area.getHeight(), 40) << "too low to make out";
        }
        EXPECT_GT (pictures::countColours (screenshot.getClippedImage (area)), 2) << "the button is not drawn";

        // A logo only where its lettering reads: never squeezed into a narrow or a low button.
        if (button->showsLogo())
        {
            EXPECT_GE (area.getWidth() - 2 * ControllerButton::inset, ControllerButton::minLogoWidth) << "a squeezed logo";
            EXPECT_GE (area.getHeight() - 2 * ControllerButton::inset, ControllerButton::minLogoHeight) << "a squeezed logo";
        }

        // The model's name where no logo shows it: whole, in letters of a readable size.
        EXPECT_EQ (button->getLabel(), controller.model);
        if (! button->showsLogo())
        {
            // Eleven at 800 x 600 make tiles of at least 82 x 34 (the figure docs/DEVELOPING.md gives), drawn in the tile's colour.
            const auto shot = screenshot.getClippedImage (area);
            const auto colour = button->getTileColour();
            const auto isTile = [&colour] (juce::Colour c)
            {
                return std::abs (c.getRed() - colour.getRed()) <= 2 && std::abs (c.getGreen() - colour.getGreen()) <= 2
                       && std::abs (c.getBlue() - colour.getBlue()) <= 2;
            };
            juce::Rectangle<int> tile;
            for (int y = 0; y < shot.getHeight(); ++y)
                for (int x = 0; x < shot.getWidth(); ++x)
                    if (isTile (shot.getPixelAt (x, y)))
                        tile = tile.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : tile.getUnion ({ x, y, 1, 1 });
            if (count == 11)
            {
                EXPECT_GE (tile.getWidth(), 82) << tile.toString();
                EXPECT_GE (tile.getHeight(), 34) << tile.toString();
            }

            const auto font = button->getLabelFont();
            EXPECT_GE (font.getHeight(), 12.0f);
            EXPECT_LE (font.getStringWidthFloat (button->getLabel()), (float) button->getLabelArea().getWidth()) << "cut short";
        }

        EXPECT_EQ (button->getTooltip(), juce::String ("The ") + controller.model + " on port \"" + sims[i]->getPortName() + "\"");

        clickAt (*button, button->getLocalBounds().getCentre());
        ASSERT_NE (hub->getCurrentDevice(), nullptr) << "the click selected nothing";
        EXPECT_EQ (hub->getCurrentDevice()->device->getName(), name);
        for (auto& other : list.getDeviceNames())
            EXPECT_EQ (list.findButton (other)->isSelectedController(), other == name) << other;
    }
}

INSTANTIATE_TEST_SUITE_P (Connected, HubHeaderReachTest, ::testing::Values ((size_t) 2, (size_t) 5, (size_t) 8, (size_t) 11),
                          [] (const ::testing::TestParamInfo<size_t>& info) { return std::to_string (info.param) + "Controllers"; });

/** A controller unplugged and plugged in again comes back to its own place among eleven, and the frame stays
    with whatever the hub has selected. */
TEST_F (HubHeaderReachTest, AControllerPluggedInAgainTakesItsOwnPlace)
{
    startWith (11);
    if (HasFatalFailure())
        return;
    auto& list = hub->getHeader().getDeviceList();
    const auto before = list.getDeviceNames();

    const auto finch = deviceNameOf (6);
    clickAt (*list.findButton (finch), list.findButton (finch)->getLocalBounds().getCentre());
    ASSERT_TRUE (list.findButton (finch)->isSelectedController());

    for (size_t which : { (size_t) 0, (size_t) 4, (size_t) 10 })
    {
        SCOPED_TRACE (controllers()[which].model);
        const auto name = deviceNameOf (which);
        sims[which]->unplug();
        tickUntil ([&] { return list.findButton (name) == nullptr; });
        ASSERT_EQ (list.findButton (name), nullptr) << "not seen gone";

        ASSERT_TRUE (sims[which]->replug());
        tickUntil ([&] { return list.findButton (name) != nullptr; });
        ASSERT_NE (list.findButton (name), nullptr) << "not found again";

        EXPECT_EQ (list.getDeviceNames(), before);
        const auto placed = DeviceListComponent::layOut (11, list.getLocalBounds());
        for (int i = 0; i < before.size(); ++i)
            EXPECT_EQ (list.findButton (before[i])->getBounds(), placed[i]) << before[i];
        const auto* current = hub->getCurrentDevice();
        const auto selected = current != nullptr ? current->device->getName() : juce::String();
        EXPECT_EQ (list.getSelected(), selected);
        for (auto& other : list.getDeviceNames())
            EXPECT_EQ (list.findButton (other)->isSelectedController(), other == selected) << other;
    }
}
