// The sequencer page every step-sequencer model shares (Marten, Ermine, Lark 1.1 and 1.0, Wren), where a
// person meets it: the application's main component in the default 800 x 600 window on the X display,
// driven through the window's peer as the X server's events drive it, against the model's simulated
// controller. Screenshots go to the folder SEQUENCER_SCREENSHOT_DIR names, when it is set.
#include "PostedMessages.h"
#include "../../solvane_lark/lark/LarkDeviceV010000.h"
#include "../FakeAppEnvironment.h"
#include "PictureChecks.h"
#include "HubTraffic.h"
#include "ScreenGrab.h"
#include "ScriptedPrompts.h"
#include "SimErmine.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimShell.h"
#include "SimWren.h"
#include "TestHelpers.h"
#include "compact/CompactWorkerThread.h"
#include "hub/DeviceTable.h"
#include "hub/SolvanePanel.h"
#include "sequencer/SequencerPage.h"
#include "sequencer/SequencerTabBar.h"
#include "wren/WrenDescriptor.h"
#include "wren/WrenDevice.h"
#include "wren/WrenDeviceImpV010000.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Solvane;
using ferrocast::widgets::PianoGrid;
using ferrocast::widgets::PianoGridNote;

namespace
{
/** A note the simulated controller holds in its first sequence; the ratchet is its step's. */
struct HeldNote
{
    int step, note, velocity, attribute, ratchet;
};

// Around G3 to G4, far below the top of the roll; steps of different ratchets.
const std::vector<HeldNote> heldNotes {
    { 2, 60, 100, 3, 2 }, { 2, 64, 90, 3, 2 }, { 5, 62, 110, 3, 4 }, { 8, 67, 120, 3, 3 }, { 11, 55, 80, 3, 1 },
};
constexpr int heldLength = 16;

using MakeSim = std::function<std::unique_ptr<SimController> (const juce::File& folder)>;

/** One model: its simulated controller holding the notes above, and the devices the hub offers (none: the registered models). */
struct ModelCase
{
    const char* name;
    MakeSim makeSim;
    SolvaneComponent::DeviceFactory devices;
};

template <typename Sim, typename... Args>
MakeSim familySim (Args... args)
{
    return [=] (const juce::File& folder) -> std::unique_ptr<SimController>
    {
        auto sim = std::make_unique<Sim> (folder, args...);
        auto sequence = sim->getSequence (0);
        sequence.length = (uint8_t) heldLength;
        sequence.steps.clear();
        for (const auto& n : heldNotes)
        {
            auto& step = sequence.steps[n.step];
            step.ratchet = (uint8_t) n.ratchet;
            step.notes.push_back ({ (uint8_t) n.note, (uint8_t) n.velocity, (uint8_t) n.attribute });
        }
        sim->setSequence (0, sequence);
        return sim;
    };
}

std::unique_ptr<SimController> wrenSim (const juce::File& folder)
{
    auto sim = std::make_unique<SimWren> (folder);
    auto sequence = sim->getSequence (0);
    sequence.length = (uint8_t) heldLength;
    sequence.steps = {};
    std::array<int, SimWren::maxSteps> used {};
    for (const auto& n : heldNotes)
    {
        auto& step = sequence.steps[(size_t) n.step];
        const auto slot = (size_t) used[(size_t) n.step]++;
        step.ratchet = (uint8_t) n.ratchet;
        step.notes[slot] = (uint8_t) n.note;
        step.velocities[slot] = (uint8_t) n.velocity;
        step.attributes[slot] = (uint8_t) n.attribute;
    }
    sim->setSequence (0, sequence);
    return sim;
}

std::vector<std::unique_ptr<Device>> withWren (AppEnvironment* environment)
{
    auto devices = DeviceTable::create (environment);
    devices.push_back (std::make_unique<WrenDevice> (new WrenDeviceImpV010000 (environment)));
    devices.push_back (wrenDescriptor().makeBootloaderDevice (environment));
    return devices;
}

std::vector<std::unique_ptr<Device>> larkFirstFirmware (AppEnvironment* environment)
{
    std::vector<std::unique_ptr<Device>> devices;
    devices.push_back (std::make_unique<LarkDeviceV010000> (environment));
    return devices;
}

const std::vector<ModelCase>& models()
{
    static const std::vector<ModelCase> all {
        { "Marten", familySim<SimMarten>(), {} },
        { "Ermine", familySim<SimErmine>(), {} },
        { "Lark11", familySim<SimLark> (juce::String (SimLark::defaultPortName), SimLark::Protocol::v010100), {} },
        { "Lark10", familySim<SimLark> (juce::String (SimLark::defaultPortName), SimLark::Protocol::v010000), larkFirstFirmware },
        { "Wren", wrenSim, withWren },
    };
    return all;
}

std::string caseName (const testing::TestParamInfo<ModelCase>& info)
{
    return info.param.name;
}

/** A note as the grid shows it: row, step, attribute, velocity byte, ratchet, length in hundredths. */
std::string describe (const PianoGridNote& note, bool ratchets)
{
    return juce::String::formatted ("row %d step %d attribute %d velocity %d ratchet %d length %d", note.row, (int) note.start,
                                    (int) note.attribute, SequencerMessages::velocityByte (note.velocity),
                                    ratchets ? note.ratchet : 1, juce::roundToInt (note.length * 100.0f))
        .toStdString();
}
} // namespace

class SequencerPageScreenTest : public ::testing::TestWithParam<ModelCase>
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        juce::Logger::setCurrentLogger (&log);
        CompactWorkerThread::setTickIntervalMs (2);

        sim = GetParam().makeSim (folder.get());
        shell = std::make_unique<SimShell> (folder.get(), GetParam().devices);
        traffic.watch (hub());
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (&shell->getMain(), true);
        window.setTopLeftPosition (40, 40);
        window.setVisible (true);
    }

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = {};
        window.clearContentComponent();
        traffic.stop();
        shell.reset();
        sim.reset();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        juce::Logger::setCurrentLogger (nullptr);
        unsetenv ("SOLVANE_USB_ROOT");
    }

    SolvaneComponent& hub() { return shell->getHub(); }
    Device& device() { return *hub().getCurrentDevice()->device; }

    SequencerPage& page()
    {
        auto* shown = device().getPage (1);
        if (auto* view = dynamic_cast<juce::Viewport*> (shown))
            return dynamic_cast<SequencerPage&> (*view->getViewedComponent());
        return dynamic_cast<SequencerPage&> (*shown);
    }

    PianoGrid& grid (int seq) { return page().getGrid (seq); }
    SequencerTabBar& bar (int seq) { return page().getSequence (seq).getTabBar(); }
    bool ratchets() { return page().getModel().stepsHaveRatchet; }
    bool ready() { return hub().getCurrentDevice() != nullptr && device().isSynced() && device().getStatus() == DEVICE_READY; }

    /** Steps the hub's timer until the condition holds, each tick only once nothing is on its way: the hub's
        time-outs count ticks without an answer, which a slow machine must not turn into a missing answer. */
    bool tickHubUntil (const std::function<bool()>& condition, int timeoutMs = 60000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 100)
        {
            if (pumpUntil (condition, 100))
                return true;
            traffic.settle (sim.get());
            hub().tick();
        }
        return condition();
    }

    /** Connects, syncs and shows the sequencer page with its first tab read. */
    bool connectAndShow()
    {
        if (! tickHubUntil ([this] { return ready(); }, 60000))
            return false;

        hub().getPanel().getPageButton (1)->triggerClick();
        const bool shown = tickHubUntil ([this]
                                         {
                                             return page().isShowing() && grid (0).isShowing() && page().isEnabled() && ready()
                                                    && grid (0).getNumNotes() == (int) heldNotes.size();
                                         });
        handleWhatCameAndPosted();
        return shown;
    }

    /** Reads the controller again as the person does: Device > Sync, or the tab's Sync button on a model
        that fetches one sequence at a time. */
    bool fetch (int seq = 0)
    {
        device().setSynced (false);
        if (page().getModel().fetchesSequences)
            press (bar (seq).getSyncButton());
        else if (! shell->getMain().getCommandManager().invokeDirectly (MainComponent::syncCmd, false))
            return false;

        // The hub gives the pages back to the person on its next tick.
        const bool done = tickHubUntil ([this] { return ready() && page().isEnabled(); }, 60000);
        handleWhatCameAndPosted();
        return done;
    }

    std::vector<std::string> shownNotes (int seq = 0)
    {
        std::vector<std::string> notes;
        for (int i = 0; i < grid (seq).getNumNotes(); ++i)
            notes.push_back (describe (*grid (seq).getNoteAt (i), ratchets()));
        std::sort (notes.begin(), notes.end());
        return notes;
    }

    PianoGridNote* noteAt (int step, int midiNote, int seq = 0)
    {
        auto& g = grid (seq);
        for (int i = 0; i < g.getNumNotes(); ++i)
            if (auto* n = g.getNoteAt (i); n != nullptr && (int) n->start == step && n->row == 127 - midiNote)
                return n;
        return nullptr;
    }

    /** The note of the first tab at the step; a missing one ends the test. */
    PianoGridNote& note (int step, int midiNote)
    {
        if (auto* n = noteAt (step, midiNote))
            return *n;
        throw std::runtime_error ("no note " + std::to_string (midiNote) + " at step " + std::to_string (step));
    }

    /** What of the grid the window shows, in the grid's coordinates (a page in a viewport of its own
        may show only the top of its roll). */
    static juce::Rectangle<int> shownPart (PianoGrid& g)
    {
        auto area = g.getLocalBounds();
        for (juce::Component* c = &g; c->getParentComponent() != nullptr; c = c->getParentComponent())
            area = area.getIntersection (g.getLocalArea (c->getParentComponent(), c->getParentComponent()->getLocalBounds()));
        return area;
    }

    /** Scrolls the first tab so the cell stands halfway down what the window shows of the roll, two steps right of the keys. */
    void bringIntoView (int step, int midiNote)
    {
        auto& g = grid (0);
        g.viewport->setViewPosition (0, 0);
        const int shownHeight = shownPart (g).getHeight();
        g.viewport->setViewPosition (juce::jmax (0, (step - 2) * g.barWidth),
                                     juce::jmax (0, (127 - midiNote) * g.rowHeight - shownHeight / 2));
        handleWhatCameAndPosted();
    }

    /** Where a step and note lie in the grid, a little inside the cell. */
    juce::Point<int> cell (int step, int midiNote)
    {
        auto& g = grid (0);
        return { g.xOffset + juce::roundToInt (g.stepsToPixels ((float) step)) + 8, (127 - midiNote) * g.rowHeight + g.rowHeight / 2 };
    }

    /** A pointer event at a point of a component, handed to the window's peer, a second after the last. */
    void pointer (juce::Component& target, juce::Point<int> at, juce::ModifierKeys mods)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += 1000;
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                peer->globalToLocal (target.localPointToGlobal (at).toFloat()), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
        handleWhatCameAndPosted();
    }

    /** Clicks a button of the page, first scrolling a page that sits in a viewport of its own so the button shows. */
    void press (juce::Button& button)
    {
        if (auto* outer = page().findParentComponentOfClass<juce::Viewport>())
            outer->setViewPosition (juce::jmax (0, page().getLocalArea (&button, button.getLocalBounds()).getRight() - outer->getViewWidth()), 0);
        handleWhatCameAndPosted();
        click (button, button.getLocalBounds().getCentre(), left);

        if (auto* outer = page().findParentComponentOfClass<juce::Viewport>())
            outer->setViewPosition (0, 0);
    }

    /** Shows a tab; a model that fetches one sequence at a time reads it now, and the tab is shown once that is done. */
    bool showTab (int seq)
    {
        if (page().getModel().fetchesSequences)
            device().setSynced (false);

        page().getTabs().setCurrentTabIndex (seq);
        const bool shown = tickHubUntil ([this, seq] { return grid (seq).isShowing() && ready() && page().isEnabled(); });
        handleWhatCameAndPosted();
        return shown;
    }

    void click (juce::Component& target, juce::Point<int> at, int mods)
    {
        const juce::ModifierKeys down (mods);
        pointer (target, at, down);
        pointer (target, at, down.withoutMouseButtons());
    }

    void wheel (juce::Component& target, juce::Point<int> at, float deltaX, float deltaY, juce::ModifierKeys mods)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += 1000;
        juce::ModifierKeys::currentModifiers = mods;
        juce::MouseWheelDetails details { deltaX, deltaY, false, false, false };
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (target.localPointToGlobal (at).toFloat()),
                                eventTime, details);
        handleWhatCameAndPosted();
    }

    /** Clears the selection with a plain click on an empty cell, as a person would before a new gesture. */
    void deselect()
    {
        bringIntoView (14, 80);
        click (grid (0), cell (14, 80), left);
    }

    /** Whether the rows from the highest to the lowest note stand within what the window shows of the roll. */
    static bool rowsInView (PianoGrid& g, int highestRow, int lowestRow)
    {
        const auto view = shownPart (g);
        return highestRow * g.rowHeight >= view.getY() && (lowestRow + 1) * g.rowHeight <= view.getBottom();
    }

    static constexpr int left = juce::ModifierKeys::leftButtonModifier;
    static constexpr int right = juce::ModifierKeys::rightButtonModifier;
    static constexpr int shift = juce::ModifierKeys::shiftModifier;
    static constexpr int ctrl = juce::ModifierKeys::commandModifier;
    static constexpr int alt = juce::ModifierKeys::altModifier;

    TempFolder folder;
    CapturingLogger log;
    std::unique_ptr<SimController> sim;
    std::unique_ptr<SimShell> shell;
    HubTraffic traffic; // after the shell: it stops counting before the hub goes
    juce::DocumentWindow window { "Solvane", juce::Colours::black, 0, true };
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

//==============================================================================
// Every edit of the table, made on the shown page, is followed by a fetch: what the grid showed is what
// the controller holds. A ratchet belongs to a step, so a note moved onto a step gives it its ratchet.
TEST_P (SequencerPageScreenTest, EachEditShowsWhatAFetchReadsBack)
{
    ASSERT_TRUE (connectAndShow());

    struct Edit
    {
        const char* what;
        bool needsRatchets;
        std::function<void()> make;
        std::function<bool()> made; // what the page shows once the edit is done
    };

    const std::vector<Edit> edits {
        { "Shift-drag the note of ratchet 4 onto the step of ratchet 2", false,
          [this]
          {
              bringIntoView (2, 62);
              click (note (5, 62), { 4, 4 }, left); // selects it
              const auto from = cell (5, 62), to = cell (2, 62);
              pointer (grid (0), from, juce::ModifierKeys (left | shift));
              pointer (grid (0), cell (4, 62), juce::ModifierKeys (left | shift));
              pointer (grid (0), cell (3, 62), juce::ModifierKeys (left | shift));
              pointer (grid (0), to, juce::ModifierKeys (left | shift));
              pointer (grid (0), to, juce::ModifierKeys (shift));
          },
          [this] { return noteAt (2, 62) != nullptr && noteAt (5, 62) == nullptr; } },
        { "Alt + right click advances the ratchet of a step", true,
          [this]
          {
              bringIntoView (8, 67);
              click (note (8, 67), { 4, 4 }, right | alt);
          },
          [this] { return noteAt (8, 67) != nullptr && noteAt (8, 67)->ratchet == 4; } },
        { "Ctrl + left click inserts a note on a step with a ratchet", false,
          [this]
          {
              bringIntoView (8, 70);
              click (grid (0), cell (8, 70), left | ctrl);
          },
          [this] { return noteAt (8, 70) != nullptr; } },
        { "Shift + right click makes a note legato", false,
          [this]
          {
              bringIntoView (11, 55);
              click (note (11, 55), { 4, 4 }, right | shift);
          },
          [this] { return noteAt (11, 55) != nullptr && noteAt (11, 55)->attribute == ferrocast::widgets::Legato; } },
        { "Ctrl + right click ties a note over the next step", false,
          [this]
          {
              bringIntoView (8, 67);
              click (note (8, 67), { 4, 4 }, right | ctrl);
          },
          [this] { return noteAt (9, 67) != nullptr; } },
        { "Alt + left drag raises a velocity", false,
          [this]
          {
              bringIntoView (2, 64);
              click (note (2, 64), { 4, 4 }, left);
              const auto at = cell (2, 64);
              pointer (grid (0), at, juce::ModifierKeys (left | alt));
              pointer (grid (0), at.translated (0, -17), juce::ModifierKeys (left | alt));
              pointer (grid (0), at.translated (0, -17), juce::ModifierKeys (alt));
          },
          [this] { return noteAt (2, 64) != nullptr && SequencerMessages::velocityByte (noteAt (2, 64)->velocity) != 90; } },
        { "another Gate", false,
          [this]
          {
              auto& gate = bar (0).getGateCombo();
              gate.setSelectedItemIndex ((gate.getSelectedItemIndex() + 2) % gate.getNumItems(), juce::sendNotificationSync);
          },
          [] { return true; } },
        { "right click deletes a note", false,
          [this]
          {
              bringIntoView (2, 60);
              click (note (2, 60), { 4, 4 }, right);
          },
          [this] { return noteAt (2, 60) == nullptr; } },
    };

    for (const auto& edit : edits)
    {
        SCOPED_TRACE (edit.what);
        if (edit.needsRatchets && ! ratchets())
            continue;

        deselect();
        edit.make();
        ASSERT_TRUE (pumpUntil (edit.made, 60000)) << "the edit was not made";
        ASSERT_TRUE (pumpUntil ([this] { return traffic.settled (sim.get()); }, 60000)) << "everything sent reaches the controller";
        const auto shown = shownNotes();

        ASSERT_TRUE (fetch());
        EXPECT_EQ (shownNotes(), shown) << "the controller holds what the screen showed";
    }
}

// After a sync, a fetch, a load or an import the roll shows the tab's notes, from the highest to the
// lowest; an empty tab shows middle C.
TEST_P (SequencerPageScreenTest, TheRollShowsTheNotesAfterASyncFetchLoadAndImport)
{
    const int highest = 127 - 67, lowest = 127 - 55, middleC = 127 - 60;
    ASSERT_TRUE (connectAndShow());
    EXPECT_TRUE (rowsInView (grid (0), highest, lowest)) << "after the sync, at " << shownPart (grid (0)).toString();
    pictures::keep (screen::grab (window), "SEQUENCER_SCREENSHOT_DIR", juce::String (GetParam().name) + "-800x600-after-sync.png");

    // In the window, too: the highest and the lowest note's rows lie within the roll's height on the screen.
    const auto rollOnScreen = window.getLocalArea (grid (0).viewport, grid (0).viewport->getLocalBounds()).getIntersection (window.getLocalBounds());
    for (auto* n : { noteAt (8, 67), noteAt (11, 55) })
    {
        ASSERT_NE (n, nullptr);
        const auto noteOnScreen = window.getLocalArea (n, n->getLocalBounds());
        EXPECT_TRUE (noteOnScreen.getY() >= rollOnScreen.getY() && noteOnScreen.getBottom() <= rollOnScreen.getBottom())
            << noteOnScreen.toString() << " in " << rollOnScreen.toString();
    }

    // An empty tab shows middle C.
    ASSERT_TRUE (showTab (1));
    EXPECT_TRUE (rowsInView (grid (1), middleC, middleC)) << shownPart (grid (1)).toString();
    ASSERT_TRUE (showTab (0));

    // A fetch.
    grid (0).viewport->setViewPosition (0, 0);
    ASSERT_TRUE (fetch());
    EXPECT_TRUE (rowsInView (grid (0), highest, lowest)) << "after a fetch";

    // File > Save As, then File > Load.
    const auto project = folder / ("project" + device().getFileExt());
    ScriptedPrompts::current().fileAnswers.push_back (project);
    ASSERT_TRUE (shell->getMain().getCommandManager().invokeDirectly (MainComponent::saveAsCmd, false));
    ASSERT_TRUE (pumpUntil ([&] { return project.existsAsFile(); }, 60000));
    grid (0).viewport->setViewPosition (0, 0);
    device().setUpdated (false);
    ScriptedPrompts::current().fileAnswers.push_back (project);
    ASSERT_TRUE (shell->getMain().getCommandManager().invokeDirectly (MainComponent::loadCmd, false));
    ASSERT_TRUE (tickHubUntil ([this] { return device().isUpdated() && device().getStatus() == DEVICE_READY && page().isEnabled(); }, 60000));
    handleWhatCameAndPosted();
    EXPECT_TRUE (rowsInView (grid (0), highest, lowest)) << "after a load";

    // Export the first tab, import it into the second.
    const auto sequenceFile = folder / ("one" + page().getModel().sequenceFileExtension());
    ScriptedPrompts::current().fileAnswers.push_back (sequenceFile);
    press (bar (0).getExportButton());
    ASSERT_TRUE (pumpUntil ([&] { return sequenceFile.existsAsFile(); }, 60000));
    ASSERT_TRUE (showTab (1));
    grid (1).viewport->setViewPosition (0, 0);
    ScriptedPrompts::current().fileAnswers.push_back (sequenceFile);
    press (bar (1).getImportButton());
    ASSERT_TRUE (tickHubUntil ([this] { return grid (1).getNumNotes() == (int) heldNotes.size() && device().getStatus() == DEVICE_READY; }));
    handleWhatCameAndPosted();
    EXPECT_TRUE (rowsInView (grid (1), highest, lowest)) << "after an import";
}

// The wheel scrolls the roll up and down over the grid and over the key column alike; with Shift it
// scrolls sideways.
TEST_P (SequencerPageScreenTest, TheWheelScrollsTheRollOverTheGridAndTheKeys)
{
    ASSERT_TRUE (connectAndShow());
    auto& g = grid (0);

    // Long enough to scroll sideways on every model's roll.
    bar (0).getLengthSlider().setValue (64, juce::sendNotificationSync);
    handleWhatCameAndPosted();
    auto& view = *g.viewport;
    view.setViewPosition (0, 40 * g.rowHeight);
    handleWhatCameAndPosted();

    struct Case
    {
        const char* over;
        juce::Component* target;
    };
    const Case cases[] = { { "the grid", &g }, { "the key column", g.rowBackground.get() } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.over);
        view.setViewPosition (0, 40 * g.rowHeight);
        handleWhatCameAndPosted();

        // A point in what the window shows of the grid: right of the keys, or on them.
        const auto pointOver = [&]
        {
            const auto shown = shownPart (g);
            return juce::Point<int> (shown.getX() + (c.target == &g ? g.xOffset + 30 : 10), shown.getCentreY());
        };

        const auto before = view.getViewPosition();
        wheel (*c.target, c.target->getLocalPoint (&g, pointOver()), 0.0f, -0.5f, {});
        EXPECT_GT (view.getViewPositionY(), before.y) << "down";
        EXPECT_EQ (view.getViewPositionX(), before.x);

        const auto lower = view.getViewPosition();
        wheel (*c.target, c.target->getLocalPoint (&g, pointOver()), 0.0f, 0.5f, {});
        EXPECT_LT (view.getViewPositionY(), lower.y) << "up";

        const auto beforeSideways = view.getViewPosition();
        wheel (*c.target, c.target->getLocalPoint (&g, pointOver()), 0.0f, -0.5f, juce::ModifierKeys (shift));
        EXPECT_GT (view.getViewPositionX(), beforeSideways.x) << "Shift: sideways";
        EXPECT_EQ (view.getViewPositionY(), beforeSideways.y);
    }
}

// Every control of the tab bar and the whole gesture help, at 800 and at 1200 pixels: within the bar, and,
// where the page is not wider than the window, on the screen.
TEST_P (SequencerPageScreenTest, TheTabBarIsWholeAt800And1200Pixels)
{
    ASSERT_TRUE (connectAndShow());

    for (int width : { 800, 1200 })
    {
        SCOPED_TRACE (width);
        window.setContentComponentSize (width, 600);
        handleWhatCameAndPosted();

        auto& b = bar (0);
        auto& help = b.getGestureHelp();
        const auto barArea = b.getLocalBounds();

        // Nothing passes the bar's edges: a knob cut at the bottom could not be scrolled into view.
        for (auto* child : b.getChildren())
            if (child->isVisible() && child != &help)
                EXPECT_TRUE (barArea.contains (child->getBounds()))
                    << child->getName() << " " << child->getBounds().toString() << " in " << barArea.toString();

        // A caption is not a control: its box lies over none (a click on it would be the control's), and its
        // text reads whole in it.
        for (auto* child : b.getChildren())
        {
            auto* caption = dynamic_cast<juce::Label*> (child);
            if (caption == nullptr || ! caption->isVisible())
                continue;
            const auto text = caption->getText().trim();
            for (auto* other : b.getChildren())
                if (other->isVisible() && dynamic_cast<juce::Label*> (other) == nullptr)
                    EXPECT_FALSE (caption->getBounds().intersects (other->getBounds()))
                        << "the caption \"" << text << "\" " << caption->getBounds().toString() << " lies over " << other->getName() << " "
                        << other->getBounds().toString();
            const auto textArea = caption->getBorderSize().subtractedFrom (caption->getLocalBounds());
            EXPECT_LE (caption->getFont().getStringWidthFloat (text), (float) textArea.getWidth()) << text;
            EXPECT_LE (caption->getFont().getHeight(), (float) textArea.getHeight()) << text;
        }

        ASSERT_TRUE (help.isVisible());
        EXPECT_TRUE (help.isComplete()) << "every gesture has its line";
        EXPECT_TRUE (barArea.contains (help.getBounds())) << help.getBounds().toString();

        juce::StringArray texts;
        for (const auto& line : help.getLines())
        {
            texts.add (line.text);
            EXPECT_TRUE (help.getLocalBounds().contains (line.box)) << line.text;
            EXPECT_LE (SequencerGestureHelp::fontOf (line.fontHeight).getStringWidthFloat (line.text), (float) line.box.getWidth() / 0.75f)
                << line.text << " is drawn whole";
        }

        // Shortened, the tooltip holds every gesture in full.
        if (help.isShortened())
            for (const auto* full : { "SELECT/DRAG: Shift + Left Click", "INSERT: Ctrl/Command + Left Click", "DELETE: Right Click",
                                      "LEGATO: Shift + Right Click", "TIE: Ctrl/Command + Right Click", "VELOCITY: Alt/Option + Left Click" })
                EXPECT_TRUE (help.getTooltip().contains (full)) << full;

        // On the screen: each line of the help drawn where the window shows it.
        const auto shownArea = window.getLocalArea (&b, barArea).getIntersection (window.getLocalBounds());
        const bool pageFits = shownArea == window.getLocalArea (&b, barArea);
        pictures::keep (screen::grab (window), "SEQUENCER_SCREENSHOT_DIR",
                        juce::String (GetParam().name) + "-" + juce::String (width) + "-tab-bar.png");

        if (! pageFits)
            continue; // the page scrolls in its own viewport: whole in the bar, reached by scrolling

        for (const auto& line : help.getLines())
        {
            const auto onScreen = window.getLocalArea (&help, line.box);
            EXPECT_TRUE (shownArea.contains (onScreen)) << line.text;
            juce::Image grabbed;
            EXPECT_TRUE (pumpUntil ([&]
                                    {
                                        grabbed = screen::grab (window, onScreen);
                                        return grabbed.isValid() && pictures::countColours (grabbed) > 1;
                                    }))
                << line.text << " is on the screen";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Models, SequencerPageScreenTest, ::testing::ValuesIn (models()), caseName);
