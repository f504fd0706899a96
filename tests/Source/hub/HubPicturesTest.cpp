#include "PostedMessages.h"
#include "HubFixture.h"
#include "HubTraffic.h"
#include "SettledTicks.h"
#include "ScriptedPrompts.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "TestHelpers.h"
#include "compact/CompactWorkerThread.h"
#include "dunlin/DunlinClasses.h"
#include "hub/SolvaneComponent.h"
#include "PictureChecks.h"
#include "midi/SocketFolderMidiBackend.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{
/** What the person sees of each model once its controller has answered. */
struct Case
{
    const char* model;
    int tableIndex;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> makeSim;
    juce::uint32 logoColour; // the logo plate's colour: tells one model's logo from another's; 0: no pictures
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all {
        { "Dunlin", 1, [] (const juce::File& f) { return std::make_unique<SimDunlin> (f); }, 0xff2ec4b6 },
        { "Petrel", 2, [] (const juce::File& f) { return std::make_unique<SimPetrel> (f); }, 0xffff6b4a },
        { "Gannet", 3, [] (const juce::File& f) { return std::make_unique<SimGannet> (f); }, 0xff4a90ff },
        { "Finch", 4, [] (const juce::File& f) { return std::make_unique<SimFinch> (f); }, 0 },
        { "Marten", 5, [] (const juce::File& f) { return std::make_unique<SimMarten> (f); }, 0xffa066ff },
        { "Ermine", 7, [] (const juce::File& f) { return std::make_unique<SimErmine> (f); }, 0xff5fd068 },
        { "Plover", 9, [] (const juce::File& f) { return std::make_unique<SimPlover> (f); }, 0xffff9f1c },
        { "Siskin", 11, [] (const juce::File& f) { return std::make_unique<SimSiskin> (f, f.getChildFile ("usb")); }, 0xffffd23f },
        { "Heron", 13, [] (const juce::File& f) { return std::make_unique<SimHeron> (f, f.getChildFile ("usb")); }, 0xffff4fa3 },
    };
    return all;
}

bool near (juce::Colour a, juce::Colour b, int tolerance = 8)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** The most frequent opaque colours of a picture, with the part of the opaque pixels each covers. */
std::vector<std::pair<juce::Colour, double>> dominantColours (const juce::Image& image, size_t count)
{
    std::map<juce::uint32, int> histogram;
    int opaque = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getAlpha() == 255)
            {
                ++histogram[c.getARGB()];
                ++opaque;
            }
        }

    std::vector<std::pair<juce::uint32, int>> sorted (histogram.begin(), histogram.end());
    std::sort (sorted.begin(), sorted.end(), [] (auto& a, auto& b) { return a.second > b.second; });

    std::vector<std::pair<juce::Colour, double>> result;
    for (size_t i = 0; i < juce::jmin (count, sorted.size()); ++i)
        result.emplace_back (juce::Colour (sorted[i].first), (double) sorted[i].second / juce::jmax (1, opaque));
    return result;
}

/** The part of an area's pixels that show a colour. */
double shareOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int hits = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            hits += near (image.getPixelAt (x, y), colour) ? 1 : 0;
    return (double) hits / juce::jmax (1, area.getWidth() * area.getHeight());
}

int distinctColours (const juce::Image& image, juce::Rectangle<int> area)
{
    std::set<juce::uint32> colours;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}

juce::Image embedded (Solvane::Device& device, Solvane::DeviceResources which)
{
    int size = 0;
    const auto* data = device.getResource (which, size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image();
}

/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "PICTURES_SCREENSHOT_DIR", name); }
} // namespace

/** The real hub over the port folder with its device table, and one simulated controller. */
class HubPicturesTest : public ::testing::TestWithParam<size_t>
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        (folder / "usb").createDirectory();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        juce::Logger::setCurrentLogger (&log);
        Solvane::CompactWorkerThread::setTickIntervalMs (2);
        Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (2);
    }

    void TearDown() override
    {
        traffic.stop();
        hub.reset();
        sim.reset();
        Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
        Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (Solvane::DunlinWorkerThreadV010000::defaultTickIntervalMs);
        juce::Logger::setCurrentLogger (nullptr);
        unsetenv ("SOLVANE_USB_ROOT");
    }

    /** Steps the hub until the panel shows the controller with its version, then lets its first sync end. Each
        tick comes once nothing is on its way: the hub's time-outs count ticks without an answer, which a slow
        machine must not turn into a missing answer. */
    bool showController (Solvane::Device& device)
    {
        traffic.watch (*hub);
        const auto settle = [this] { traffic.settle (sim.get()); };
        tickSettledUntil (*hub, settle, [this] { return hub->getPanel().getNumPageButtons() > 0; }, 60000, 20);
        tickSettledUntil (*hub, settle, [&] { return device.isSynced() && device.getStatus() == Solvane::DEVICE_READY; }, 60000, 20);

        handleWhatCameAndPosted();
        return hub->getPanel().getNumPageButtons() > 0;
    }

    TempFolder folder;
    CapturingLogger log;
    std::unique_ptr<SimController> sim;
    std::unique_ptr<SolvaneComponent> hub;
    HubTraffic traffic; // after the hub: it stops counting before the hub goes
};

TEST_P (HubPicturesTest, TheHeaderShowsTheLogoAndThePanelThePicture)
{
    const auto& c = cases()[GetParam()];
    SCOPED_TRACE (c.model);

    sim = c.makeSim (folder.get());
    hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    hub->setSize (1000, 700);

    auto& device = *hub->getDevice (c.tableIndex);
    ASSERT_TRUE (showController (device));

    const auto screenshot = hub->createComponentSnapshot (hub->getLocalBounds());
    keepScreenshot (screenshot, juce::String (c.model).toLowerCase() + "-hub.png");

    auto* button = hub->getHeader().getDeviceList().findButton (device.getName());
    ASSERT_NE (button, nullptr);
    const auto buttonArea = hub->getLocalArea (button, button->getLocalBounds());
    auto& picture = hub->getPanel().getDevicePicture();
    const auto pictureArea = hub->getLocalArea (&picture, picture.getLocalBounds());

    if (c.logoColour == 0)
    {
        // A model without pictures: its name on a tile, and no picture (the row keeps 74 pixels).
        EXPECT_EQ (device.getResourceNum(), 0);
        EXPECT_FALSE (button->getLogo().isValid());
        EXPECT_FALSE (button->showsLogo()) << "its name on a tile";
        EXPECT_FALSE (picture.getNormalImage().isValid());
        EXPECT_EQ (picture.getHeight(), 74);
        return;
    }

    ASSERT_NE (device.getResourceNum(), 0);
    ASSERT_TRUE (button->showsLogo()) << "the logo, not the name on a tile";
    EXPECT_EQ (buttonArea.getWidth(), 200);
    EXPECT_EQ (buttonArea.getHeight(), 80);

    // The header: the button's area is drawn, and mostly in the logo's colours, the model's own first.
    const auto logo = embedded (device, Solvane::DEVICE_RESOURCE_LOGO);
    ASSERT_TRUE (logo.isValid());
    EXPECT_GT (distinctColours (screenshot, buttonArea), 10) << "not a plain background";

    const auto logoColours = dominantColours (logo, 2);
    ASSERT_FALSE (logoColours.empty());
    EXPECT_TRUE (near (logoColours.front().first, juce::Colour (c.logoColour), 2)) << "the model's own logo";
    for (auto& [colour, share] : logoColours)
        EXPECT_GT (shareOf (screenshot, buttonArea, colour), 0.5 * share) << colour.toDisplayString (true);

    // The panel: 220 wide, as high as the picture's proportions give, and drawn in its colours.
    const auto image = embedded (device, Solvane::DEVICE_RESOURCE_IMAGE);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (pictureArea.getWidth(), 220);
    EXPECT_EQ (pictureArea.getHeight(), (int) (220.0 / ((double) image.getWidth() / image.getHeight())));
    EXPECT_GT (distinctColours (screenshot, pictureArea), 20) << "not a plain background";

    for (auto& [colour, share] : dominantColours (image, 2))
        EXPECT_GT (shareOf (screenshot, pictureArea, colour), 0.5 * share) << colour.toDisplayString (true);
}

INSTANTIATE_TEST_SUITE_P (EveryEditor, HubPicturesTest, ::testing::Range ((size_t) 0, cases().size()),
                          [] (const ::testing::TestParamInfo<size_t>& info) { return std::string (cases()[info.param].model); });
