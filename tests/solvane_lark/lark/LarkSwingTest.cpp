// The Lark's per-sequence Swing and Gate, with either firmware, where a person meets them: the
// "Sequences" ("Seq") page shown in a window, its knob turned through the window's peer as the X
// server's pointer events turn it, the bytes the simulated Lark receives, and project files; and the
// settings bar each firmware lays out.
#include "../../solvane_core/FakeAppEnvironment.h"
#include "PictureChecks.h"
#include "ScreenGrab.h"
#include "SimHubFixture.h"
#include "SimLark.h"
#include "compact/CompactWorkerThread.h"
#include "hub/SolvanePanel.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"
#include "LarkDeviceV010000.h"
#include "project/ProjectFile.h"
#include "sequencer/SequencerPage.h"
#include "sequencer/SequencerTabBar.h"

using namespace Solvane;

namespace
{
constexpr int swingCode = 0x6C, gateCode = 0x6D;
const juce::Identifier swingKey ("Lark-0049"), gateKey ("Lark-0050");

std::string protocolName (const testing::TestParamInfo<SimLark::Protocol>& info)
{
    return info.param == SimLark::Protocol::v010100 ? "Firmware11" : "Firmware10";
}

juce::String sequenceName (int seq)
{
    return "Seq" + juce::String (seq + 1);
}
} // namespace

class LarkSwingTest : public SimHubFixture<SimLark, FileUpdateService>, public testing::WithParamInterface<SimLark::Protocol>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        CompactWorkerThread::setTickIntervalMs (2);

        // The registered table builds the 1.1 editor; the first protocol's comes from a factory of the test.
        if (GetParam() == SimLark::Protocol::v010000)
            deviceFactory = [] (AppEnvironment* environment)
            {
                std::vector<std::unique_ptr<Device>> devices;
                devices.push_back (std::make_unique<LarkDeviceV010000> (environment));
                return devices;
            };

        startSimAndHub (folder.get(), juce::String (SimLark::defaultPortName), GetParam());
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (hub, false);
        window.setBounds (40, 40, 1200, 900);
        window.setVisible (true);
    }

    void TearDown() override
    {
        window.clearContentComponent();
        SimHubFixture::TearDown();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
    }

    LarkDevice& device() { return dynamic_cast<LarkDevice&> (*hub->getDevice (0)); }
    /** What the hub shows for the sequencer page: the page itself, or the viewport it scrolls in (firmware 1.0). */
    juce::Component& shownPage() { return *device().getImplementation()->getPage (1); }

    SequencerPage& page()
    {
        if (auto* view = dynamic_cast<juce::Viewport*> (&shownPage()))
            return dynamic_cast<SequencerPage&> (*view->getViewedComponent());

        return dynamic_cast<SequencerPage&> (shownPage());
    }
    SequencerTabBar& bar (int seq) { return page().getSequence (seq).getTabBar(); }
    double swingShown (int seq) { return (double) page().getCurrentValue (swingCode, seq); }
    bool ready() { return device().getStatus() == DEVICE_READY; }

    /** Connects to a Lark holding the seed's sequences and shows its sequencer page. */
    bool connectAndShow (int seed)
    {
        sim->setDistinctSetup (seed);
        if (! tickHubUntil ([this] { return device().isSynced() && ready(); }, 60000))
            return false;

        // The hub's next ticks at ready hand the pages to the person.
        hub->getPanel().getPageButton (1)->triggerClick();
        const bool shown = tickHubUntil ([this] { return page().isShowing() && bar (0).isShowing() && page().isEnabled(); });
        settleTraffic(); // nothing of the sync arrives after the record is cleared
        sim->clearReceived();
        return shown;
    }

    /** Writes the tree to the controller as File > Load does after reading it. */
    bool load (juce::ValueTree& tree)
    {
        if (! device().setDeviceValues (&tree))
            return false;

        sim->clearReceived();
        device().updateDevice();
        return tickHubUntil ([this] { return device().isUpdated() && ready(); }, 60000);
    }

    juce::ValueTree savedProject()
    {
        juce::ValueTree tree;
        const auto project = ProjectFile::create (device());
        EXPECT_TRUE (ProjectFile::parse (project, "project.Lark", device().getName(), tree).wasOk());
        return tree;
    }

    /** A pointer event at a point of the component, handed to the window's peer, a second after the last. */
    void pointer (juce::Component& target, juce::Point<int> at, juce::ModifierKeys mods)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += 1000;
        juce::ModifierKeys::currentModifiers = mods;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                peer->globalToLocal (target.localPointToGlobal (at).toFloat()), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
        pumpMessages (20);
    }

    /** Presses the knob's middle, drags it by (dx, dy) in one move and lets go. */
    void turn (juce::Slider& knob, int dx, int dy)
    {
        const auto centre = knob.getLookAndFeel().getSliderLayout (knob).sliderBounds.getCentre();
        pointer (knob, centre, juce::ModifierKeys::leftButtonModifier);
        pointer (knob, centre.translated (dx, dy), juce::ModifierKeys::leftButtonModifier);
        pointer (knob, centre.translated (dx, dy), {});
    }

    void click (juce::Component& target)
    {
        const auto centre = target.getLocalBounds().getCentre();
        pointer (target, centre, juce::ModifierKeys::leftButtonModifier);
        pointer (target, centre, {});
    }

    /** Every message the controller received, whole, F0 to F7. */
    std::vector<std::vector<int>> received()
    {
        std::vector<std::vector<int>> messages;
        for (auto& m : sim->getReceived())
            messages.push_back (std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize()));
        return messages;
    }

    std::vector<std::vector<int>> receivedAfter (size_t count)
    {
        pumpUntil ([&] { return sim->getReceived().size() >= count; }, 60000);
        pumpMessages (50); // anything more would show too
        return received();
    }

    juce::DocumentWindow window { "Solvane", juce::Colours::black, 0, true };
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

INSTANTIATE_TEST_SUITE_P (BothFirmwares, LarkSwingTest, testing::Values (SimLark::Protocol::v010100, SimLark::Protocol::v010000),
                          protocolName);

//==============================================================================
TEST_P (LarkSwingTest, TheSwingKnobTurnedOnTheShownPageSendsItsValueWithinFiftyToSeventyFive)
{
    ASSERT_TRUE (connectAndShow (2)); // the first sequence swings at 57 %, the third at 75 %
    ASSERT_EQ (hub->getShownPage(), &shownPage());

    // What the controller reported is on each knob; the Swing is a knob, not a list.
    for (int s = 0; s < SequencerPage::numSequences; ++s)
        EXPECT_EQ (swingShown (s), (double) sim->getSequence (s).swing) << s;

    auto& knob = bar (0).getSwingSlider();
    ASSERT_TRUE (knob.isShowing());
    EXPECT_FALSE (bar (0).getSwingCombo().isShowing());
    EXPECT_EQ (page().findElement (swingCode, 0), &knob);
    EXPECT_EQ (knob.getMinimum(), 50.0);
    EXPECT_EQ (knob.getMaximum(), 75.0);
    ASSERT_EQ (knob.getValue(), 57.0);
    const auto before = screen::grab (window, window.getLocalArea (&knob, knob.getLocalBounds()));

    // Up by 30 pixels: three steps of a knob that takes 250 pixels for its 25.
    turn (knob, 0, -30);
    EXPECT_EQ (knob.getValue(), 60.0);
    EXPECT_EQ (receivedAfter (1), (std::vector<std::vector<int>> { { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6C, 0x00, 0x3C, 0xF7 } }));
    EXPECT_EQ (sim->getSequence (0).swing, 60);
    ASSERT_TRUE (before.isValid());
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                const auto after = screen::grab (window, window.getLocalArea (&knob, knob.getLocalBounds()));
                                return after.isValid() && screen::countDifferentPixels (before, after) > 0;
                            }, 60000))
        << "the screen shows the turned knob";

    // Far past either end: the knob stops at 75 and at 50, and only those reach the controller.
    for (const auto& [dy, end] : { std::pair { -500, 75 }, std::pair { 700, 50 } })
    {
        sim->clearReceived();
        turn (knob, 0, dy);
        EXPECT_EQ (knob.getValue(), (double) end);
        const auto sent = receivedAfter (1);
        ASSERT_EQ (sent.size(), 1u) << end;
        EXPECT_EQ (sent[0], (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6C, 0x00, end, 0xF7 }));
        EXPECT_EQ (sim->getSequence (0).swing, end);
    }

    // Another tab, chosen with the pointer: its knob names its own sequence.
    click (*page().getTabs().getTabbedButtonBar().getTabButton (2));
    ASSERT_TRUE (pumpUntil ([&] { return bar (2).getSwingSlider().isShowing(); }));
    ASSERT_EQ (swingShown (2), 75.0);
    sim->clearReceived();
    turn (bar (2).getSwingSlider(), -20, 20); // left and down both turn it back
    EXPECT_EQ (receivedAfter (1), (std::vector<std::vector<int>> { { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6C, 0x02, 71, 0xF7 } }));
    EXPECT_EQ (sim->getSequence (2).swing, 71);

    // The controller's own swing is shown and not sent back; the next turn goes out.
    sim->clearReceived();
    ASSERT_TRUE (sim->sendSwing (2, 66));
    ASSERT_TRUE (pumpUntil ([&] { return swingShown (2) == 66.0; }));
    pumpMessages (100);
    EXPECT_TRUE (received().empty());
    turn (bar (2).getSwingSlider(), 0, 20);
    EXPECT_EQ (receivedAfter (1), (std::vector<std::vector<int>> { { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6C, 0x02, 64, 0xF7 } }));
}

TEST_P (LarkSwingTest, TheGateOffersTheLarksFiveLengthsAndSendsThePercentage)
{
    ASSERT_TRUE (connectAndShow (3));

    auto& gate = bar (0).getGateCombo();
    std::vector<juce::String> items;
    for (int i = 0; i < gate.getNumItems(); ++i)
        items.push_back (gate.getItemText (i));
    EXPECT_EQ (items, (std::vector<juce::String> { "10%", "25%", "50%", "75%", "90%" }));

    for (int s = 0; s < SequencerPage::numSequences; ++s)
        EXPECT_EQ (page().getCurrentValue (gateCode, s).toString(), juce::String (sim->getSequence (s).gate) + "%") << s;

    const struct { int index, wire; } choices[] { { 1, 0x19 }, { 4, 0x5A }, { 0, 0x0A } };
    for (auto& c : choices)
    {
        sim->clearReceived();
        gate.setSelectedItemIndex (c.index, juce::sendNotificationSync);
        EXPECT_EQ (receivedAfter (1), (std::vector<std::vector<int>> { { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6D, 0x00, c.wire, 0xF7 } }));
        EXPECT_EQ (sim->getSequence (0).gate, c.wire);
    }
}

//==============================================================================
TEST_P (LarkSwingTest, AProjectKeepsEachSwingAsANumberAndWritesItBack)
{
    ASSERT_TRUE (connectAndShow (7));
    std::array<int, 8> swings {};
    for (int s = 0; s < 8; ++s)
        swings[(size_t) s] = sim->getSequence (s).swing;

    auto tree = savedProject();
    for (int s = 0; s < 8; ++s)
    {
        const auto stored = tree.getChildWithName (sequenceName (s)).getProperty (swingKey);
        EXPECT_TRUE (stored.isDouble()) << s;
        EXPECT_EQ ((double) stored, (double) swings[(size_t) s]) << s;
    }

    // The controller moves on; loading the project gives every sequence its stored swing back.
    sim->setDistinctSetup (11);
    device().sync();
    ASSERT_TRUE (tickHubUntil ([this] { return device().isSynced() && ready(); }, 60000));
    ASSERT_NE (sim->getSequence (0).swing, swings[0]);

    ASSERT_TRUE (load (tree));
    for (int s = 0; s < 8; ++s)
    {
        EXPECT_EQ (swingShown (s), (double) swings[(size_t) s]) << s;
        EXPECT_EQ (sim->getSequence (s).swing, swings[(size_t) s]) << s;
    }
}

TEST_P (LarkSwingTest, AnOlderProjectsSwingChoiceAndUnknownGateLoadSensibly)
{
    ASSERT_TRUE (connectAndShow (7));
    auto tree = savedProject();
    const auto gateBefore = page().getCurrentValue (gateCode, 0).toString();
    ASSERT_GT (page().getGrid (0).getNumNotes(), 0);

    // Earlier files kept the Swing as the text of a choice ("0FF", once "OFF", "54%" to "80%"),
    // and offered gates the Lark has not.
    const struct { int seq; juce::var stored; double shown; } cases[] {
        { 0, "0FF", 50.0 }, { 1, "62%", 62.0 }, { 2, "80%", 75.0 }, { 3, "OFF", 50.0 }, { 4, "54%", 54.0 }, { 5, 66, 66.0 },
    };
    for (auto& c : cases)
        tree.getChildWithName (sequenceName (c.seq)).setProperty (swingKey, c.stored, nullptr);
    tree.getChildWithName (sequenceName (0)).setProperty (gateKey, "20%", nullptr);

    ASSERT_TRUE (load (tree));
    for (auto& c : cases)
    {
        EXPECT_EQ (swingShown (c.seq), c.shown) << c.seq;
        EXPECT_EQ (sim->getSequence (c.seq).swing, (int) c.shown) << c.seq;
    }

    // A gate the Lark lacks leaves the one shown, and the notes take its length, as a fetch would give them.
    EXPECT_EQ (page().getCurrentValue (gateCode, 0).toString(), gateBefore);
    auto& grid = page().getGrid (0);
    for (int i = 0; i < grid.getNumNotes(); ++i)
        EXPECT_FLOAT_EQ (grid.getNoteAt (i)->length, (float) gateBefore.getIntValue() / 100.0f) << i;
}

TEST_P (LarkSwingTest, TheJsonDocumentKeepsTheSwingAsANumberAndTakesItAsNumberOrText)
{
    // The first firmware's document counts its sequences from 1, the later one's from 0.
    const int firstKey = GetParam() == SimLark::Protocol::v010000 ? 1 : 0;
    const auto key = [firstKey] (int seq) { return juce::Identifier ("Seq" + juce::String (seq + firstKey)); };

    ASSERT_TRUE (connectAndShow (7));
    juce::String text;
    device().save (text, nullptr);
    const auto json = juce::JSON::parse (text);
    for (int s = 0; s < 8; ++s)
    {
        const auto stored = json["SeqSettings"][key (s)][swingKey];
        EXPECT_TRUE (stored.isDouble()) << s;
        EXPECT_EQ ((double) stored, (double) sim->getSequence (s).swing) << s;
    }

    device().load ("{\"SeqSettings\": {\"" + key (0).toString() + "\": {\"Lark-0049\": 63}, \"" + key (1).toString()
                   + "\": {\"Lark-0049\": \"58\"}, \"" + key (2).toString() + "\": {\"Lark-0049\": 90.0}}}");
    EXPECT_EQ (swingShown (0), 63.0);
    EXPECT_EQ (swingShown (1), 58.0);
    EXPECT_EQ (swingShown (2), 75.0);
    EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Loading the preset failed"));
}

//==============================================================================
// Each firmware's settings bar as the window shows it: every shown control at its place with its caption
// (the first firmware's own row of controls from x 16 to 900; the later one's the shared layout), and the
// gesture help whole: in full where the bar has room for it, in short where not.
TEST_P (LarkSwingTest, TheTabBarShowsItsFirmwaresControlsCaptionsAndHelpWhereTheyBelong)
{
    struct Placed
    {
        const char* name;
        const char* text;
        juce::Rectangle<int> bounds;
    };
    static const std::vector<Placed> firstFirmware {
        { "new label", "SEQ Length\n", { 16, 16, 96, 30 } },           { "seqLengthSlider", "", { 112, 4, 110, 64 } },
        { "new label", "SEQ swing(%)", { 236, 16, 124, 30 } },         { "seqSwingSlider", "", { 360, 4, 110, 64 } },
        { "new label", "SEQ Gate Length", { 492, 10, 108, 40 } },      { "seqGateComboBox", "", { 608, 24, 110, 24 } },
        { "seqImport", "Import", { 730, 24, 80, 24 } },                { "seqExport", "Export", { 820, 24, 80, 24 } },
    };
    static const std::vector<Placed> laterFirmware {
        { "new label", "Length", { 64, 0, 56, 16 } },      { "seqLengthSlider", "", { 12, 16, 92, 52 } },
        { "new label", "Swing(%)", { 184, 0, 66, 16 } },    { "seqSwingSlider", "", { 132, 16, 92, 52 } },
        { "new label", "Gate", { 254, 0, 76, 16 } },        { "seqGateComboBox", "", { 250, 24, 60, 24 } },
        { "seqImport", "Import", { 330, 24, 60, 24 } },     { "seqExport", "Export", { 400, 24, 60, 24 } },
    };
    const bool first = GetParam() == SimLark::Protocol::v010000;
    const auto& placed = first ? firstFirmware : laterFirmware;
    const float captionHeight = first ? 16.0f : 12.0f;

    ASSERT_TRUE (connectAndShow (3));
    auto& b = bar (0);

    const auto describe = [] (const juce::String& name, const juce::String& text, juce::Rectangle<int> bounds)
    { return (name + " \"" + text.replace ("\n", "\\n") + "\" " + bounds.toString()).toStdString(); };

    std::vector<std::string> expected, shown;
    for (auto& p : placed)
        expected.push_back (describe (p.name, p.text, p.bounds));
    for (auto* child : b.getChildren())
    {
        // The gesture help is checked on its own.
        if (! child->isVisible() || child == &b.getGestureHelp())
            continue;

        juce::String text;
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            text = label->getText();
            EXPECT_EQ (label->getFont().getHeight(), captionHeight) << text;
        }
        else if (auto* button = dynamic_cast<juce::Button*> (child))
        {
            text = button->getButtonText();
        }
        shown.push_back (describe (child->getName(), text, child->getBounds()));
    }
    std::sort (expected.begin(), expected.end());
    std::sort (shown.begin(), shown.end());
    EXPECT_EQ (shown, expected);
    EXPECT_EQ (b.getLengthSlider().getMinimum(), 0.0);
    EXPECT_EQ (b.getLengthSlider().getMaximum(), 64.0);

    // On the screen as the bar draws itself: the X server's pixels of the part of the bar in view (the
    // page's parent clips it: the hub, or the viewport's scroll-bar-free area) against its own picture.
    auto* holder = page().getParentComponent();
    const auto area = window.getLocalArea (&b, b.getLocalBounds())
                          .getIntersection (window.getLocalArea (holder, holder->getLocalBounds()))
                          .getIntersection (window.getLocalBounds());
    ASSERT_GT (area.getWidth(), 800);
    const auto drawn = b.createComponentSnapshot (b.getLocalBounds());
    const auto inView = drawn.getClippedImage (b.getLocalArea (&window, area));
    juce::Image onScreen;
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                onScreen = screen::grab (window, area);
                                return onScreen.isValid()
                                       && screen::countDifferentPixels (onScreen, inView, 24) < area.getWidth() * area.getHeight() / 50;
                            }, 60000))
        << "the window shows the bar as laid out";
    pictures::keep (screen::grab (window), "LARK_SCREENSHOT_DIR", first ? "lark10-seq-window.png" : "lark11-seq-window.png");

    // The help, whole, right of the buttons: right of the first firmware's longer row in short, with the
    // full text as its tooltip.
    const auto& help = b.getGestureHelp();
    EXPECT_TRUE (help.isVisible() && help.isComplete());
    EXPECT_TRUE (help.isShortened() || ! first);
    if (first)
        EXPECT_GT (pictures::countColours (drawn.getClippedImage ({ 901, 0, b.getWidth() - 901, b.getHeight() })), 1)
            << "the help right of Export";
    else
        EXPECT_GT (pictures::countColours (drawn.getClippedImage ({ 500, 12, 200, 14 })), 1) << "the first help line";
}
