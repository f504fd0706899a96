/*
 * Runs the hub's light effects page end to end against a simulated controller: pads are played on
 * the simulator, pass through the current track's chain of devices, and come back as LED colours
 * that the tests read. Most tests begin with showPage(), which connects, opens page 2 and waits
 * for program mode, and then add devices or edit the page's controls directly. Work crosses the
 * message loop, so results are awaited with pumpUntil, and a check that nothing happens pumps for
 * a fixed time first. Page 2 is the page under test, while pages 0 and 1 serve to hide it. Notes,
 * grid positions and LED indices are three separate numberings, converted by positionOfNote and
 * ledForPosition.
 */
#include "../../../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "SimBeluga.h"
#include "SimHubFixture.h"
#include "MouseWheel.h"
#include "TestHelpers.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/lights/Delay.h"
#include "beluga/lights/Hold.h"
#include "beluga/lights/LightOutput.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Pattern.h"
#include "beluga/lights/Track.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/PaintEditor.h"
#include "KeyFocusRule.h"
#include "PeerMouse.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "beluga/pages/lights/PatternWindowContent.h"
#include "common/WorkerThread.h"

#include "../PageTestSupport.h"
#include "MenuDriver.h"

using namespace Solvane;
using namespace Solvane::Beluga;
using Fixture = SimHubFixture<SimBeluga>;

/**
    "Light Effects" as the hub shows it, against a simulated Beluga in the port folder: the
    controller's pads are played by the simulator, and what the page's engine lights arrives at
    the simulator's LEDs.
*/
class LightPageSimulatorTest : public Fixture
{
protected:
    // The port folder and the tick override are in place before startSimAndHub, so the simulator
    // and the hub start with both already set.
    void SetUp() override
    {
        Fixture::SetUp();
        (folder / "usb").createDirectory();
        WorkerThread::setTickOverrideMs (10);
        startSimAndHub (folder.get());
        // On screen, as in the application: the page acts only while it shows.
        hub->setSize (1200, 800);
        hub->addToDesktop (0);
        hub->setVisible (true);
    }

    // The tick override and the scripted prompts are reached through static calls and so outlive
    // the fixture. They are put back here, after the base class has torn down, or they would carry
    // over into the next test in the process.
    void TearDown() override
    {
        Fixture::TearDown();
        WorkerThread::setTickOverrideMs (0);
        ScriptedPrompts::current().reset();
    }

    BelugaDevice& device() { return findDevice<BelugaDevice>(); }

    // The casts are to references, so a device with another implementation, or another page at
    // index 2, throws std::bad_cast instead of yielding a null pointer.
    BelugaDeviceImpV010000& imp() { return dynamic_cast<BelugaDeviceImpV010000&> (*device().getImplementation()); }
    BelugaLightEffectsV010000& page() { return dynamic_cast<BelugaLightEffectsV010000&> (*imp().getPage (2)); }

    // Returns false when the device isn't ready within the limit. The null check comes first in
    // the condition because device() needs a device to be found.
    bool connect()
    {
        hub->tick();
        return tickHubUntil ([this] { return hub->getCurrentDevice() != nullptr && device().getStatus() == DEVICE_READY; }, 30000);
    }

    /** Connected, the Light Effects page shown and the controller in program mode. */
    void showPage()
    {
        // The ASSERT macros leave the function with a plain return, which is why this helper is
        // void.
        ASSERT_TRUE (connect());
        hub->changeDevicePage (2);
        ASSERT_EQ (hub->getShownPage(), &page());
        ASSERT_TRUE (page().isShowing());
        // Tests play pads as soon as this helper returns, so the wait is on the simulator's own
        // state and not just on the page being visible.
        ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000));
        page().setSize (1000, 600);
    }

    // The position must be one that has an LED: ledForPosition gives a negative number for the
    // others, and the cast would turn that into a huge index. Loops over a range of positions have
    // to filter first.
    SimBeluga::Led ledAt (int position) { return sim->getLeds()[(size_t) LightOutput::ledForPosition (position)]; }

    // Compares with the values the LEDs receive, so a full 63 in a Color is awaited here as 0x7F.
    // A LED that already has the wanted colour passes without any change, so waiting for dark
    // means something only after the LED was seen lit.
    bool ledBecomes (int position, int r, int g, int b)
    {
        return pumpUntil ([&] { auto l = ledAt (position); return l.r == r && l.g == g && l.b == b; }, 10000);
    }

    // Takes grey on the page's scale of 0 to 63 and widens it to the LED scale, with all three
    // channels equal.
    bool greyBecomes (int position, int grey)
    {
        const auto w = LightOutput::widen (grey);
        return ledBecomes (position, w, w, w);
    }
};

TEST_F (LightPageSimulatorTest, ShowingThePageEntersProgramModeWithItsOwnMessage)
{
    ASSERT_TRUE (connect());
    // Emptied before the page change, so that a match below can't come from messages sent while
    // connecting.
    sim->clearReceived();
    hub->changeDevicePage (2);
    ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000));

    // The message may stand anywhere among those received, but it has to match as a whole, length
    // included.
    bool found = false;
    for (auto& m : sim->getReceived())
        if (std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize())
            == std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x66, 0x01, 0xF7 })
            found = true;
    EXPECT_TRUE (found);
}

TEST_F (LightPageSimulatorTest, PlayedPadsAndButtonsLightTheirPositions)
{
    showPage();
    struct Row { bool note; int number; int position; };
    // Rows are flipped between notes and positions: the tens digit t becomes 9 - t and the units
    // digit stays. Note 11 gives 81, note 89 gives 19 and note 45 gives 55. Top buttons lie in a
    // straight line instead, number minus 103, so 104 is position 1 and 111 is position 8.
    const std::vector<Row> table { { true, 11, 81 }, { true, 89, 19 }, { true, 81, 11 }, { true, 45, 55 },
                                   { false, 104, 1 }, { false, 111, 8 } };
    for (auto row : table)
    {
        row.note ? sim->playPad (row.number, 127) : sim->playTopButton (row.number, 127);
        EXPECT_TRUE (greyBecomes (row.position, 63)) << row.number;
        // Value 0 is the release. Waiting for dark here follows a wait for light, so it shows a
        // real change.
        row.note ? sim->playPad (row.number, 0) : sim->playTopButton (row.number, 0);
        EXPECT_TRUE (greyBecomes (row.position, 0)) << row.number << " released";
    }
}

TEST_F (LightPageSimulatorTest, NumbersOutsideTheControllerAreIgnored)
{
    showPage();
    // Notes ending in 0 fall in column 0. Notes from 90 up would flip to row 0, where the top
    // buttons have their positions: 95 would come out as 5 and light a button if it were not
    // rejected.
    for (int note : { 10, 20, 90, 91, 95, 98, 99 })
        sim->playPad (note, 127);
    // 112 and 103 are the numbers just past either end of the top buttons' range, 104 to 111.
    sim->playTopButton (112, 127);
    sim->playTopButton (103, 127);
    sim->playPad (55, 127); // the sentinel, position 45: everything before it has arrived when it lights
    ASSERT_TRUE (greyBecomes (45, 63));
    // Positions without an LED are skipped before ledAt is called. Looking at red alone is enough,
    // because a pad lit through an empty chain is grey and has equal channels.
    for (int p = 0; p <= 100; ++p)
        if (p != 45 && LightOutput::ledForPosition (p) >= 0)
            EXPECT_EQ (ledAt (p).r, 0) << p;
}

TEST_F (LightPageSimulatorTest, VelocitiesBecomeGreyLevels)
{
    showPage();
    // The level is half the velocity, rounded down but at least 1: 127 gives 63, 64 gives 32 and 3
    // gives 1. Velocity 1 would halve to 0 and look like a release, so it is raised to 1.
    const std::vector<std::pair<int, int>> table { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 64, 32 }, { 127, 63 } };
    int note = 11;
    for (auto [velocity, grey] : table)
    {
        sim->playPad (note, velocity);
        EXPECT_TRUE (greyBecomes (BelugaLightEffectsV010000::positionOfNote (note), grey)) << velocity;
        // The next velocity goes to a fresh pad. The first three rows expect the same grey, so on
        // one pad the second and third would pass on the light left by the first.
        ++note;
    }
}

TEST_F (LightPageSimulatorTest, NothingWhileThePageIsHiddenAndLeavingStopsTheTracks)
{
    showPage();
    int arrived = 0; // every message from the controller, whether the page takes it or not
    device().controllerInput = [&arrived] (const juce::MidiMessage&) { ++arrived; };

    page().addDeviceToCurrentTrack (0, "Delay");
    // The chain owns the Delay, so this reference holds until deleteDevice (0) below and must not
    // be used after it.
    auto& delay = dynamic_cast<Delay&> (*page().currentChain()->devices[0]);
    // Held for its longest time: with the default half second, a stalled message thread could
    // take the press and let it out again before the test looks.
    delay.time.mode = false;
    delay.time.free = delay.time.freeMax;
    ASSERT_EQ (delay.time.free, 30000);
    sim->playPad (11, 127);
    ASSERT_TRUE (pumpUntil ([&] { return delay.numPendingJobs() > 0; }, 60000)) << "the press waits in the Delay";

    // Nothing is pumped between the page change and the job count, so the pending press has to be
    // dropped within changeDevicePage itself.
    hub->changeDevicePage (1);
    ASSERT_FALSE (page().isShowing());
    EXPECT_EQ (delay.numPendingJobs(), 0u) << "leaving the page stops every track";

    sim->playPad (12, 127);
    // The second arrival is the press of note 12. Without waiting for it, an empty Delay would
    // prove nothing, since the message might still be on its way.
    ASSERT_TRUE (pumpUntil ([&] { return arrived >= 2; }, 60000));
    EXPECT_EQ (delay.numPendingJobs(), 0u) << "the press while hidden was dropped";

    hub->changeDevicePage (2);
    // With the Delay gone, a press reaches the LEDs directly. Note 13 lights position 83, while 82
    // and 81 belong to notes 12 and 11, whose presses must not turn up late.
    page().deleteDevice (0);
    sim->playPad (13, 127);
    ASSERT_TRUE (greyBecomes (83, 63));
    EXPECT_EQ (ledAt (82).r, 0);
    EXPECT_EQ (ledAt (81).r, 0);
    // The callback holds a reference to the local counter, so it is removed before the counter
    // goes out of scope.
    device().controllerInput = {};
}

TEST_F (LightPageSimulatorTest, AnOperatorFromTheAddMenuChangesWhatThePadShows)
{
    showPage();
    // The person clicks the empty chain's plus button and picks Color > Paint from the menu it opens.
    ASSERT_TRUE (page().addButton.isShowing());
    ASSERT_TRUE (belugatest::MenuDriver::click (page().addButton));
    ASSERT_TRUE (belugatest::MenuDriver::choose ({ "Color", "Paint" })) << belugatest::MenuDriver::problem();
    // The chosen menu entry takes effect through the message loop, so the chain is polled until
    // the device is there.
    ASSERT_TRUE (pumpUntil ([this] { return page().currentChain()->devices.size() == 1; }, 60000));
    auto* paint = dynamic_cast<Paint*> (page().currentChain()->devices.at (0).get());
    ASSERT_NE (paint, nullptr);
    ASSERT_EQ (page().chainContent.cards.size(), 1u) << "its card is shown";
    paint->color = Color (63, 0, 0);

    // Cleared after the setup, so the message looked for below must come from this press. Its last
    // bytes are checked too: the LED's index followed by red, green and blue.
    sim->clearReceived();
    sim->playPad (44, 127);
    ASSERT_TRUE (ledBecomes (54, 0x7F, 0x00, 0x00));
    bool sent = false;
    for (auto& m : sim->getReceived())
        if (std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize())
            == std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x70, 0x03, LightOutput::ledForPosition (54),
                                  0x7F, 0x00, 0x00, 0xF7 })
            sent = true;
    EXPECT_TRUE (sent);

    // Index 0 is the Paint's place in the chain. The next press uses note 45, because note 44
    // hasn't been released and its pad is still red.
    page().handleTitleMenu (0, "Mute");
    sim->playPad (45, 127);
    EXPECT_TRUE (greyBecomes (55, 63)) << "a muted Paint passes the grey";
}

TEST_F (LightPageSimulatorTest, APreviewCardShowsWhatPassesAndAClickOnItLightsThePad)
{
    showPage();
    // Order matters: the Preview stands after the Paint and so sees the painted green, not the
    // grey of the press.
    page().addDeviceToCurrentTrack (0, "Paint");
    page().addDeviceToCurrentTrack (1, "Preview");
    dynamic_cast<Paint&> (*page().currentChain()->devices[0]).color = Color (0, 63, 0);
    page().resized();
    ASSERT_EQ (page().chainContent.previews.size(), 1u);
    auto& preview = *page().chainContent.previews[0];

    sim->playPad (44, 127); // position 54
    ASSERT_TRUE (ledBecomes (54, 0, 0x7F, 0));
    EXPECT_TRUE (pumpUntil ([&] { return preview.screen[54] == Color (0, 63, 0); }, 60000)) << "the card shows what its Preview saw";

    // Cells are counted from the top left: 8 in the top row, then 9 in each row below. Two full
    // rows and two more cells give 8 + 18 + 2 = 28, which is position 33.
    const int cell = 8 + 9 * 2 + 2; // row 3 from the top, column 3: position 33
    ASSERT_EQ (PreviewControl::cellPosition (cell), 33);
    auto centre = preview.cells[(size_t) cell].getCentre();
    preview.mouseDown (belugatest::mouseAt (preview, centre));
    // Green and not grey is expected, so the click has to travel through the Paint like a pad
    // press, although the Preview comes later in the chain.
    EXPECT_TRUE (ledBecomes (33, 0, 0x7F, 0)) << "a click on the picture is a press";
    preview.mouseUp (belugatest::mouseAt (preview, centre));
    EXPECT_TRUE (ledBecomes (33, 0, 0, 0));
}

// The person plays a pattern's frames on the controller and then opens another page: the preview ends
// there, what it lit goes dark, and nothing it would still have shown reaches the controller.
TEST_F (LightPageSimulatorTest, APatternPreviewEndsAndGoesDarkWhenThePageIsHidden)
{
    showPage();
    page().addDeviceToCurrentTrack (0, "Pattern");
    auto& pattern = dynamic_cast<Pattern&> (*page().currentChain()->devices.at (0));
    pattern.frames.resize (3);
    for (size_t f = 0; f < pattern.frames.size(); ++f)
    {
        // The frames differ in red, 20, 40 and 60, so the LED value tells which one is showing.
        // All stay within the limit of 63.
        for (int position : { 8, 18, 28, 38, 54 })
            pattern.frames[f].screen[(size_t) position] = Color ((std::uint8_t) (20 * (f + 1)), 0, 0);
        pattern.frames[f].time.mode = false;
        pattern.frames[f].time.free = 600000; // the test steps the preview itself
    }
    auto* editor = dynamic_cast<PatternEditor*> (page().chainContent.cards.at (0)->editor.get());
    ASSERT_NE (editor, nullptr);
    editor->editButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor->window != nullptr; }, 60000));
    // The safe pointer turns null if the window is deleted, which lets the test check at the end
    // of a round that it is still open.
    juce::Component::SafePointer<PatternWindow> window (editor->window.getComponent());
    auto& content = *window->getPatternContent();

    struct Case
    {
        const char* name;
        int otherPage;
        juce::TextButton* button;
    };
    for (const auto& c : { Case { "Custom Mode after Play", 0, &content.playButton },
                           Case { "Program Mode after Fire", 1, &content.fireButton } })
    {
        SCOPED_TRACE (c.name);
        if (! page().isShowing())
        {
            hub->changeDevicePage (2);
            ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000));
        }
        // triggerClick posts the click instead of running it, so the wait for the LED is also what
        // delivers it.
        c.button->triggerClick();
        ASSERT_TRUE (ledBecomes (54, LightOutput::widen (20), 0, 0)) << "the preview shows the first frame";
        ASSERT_TRUE (content.isPreviewing());

        hub->changeDevicePage (c.otherPage);
        ASSERT_FALSE (page().isShowing());
        // Checked without pumping: the preview must be over by the time changeDevicePage returns.
        EXPECT_FALSE (content.isPreviewing());
        for (int position : { 8, 18, 28, 38, 54 })
            EXPECT_TRUE (ledBecomes (position, 0, 0, 0)) << "leaving darkens what the preview lit: " << position;
        // The condition is never true, so this just runs the message loop for the whole time. Late
        // messages from leaving the page arrive before the record is cleared.
        pumpUntil ([] { return false; }, 200);
        sim->clearReceived();
        // Called by hand because the frames last far too long for the timer to fire. A preview
        // that had only gone dark, without ending, would send its next frame here.
        content.timerCallback(); // the step that would have shown the second frame
        pumpUntil ([] { return false; }, 200);
        EXPECT_TRUE (sim->getReceived().empty()) << "nothing more is sent while the page is hidden";
        EXPECT_NE (window.getComponent(), nullptr) << "the window stays open";

        hub->changeDevicePage (2);
        ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000));
        pumpUntil ([] { return false; }, 200);
        EXPECT_EQ (ledAt (54).r, 0) << "dark also after going back";
    }
}

TEST_F (LightPageSimulatorTest, APatternPreviewGoesDarkWhenItsOperatorOrWindowGoesMidPreview)
{
    showPage();
    // However the operator goes, the window closes and what its preview lit goes out; so too when the
    // person closes the window mid-preview.
    juce::Component::SafePointer<PatternWindow> window;
    // The window pointer is captured by reference, because it is assigned anew in the loop and the
    // Escape entry must act on that round's window.
    const std::vector<std::pair<const char*, std::function<void()>>> removals {
        { "its card's close button", [this] { page().chainContent.cards[0]->closeButton.triggerClick(); } },
        { "Escape on the window", [&window] { window->escapeKeyPressed(); } },
        { "a new project", [this] { juce::String error; page().applyProject (juce::JSON::parse ("{ \"tracks\": [] }"), error); } },
    };
    for (auto& [how, remove] : removals)
    {
        // The Pattern goes in at index 0 in every round, so devices.at (0) and cards.at (0) belong
        // to this round even if an earlier way of closing left its Pattern in the chain.
        page().addDeviceToCurrentTrack (0, "Pattern");
        auto& pattern = dynamic_cast<Pattern&> (*page().currentChain()->devices.at (0));
        pattern.frames[0].screen[54] = Color (63, 0, 0);
        pattern.frames[0].time.mode = false;
        pattern.frames[0].time.free = 600000; // the preview's own end never comes during the test
        auto* editor = dynamic_cast<PatternEditor*> (page().chainContent.cards.at (0)->editor.get());
        ASSERT_NE (editor, nullptr) << how;

        editor->editButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return editor->window != nullptr; }, 60000)) << how;
        window = editor->window.getComponent();
        window->getPatternContent()->fireButton.triggerClick();
        ASSERT_TRUE (ledBecomes (54, 0x7F, 0, 0)) << how << ": Fire shows the frame";

        // This may destroy the Pattern and its editor, so from here on the test reads just the
        // safe pointer and the simulator's LEDs.
        remove();
        EXPECT_TRUE (pumpUntil ([&] { return window == nullptr; }, 60000)) << how << ": the window closes";
        EXPECT_TRUE (ledBecomes (54, 0, 0, 0)) << how << ": the preview's LEDs go dark";
    }
}

TEST_F (LightPageSimulatorTest, PlayAndFireLightTheControllerOnlyWhileThePageShows)
{
    showPage();
    page().addDeviceToCurrentTrack (0, "Pattern");
    auto& pattern = dynamic_cast<Pattern&> (*page().currentChain()->devices.at (0));
    pattern.frames[0].screen[54] = Color (63, 0, 0);
    pattern.frames[0].time.mode = false;
    pattern.frames[0].time.free = 600000;
    auto* editor = dynamic_cast<PatternEditor*> (page().chainContent.cards.at (0)->editor.get());
    ASSERT_NE (editor, nullptr);
    editor->editButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor->window != nullptr; }, 60000));
    juce::Component::SafePointer<PatternWindow> window (editor->window.getComponent());
    auto& content = *window->getPatternContent();
    EXPECT_TRUE (content.playButton.isEnabled());

    // The person paints Program Mode's LEDs, then clicks Play and Fire in the still open window.
    for (int page : { 1, 0 })
    {
        SCOPED_TRACE (page == 1 ? "Program Mode" : "Custom Mode");
        hub->changeDevicePage (page);
        // The loop variable hides the fixture's page() method, so the call needs this->.
        ASSERT_FALSE (this->page().isShowing());
        pumpUntil ([] { return false; }, 200);
        sim->clearReceived();

        // The clicks are sent despite the disabled state, so a button that merely looked disabled
        // would still be caught.
        for (auto* button : { &content.playButton, &content.fireButton })
        {
            EXPECT_FALSE (button->isEnabled());
            EXPECT_EQ (button->getTooltip(), PatternWindowContent::previewHint);
            button->triggerClick();
        }
        EXPECT_TRUE (content.infoLabel.getText().contains (PatternWindowContent::previewHint));
        // This goes past the buttons, so the preview itself has to refuse while the page is
        // hidden. The pump after it gives the posted clicks and any messages time to show up.
        content.startPreview ({ 0 }); // even when asked directly
        pumpUntil ([] { return false; }, 300);
        EXPECT_FALSE (content.isPreviewing());
        EXPECT_TRUE (sim->getReceived().empty()) << "no LED entry and no all-off reaches the controller";
    }

    hub->changeDevicePage (2);
    ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000));
    EXPECT_TRUE (content.fireButton.isEnabled());
    EXPECT_FALSE (content.infoLabel.getText().contains (PatternWindowContent::previewHint));
    // The same window is used again, without reopening, so its buttons must have followed the
    // page's return.
    content.fireButton.triggerClick();
    EXPECT_TRUE (ledBecomes (54, 0x7F, 0, 0)) << "back on the page, Fire lights the frame";
}

TEST_F (LightPageSimulatorTest, APadReleasedWhileThePageWasHiddenLightsAgainWhenPressedOnReturn)
{
    showPage();
    // Note 55 is position 45, since the tens digit becomes 9 - 5 = 4.
    const int note = 55, position = BelugaLightEffectsV010000::positionOfNote (note);

    struct Case
    {
        const char* name;
        int otherPage;
    };
    for (const auto& c : { Case { "Custom Mode", 0 }, Case { "Program Mode", 1 } })
    {
        SCOPED_TRACE (c.name);
        sim->playPad (note, 127);
        ASSERT_TRUE (greyBecomes (position, 63));

        // The pad is still held at this point, so the page sees the press but not the release that
        // follows.
        hub->changeDevicePage (c.otherPage);
        int arrived = 0;
        device().controllerInput = [&arrived] (const juce::MidiMessage&) { ++arrived; };
        sim->playPad (note, 0); // released while another page shows
        // Waits until the release has really reached the device. Going back sooner could let the
        // page receive it after all, and the case would not be tested.
        ASSERT_TRUE (pumpUntil ([&] { return arrived >= 1; }, 60000));
        device().controllerInput = {};

        hub->changeDevicePage (2);
        ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000));
        pumpUntil ([] { return false; }, 200);
        EXPECT_EQ (ledAt (position).r, 0) << "leaving put out what the page had lit";

        sim->clearReceived();
        sim->playPad (note, 127);
        EXPECT_TRUE (greyBecomes (position, 63)) << "the press lights again";
        // The release leaves the pad dark for the next round, whose first wait would otherwise
        // pass on the old light.
        sim->playPad (note, 0);
        EXPECT_TRUE (greyBecomes (position, 0));
    }
}

TEST_F (LightPageSimulatorTest, TheBpmSliderSetsTheTempoThePatternPreviewSteps)
{
    showPage();
    page().addDeviceToCurrentTrack (0, "Pattern");
    auto& pattern = dynamic_cast<Pattern&> (*page().currentChain()->devices.at (0));
    pattern.frames.resize (2);
    // Both frames get the same length, so the interval read below doesn't depend on which of them
    // is showing.
    for (auto& frame : pattern.frames)
    {
        frame.screen[54] = Color (63, 0, 0);
        frame.time.mode = true;
        frame.time.step = 7; // a whole bar: 240000 / bpm ms
    }
    auto* editor = dynamic_cast<PatternEditor*> (page().chainContent.cards.at (0)->editor.get());
    ASSERT_NE (editor, nullptr);
    editor->editButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor->window != nullptr; }, 60000));
    auto& content = *editor->window->getPatternContent();

    // The slider's arrows and typed values reach the engine's tempo, which times each frame.
    const std::pair<int, int> cases[] { { 120, 2000 }, { 240, 1000 }, { 60, 4000 }, { 999, 240 } };
    for (const auto& [bpm, frameMs] : cases)
    {
        SCOPED_TRACE (bpm);
        // The synchronous notification runs the slider's listeners before setValue returns, so the
        // engine's tempo can be checked on the next line without pumping.
        page().bpmSlider.setValue (bpm, juce::sendNotificationSync);
        EXPECT_EQ (page().project.runtime.bpm, bpm);
        content.playButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return content.isPreviewing(); }, 60000));
        EXPECT_EQ (content.previewInterval(), frameMs);
        // Stopped so that the next round's wait for isPreviewing() sees a new preview, timed with
        // the new tempo, and not this one.
        content.haltPreview();
    }
}

TEST_F (LightPageSimulatorTest, ATrackTabsBoxSwitchesWhetherItsTrackLightsThePads)
{
    showPage();
    // Returns the first track item in the list, which the test takes to be that of tracks[0]. It
    // is looked up afresh in each round, so no pointer is kept across a toggle.
    auto findItem = [this]() -> BelugaTrackItem*
    {
        for (auto* c : page().trackList.getChildren())
            if (auto* item = dynamic_cast<BelugaTrackItem*> (c))
                return item;
        return nullptr;
    };

    const std::pair<bool, int> cases[] { { false, 0 }, { true, 63 }, { false, 0 } };
    int note = 11;
    for (const auto& c : cases)
    {
        const bool enabled = c.first;
        const int grey = c.second;
        SCOPED_TRACE (enabled ? "ticked" : "unticked");
        auto* item = findItem();
        ASSERT_NE (item, nullptr);
        // A click flips the box, so it is sent just when the state differs from the one wanted.
        if (item->enableToggle.getToggleState() != enabled)
            item->enableToggle.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return item->enableToggle.getToggleState() == enabled; }, 60000));
        EXPECT_EQ (page().project.tracks[0]->enabled, enabled);

        const int position = BelugaLightEffectsV010000::positionOfNote (note);
        sim->playPad (note, 127);
        if (enabled)
            EXPECT_TRUE (greyBecomes (position, grey));
        else
        {
            // Waiting for grey 0 would succeed at once, before the press had even arrived, because
            // this pad was never lit. A fixed pump gives a wrong light time to appear.
            pumpUntil ([] { return false; }, 300);
            EXPECT_EQ (ledAt (position).r, 0) << "an unticked track lights nothing";
        }
        sim->playPad (note, 0);
        ++note;
    }
}

TEST_F (LightPageSimulatorTest, TheWheelScrollsPastTheCardsSlidersUntilOneIsClicked)
{
    showPage();
    hub->toFront (true);
    ASSERT_TRUE (pumpUntil ([this] { return hub->getPeer() != nullptr && hub->getPeer()->isFocused(); })) << "the window never took the keys";
    // The current chain length is the index, so each device is appended after the ones before it.
    for (const auto* name : { "Fade", "Loop", "Delay", "Hold" })
        page().addDeviceToCurrentTrack ((int) page().currentChain()->devices.size(), name);
    page().resized();
    pumpMessages (20);

    std::vector<juce::Slider*> sliders { &page().bpmSlider };
    // A std::function, because the lambda has to call itself. It goes on into the children of
    // sliders too.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* slider = dynamic_cast<juce::Slider*> (child))
                sliders.push_back (slider);
            collect (*child);
        }
    };
    for (auto& card : page().chainContent.cards)
        collect (*card);
    // Guards the loops below, which would pass without testing anything if no sliders were found.
    ASSERT_GE (sliders.size(), 9u);

    const auto wheelOver = [] (juce::Component& c) { turnWheelOver (c, -0.5f); };

    // A separate pass over all sliders, before any of them is clicked, as the click and its focus
    // are what change the wheel's effect.
    for (auto* slider : sliders)
    {
        const auto before = slider->getValue();
        for (int i = 0; i < 3; ++i)
            wheelOver (*slider);
        EXPECT_EQ (slider->getValue(), before) << slider->getName() << " changed without a click";
    }

    for (auto* slider : sliders)
    {
        // A person clicks a slider only once nothing stands in front of it (a box raised by a slow simulator).
        ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 60000))
            << "a modal window stays up: " << juce::Component::getCurrentlyModalComponent()->getName();
        slider->grabKeyboardFocus();
        ASSERT_TRUE (pumpUntil ([&] { return slider->hasKeyboardFocus (true); }, 60000));
        const auto centre = slider->getLocalBounds().getCentre();
        slider->mouseDown (belugatest::mouseAt (*slider, centre)); // the click that gave the focus
        slider->mouseUp (belugatest::mouseAt (*slider, centre));
        // Read after the click, because the click may itself move the slider. The comparison must
        // show the wheel's effect alone.
        const auto before = slider->getValue();
        // Turns down unless the slider already stands at its minimum, where turning down could
        // change nothing.
        turnWheelOver (*slider, before > slider->getMinimum() ? -0.5f : 0.5f);
        EXPECT_NE (slider->getValue(), before)
            << slider->getName() << " clicked, takes no wheel (focused: " << slider->hasKeyboardFocus (true) << ", modal: "
            << (juce::Component::getCurrentlyModalComponent() != nullptr ? juce::Component::getCurrentlyModalComponent()->getName() : "none")
            << ")";
    }
}

namespace
{
/** Tab pressed in the window, as a person presses it, until target holds the keys; false when Tab never reaches it. */
bool tabTo (juce::Component& window, juce::Component& target)
{
    // Presses nothing if the target already has the focus, and gives up after 80 so that an
    // unreachable control fails the test instead of looping forever. Focus held by a child of the
    // target counts as well.
    for (int presses = 0; presses < 80 && ! target.hasKeyboardFocus (true); ++presses)
    {
        window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
        pumpUntil ([] { return false; }, 5);
    }
    return target.hasKeyboardFocus (true);
}

void press (juce::Component& window, int key, juce::ModifierKeys modifiers = {})
{
    // The key goes to whichever control has the focus, so callers move there with tabTo first.
    window.getPeer()->handleKeyPress (juce::KeyPress (key, modifiers, 0));
    pumpUntil ([] { return false; }, 5);
}
} // namespace

// The Pattern window's controls that are pictures (the grids, the colour field, the swatches, a frame's card and
// icons) are reached by Tab, show the outline, and work from the keys: arrows move a cursor, Space or Return acts.
TEST_F (LightPageSimulatorTest, ThePatternWindowsPictureControlsWorkFromTheKeyboard)
{
    showPage();
    page().addDeviceToCurrentTrack (0, "Pattern");
    auto& pattern = dynamic_cast<Pattern&> (*page().currentChain()->devices.at (0));
    auto* editor = dynamic_cast<PatternEditor*> (page().chainContent.cards.at (0)->editor.get());
    ASSERT_NE (editor, nullptr);
    editor->editButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return editor->window != nullptr && editor->window->isShowing(); }, 60000));
    juce::Component::SafePointer<PatternWindow> window (editor->window.getComponent());
    window->toFront (true);
    auto& content = *window->getPatternContent();
    ASSERT_EQ (pattern.frames.size(), 1u);

    // The pattern grid: the cursor starts on the first light; Right, Space lights the one beside it.
    ASSERT_TRUE (tabTo (*window, content.grid)) << "Tab never reaches the pattern grid";
    EXPECT_TRUE (content.grid.hasFocusOutline());
    const int start = content.grid.cursor;
    press (*window, juce::KeyPress::rightKey);
    ASSERT_NE (content.grid.cursor, start);
    // The cursor counts LEDs, while a frame's screen is indexed by position, so the number has to
    // be converted. It is read after the arrow key has moved the cursor.
    const auto lit = (size_t) DeviceLedLayout::positionForLed (content.grid.cursor);
    press (*window, juce::KeyPress::spaceKey);
    EXPECT_EQ (pattern.frames[0].screen[lit], content.grid.paintColour) << "Space lit no light";
    press (*window, juce::KeyPress::returnKey);
    EXPECT_FALSE (pattern.frames[0].screen[lit].isOn()) << "Return did not turn it off";
    // Lit once more after the toggle, because the swatch check further down needs the frame to
    // contain a colour.
    press (*window, juce::KeyPress::spaceKey);

    // The root key grid: Space sets the key under the cursor, again clears it.
    ASSERT_TRUE (tabTo (*window, content.rootKeyGrid)) << "Tab never reaches the Root Key grid";
    press (*window, juce::KeyPress::downKey);
    press (*window, juce::KeyPress::spaceKey);
    EXPECT_EQ (pattern.rootKey, DeviceLedLayout::positionForLed (content.rootKeyGrid.cursor));
    press (*window, juce::KeyPress::spaceKey);
    // -1 stands for no root key.
    EXPECT_EQ (pattern.rootKey, -1);

    // The colour field: Left takes saturation away, and the grid paints with the colour chosen.
    ASSERT_TRUE (tabTo (*window, content.picker.field)) << "Tab never reaches the colour field";
    const auto before = content.grid.paintColour;
    for (int i = 0; i < 20; ++i)
        press (*window, juce::KeyPress::leftKey);
    EXPECT_FALSE (content.grid.paintColour == before) << "Left changed no colour";
    EXPECT_EQ (content.grid.paintColour, content.picker.colour());

    // The swatches of the frame's colours: Space picks the colour the frame shows.
    ASSERT_FALSE (content.frameColours.colours.empty());
    ASSERT_TRUE (tabTo (*window, content.frameColours)) << "Tab never reaches the frame's colours";
    press (*window, juce::KeyPress::spaceKey);
    // The light was painted before the colour field changed the paint colour, so picking the
    // swatch has to replace the field's colour.
    EXPECT_EQ (content.grid.paintColour, content.frameColours.colours[0]);

    // A frame's duplicate icon duplicates it; on a card Up chooses the frame above, Shift+Space adds one to the
    // selection, and the delete icon deletes.
    ASSERT_TRUE (tabTo (*window, *content.frameList.duplicateIcons[0])) << "Tab never reaches the duplicate icon";
    press (*window, juce::KeyPress::spaceKey);
    ASSERT_EQ (pattern.frames.size(), 2u);
    EXPECT_EQ (content.frameList.current, 1);
    // The card is taken from the list after the duplication, when index 1 exists.
    ASSERT_TRUE (tabTo (*window, *content.frameList.cards[1])) << "Tab never reaches the second frame's card";
    press (*window, juce::KeyPress::upKey);
    EXPECT_EQ (content.frameList.current, 0);
    // With false, focus in a child doesn't count: the card itself must have received the keys
    // along with the selection.
    EXPECT_TRUE (content.frameList.cards[0]->hasKeyboardFocus (false));
    ASSERT_TRUE (tabTo (*window, *content.frameList.cards[1]));
    press (*window, juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (content.frameList.selection, (std::set<int> { 0, 1 }));
    ASSERT_TRUE (tabTo (*window, *content.frameList.removeIcons[1])) << "Tab never reaches the delete icon";
    press (*window, juce::KeyPress::returnKey);
    // Both frames are selected here, yet one must remain: the icon deletes its own frame, not the
    // whole selection.
    EXPECT_EQ (pattern.frames.size(), 1u);
    // If the window is already gone the safe pointer gives null, and deleting null does nothing.
    delete window.getComponent();
}

// The Paint card's hex field takes a click, as Tab, and what is typed there sets the colour.
TEST_F (LightPageSimulatorTest, APaintCardsHexFieldTakesAClickAndTyping)
{
    showPage();
    page().addDeviceToCurrentTrack (0, "Paint");
    page().resized();
    pumpUntil ([] { return false; }, 50);
    auto& paint = dynamic_cast<Paint&> (*page().currentChain()->devices.at (0));
    auto* editor = dynamic_cast<PaintEditor*> (page().chainContent.cards.at (0)->editor.get());
    ASSERT_NE (editor, nullptr);
    auto& hex = editor->picker.hexEditor;
    ASSERT_TRUE (hex.isShowing());
    ferrocast::widgets::KeyFocusRule::scrollIntoView (hex);

    // The click goes through the window's peer, so the field has to be scrolled into view first
    // for the click to land on it.
    PeerMouse::click (hex, hex.getLocalBounds().getCentre());
    ASSERT_TRUE (pumpUntil ([&] { return hex.hasKeyboardFocus (true); })) << "a click on the hex field gave it no caret";
    auto& window = *hex.getTopLevelComponent();
    // Selects the old text so that the typed digits replace it.
    hex.selectAll();
    for (auto c : juce::String ("3F0000"))
        window.getPeer()->handleKeyPress (juce::KeyPress (c, {}, c));
    // Return commits the text. The digits are on the scale of 0 to 63, not 0 to 255: 3F is 63, the
    // full red of Color (63, 0, 0).
    press (window, juce::KeyPress::returnKey);
    EXPECT_EQ (paint.color, Color (63, 0, 0)) << "typing in the hex field set no colour";
}
