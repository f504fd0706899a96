// The Ermine's sequencer as a person meets it: the application's main component in a window on
// a simulated Ermine, the "Sequencer" page shown through the hub, gestures on its grids, and
// File > Save As / Load.
#include "PostedMessages.h"
#include "ErmineFixture.h"
#include "HubTraffic.h"
#include "ScreenGrab.h"
#include "SimErmine.h"
#include "app/MainComponent.h"
#include "app/SolvaneApp.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "PianoGridColours.h"
#include "PianoRow.h"
#include "update/UpdateService.h"

using namespace Solvane;
using namespace ferrocast::widgets;

namespace
{
// Keeps the application off the network: both version checks do nothing, and a download ends at
// once without a file.
class NoUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback callback, const juce::String&, const juce::String&, const juce::String&, bool) override
    {
        // Posted, not called directly, so the caller has returned before its callback runs.
        juce::MessageManager::callAsync ([callback] { callback (1, {}); });
    }
    void checkForNewApplicationVersion (bool) override {}
};

constexpr int ermineIndex = 7;
// The grid's measures in pixels, from which the tests work out where to click and how wide a note
// must be. They have to agree with what PianoGrid draws: step 4, for example, begins at x = 52 + 4
// * 80 = 372.
constexpr int stepWidth = 80, keyWidth = 52, rowHeight = 18;

using Sequences = std::array<SimMarten::Sequence, 8>;

/** The controller keeps a step's notes in the order a record lists them: compare them sorted. */
Sequences sorted (Sequences all)
{
    // The argument is a copy, so the caller's sequences keep their order. Sorting by pitch alone
    // settles the order as long as no step holds a pitch twice.
    for (auto& s : all)
        for (auto& [step, st] : s.steps)
            std::sort (st.notes.begin(), st.notes.end(), [] (auto& a, auto& b) { return a.note < b.note; });
    return all;
}

// Builds an event as JUCE would deliver it to the component. Both positions are relative to that
// component; downAt stays at the point of the press while a drag moves at.
juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<int> at, int flags, juce::Point<int> downAt, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), juce::ModifierKeys (flags),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now,
                             downAt.toFloat(), now, 1, dragged);
}

// Calls the handlers directly, with no hit test: the component gets the click even where another
// one covers it.
void click (juce::Component& component, juce::Point<int> at, int flags)
{
    component.mouseDown (mouseEvent (component, at, flags, at));
    component.mouseUp (mouseEvent (component, at, flags, at));
}

/** Keeps a picture where a person can look at it, when asked to (ERMINE_SCREENSHOT_DIR). */
void keepScreenshot (const juce::Image& image, const juce::String& name)
{
    if (auto* dir = std::getenv ("ERMINE_SCREENSHOT_DIR"); dir != nullptr && image.isValid())
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile (name));
        // A FileOutputStream on an existing file starts at its end, so going back to 0 and
        // truncating is what replaces an older picture.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

constexpr int left = juce::ModifierKeys::leftButtonModifier;
constexpr int right = juce::ModifierKeys::rightButtonModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;
// JUCE maps this to Ctrl everywhere but on Apple systems, hence the Ctrl gestures in the tests
// below.
constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int alt = juce::ModifierKeys::altModifier;
} // namespace

// Runs the real main component against a simulated controller, the two joined by a shared folder.
// Nothing ticks the hub by itself, so a connection, a sync or a fetch moves on when a test calls
// tick() or waits through waitUntil.
class ErmineSequencerEditorTest : public ::testing::Test
{
protected:
    // The environment and the simulator come before the main component, which is built on both.
    // The window comes last and shows it at a size the pixel checks can work with.
    void SetUp() override
    {
        // The prompts are shared by the whole process: answers and records left by an earlier test
        // must go.
        ScriptedPrompts::current().reset();
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        // Process-wide as well, so TearDown puts the default back. The short interval keeps the
        // worker threads from slowing the tests.
        CompactWorkerThread::setTickIntervalMs (2);

        sim = std::make_unique<SimErmine> (folder.get());
        settings = std::make_unique<juce::PropertiesFile> (home / "Solvane.settings", SolvaneApp::settingsOptions());

        MainComponent::Services services;
        services.midiBackend = std::make_unique<SocketFolderMidiBackend> (folder.get());
        services.updateService = std::make_unique<NoUpdateService>();
        // With the application's own timer running, ticks could fall while messages are still on
        // their way; the tests decide when each one comes.
        services.autoTick = false;
        main = std::make_unique<MainComponent> (settings.get(), std::move (services));
        traffic.watch (hub());

        window = std::make_unique<juce::DocumentWindow> ("Solvane", juce::Colours::black, 0, true);
        window->setUsingNativeTitleBar (true);
        // The window shows the component without owning it, so main remains the one owner.
        window->setContentNonOwned (main.get(), false);
        window->setBounds (0, 0, 1260, 1000);
        window->setVisible (true);
        handleWhatCameAndPosted();
    }

    void TearDown() override
    {
        // Each object goes before what it leans on: the window before its content, the traffic
        // watch before the hub, and the main component before the settings, to which it was given
        // a plain pointer.
        window.reset();
        traffic.stop();
        main.reset();
        settings.reset();
        sim.reset();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        unsetenv ("SOLVANE_USB_ROOT");
    }

    SolvaneComponent& hub() { return main->getHub(); }
    // The cast is to a reference, so a device of another type at this index throws instead of
    // giving a null pointer. imp() below does the same for the firmware implementation.
    ErmineDevice& device() { return dynamic_cast<ErmineDevice&> (*hub().getDevice (ermineIndex)); }
    ErmineDeviceImpV010800& imp() { return dynamic_cast<ErmineDeviceImpV010800&> (*device().getImplementation()); }
    ErmineDeviceSeqV010800& page() { return imp().getSequencerPage(); }
    PianoGrid& grid (int seq) { return page().getGrid (seq); }
    // The false makes the command run before the call returns, so scripted file answers must be
    // set beforehand.
    bool invoke (juce::CommandID id) { return main->getCommandManager().invokeDirectly (id, false); }

    // Runs the message loop in slices of 100 ms and, after each slice in which done stayed false,
    // lets the traffic settle and ticks the hub once. Settling may take the whole call somewhat
    // past timeoutMs.
    bool waitUntil (std::function<bool()> done, int timeoutMs = 60000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            if (pumpUntil (done, 100))
                return true;
            // Each tick only once nothing is on its way: the hub's time-outs count ticks without an answer,
            // which a slow machine must not turn into a missing answer.
            traffic.settle (sim.get());
            hub().tick();
        }
        // The last settling or tick may have made it true after the loop's last look.
        return done();
    }

    // An open dialog counts as not ready, even with the device's status at ready.
    bool ready() { return device().getStatus() == DEVICE_READY && juce::Component::getCurrentlyModalComponent() == nullptr; }

    bool connectAndSync()
    {
        // The first tick starts the connection at once, without waiting out a slice of the loop.
        hub().tick();
        return waitUntil ([this] { return device().isSynced() && ready(); });
    }

    /** The person presses the "Sequencer" page button of the editor panel. */
    void pressSequencerButton()
    {
        // The button is found by its text among the panel's direct children, so a renamed button
        // fails here and not in a later wait.
        juce::Button* button = nullptr;
        for (auto* child : hub().getPanel().getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == "Sequencer")
                button = b;

        // A failed ASSERT leaves just this helper, and the calling test goes on; its next check of
        // the page or the fetch then fails too.
        ASSERT_NE (button, nullptr);
        // triggerClick posts the click, so the message loop has to run before the page can change.
        // pumpUntil does that without ticking the hub, which lets a test press the button in the
        // middle of a held sync.
        button->triggerClick();
        pumpUntil ([this] { return hub().getShownPage() == &page(); }, 60000);
        ASSERT_EQ (hub().getShownPage(), &page());
    }

    // Goes by the command and the sequence byte alone, whatever the message's length, so requests
    // and writes count alike. Tests clear the record first where earlier traffic would be counted.
    int requestsOf (int command, int seq)
    {
        int n = 0;
        for (auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() > 8 && m.getSysExData()[7] == command && m.getSysExData()[8] == seq)
                ++n;
        return n;
    }

    // Gives each match from its command byte on, without the header, in the order of the record:
    // erasing sequence 0 reads { 0x73, 0 }.
    std::vector<std::vector<int>> sentWith (int command)
    {
        std::vector<std::vector<int>> found;
        for (auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() > 7 && m.getSysExData()[7] == command)
                found.emplace_back (m.getSysExData() + 7, m.getSysExData() + m.getSysExDataSize());
        return found;
    }

    /** Waits for the fetch of seq that a page gesture started. */
    bool fetched (int seq)
    {
        // A job at its finish stage is not enough, as the one from the connection's sync may still
        // be there. The header request shows that a fetch of this sequence began, which holds if
        // the record was cleared after any earlier fetch of it.
        const auto done = waitUntil ([&] { return requestsOf (0x6F, seq) > 0 && ready() && imp().getSyncJob() != nullptr
                                       && imp().getSyncJob()->getStage() == SequencerSyncJob::Stage::finish && page().isSequenceKnown (seq)
                                       && page().isEnabled(); });
        // Prints each part of the condition, so a time-out tells which one was missing; -1 stands
        // for no job at all.
        if (! done)
            ADD_FAILURE() << "requests " << requestsOf (0x6F, seq) << ", status " << (int) device().getStatus() << ", modal "
                          << (juce::Component::getCurrentlyModalComponent() != nullptr) << ", job state "
                          << (imp().getSyncJob() != nullptr ? (int) imp().getSyncJob()->getStage() : -1) << ", known "
                          << page().isSequenceKnown (seq) << ", enabled " << page().isEnabled();
        return done;
    }

    /** Eight sequences that all hold notes. */
    void fillEightSequences()
    {
        // The eight differ in length and pitch, so a mixed-up index shows: sequence 0 has 8 steps
        // and begins with note 48, sequence 7 has 15 and begins with 55. Each holds three notes,
        // one on step 0 and two on step 3, and this is where the tests' 3 notes and 8 step
        // requests come from.
        for (int s = 0; s < 8; ++s)
        {
            SimMarten::Sequence sequence;
            sequence.length = (uint8_t) (8 + s);
            sequence.gate = 80;
            sequence.swing = s % 2 == 0 ? 0 : 62;
            sequence.steps[0] = { 2, { { (uint8_t) (48 + s), 100, 3 } } };
            sequence.steps[3] = { 1, { { (uint8_t) (60 + s), 90, 3 }, { (uint8_t) (64 + s), 80, 2 } } };
            sim->setSequence (s, sequence);
        }
    }

    // Rows count down from the highest pitch: note 127 is row 0 and note 60 is row 67. The grid
    // owns the note it returns, so the tests look it up again after a fetch instead of keeping the
    // pointer.
    PianoGridNote* noteAt (int seq, int midiNote, int step)
    {
        auto& g = grid (seq);
        for (int i = 0; i < g.getNumNotes(); ++i)
            if (auto* n = g.getNoteAt (i); n != nullptr && n->row == 127 - midiNote && (int) n->start == step)
                return n;
        return nullptr;
    }

    // Declared first and so destroyed last: the simulator and the settings work inside these
    // folders.
    TempFolder home, folder;
    std::unique_ptr<SimErmine> sim;
    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<MainComponent> main;
    HubTraffic traffic; // after the hub: it stops counting before the hub goes
    std::unique_ptr<juce::DocumentWindow> window;
};

//==============================================================================
TEST_F (ErmineSequencerEditorTest, ShowingTheSequencerPageFetchesItsFirstTab)
{
    fillEightSequences();
    ASSERT_TRUE (connectAndSync());
    // Reading at connection is over here, so what is counted below comes from showing the page.
    sim->clearReceived();

    pressSequencerButton();
    ASSERT_TRUE (fetched (0)) << "showing the page asks for tab 1";
    EXPECT_EQ ((int) (double) page().getCurrentValue (SequencerModel::lengthCode, 0), 8);
    EXPECT_EQ (grid (0).getNumNotes(), 3);
    EXPECT_EQ (requestsOf (0x71, 0), 8) << "one request per step";
    EXPECT_EQ (requestsOf (0x6F, 1), 0) << "only the shown tab";

    // Shown again after another page, the page fetches again.
    hub().changeDevicePage (0);
    // Work posted by the page change runs before the record is cleared and cannot be mistaken for
    // the new fetch.
    handleWhatCameAndPosted();
    sim->clearReceived();
    pressSequencerButton();
    EXPECT_TRUE (fetched (0));
}

// Two things could go wrong: a fetch cutting into the running sync, or one asked for too early and
// then forgotten. The test holds the sync in place, opens the page, lets go and counts the
// requests.
TEST_F (ErmineSequencerEditorTest, ThePageShownWhileTheSyncRunsFetchesItsTabOnceTheSyncIsThrough)
{
    fillEightSequences();

    // The person opens the page while the connection's sync runs: its passes wait until the click is in, however
    // fast the sync would otherwise be through.
    traffic.holdPassesInTransit ([this] { return sim.get(); });
    // Shared with the callback, so the flag still exists if a failed ASSERT leaves the test while
    // the hold is in place.
    auto held = std::make_shared<bool> (true);
    traffic.holdPassesWhile ([held] { return *held; });
    hub().tick();
    // Both are needed: the sync has to be running, and the button to press has to be there.
    ASSERT_TRUE (waitUntil ([this] { return device().getStatus() == DEVICE_SYNCING && hub().getPanel().getNumPageButtons() == 2; }))
        << "the sync at connection begins and the page buttons show";
    pressSequencerButton();
    ASSERT_FALSE (device().isSynced()) << "the page came while the sync ran";
    EXPECT_EQ (requestsOf (0x6F, 0), 0) << "nothing is fetched while the sync runs";
    *held = false;
    traffic.holdPassesWhile ({});

    ASSERT_TRUE (fetched (0)) << "the shown tab is fetched once the sync is through";
    EXPECT_TRUE (device().isSynced());
    EXPECT_EQ ((int) (double) page().getCurrentValue (SequencerModel::lengthCode, 0), 8);
    EXPECT_EQ (grid (0).getNumNotes(), 3);
    EXPECT_EQ (requestsOf (0x6F, 0), 1) << "once";
    EXPECT_EQ (requestsOf (0x6F, 1), 0) << "only the shown tab";

    // Ready again after its own fetch, the page does not fetch once more: five of the hub's ticks, each once all
    // that went before has arrived, so a second fetch would have reached the controller by the end (a fetch also
    // starts a job of its own).
    const auto* fetch = imp().getSyncJob();
    for (int i = 0; i < 5; ++i)
    {
        handleWhatCameAndPosted();
        traffic.settle (sim.get());
        hub().tick();
    }
    // The fifth tick may have posted or sent something too, so it gets the same chance to arrive
    // before the final count.
    handleWhatCameAndPosted();
    traffic.settle (sim.get());
    EXPECT_EQ (requestsOf (0x6F, 0), 1);
    EXPECT_EQ (imp().getSyncJob(), fetch);
}

// A project covers all eight sequences although the editor may have read just one. Loading must
// leave the others alone, or empty sequences would replace what the controller holds.
TEST_F (ErmineSequencerEditorTest, ASavedProjectLoadedBackLeavesTheSequencesItNeverReadAsTheControllerHoldsThem)
{
    fillEightSequences();
    ASSERT_TRUE (connectAndSync());
    pressSequencerButton();
    ASSERT_TRUE (fetched (0));
    // Taken before saving and loading, as the state the controller must be in at the end.
    const auto before = sorted (sim->getSequences());

    const auto file = home / "mine.ermine";
    ScriptedPrompts::current().fileAnswers = { file };
    ASSERT_TRUE (invoke (MainComponent::saveAsCmd));
    ASSERT_TRUE (file.existsAsFile());

    // The file holds tab 1 as read, and marks the seven it never read.
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto tree = juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
    // A missing mark reads as false, so tab 1 passes with no property at all, while the other
    // seven must carry it.
    for (int s = 0; s < 8; ++s)
    {
        const auto child = tree.getChildWithProperty ("name", "Seq" + juce::String (s + 1));
        ASSERT_TRUE (child.isValid());
        EXPECT_EQ ((bool) child.getProperty ("unread", false), s != 0) << s;
    }

    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers = { file };
    ASSERT_TRUE (invoke (MainComponent::loadCmd));
    ASSERT_TRUE (waitUntil ([&] { return device().isUpdated() && ready(); }));
    // The device counts as updated once its last write is sent; the comparison has to wait until
    // the controller has taken it.
    ASSERT_TRUE (pumpUntil ([this] { return traffic.settled (sim.get()); }, 60000)) << "everything sent reaches the controller";

    EXPECT_EQ (sorted (sim->getSequences()), before) << "all eight sequences as they were";
    // 0x73 erases a sequence ahead of its rewriting, so one erase for index 0 means the other
    // seven were not touched.
    EXPECT_EQ (sentWith (0x73), (std::vector<std::vector<int>> { { 0x73, 0 } })) << "only the sequence read is written";
    EXPECT_EQ (grid (0).getNumNotes(), 3);
}

// Takes the marks out of a fresh project to get a file without them. Here all eight sequences must
// be written, but just the first is compared: it is the one the editor had read, so its notes are
// known to be in the file.
TEST_F (ErmineSequencerEditorTest, AProjectWithoutMarksAsOlderVersionsWroteItStillLoadsAndWritesEverySequence)
{
    fillEightSequences();
    ASSERT_TRUE (connectAndSync());
    pressSequencerButton();
    ASSERT_TRUE (fetched (0));
    const auto first = sorted (sim->getSequences())[0];

    const auto file = home / "old.ermine";
    ScriptedPrompts::current().fileAnswers = { file };
    ASSERT_TRUE (invoke (MainComponent::saveAsCmd));
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    auto tree = juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
    // A ValueTree is a handle to shared data, so removing the property from the loop's copy
    // changes the tree itself.
    for (auto child : tree)
        child.removeProperty ("unread", nullptr);
    juce::FileOutputStream out (file);
    out.setPosition (0);
    out.truncate();
    tree.writeToStream (out);
    // The stream is still open while the file is loaded below, so its buffer must reach the disk
    // first.
    out.flush();

    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers = { file };
    ASSERT_TRUE (invoke (MainComponent::loadCmd));
    ASSERT_TRUE (waitUntil ([&] { return device().isUpdated() && ready(); }));
    ASSERT_TRUE (pumpUntil ([this] { return traffic.settled (sim.get()); }, 60000)) << "everything sent reaches the controller";

    EXPECT_EQ (sentWith (0x73).size(), 8u) << "such a file holds all eight, and all eight are written";
    EXPECT_EQ (sorted (sim->getSequences())[0], first);
}

//==============================================================================
TEST_F (ErmineSequencerEditorTest, TheTabBarsSyncButtonStandsWithItsLabelWhereItBelongs)
{
    ASSERT_TRUE (connectAndSync());
    pressSequencerButton();
    ASSERT_TRUE (fetched (0));
    handleWhatCameAndPosted();

    auto& bar = page().getSequence (0).getTabBar();
    auto& sync = bar.getSyncButton();
    // Relative to the tab bar; the checks that follow compare what is really on the screen.
    EXPECT_EQ (sync.getBounds(), juce::Rectangle<int> (470, 24, 60, 24));
    ASSERT_TRUE (sync.isShowing());

    // On the screen: the whole button inside the bar, drawn as the button alone draws itself.
    const auto area = sync.getScreenBounds() - window->getScreenPosition();
    // Subtracting the window's position turns screen coordinates into those of the grabbed window
    // picture.
    ASSERT_TRUE ((bar.getScreenBounds() - window->getScreenPosition()).contains (area));
    const auto alone = sync.createComponentSnapshot (sync.getLocalBounds());
    bool same = false;
    juce::Image shown;
    // The window is painted some time after the page shows, so the grab is repeated until it
    // matches. Fewer than one pixel in twenty may differ: 72 of the button's 60 * 24.
    pumpUntil ([&]
    {
        shown = screen::grab (*window, area);
        same = shown.isValid() && screen::countDifferentPixels (shown, alone, 24) < area.getWidth() * area.getHeight() / 20;
        return same;
    }, 60000);
    EXPECT_TRUE (same) << "the button is on the screen as it draws itself";
    keepScreenshot (shown, "sync-button.png");
    keepScreenshot (alone, "sync-button-alone.png");
    keepScreenshot (screen::grab (*window), "sequencer-page.png");

    // Its label: the button's text is drawn in its middle.
    const auto background = shown.getPixelAt (3, 3);
    // Needed besides the comparison above, which a button without text would pass, being blank in
    // both pictures. Of the 30 * 12 pixels in the middle, more than 20 must stand out from the
    // colour near the corner.
    int textPixels = 0;
    for (int y = 6; y < 18; ++y)
        for (int x = 15; x < 45; ++x)
        {
            const auto c = shown.getPixelAt (x, y);
            textPixels += std::abs (c.getBrightness() - background.getBrightness()) > 0.3f ? 1 : 0;
        }
    EXPECT_GT (textPixels, 20) << "\"Sync\" is readable";
    EXPECT_EQ (sync.getButtonText(), "Sync");
}

//==============================================================================
TEST_F (ErmineSequencerEditorTest, AGateChangeRelengthsTheNotesAsTheNextFetchReadsThem)
{
    fillEightSequences();
    ASSERT_TRUE (connectAndSync());
    pressSequencerButton();
    ASSERT_TRUE (fetched (0));

    // The combo's id and the note length it gives, in steps. 20 and 60 read as percentages, but id
    // 1 stands for 0.99.
    struct Case { int id; float length; };
    for (const auto& c : { Case { 20, 0.2f }, Case { 1, 0.99f }, Case { 60, 0.6f } })
    {
        SCOPED_TRACE (c.id);
        sim->clearReceived();
        page().getSequence (0).getTabBar().getGateCombo().setSelectedId (c.id, juce::sendNotificationSync);
        // The change must have gone out before the lengths are read, or the later fetch could
        // still bring the old gate.
        ASSERT_TRUE (waitUntil ([&] { return ! sentWith (0x6D).empty(); }));

        std::vector<std::tuple<int, int, float, int>> shown;
        for (int i = 0; i < grid (0).getNumNotes(); ++i)
        {
            auto* n = grid (0).getNoteAt (i);
            EXPECT_FLOAT_EQ (n->length, c.length);
            // At 80 pixels a step, 0.2 gives 16 and 0.99 gives 79.2, rounded to 79.
            EXPECT_EQ (n->getWidth(), juce::roundToInt (c.length * stepWidth)) << "drawn as long";
            shown.emplace_back (n->row, (int) n->start, n->length, n->getWidth());
        }

        // The tab's Sync button reads the controller again: the same lengths.
        page().getSequence (0).getTabBar().getSyncButton().triggerClick();
        ASSERT_TRUE (fetched (0));
        std::vector<std::tuple<int, int, float, int>> read;
        for (int i = 0; i < grid (0).getNumNotes(); ++i)
        {
            auto* n = grid (0).getNoteAt (i);
            read.emplace_back (n->row, (int) n->start, n->length, n->getWidth());
        }
        // The notes may come back in another order after the fetch, so both lists are sorted
        // before they are compared.
        std::sort (shown.begin(), shown.end());
        std::sort (read.begin(), read.end());
        EXPECT_EQ (shown, read);
    }
}

// Step 4 holds two notes, of which one is selected. That tells apart a message per note from one
// per step, and shows whether the unselected note follows.
TEST_F (ErmineSequencerEditorTest, RatchetCyclingGivesEveryStepOfTheSelectionOneMessageAndEveryNoteOfItsStepTheValue)
{
    SimMarten::Sequence s;
    s.length = 8;
    s.steps[2] = { 3, { { 60, 100, 3 } } };
    s.steps[4] = { 1, { { 48, 100, 3 }, { 52, 100, 3 } } };
    sim->setSequence (0, s);
    ASSERT_TRUE (connectAndSync());
    pressSequencerButton();
    ASSERT_TRUE (fetched (0));
    handleWhatCameAndPosted();

    auto* onTwo = noteAt (0, 60, 2);
    auto* onFour = noteAt (0, 48, 4);
    auto* otherOnFour = noteAt (0, 52, 4);
    ASSERT_TRUE (onTwo != nullptr && onFour != nullptr && otherOnFour != nullptr);

    // Shift-click selects the step-2 note, Ctrl adds the step-4 note, Alt + right click on the step-2 note.
    click (*onTwo, { 5, 5 }, shift | left);
    grid (0).selectNote (onFour, false);
    sim->clearReceived();
    // The click lands on one selected note but must act on the whole selection.
    click (*onTwo, { 5, 5 }, alt | right);
    // Waits for two messages or more, so that one too many is caught by the exact comparison
    // below.
    ASSERT_TRUE (waitUntil ([&] { return sentWith (0x58).size() >= 2; }));
    handleWhatCameAndPosted();

    // Sequence, step and new ratchet follow the command. Each step goes up from its own value, 3
    // to 4 and 1 to 2, so the clicked note's value is not copied to the other.
    EXPECT_EQ (sentWith (0x58), (std::vector<std::vector<int>> { { 0x58, 0, 2, 4 }, { 0x58, 0, 4, 2 } }));
    EXPECT_EQ (onTwo->ratchet, 4);
    EXPECT_EQ (onFour->ratchet, 2);
    EXPECT_EQ (otherOnFour->ratchet, 2) << "the ratchet belongs to the step";
    EXPECT_EQ (sim->getSequence (0).steps.at (2).ratchet, 4);
    EXPECT_EQ (sim->getSequence (0).steps.at (4).ratchet, 2);

    // What the editor shows is what the controller holds.
    page().getSequence (0).getTabBar().getSyncButton().triggerClick();
    ASSERT_TRUE (fetched (0));
    EXPECT_EQ (noteAt (0, 60, 2)->ratchet, 4);
    EXPECT_EQ (noteAt (0, 48, 4)->ratchet, 2);
    EXPECT_EQ (noteAt (0, 52, 4)->ratchet, 2);
}

TEST_F (ErmineSequencerEditorTest, InsertAndMoveRefuseASecondNoteOfOnePitchOnAStep)
{
    SimMarten::Sequence s;
    s.length = 8;
    // A gate of 20 draws the notes 16 pixels wide, which leaves most of each 80-pixel cell free to
    // click on.
    s.gate = 20;
    s.steps[4] = { 1, { { 48, 100, 3 } } };
    s.steps[6] = { 1, { { 48, 100, 3 } } };
    sim->setSequence (0, s);
    ASSERT_TRUE (connectAndSync());
    pressSequencerButton();
    ASSERT_TRUE (fetched (0));
    handleWhatCameAndPosted();
    const auto held = sim->getSequence (0);
    auto& g = grid (0);
    // The middle of the row of note 48: 79 * 18 + 9 = 1431.
    const int y = (127 - 48) * rowHeight + rowHeight / 2;

    // Ctrl + click in the uncovered part of the cell: step 4 already holds note 48.
    sim->clearReceived();
    // One point on each side of the cell's middle: x = 402 and 442 both lie in step 4, which ends
    // at 452. Rounding to the nearest step would put the second on step 5 and add a note there.
    for (int x : { keyWidth + 4 * stepWidth + 30, keyWidth + 4 * stepWidth + 70 })
    {
        const juce::Point<int> at (x, y);
        g.mouseDown (mouseEvent (g, at, command | left, at));
        g.mouseUp (mouseEvent (g, at, command | left, at));
    }
    handleWhatCameAndPosted();
    EXPECT_EQ (g.getNumNotes(), 2);
    EXPECT_TRUE (sentWith (0x68).empty()) << "nothing sent";

    // Dragging the step-6 note onto step 4 is refused the same way.
    auto* six = noteAt (0, 48, 6);
    ASSERT_NE (six, nullptr);
    click (*six, { 5, 5 }, shift | left);
    const juce::Point<int> from (5, 5);
    six->mouseDown (mouseEvent (*six, from, shift | left, from));
    // Positions are relative to the note, so -160 pixels means two steps to the left, from 6 to 4,
    // with the press point unchanged.
    six->mouseDrag (mouseEvent (*six, from.translated (-2 * stepWidth, 0), shift | left, from, true));
    six->mouseUp (mouseEvent (*six, from.translated (-2 * stepWidth, 0), shift | left, from, true));
    handleWhatCameAndPosted();
    EXPECT_EQ ((int) six->start, 6);
    EXPECT_TRUE (sentWith (0x6A).empty());
    // Compares everything the controller holds for the sequence, so a partial move, such as a lost
    // or changed note, would show as well.
    EXPECT_EQ (sim->getSequence (0), held);

    // Another pitch on that step is still welcome.
    const juce::Point<int> at (keyWidth + 4 * stepWidth + 30, y - 2 * rowHeight);
    g.mouseDown (mouseEvent (g, at, command | left, at));
    g.mouseUp (mouseEvent (g, at, command | left, at));
    // Two rows higher is note 50, which step 4 does not hold yet: the refusal is about the pitch,
    // not about the step being taken.
    EXPECT_EQ (g.getNumNotes(), 3);
}

//==============================================================================
TEST_F (ErmineSequencerEditorTest, AfterAFetchTheGridShowsItsFirstStepAndNoNoteIsDrawnOverTheKeys)
{
    // 64 steps at 80 pixels make the grid far wider than the window, so it has to scroll, and
    // three notes on each step leave something to slide under the keys at any position.
    SimMarten::Sequence s;
    s.length = 64;
    for (int step = 0; step < 64; ++step)
        s.steps[step] = { 1, { { 72, 127, 3 }, { 70, 127, 3 }, { 67, 127, 3 } } };
    sim->setSequence (0, s);
    ASSERT_TRUE (connectAndSync());
    pressSequencerButton();
    ASSERT_TRUE (fetched (0));
    handleWhatCameAndPosted();

    auto& g = grid (0);
    ASSERT_NE (g.viewport, nullptr);
    EXPECT_EQ (g.viewport->getViewPositionX(), 0) << "the first step is shown";
    auto* first = noteAt (0, 72, 0);
    ASSERT_NE (first, nullptr);

    // Scroll the first notes to the rows in view and half under the key column, as a person scrolls.
    for (int x : { 0, 40, 1560 })
    {
        SCOPED_TRACE (x);
        // Puts note 74 in the top row, with the notes at 72, 70 and 67 just below it. At x = 40
        // half a step lies under the key column, and at 1560 nineteen and a half do.
        g.viewport->setViewPosition (x, (127 - 74) * rowHeight);
        handleWhatCameAndPosted();

        auto& keys = *g.rowBackground;
        ASSERT_TRUE (keys.isShowing());
        // The part of the key column the viewport shows (its scroll bars aside), in the window.
        const auto inGrid = keys.getBounds().getIntersection (g.viewport->getViewArea());
        const auto area = window->getLocalArea (&g, inGrid);
        // The same part of the key column drawn by itself, with no notes near it, as the picture
        // to compare with.
        const auto keysAlone = keys.createComponentSnapshot (keys.getLocalArea (&g, inGrid));
        bool clean = false;
        juce::Image shown;
        pumpUntil ([&]
        {
            shown = screen::grab (*window, area);
            // Allows less than one line of pixels to differ over the whole area, far less than a
            // note in an 18-pixel row would change.
            clean = shown.isValid() && screen::countDifferentPixels (shown, keysAlone, 24) < area.getWidth();
            return clean;
        }, 60000);
        keepScreenshot (shown, "keys-" + juce::String (x) + ".png");
        keepScreenshot (keysAlone, "keys-alone-" + juce::String (x) + ".png");
        keepScreenshot (screen::grab (*window), "grid-" + juce::String (x) + ".png");
        EXPECT_TRUE (clean) << "the key column shows only keys";
    }
}
