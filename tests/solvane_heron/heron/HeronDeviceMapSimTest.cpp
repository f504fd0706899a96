/*
 * Runs the Device Map and Device Settings pages against a simulated controller and checks what the
 * map paints and which bytes arrive. The fixture gives the simulator its values, connects and
 * syncs, paints the map once and then clears the records, so a test sees only its own traffic. A
 * test then presses a point on the picture, reaches into the panel that opens in the viewport,
 * changes a widget and compares the group the simulator received. Results are awaited by pumping
 * messages, not read straight after the edit.
 */
#include "HeronSimFixture.h"
#include "heron/HeronDeviceMapV010000.h"
#include "heron/HeronDeviceSettingsV010000.h"
#include "heron/HeronEditNameOptions.h"
#include "heron/HeronSettingsPanel.h"
#include "PictureChecks.h"

#include <set>

using namespace Solvane;
using namespace Solvane::Heron;

namespace
{
// Builds a single left click without a drag. The press position and the current position are the
// same point, and the component is both event and original component, so the point is in that
// component's own coordinates.
juce::MouseEvent pressAt (juce::Component& component, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                             0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, at, now, 1, false);
}

// Where knob 1 and the ribbon lie on a 1000 by 700 page: the picture at (10, 10), 980 by 385.875.
const juce::Point<float> knob1Centre (10.0f + (0.142f + 0.011f) * 980.0f, 10.0f + (0.25f + 0.032f) * 385.875f);
// A centre is the corner plus half the size, both as fractions of the picture: x = 10 + 0.5945 *
// 980, about 592.6, and y = 10 + 0.5315 * 385.875, about 215.1. These numbers hold only while the
// page is 1000 by 700.
const juce::Point<float> ribbonCentre (10.0f + (0.207f + 0.3875f) * 980.0f, 10.0f + (0.495f + 0.0365f) * 385.875f);
// The ribbon spans about x = 213 to 972, so 500 lies on its top line, well away from the corners.
const juce::Point<int> ribbonTopEdge (500, 201); // 10 + 0.495 * 385.875 = 201.0

// Counts the distinct ARGB values on every second pixel of every second row. A result of 1 means
// the samples are one flat fill. Detail that falls between the samples is missed, so the true
// number of colours may be higher.
int countColours (const juce::Image& image, juce::Rectangle<int> area)
{
    std::set<juce::uint32> colours;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}

/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "HERON_SCREENSHOT_DIR", name); }
} // namespace

/** The Device Map of a Heron whose values are all zero, its names blank and preset M 1 selected. */
class HeronDeviceMapSimTest : public HeronSimFixture
{
protected:
    void SetUp() override
    {
        HeronSimFixture::SetUp();
        // The simulator must hold its values before the connection is made, because the sync
        // copies them into the state.
        sim->resetValues();
        // Byte 3 of group 0x42 is the preset index, so the sync has to bring 1 into PresetIndex.
        // With 0, the DAW preset, a click on a knob, fader, part or pad would open no panel.
        sim->setGroupByte (0x42, 0, 3, 1);
        ASSERT_TRUE (connectAndSync());
        ASSERT_EQ (state().getValue (PresetIndex), 1);
        map().setSize (1000, 700);
        // Painting is what gives the page its picture bounds. Until then no point hits a hotspot,
        // and the presses in the tests would do nothing.
        snapshot();
        // Whatever the connection and the sync left in the records goes, so the tests can compare
        // against exact lists.
        sim->clearReceived();
        sim->clearWrites();
    }

    HeronDeviceMapV010000& map() { return dynamic_cast<HeronDeviceMapV010000&> (*imp().getPage (0)); }
    // Null while no panel is open. Opening another hotspot replaces the panel, so call this again
    // after each press instead of keeping the pointer.
    HeronSettingsPanel* shown() { return dynamic_cast<HeronSettingsPanel*> (map().getViewport().getViewedComponent()); }
    juce::Image snapshot() { return map().createComponentSnapshot (map().getLocalBounds()); }

    // Pumps messages until the simulator's group equals the payload, and returns false when the
    // 60000 limit runs out first. The payload begins with the index byte but leaves out the
    // command.
    bool simHasGroup (uint8_t command, int index, const std::vector<uint8_t>& payload)
    {
        return pumpUntil ([&] { return sim->getGroup (command, index) == payload; }, 60000);
    }
};

TEST_F (HeronDeviceMapSimTest, TheMapShowsThePictureAndAClickedHotspotsPanel)
{
    auto before = snapshot();
    keepScreenshot (before, "heron-device-map.png");
    EXPECT_GT (countColours (before, { 10, 10, 980, 385 }), 40) << "the keyboard picture is drawn";
    EXPECT_EQ (before.getPixelAt (4, 350), juce::Colour (0xFF605E5F)) << "the page around it";
    EXPECT_GT (before.getPixelAt (43, 377).getBrightness(), 0.85f) << "a white key";
    // This rectangle lies inside the viewport, which is at (10, 407, 980, 283), so a single colour
    // means nothing is shown there.
    EXPECT_EQ (countColours (before, { 20, 420, 960, 260 }), 1) << "no panel yet";

    map().mouseDown (pressAt (map(), ribbonCentre));
    ASSERT_NE (shown(), nullptr);
    EXPECT_EQ (shown()->getTitle(), "Ribbon Settings");

    const auto after = snapshot();
    keepScreenshot (after, "heron-device-map-ribbon.png");
    // Red is compared with green by a margin, not with an exact colour, so a line blended with the
    // picture beneath it still passes.
    const auto outline = after.getPixelAt (ribbonTopEdge.x, ribbonTopEdge.y);
    EXPECT_GT (outline.getRed(), outline.getGreen() + 100) << "the opened hotspot is outlined in red";
    // The viewport begins at (10, 407), so this pixel is 4 in from its left edge and 30 down from
    // its top.
    EXPECT_EQ (after.getPixelAt (14, 407 + 30), juce::Colour (0xFF505050)) << "the panel's first row";
    EXPECT_GT (countColours (after, { 10, 407, 980, 283 }), 10) << "the panel's title and widgets";
}

TEST_F (HeronDeviceMapSimTest, EachKindOfPanelRendersItsRowsInTheViewport)
{
    // One hotspot of each panel kind, with its mode parameter, set to the first mode that shows a row.
    const struct { int hotspot; int mode; const char* title; } kinds[] = {
        { 0, 0, "Knob 1 Settings" }, { 9, 180, "Fader 1 Settings" }, { 18, 333, "Part 1 Settings" }, { 22, 429, "Pad 1 Settings" },
        { 38, 845, "Ribbon Settings" }, { 39, -1, "DAW Button Settings" }, { 40, 870, "KeyBoard Settings" },
        { 41, 874, "MOD CV Settings" }, { 42, 877, "Gate Settings" }, { 43, 879, "KB CV Settings" }, { 44, 884, "Pedal Settings" },
    };

    for (auto& k : kinds)
    {
        SCOPED_TRACE (k.title);
        // The DAW Button row has no mode to set, and its -1 must not be used as a parameter index.
        // For the others the mode is set before the panel opens, so the height read below already
        // includes that mode's rows.
        if (k.mode >= 0)
            state().setValue ((Parameter) k.mode, 1);

        map().openHotspot (k.hotspot);
        ASSERT_NE (shown(), nullptr);
        EXPECT_EQ (shown()->getTitle(), k.title);
        EXPECT_GT (shown()->getHeight(), 25 + 30) << "a mode row below the first";

        const auto image = snapshot();
        keepScreenshot (image, "heron-panel-" + juce::String (k.hotspot) + ".png");
        EXPECT_EQ (image.getPixelAt (14, 407 + 30), juce::Colour (0xFF505050)) << "the first row's band";
        EXPECT_GT (countColours (image, { 10, 407, 980, 283 }), 20) << "labels and widgets are drawn";
    }

    // The ten modes above were set on the state directly, which changes the local copy only, so
    // they must not reach the controller either.
    EXPECT_TRUE (sim->getWrites().empty()) << "opening panels sends nothing";
}

TEST_F (HeronDeviceMapSimTest, APanelEditReachesTheControllerAsTheWholeGroup)
{
    map().mouseDown (pressAt (map(), knob1Centre));
    ASSERT_NE (shown(), nullptr);
    ASSERT_EQ (shown()->getTitle(), "Knob 1 Settings");

    // Parameter 9 is knob 1's channel. List items count from 0 and channel values from 1, so item
    // 16 is stored as 17, which is 0x11. The synchronous notification runs the panel's handler
    // inside this call.
    dynamic_cast<juce::ComboBox&> (*shown()->findControl ((Parameter) 9)).setSelectedItemIndex (16, juce::sendNotificationSync);

    // Knob 1: index, mode, eight spaces, channel USER (17), then zeros, reserved bytes as reported.
    const std::vector<uint8_t> payload { 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x11, 0x00, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 };
    // After the index byte the values follow in parameter order, so parameter 9 lands at offset 10
    // of the payload.
    ASSERT_TRUE (simHasGroup (0x36, 0, payload));
    ASSERT_TRUE (sim->waitForReceived (1, 60000));
    // The full message is nine bytes up to and including the command 0x36, then the 29 payload
    // bytes, then the closing 0xF7.
    std::vector<int> message { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x36 };
    message.insert (message.end(), payload.begin(), payload.end());
    message.push_back (0xF7);
    EXPECT_EQ (received(), std::vector<std::vector<int>> { message });
    // A single entry: the edit must write neither a neighbouring knob's group nor the same group
    // twice.
    EXPECT_EQ (sim->getWrites(), (std::vector<std::pair<uint8_t, int>> { { 0x36, 0 } }));
}

TEST_F (HeronDeviceMapSimTest, ARenameReachesTheControllerAndTheSameNameSendsNothing)
{
    // Preset 2 lets the pads open. It is set on the state alone, which sends nothing, so the one
    // write counted below is the rename.
    state().setValue (PresetIndex, 2);
    map().mouseDown (pressAt (map(), { 10.0f + (0.6845f + 0.0135f) * 980.0f, 10.0f + (0.276f + 0.0375f) * 385.875f }));
    ASSERT_NE (shown(), nullptr);
    ASSERT_EQ (shown()->getTitle(), "Pad 1 Settings");

    // Queues a script that plays the person in the dialog, then presses the panel's name button.
    // The script has to be queued first, because the dialog opens from that press.
    const auto rename = [this] (const juce::String& name)
    {
        ScriptedPrompts::current().dialogScripts.push_back ([name] (juce::Component& content)
        {
            auto& options = dynamic_cast<HeronEditNameOptions&> (content);
            options.getNameEditor().setText (name, false);
            options.buttonClicked (&options.getOkButton());
            return 1;
        });
        shown()->buttonClicked (shown()->getNameButton());
    };

    rename ("bass 1");
    ASSERT_TRUE (pumpUntil ([&] { return sim->getWrites().size() == 1; }, 60000));
    const auto pad = sim->getGroup (0x39, 0);
    // Offsets 0 and 1 hold the index and the mode, so the name fills offsets 2 to 9, in capitals
    // and padded with spaces to eight characters.
    EXPECT_EQ (std::vector<uint8_t> (pad.begin() + 2, pad.begin() + 10), (std::vector<uint8_t> { 'B', 'A', 'S', 'S', ' ', '1', ' ', ' ' }));
    EXPECT_EQ (shown()->getNameButton()->getButtonText(), "BASS 1");

    // This already equals the stored name, while the next one is refused for its hyphen.
    rename ("BASS 1");
    rename ("bass-1");
    // A write that should not happen cannot be waited for, so messages are pumped for a while to
    // let one show up before the count is read.
    pumpMessages (100);
    EXPECT_EQ (sim->getWrites().size(), 1u) << "the same name and a refused one send nothing";
    EXPECT_TRUE (pumpSettledUntil ([this] { return prompted ("Invalid Characters"); }, 30000, false));
}

// Each kind of control of the Device Settings page, the control panels and the name dialog, edited
// as a person edits it, and the group the controller received, written from the protocol: a combo
// with the channel map and one without, the USB mode's host choice confirmed, a slider, a panel's
// channel "USER", a panel's slider and a slider in steps of 10, a pad's colour and a rename.
TEST_F (HeronDeviceMapSimTest, EachKindOfControlSendsTheGroupOfItsEdit)
{
    auto& settings = dynamic_cast<HeronDeviceSettingsV010000&> (*imp().getPage (1));
    settings.setSize (1000, 700);
    const juce::Point<float> pad1Centre (10.0f + (0.6845f + 0.0135f) * 980.0f, 10.0f + (0.276f + 0.0375f) * 385.875f);

    // The helpers from here on only build closures. Nothing is pressed or changed until a row's
    // edit runs, so the table can be written before any panel is open.
    const auto show = [this] (juce::Point<float> at) { return [=] { map().mouseDown (pressAt (map(), at)); }; };
    // The control is looked up when the edit runs, not when the row is built, since a panel's
    // controls exist only once its hotspot has been pressed.
    const auto combo = [] (std::function<juce::Component*()> find, int index)
    {
        return [=] { dynamic_cast<juce::ComboBox&> (*find()).setSelectedItemIndex (index, juce::sendNotificationSync); };
    };
    const auto slider = [] (std::function<juce::Component*()> find, double value)
    {
        return [=] { dynamic_cast<juce::Slider&> (*find()).setValue (value, juce::sendNotificationSync); };
    };
    const auto onPage = [&settings] (Parameter p) { return [&settings, p] { return settings.findControl (p); }; };
    const auto onPanel = [this] (int p) { return [this, p] { return shown()->findControl ((Parameter) p); }; };
    const auto then = [] (std::function<void()> first, std::function<void()> second) { return [=] { first(); second(); }; };
    const auto rename = [this] (const juce::String& name)
    {
        // The name is captured by copy, because the closure runs long after the argument it came
        // from is gone.
        return [this, name]
        {
            ScriptedPrompts::current().dialogScripts.push_back ([name] (juce::Component& content)
            {
                auto& options = dynamic_cast<HeronEditNameOptions&> (content);
                options.getNameEditor().setText (name, false);
                options.buttonClicked (&options.getOkButton());
                return 1;
            });
            shown()->buttonClicked (shown()->getNameButton());
        };
    };
    const auto group = [] (std::initializer_list<int> commandAndPayload) { return heronBytes (commandAndPayload); };

    struct Row
    {
        const char* what;
        std::function<void()> edit;
        std::vector<int> expected;
    };

    // The rows run from top to bottom on one state, so each expected group carries the earlier
    // edits to it: the USB mode row still holds channel 0x10 and DAW mode 0x01, and the CC row
    // still holds channel 0x11. The CC and rename rows also use the panel opened by the row before
    // them. Moving or inserting a row can therefore change the bytes expected further down.
    const Row rows[] {
        { "the user channel \"16\", through the map", combo (onPage (UserMidiChannel), 15),
          group ({ 0x42, 0x00, 0x00, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00 }) },
        { "the DAW mode, no map", combo (onPage (DAWMode), 1),
          group ({ 0x42, 0x00, 0x00, 0x10, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00 }) },
        { "the USB mode \"Host\", confirmed",
          then ([] { ScriptedPrompts::current().okAnswers.push_back (true); }, combo (onPage (USBMode), 2)),
          group ({ 0x42, 0x00, 0x00, 0x10, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00 }) },
        { "the drum's fixed velocity slider", slider (onPage (VelocityDrumFixed), 100),
          group ({ 0x3A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00 }) },
        { "knob 1's channel \"USER\"", then (show (knob1Centre), combo (onPanel (9), 16)),
          group ({ 0x36, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x11, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }) },
        { "knob 1's CC slider", slider (onPanel (11), 74),
          group ({ 0x36, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x11, 0x00, 0x4A, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }) },
        { "the ribbon's sensitivity, in steps of 10", then (show (ribbonCentre), slider (onPanel (RibbonPitchBendSensitivity), 50)),
          group ({ 0x3C, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00 }) },
        { "pad 1's last colour, through the map", then (show (pad1Centre), combo (onPanel (Pad1Mode + 12), 15)),
          group ({ 0x39, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00 }) },
        { "pad 1 renamed in the dialog", rename ("bass 1"),
          group ({ 0x39, 0x00, 0x00, 'B', 'A', 'S', 'S', ' ', '1', ' ', ' ', 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00 }) },
    };

    for (const auto& row : rows)
    {
        // Cleared for each row, so that the message of one row cannot satisfy the wait of the
        // next.
        sim->clearReceived();
        row.edit();
        EXPECT_TRUE (sim->waitForReceived (1, 60000)) << row.what;
        // A little more time, so that a second message for the same edit would arrive and break
        // the comparison with a list of exactly one.
        pumpMessages (20);
        EXPECT_EQ (received(), std::vector<std::vector<int>> { row.expected }) << row.what;
    }

    // The queued answer must be used up, which shows that choosing the host mode did ask for
    // confirmation.
    EXPECT_TRUE (ScriptedPrompts::current().okAnswers.empty());
}
