/*
 * Runs the hub and its Beluga pages against a simulated controller and checks both ends: what a
 * page holds or draws, and what the simulator received, lit or stored. The fixture starts
 * simulator and hub, connect() ticks the hub until the device is ready, and the tests then act on
 * a page by direct calls, through the hub's page buttons, or with keys, clicks and resizes sent
 * through the X server. Answers and painting arrive later than the action that causes them, so
 * checks wait with a time limit first. Prompts gather in the shared ScriptedPrompts, which must be
 * reset before a test counts boxes.
 */
#include "../../FakeAppEnvironment.h"
#include "PageTestSupport.h"
#include "ScriptedPrompts.h"
#include "PictureChecks.h"
#include "PostedMessages.h"
#include "ScreenGrab.h"
#include "SimBeluga.h"
#include "SimHubFixture.h"
#include "KeyStrokes.h"
#include "MouseClicks.h"
#include "MouseWheel.h"
#include "TestHelpers.h"
#include "beluga/BelugaCustomThreadV010000.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/pages/BelugaCustomModeV010000.h"
#include "beluga/pages/BelugaProgramPageV010000.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "common/WorkerThread.h"

using namespace Solvane;
using belugatest::mouseAt;
using Fixture = SimHubFixture<SimBeluga>;

/**
    The Beluga's pages as the hub shows them, against a simulated Beluga in the port folder:
    what a click or a Save on a page does reaches the controller, and its answers reach the page.
*/
class BelugaPagesSimulatorTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        (folder / "usb").createDirectory();
        // Set before the simulator and hub start, so that no worker they bring up begins with the
        // normal tick length.
        WorkerThread::setTickOverrideMs (10);
        startSimAndHub (folder.get());
    }

    void TearDown() override
    {
        Fixture::TearDown();
        // The tick override and the scripted prompts are shared by the whole process, so both are
        // put back here, or the next test would inherit them.
        WorkerThread::setTickOverrideMs (0);
        ScriptedPrompts::current().reset();
    }

    BelugaDevice& device() { return findDevice<BelugaDevice>(); }

    // The casts to references throw if the device or page has another type, and the implementation
    // pointer is dereferenced unchecked, so these accessors are for use after connect() has
    // succeeded. Page 0 is Custom Mode and page 1 Program Mode.
    BelugaDeviceImpV010000& imp() { return dynamic_cast<BelugaDeviceImpV010000&> (*device().getImplementation()); }
    BelugaCustomModeV010000& customPage() { return dynamic_cast<BelugaCustomModeV010000&> (*imp().getPage (0)); }
    BelugaProgramPageV010000& programPage() { return dynamic_cast<BelugaProgramPageV010000&> (*imp().getPage (1)); }

    bool connect()
    {
        hub->tick();
        // The null check stands first, so device() is asked for its status only once the hub has a
        // current device.
        return tickHubUntil ([this] { return hub->getCurrentDevice() != nullptr && device().getStatus() == DEVICE_READY; }, 30000);
    }

    // Calls the page's mouse handler directly, without the X server or the window's hit testing.
    // The page must have been laid out first, because the click position comes from the LED's
    // bounds.
    void clickLed (int led)
    {
        auto& page = programPage();
        page.mouseDown (mouseAt (page, page.buttons[led].bounds.getCentre()));
    }
};

// The application's main component in a window of the given content size, as a person sees it.
static void showInWindow (juce::DocumentWindow& window, juce::Component& main, juce::Point<int> size, juce::Point<int> topLeft)
{
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&main, true);
    // The size is that of the content: 800 x 600 leaves the window's frame and title bar out. The
    // window was told to follow its content's size in the line before.
    window.setContentComponentSize (size.x, size.y);
    window.setTopLeftPosition (topLeft);
    window.setVisible (true);
}

TEST_F (BelugaPagesSimulatorTest, TheProgramModePageLightsTheControllersLedsAndShowsItsSaveAnswer)
{
    ASSERT_TRUE (connect());
    EXPECT_EQ (hub->getShownPage(), &customPage()) << "the hub shows Custom Mode first";

    hub->changeDevicePage (1);
    ASSERT_EQ (hub->getShownPage(), &programPage());
    ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000)) << "showing the page enters program mode";
    // Gives the LEDs their bounds before clickLed aims at them.
    programPage().setSize (1000, 600);

    programPage().currentColour = juce::Colour (255, 128, 0);
    clickLed (26);
    programPage().currentTool = BelugaFillTool::FillRow;
    programPage().currentEffect = BelugaFillEffect::Pulse;
    programPage().currentColour = juce::Colours::red;
    clickLed (9);
    // The synchronous notification runs the slider's listeners before setValue returns. Brightness
    // is changed last, so waiting for its arrival also serves the LED messages sent ahead of it,
    // which are then read without a wait of their own.
    programPage().operationPanel.content.brightness.setValue (40, juce::sendNotificationSync);
    ASSERT_TRUE (pumpUntil ([this] { return sim->getLuminance() == 40; }, 60000));

    const auto leds = sim->getLeds();
    // Colour levels go out in seven bits: 255 arrives as 0x7F and 128 as 0x40.
    EXPECT_EQ (leds[26], (SimBeluga::Led { 3, 0x7F, 0x40, 0x00 }));
    // Filling the row from LED 9 lights all nine LEDs from 8 to 16. With Pulse the entry starts
    // with 2 instead of 3, and red is held as the single number 5 instead of three levels.
    for (int led = 8; led <= 16; ++led)
        EXPECT_EQ (leds[(size_t) led], (SimBeluga::Led { 2, 5, 0, 0 })) << led;

    programPage().operationPanel.content.saveUser2Button.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return prompted ("Save to Device"); }, 60000));
    // Slots are counted from 0 in the simulator, so USER2 is slot 1.
    EXPECT_EQ (sim->getLastStoredProgramSlot(), 1);
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message, "The preset was saved to USER2.");

    // A controller that stays silent: the save ends in a message all the same. The box of the first save
    // comes before its thread has quite gone, and the page takes one save at a time: the second click
    // comes once it has gone, as a person's would after closing the box.
    ASSERT_TRUE (pumpUntil ([this] { return ! programPage().getSaveThread()->isThreadRunning(); }, 60000));
    // Clears the box of the first save, so that back() below can only be the failure's message.
    ScriptedPrompts::current().reset();
    sim->setBehaviour (SimController::Behaviour::silent);
    programPage().operationPanel.content.saveUser1Button.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return prompted ("Save Failed"); }, 120000)) << story(); // 500 ticks of silence, however slow
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains ("did not answer"));
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.startsWith ("Failed to save the preset to USER1."));
    // The controller answers again before the page change below, which is not meant to run against
    // a silent one.
    sim->setBehaviour (SimController::Behaviour::normal);

    hub->changeDevicePage (0);
    EXPECT_TRUE (pumpUntil ([this] { return ! sim->isInProgramMode(); }, 60000)) << "Custom Mode leaves program mode";
}

TEST_F (BelugaPagesSimulatorTest, SaveStoresTheLaidOutPadsInTheChosenUserSlot)
{
    ASSERT_TRUE (connect());
    auto& page = customPage();
    page.setSize (1000, 600);
    // A vertical fader dropped on pad 3 takes the pad's whole column, while the note below takes
    // pad 5 alone.
    page.dropAt ("fader_v", page.buttons[16 + 3].bounds.getCentre());
    page.dropAt ("midi_note", page.buttons[16 + 5].bounds.getCentre());
    page.globalSettings.userModeSelector.setSelectedItemIndex (1, juce::sendNotificationSync);
    // Item 5 of the list reads "5", but the channel is sent counted from 0, so the stored bytes
    // hold 4.
    page.globalSettings.channelSelector.setSelectedItemIndex (5, juce::sendNotificationSync); // "5"

    page.globalSettings.saveButton.triggerClick();
    // Both halves are needed: the commit shows that the controller stored the slot, and the
    // stopped thread shows that the page has finished with the save. The thread is tested for null
    // first, as the click is handled later and there may be no thread yet.
    ASSERT_TRUE (tickHubUntil ([this, &page] { return sim->getNumCommits (1) == 1 && page.getCustomThread() != nullptr
                                               && ! page.getCustomThread()->isThreadRunning(); }, 60000));

    const auto slot = sim->getStoredSlot (1);
    EXPECT_EQ (slot.pads[3].function, (std::vector<uint8_t> { 0x05, 4, 0, 0 })) << "a fader on the global channel 5 goes out as 4";
    // Pad 3 + 8 * 7 = 59 is the foot of the same column, in the eighth row, and carries the same
    // function bytes as the top.
    EXPECT_EQ (slot.pads[3 + 8 * 7].function, (std::vector<uint8_t> { 0x05, 4, 0, 0 }));
    EXPECT_EQ (slot.pads[5].note, (std::vector<uint8_t> { 0, 2, 0 })) << "note 0, octave 2, colour index 0";
    EXPECT_EQ (slot.pads[6].function, (std::vector<uint8_t> { 0x0D, 0, 0, 0 })) << "an empty pad is off";
    // The other slot must stay untouched: a save to User 2 commits to slot 1 alone.
    EXPECT_EQ (sim->getNumCommits (0), 0);
    EXPECT_TRUE (page.hasUnsavedChanges) << "Save stores in the controller, not in a file";
}

TEST_F (BelugaPagesSimulatorTest, SaveToEitherSlotMovesOnWhateverTheAcknowledgementsHold)
{
    ASSERT_TRUE (connect());
    auto& page = customPage();
    page.setSize (1000, 600);
    page.dropAt ("midi_note", page.buttons[16 + 5].bounds.getCentre());

    // A case pairs a name for the trace with a function that receives the request's bytes and
    // returns the bytes of the acknowledgement. An empty function leaves the simulator to its own
    // answer.
    struct Case
    {
        const char* name;
        SimBeluga::AcknowledgementMaker answer;
    };

    // Firmwares answer 01, echo the slot (00 for User 1), answer 0, nothing or anything.
    const Case cases[] {
        { "01", {} },
        { "the slot", [] (const std::vector<uint8_t>& request) { return std::vector<uint8_t> { request.at (0) }; } },
        { "0", [] (const std::vector<uint8_t>&) { return std::vector<uint8_t> { 0x00 }; } },
        { "nothing", [] (const std::vector<uint8_t>&) { return std::vector<uint8_t> {}; } },
        { "anything", [] (const std::vector<uint8_t>& request) { return std::vector<uint8_t> { 0x00, 0x7F, (uint8_t) request.size() }; } },
    };

    for (const auto& c : cases)
    {
        sim->setAcknowledgement (c.answer);

        for (int slot : { 0, 1 })
        {
            SCOPED_TRACE (juce::String (c.name) + ", User " + juce::String (slot + 1));
            // Reset for each save, because the check below expects exactly one box, and ten saves
            // run in this test.
            ScriptedPrompts::current().reset();
            // The simulator keeps counting from one case to the next, so each save is measured
            // against the count before it: User 1 goes from 0 to 1 in the first case and from 4 to
            // 5 in the fifth.
            const int commits = sim->getNumCommits (slot);
            page.globalSettings.userModeSelector.setSelectedItemIndex (slot, juce::sendNotificationSync);

            page.globalSettings.saveButton.triggerClick();
            ASSERT_TRUE (tickHubUntil ([&] { return sim->getNumCommits (slot) == commits + 1 && page.getCustomThread() != nullptr
                                                    && ! page.getCustomThread()->isThreadRunning(); }, 60000));
            ASSERT_TRUE (handlePostedMessages()); // the box the save's worker posted before it ended

            // The job counts as saved once acknowledgements came, whatever bytes they held; a
            // check on their content would fail the cases that answer 0, nothing or anything.
            EXPECT_TRUE (page.getCustomThread()->getCustomJob().isSaved());
            EXPECT_EQ (sim->getNumCommits (slot), commits + 1);
            EXPECT_EQ (sim->getStoredSlot (slot).pads[5].note, (std::vector<uint8_t> { 0, 2, 0 }));
            EXPECT_FALSE (prompted ("Not Saved"));
            // An assertion and not an expectation, since the next two lines read element 0.
            ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "the save ends in a word";
            EXPECT_EQ (ScriptedPrompts::current().shown[0].title, "Save to Device");
            EXPECT_EQ (ScriptedPrompts::current().shown[0].message, "The layout was saved to User " + juce::String (slot + 1) + ".");
        }
    }
    sim->setAcknowledgement ({});
}

TEST_F (BelugaPagesSimulatorTest, AStoreCommandTheControllerDoesNotAcknowledgeIsSaidToHaveBeenSent)
{
    ASSERT_TRUE (connect());
    auto& page = customPage();
    page.setSize (1000, 600);
    page.dropAt ("midi_note", page.buttons[16 + 5].bounds.getCentre());
    ScriptedPrompts::current().reset();

    // Every message is acknowledged but the store command 1D, which the controller still carries out.
    sim->clearReceived();
    sim->setBehaviourAt (0x1D, 1, SimController::Behaviour::silent);
    page.globalSettings.saveButton.triggerClick();
    // Waits for the thread alone, not for a commit: the worker has to run out its wait for the
    // missing answer before it can report.
    ASSERT_TRUE (tickHubUntil ([&] { return page.getCustomThread() != nullptr && ! page.getCustomThread()->isThreadRunning(); }, 60000));
    ASSERT_TRUE (handlePostedMessages()); // the box the save's worker posted before it ended
    sim->setBehaviour (SimController::Behaviour::normal);

    // The store command is among the 195 messages received, and the slot was committed once,
    // although no answer to it came back.
    EXPECT_EQ (sim->getNumReceived(), 195);
    EXPECT_EQ (sim->getNumCommits (0), 1);
    // isSaved() stands for an acknowledged save, not for a stored one. Here the slot was stored
    // but the job cannot know it, so the box says "Save Not Confirmed" and neither claims success
    // nor reports a failure.
    EXPECT_FALSE (page.getCustomThread()->getCustomJob().isSaved());
    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
    const auto& shown = ScriptedPrompts::current().shown[0];
    EXPECT_EQ (shown.title, "Save Not Confirmed");
    EXPECT_TRUE (shown.message.contains ("The Beluga was sent all 195 messages, the command that stores User 1 included")) << shown.message;
    EXPECT_FALSE (shown.message.contains ("not sent")) << shown.message;
}

TEST_F (BelugaPagesSimulatorTest, TheLuminanceOfTheCustomModePanelReachesTheController)
{
    ASSERT_TRUE (connect());
    auto& spinner = customPage().padSettingsPanel.placeHolder.luminance;
    spinner.setSize (80, 20);
    // With the spinner sized 80 x 20, the point (78, 15) is 2 pixels from the right edge and below
    // the middle, where a click steps the value down. The sizing has to come first, because the
    // handler judges the click by its position.
    spinner.mouseDown (mouseAt (spinner, { 78, 15 }));
    EXPECT_TRUE (pumpUntil ([this] { return sim->getLuminance() == 49; }, 60000));
}

TEST_F (BelugaPagesSimulatorTest, TheWheelScrollsProgramModesPanelPastTheColourSlidersUntilOneIsClicked)
{
    ASSERT_TRUE (connect());
    hub->setSize (800, 600);
    // The hub becomes a desktop window of its own, because keyboard focus, on which the sliders'
    // handling of the wheel depends, needs a peer that has the focus.
    hub->addToDesktop (0);
    hub->setVisible (true);
    hub->toFront (true);
    ASSERT_TRUE (pumpUntil ([this] { return hub->getPeer() != nullptr && hub->getPeer()->isFocused(); })) << "the window never took the keys";
    hub->changeDevicePage (1);
    ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000));
    pumpMessages (20);

    auto& panel = programPage().operationPanel;
    auto& picker = panel.content.picker;
    programPage().currentColour = juce::Colours::white;
    // The page's colour and the sliders are set to the same white, so the click at the end of the
    // wheel turns shows whether either was altered on the way.
    panel.content.setColour (juce::Colours::white); // the sliders show 127, 127, 127
    const auto wheelOver = [] (juce::Component& c) { turnWheelOver (c, -0.5f); };

    for (auto* slider : { &picker.red, &picker.green, &picker.blue })
    {
        SCOPED_TRACE (slider == &picker.red ? "R" : slider == &picker.green ? "G" : "B");
        // Taken anew for each slider, since the panel stays where the previous slider's turns left
        // it.
        const int scrolledFrom = panel.viewport.getViewPositionY();
        for (int i = 0; i < 5; ++i)
            wheelOver (*slider);
        EXPECT_EQ (slider->getValue(), 127.0) << "the panel scrolls past the slider";
        // Movement is only demanded while there is something left to scroll. With content 500 high
        // in a viewport of 300 and a starting position of 200, the panel is at its end, 500 > 500
        // is false, and the check is skipped.
        if (panel.content.getHeight() > panel.viewport.getHeight() + scrolledFrom)
            EXPECT_GT (panel.viewport.getViewPositionY(), scrolledFrom) << "the wheel scrolled the panel instead";
    }

    // The next paint sends the colour the sliders showed before the wheel passed.
    sim->clearReceived();
    clickLed (26);
    // LED 26 is dark until now, so a red level other than 0 shows that the click's message has
    // arrived.
    ASSERT_TRUE (pumpUntil ([this] { return sim->getLeds()[26].r != 0; }, 60000));
    EXPECT_EQ (sim->getLeds()[26], (SimBeluga::Led { 3, 0x7F, 0x7F, 0x7F }));

    // Clicked, a slider takes the wheel.
    picker.red.grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return picker.red.hasKeyboardFocus (true); }, 60000));
    // The handler is called directly, so it does not move the focus itself; that is why the focus
    // was taken and waited for above.
    picker.red.mouseDown (mouseAt (picker.red, picker.red.getLocalBounds().getCentre())); // the click that gave the focus
    picker.red.mouseUp (mouseAt (picker.red, picker.red.getLocalBounds().getCentre()));
    wheelOver (picker.red);
    EXPECT_LT (picker.red.getValue(), 127.0);
    // The wheel changes the slider in use and leaves its neighbours alone.
    EXPECT_EQ (picker.green.getValue(), 127.0);
    hub->removeFromDesktop();
}

TEST_F (BelugaPagesSimulatorTest, TheWheelScrollsPastControlsNotInUseAndATypedValueIsSentOnce)
{
    ASSERT_TRUE (connect());
    hub->setSize (800, 600);
    hub->addToDesktop (0);
    hub->setVisible (true);
    hub->toFront (true);
    ASSERT_TRUE (pumpUntil ([this] { return hub->getPeer() != nullptr && hub->getPeer()->isFocused(); })) << "the window never took the keys";

    // Collects the luminance values in the order received. JUCE leaves the F0 and F7 out of the
    // SysEx data, so a message of nine bytes has the command 0x72 at index 7 and the value at
    // index 8; the size is tested before either is read.
    auto luminanceMessages = [this]
    {
        std::vector<int> values;
        for (const auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() == 9 && m.getSysExData()[7] == 0x72)
                values.push_back (m.getSysExData()[8]);
        return values;
    };
    const auto wheelOver = [] (juce::Component& c) { turnWheelOver (c, -0.5f); };

    // Program Mode's tool panel scrolled with the wheel over Global Brightness.
    hub->changeDevicePage (1);
    ASSERT_TRUE (pumpUntil ([this] { return sim->isInProgramMode(); }, 60000));
    auto& panel = programPage().operationPanel;
    auto& slider = panel.content.brightness;
    pumpMessages (20);
    settleTraffic(); // what showing the page sent has arrived before the record is cleared
    sim->clearReceived();
    const int scrolledFrom = panel.viewport.getViewPositionY();
    for (int i = 0; i < 5; ++i)
        wheelOver (slider);
    // The condition is false throughout, so the full 200 ms pass. A message sent by mistake gets
    // time to arrive, without which the empty list below would prove little.
    pumpUntil ([] { return false; }, 200);
    EXPECT_EQ (slider.getValue(), 100.0) << "the panel scrolls past the slider";
    EXPECT_TRUE (luminanceMessages().empty());
    if (panel.content.getHeight() > panel.viewport.getHeight())
        EXPECT_GT (panel.viewport.getViewPositionY(), scrolledFrom) << "the wheel scrolled the panel instead";

    // In use, the slider takes the wheel.
    slider.grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return slider.hasKeyboardFocus (true); }, 60000));
    slider.mouseDown (mouseAt (slider, slider.getLocalBounds().getCentre())); // the click that gave the focus
    slider.mouseUp (mouseAt (slider, slider.getLocalBounds().getCentre()));
    // Read after the click, because a click at the centre may move the slider by itself; the
    // wheel's effect is then measured from there.
    const auto clicked = slider.getValue();
    wheelOver (slider);
    EXPECT_LT (slider.getValue(), clicked);
    const int wanted = (int) slider.getValue();
    EXPECT_TRUE (pumpUntil ([&] { return sim->getLuminance() == wanted; }, 60000));

    // Custom Mode's Luminance: the wheel passes by, and "250" typed is sent once, as 100.
    hub->changeDevicePage (0);
    ASSERT_TRUE (pumpUntil ([this] { return ! sim->isInProgramMode(); }, 60000));
    auto& spinner = customPage().padSettingsPanel.placeHolder.luminance;
    pumpMessages (20);
    settleTraffic(); // what showing the page sent has arrived before the record is cleared
    sim->clearReceived();
    // Compared with its own earlier value, so the check does not depend on what the spinner starts
    // with.
    const int before = spinner.value;
    wheelOver (spinner);
    EXPECT_EQ (spinner.value, before);

    auto& field = spinner.getTextField();
    field.grabKeyboardFocus();
    // Imitates typing: each round replaces the whole text with what the field would hold after one
    // more key, and the pumping in between gives a listener the chance to react to each step.
    for (const auto* typed : { "2", "25", "250" })
    {
        field.selectAll();
        field.insertTextAtCaret (typed);
        pumpMessages (10);
    }
    // Return commits the text, and 250 is limited to 100. If each step of the typing were sent,
    // the list below would hold earlier values as well.
    field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([this] { return sim->getLuminance() == 100; }, 60000));
    hub->changeDevicePage (1); // leaving the field commits nothing more
    // Waits out the full 300 ms, so that a second commit caused by the field losing the focus
    // would be in the record when it is compared.
    pumpUntil ([] { return false; }, 300);
    EXPECT_EQ (luminanceMessages(), (std::vector<int> { 100 }));
    hub->removeFromDesktop();
}

TEST_F (BelugaPagesSimulatorTest, TheShownCustomModePageIsOnTheScreenWithItsLayout)
{
    ASSERT_TRUE (connect());
    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    // The window does not own the hub and does not follow its size; the hub is laid out to the
    // bounds given in the next line.
    window.setContentNonOwned (hub, false);
    window.setBounds (0, 0, 1270, 780);
    window.setVisible (true);

    auto& page = customPage();
    // The drop below aims at a pad's bounds, which mean nothing until the page has been laid out.
    ASSERT_TRUE (pumpUntil ([&] { return page.isShowing() && page.getWidth() > 0; }, 60000));
    page.dropAt ("fader_h", page.buttons[16 + 20].bounds.getCentre());

    const auto at = page.buttons[16 + 20].bounds.getCentre();
    juce::Image shown;
    // Runs on each poll and leaves its latest grab in shown, so the picture kept at the end is the
    // last one looked at, also when the wait fails.
    const auto showsTheFader = [&]
    {
        shown = screen::grab (window);
        if (! shown.isValid())
            return false;
        // Turns the pad's centre from page to hub coordinates. They serve as window coordinates
        // too, since the hub fills the window under its native title bar.
        const auto p = hub->getLocalPoint (&page, at);
        const auto c = shown.getPixelAt (p.x, p.y);
        return std::abs (c.getRed() - 0x90) < 10 && std::abs (c.getGreen() - 0xFF) < 10 && std::abs (c.getBlue() - 0x90) < 10;
    };
    EXPECT_TRUE (pumpUntil (showsTheFader, 60000)) << "the dropped horizontal fader is on the screen in its colour";
    // The drop also opened the settings view that belongs to the fader.
    EXPECT_NE (dynamic_cast<BelugaDeviceSideView*> (page.padSettingsPanel.currentView), nullptr);
    pictures::keep (shown, "BELUGA_SCREENSHOT_DIR", "beluga-hub-custom-mode.png");
    window.clearContentComponent();
}

TEST_F (BelugaPagesSimulatorTest, EveryToolbarControlIsWholeAndOnTheScreenInSmallWindows)
{
    // The window below holds the shell's main component, so the shell is set up before the hub
    // connects.
    useShell();
    ASSERT_TRUE (connect());

    // Amber pixels of the area: the buttons' text.
    const auto countAmber = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int n = 0;
        // Clipped to the picture, so an area that reaches past the edge is counted as far as it is
        // visible and no pixel outside is read.
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Counts a pixel when red is at least 216, green lies between 143 and 221 and blue
                // is below 60. The wide ranges let in the softened edges of the letters.
                n += std::abs (c.getRed() - 0xFF) < 40 && std::abs (c.getGreen() - 0xB6) < 40 && c.getBlue() < 60 ? 1 : 0;
            }
        return n;
    };

    // The application's first window size, and one a little wider.
    for (const auto size : { juce::Point<int> (800, 600), juce::Point<int> (1000, 600) })
    {
        SCOPED_TRACE (size.toString());
        juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
        showInWindow (window, shell->getMain(), size, { 40, 40 });

        auto& panel = hub->getPanel();
        ASSERT_GE (panel.getNumPageButtons(), 1);
        // The click is delivered later through the message queue, so the page is waited for below
        // before its toolbar is measured.
        panel.getPageButton (0)->triggerClick();
        auto& page = customPage();
        ASSERT_TRUE (pumpUntil ([&] { return page.isShowing() && page.getWidth() > 0; }, 60000));
        auto& toolbar = page.toolbar;

        std::vector<juce::Component*> controls { &toolbar.presetSelector, &toolbar.resetButton, &toolbar.importButton,
                                                 &toolbar.exportButton, &toolbar.onColourLabel, &toolbar.colourButton };
        for (auto* tool : toolbar.tools)
            controls.push_back (tool);

        const auto windowArea = window.getLocalBounds();
        for (size_t i = 0; i < controls.size(); ++i)
        {
            auto* c = controls[i];
            const auto name = c->getName().isNotEmpty() ? c->getName() : juce::String ((int) i);
            EXPECT_TRUE (c->isShowing()) << name;
            EXPECT_GE (c->getWidth(), 40) << name;
            EXPECT_GE (c->getHeight(), 24) << name;
            // getBounds() is relative to the parent, so this test and the overlap test below
            // compare like with like for direct children of the toolbar.
            EXPECT_TRUE (toolbar.getLocalBounds().contains (c->getBounds())) << name << " " << c->getBounds().toString();
            const auto onScreen = window.getLocalArea (c, c->getLocalBounds());
            EXPECT_TRUE (windowArea.contains (onScreen)) << name << " " << onScreen.toString();
            // Returns the deepest component at that point, which may be a child of the control,
            // such as the label inside a selector. Any other component lying on top makes the
            // check fail.
            auto* hit = window.getComponentAt (onScreen.getCentre());
            EXPECT_TRUE (hit == c || c->isParentOf (hit)) << name << ": a click at its centre reaches it";
            // Compares with the earlier controls only, so each pair is tested once and no control
            // is tested against itself.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE (c->getBounds().intersects (controls[j]->getBounds())) << name << " overlaps " << j;
        }
        EXPECT_GE (page.deviceArea.getY(), toolbar.getBottom()) << "the picture stays below the toolbar";
        EXPECT_GT (page.deviceArea.getHeight(), 100);

        // What the X server shows, once the window has been painted there.
        juce::Image shown;
        const auto exportOnScreen = window.getLocalArea (&toolbar.exportButton, toolbar.exportButton.getLocalBounds());
        // The layout is right before the pixels are: more than 10 amber pixels on the export
        // button show that the toolbar's text has reached the screen.
        EXPECT_TRUE (pumpUntil ([&]
        {
            shown = screen::grab (window);
            return shown.isValid() && countAmber (shown, exportOnScreen) > 10;
        }, 60000));
        pictures::keep (shown, "BELUGA_SCREENSHOT_DIR", "beluga-custom-mode-" + juce::String (size.x) + "x" + juce::String (size.y) + ".png");
        for (auto* button : { &toolbar.resetButton, &toolbar.importButton, &toolbar.exportButton })
            EXPECT_GT (countAmber (shown, window.getLocalArea (button, button->getLocalBounds())), 10)
                << button->getButtonText() << ": its text is on the screen";
        const auto lastTool = window.getLocalArea (toolbar.tools.getLast(), toolbar.tools.getLast()->getLocalBounds());
        EXPECT_GT (pictures::countColours (shown.getClippedImage (lastTool)), 1) << "the last tool's icon is drawn";

        // Takes the main component out before the window goes, as the next round puts the same
        // component into a new window.
        window.clearContentComponent();
    }
}

TEST_F (BelugaPagesSimulatorTest, ProgramModesPictureHasPadsAPersonCanAimAtInTheFirstAndALargeWindow)
{
    useShell();
    ASSERT_TRUE (connect());

    for (const auto size : { juce::Point<int> (800, 600), juce::Point<int> (1280, 850) })
    {
        SCOPED_TRACE (size.toString());
        juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
        showInWindow (window, shell->getMain(), size, { 0, 0 }); // the X server's screen is 1280 wide

        auto& panel = hub->getPanel();
        // Button 1 is read just below, so at least two must exist.
        ASSERT_GE (panel.getNumPageButtons(), 2);
        panel.getPageButton (1)->triggerClick();
        auto& page = programPage();
        ASSERT_TRUE (pumpUntil ([&] { return page.isShowing() && page.getWidth() > 0; }, 60000));

        // The picture keeps its proportions; every LED is at least 20 x 14, clear of the glowing
        // frame, on the page, and a click at its centre reaches it.
        const auto picture = page.deviceArea;
        EXPECT_NEAR ((double) picture.getWidth() / picture.getHeight(), 1.95, 0.02) << picture.toString();
        const auto inner = picture.reduced (page.glowWidth());
        // There are 80 LEDs: 8 in the top row and 8 rows of nine below it.
        for (int i = 0; i < 80; ++i)
        {
            const auto b = page.buttons[i].bounds;
            EXPECT_GE (b.getWidth(), 20) << i << " " << b.toString();
            EXPECT_GE (b.getHeight(), 14) << i << " " << b.toString();
            // Allows an LED's bounds to reach up to 3 pixels into the glowing frame on each side:
            // one of 26 x 20 needs just its inner 20 x 14 clear of it.
            EXPECT_TRUE (inner.contains (b.reduced (3))) << i << " " << b.toString() << " in " << inner.toString();
            EXPECT_TRUE (page.getLocalBounds().contains (b)) << i << " " << b.toString();
            // Goes from the point back to the LED number, so bounds that overlapped at a centre,
            // or a hit test out of step with the layout, would show here.
            EXPECT_EQ (page.getDeviceButtonIdAt (b.getCentre()), i);
        }
        EXPECT_FALSE (page.operationPanel.getBounds().intersects (picture));
        EXPECT_FALSE (page.resetButton.getBounds().intersects (picture));
        EXPECT_GE (page.operationPanel.getHeight(), 100) << "the tool panel keeps rows to scroll through";

        // On the screen, every LED's centre shows the unlit grey inside the black body.
        juce::Image shown;
        const auto allDrawn = [&]
        {
            shown = screen::grab (window);
            if (! shown.isValid())
                return false;
            // The limit of 0.1 lies between the black body, which has brightness 0, and the unlit
            // grey 0x33, which has 51 / 255 = 0.2.
            for (const auto& b : page.buttons)
                if (shown.getPixelAt (window.getLocalPoint (&page, b.bounds.getCentre()).x,
                                      window.getLocalPoint (&page, b.bounds.getCentre()).y).getBrightness() < 0.1f)
                    return false;
            return true;
        };
        EXPECT_TRUE (pumpUntil (allDrawn, 60000)) << "every LED is drawn where it can be clicked";
        pictures::keep (shown, "BELUGA_SCREENSHOT_DIR", "beluga-program-mode-" + juce::String (size.x) + "x" + juce::String (size.y) + ".png");

        window.clearContentComponent();
    }
}

// Program Mode's lights are a control a person reaches with Tab or a click: the white cursor shows on the light the
// keys reach, the arrows move it from light to light, and Space or Return does to that light what a click does. The
// keys and the click go through the X server; the lights are those the controller received.
TEST_F (BelugaPagesSimulatorTest, ProgramModesLightsTakeTabAndTheKeysAsAClickDoes)
{
    useShell();
    ASSERT_TRUE (connect());
    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    showInWindow (window, shell->getMain(), { 800, 600 }, { 0, 0 });
    ASSERT_GE (hub->getPanel().getNumPageButtons(), 2);
    hub->getPanel().getPageButton (1)->triggerClick();
    auto& page = programPage();
    auto& lights = page.padKeys;
    ASSERT_TRUE (pumpUntil ([&] { return lights.isShowing() && lights.getWidth() > 0 && sim->isInProgramMode(); }, 60000))
        << "Program Mode shown in the main window";
    page.currentColour = juce::Colour (255, 128, 0);
    const SimBeluga::Led orange { 3, 0x7F, 0x40, 0x00 }, blue { 3, 0x00, 0x00, 0x7F };

    // Presses one key and waits for its effect, as the key travels through the X server and
    // arrives later. A failed assertion leaves this lambda alone and not the test, so the calls
    // after it still run.
    const auto keyTo = [&] (KeyStrokes::Key key, const char* what, std::function<bool()> done)
    {
        ASSERT_TRUE (KeyStrokes::press (key)) << what;
        ASSERT_TRUE (pumpUntil (done, 60000)) << what;
    };
    // The inner function is called after the outer one has returned, so led and value are captured
    // by copy; references to these parameters would dangle.
    const auto lightIs = [&] (int led, SimBeluga::Led value) { return [&, led, value] { return sim->getLeds()[(size_t) led] == value; }; };

    // Tab, from the main window holding the keyboard, goes from stop to stop until it reaches the lights.
    hub->grabKeyboardFocus();
    // Waits for the focus to move after each Tab, so no press is sent before the last one took
    // effect. The limit of 60 ends the walk if the focus goes round without meeting the lights.
    for (int presses = 0; ! lights.hasKeyboardFocus (false); ++presses)
    {
        ASSERT_LT (presses, 60) << "Tab never reached the lights";
        auto* before = juce::Component::getCurrentlyFocusedComponent();
        keyTo (KeyStrokes::Key::tabKey, "Tab moves on", [&] { return juce::Component::getCurrentlyFocusedComponent() != before; });
    }
    EXPECT_EQ (lights.cursor, 0);

    // The cursor is on the screen around the light the keys reach.
    const auto cursorShown = [&] (int led)
    {
        juce::Image shown;
        const auto drawn = [&]
        {
            shown = screen::grab (window);
            if (! shown.isValid())
                return false;
            const auto b = page.buttons[led].bounds;
            // One pixel to the left of the light's bounds, at half its height, where the cursor's
            // outline runs. The brightness limit of 0.9 accepts white and rejects both the black
            // body and the unlit grey.
            const auto edge = window.getLocalPoint (&page, juce::Point<int> (b.getX() - 1, b.getCentreY()));
            return shown.getPixelAt (edge.x, edge.y).getBrightness() > 0.9f;
        };
        const bool ok = pumpUntil (drawn, 60000);
        // Kept before the result is returned, so a picture is also there when the cursor did not
        // appear.
        pictures::keep (shown, "BELUGA_SCREENSHOT_DIR", "beluga-program-mode-cursor-" + juce::String (led) + ".png");
        return ok;
    };
    EXPECT_TRUE (cursorShown (0)) << "a white cursor round the first light";

    keyTo (KeyStrokes::Key::rightKey, "Right moves the cursor", [&] { return lights.cursor == 1; });
    EXPECT_TRUE (cursorShown (1));
    keyTo (KeyStrokes::Key::spaceKey, "Space lights the light under the cursor", lightIs (1, orange));
    // The top row holds lights 0 to 7 and the first row of pads starts at 8, so Down from light 1
    // leads to 8 + 1 = 9.
    keyTo (KeyStrokes::Key::downKey, "Down moves the cursor onto the pads", [&] { return lights.cursor == 9; });
    keyTo (KeyStrokes::Key::returnKey, "Return lights the pad under the cursor", lightIs (9, orange));

    // A click on a pad gives the lights the keys, with the cursor on the pad clicked.
    page.currentColour = juce::Colours::blue;
    // Moves the focus away from the lights first; otherwise they would still hold it from the keys
    // above, and the check after the click would prove nothing.
    page.resetButton.grabKeyboardFocus();
    ASSERT_TRUE (MouseClicks::clickAt (lights, lights.getLocalPoint (&page, page.buttons[30].bounds.getCentre())));
    ASSERT_TRUE (pumpUntil (lightIs (30, blue), 60000)) << "the click lit the pad";
    EXPECT_TRUE (lights.hasKeyboardFocus (false));
    EXPECT_EQ (lights.cursor, 30);
    keyTo (KeyStrokes::Key::rightKey, "Right after the click moves the cursor", [&] { return lights.cursor == 31; });
    keyTo (KeyStrokes::Key::spaceKey, "Space after the click lights the pad", lightIs (31, blue));
    // Light 32 is next to the last one lit and still has its default value, so neither the click
    // nor Space reached further than one light.
    EXPECT_EQ (sim->getLeds()[32], SimBeluga::Led {}) << "nothing the person did not choose";

    window.clearContentComponent();
}

// The window resized from outside, as a window manager's maximise or `xdotool windowsize` does: the X server
// resizes it and the application follows.
static void resizeOnTheServer (juce::DocumentWindow& window, int width, int height)
{
    // A failed assertion returns from this helper but not from the test that called it; the caller
    // goes on to its own wait for the page's width.
    ASSERT_TRUE (screen::resizeOnTheServer (window, width, height));
    ASSERT_TRUE (pumpUntil ([&] { return window.getWidth() == width && window.getHeight() == height; }, 60000))
        << "the window took the size " << width << " x " << height;
}

// The Light Effects page's track tabs after the window was made large and small again: the same tabs in the same
// place, drawn the same. The viewport holding them showed a scroll bar for a moment while the tabs still had the
// large window's width, and the tabs, sized then, stayed that much shorter.
TEST_F (BelugaPagesSimulatorTest, TheLightEffectsTrackTabsAreTheSameAfterTheWindowWasMaximisedAndRestored)
{
    useShell();
    ASSERT_TRUE (connect());
    juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
    showInWindow (window, shell->getMain(), { 800, 600 }, { 0, 0 });
    ASSERT_GE (hub->getPanel().getNumPageButtons(), 3);
    hub->getPanel().getPageButton (2)->triggerClick();
    auto& page = dynamic_cast<BelugaLightEffectsV010000&> (*imp().getPage (2));
    // Waits for the track list to be filled as well, because front() on an empty list is
    // undefined.
    ASSERT_TRUE (pumpUntil ([&] { return page.isShowing() && ! page.trackList.items.empty(); }, 60000)) << "Light Effects shown";
    // The window's real size is recorded, so the second resize returns to exactly what was
    // measured.
    const juce::Point<int> small (window.getWidth(), window.getHeight());
    auto& tab = *page.trackList.items.front();

    const auto tabOnScreen = [&] { return window.getLocalArea (&tab, tab.getLocalBounds()); };
    const auto grabTab = [&]
    {
        juce::Image shown;
        pumpUntil ([&]
                   {
                       shown = screen::grab (window);
                       if (! shown.isValid())
                           return false;
                       // The tab is painted afresh on each poll and compared with its place on the
                       // screen, so a frame left over from another window size is not taken for
                       // the result.
                       juce::Image painted (juce::Image::RGB, tab.getWidth(), tab.getHeight(), true);
                       juce::Graphics g (painted);
                       tab.paintEntireComponent (g, true);
                       // Fewer than one pixel in 50 may differ: for a tab of 100 x 30 that is
                       // fewer than 60. The result of the wait is not checked, and the last grab
                       // is returned either way.
                       return screen::countDifferentPixels (shown.getClippedImage (tabOnScreen()), painted) < tab.getWidth() * tab.getHeight() / 50;
                   },
                   60000);
        return shown;
    };
    // Place, viewport and picture are all taken before the first resize, as the comparison after
    // the second one needs them.
    const auto before = tabOnScreen();
    const auto viewportBefore = page.trackViewport.getBounds();
    const auto shownBefore = grabTab();
    ASSERT_TRUE (shownBefore.isValid());
    EXPECT_GE (tab.getHeight(), 24) << "a tab high enough for its name and box";

    resizeOnTheServer (window, 1600, 981);
    // Waits until the page itself has been laid out wide. Without it the second resize could
    // overtake the first, and the large layout that the test is about might not take place.
    ASSERT_TRUE (pumpUntil ([&] { return page.getWidth() > 1000; }, 60000)) << "the page grew with the window";
    resizeOnTheServer (window, small.x, small.y);
    ASSERT_TRUE (pumpUntil ([&] { return page.getWidth() < 1000; }, 60000)) << "the page shrank with the window";

    EXPECT_EQ (page.trackViewport.getBounds().toString(), viewportBefore.toString());
    EXPECT_EQ (tabOnScreen().toString(), before.toString()) << "the track tab where and as large as before";
    // A horizontal scroll bar takes its height from the room for the tabs, so equal heights mean
    // that none is left.
    EXPECT_EQ (page.trackList.getHeight(), page.trackViewport.getHeight()) << "no scroll bar is shown, and the tabs fill its room";
    const auto shownAfter = grabTab();
    pictures::keep (shownBefore, "BELUGA_SCREENSHOT_DIR", "beluga-light-effects-before-maximise.png");
    pictures::keep (shownAfter, "BELUGA_SCREENSHOT_DIR", "beluga-light-effects-after-restore.png");
    ASSERT_TRUE (shownAfter.isValid());
    // Both pictures are cut at the tab's old place, so a moved tab differs too. The limit is the
    // tab's width: the differences must add up to less than one row of its pixels.
    EXPECT_LT (screen::countDifferentPixels (shownAfter.getClippedImage (before), shownBefore.getClippedImage (before)), before.getWidth())
        << "the tab is drawn as before";
    window.clearContentComponent();
}

TEST_F (BelugaPagesSimulatorTest, CustomModesPadsCanBeAimedAtInTheFirstAndALargeWindow)
{
    useShell();
    ASSERT_TRUE (connect());

    for (const auto size : { juce::Point<int> (800, 600), juce::Point<int> (1280, 850) })
    {
        SCOPED_TRACE (size.toString());
        juce::DocumentWindow window ("Solvane", juce::Colours::black, 0, true);
        showInWindow (window, shell->getMain(), size, { 0, 0 }); // the X server's screen is 1280 wide

        auto& panel = hub->getPanel();
        ASSERT_GE (panel.getNumPageButtons(), 1);
        panel.getPageButton (0)->triggerClick();
        auto& page = customPage();
        ASSERT_TRUE (pumpUntil ([&] { return page.isShowing() && page.getWidth() > 0; }, 60000));

        // The picture keeps its proportions and shows whole before any scrolling; every pad's drawn colour is
        // at least 20 x 14 and a click at its centre reaches it. The panels lie clear of it, inside what scrolls.
        const auto picture = page.deviceArea;
        // The same page in a window of 1000 x 600 has a picture of 730 x 375, a ratio of 1.947;
        // rounding to whole pixels is why a tolerance is needed.
        EXPECT_NEAR ((double) picture.getWidth() / picture.getHeight(), 1.95, 0.03) << picture.toString();
        EXPECT_EQ (page.scroller.getViewPosition(), juce::Point<int>());
        EXPECT_TRUE (page.scroller.getViewArea().contains (picture)) << picture.toString();
        for (int p = 0; p < 64; ++p)
        {
            const auto b = page.buttons[16 + p].bounds;
            // The drawn part of a pad is smaller than, or as large as, the bounds that take the
            // click, so its size is checked by itself and must lie inside them.
            const auto drawn = BelugaCustomModeV010000::drawnArea (b);
            EXPECT_GE (drawn.getWidth(), 20) << p << " " << drawn.toString();
            EXPECT_GE (drawn.getHeight(), 14) << p << " " << drawn.toString();
            EXPECT_TRUE (b.contains (drawn)) << p;
            // Returns the pad's number from 0 to 63, not its index in page.buttons, which is 16
            // higher.
            EXPECT_EQ (page.getPadButtonIdAt (b.getCentre()), p);
        }
        // The casts give both panels one pointer type, which the braced list needs to have a
        // single element type.
        for (auto* panel : { (juce::Component*) &page.padSettingsPanel, (juce::Component*) &page.globalSettings })
        {
            EXPECT_FALSE (panel->getBounds().intersects (picture)) << panel->getBounds().toString();
            EXPECT_TRUE (page.sheet.getLocalBounds().contains (panel->getBounds())) << panel->getBounds().toString();
        }

        // On the screen, once every pad's centre shows its grey inside the black body, its colour reaches the
        // edges of its drawn area: a pixel inside each edge (clear of the rounded corners) is no longer black.
        juce::Image shown;
        const auto isLit = [&] (juce::Point<int> point)
        {
            // Pad positions are converted from the sheet, the component that scrolls, and looked
            // up in the latest grab, which the lambda reads by reference.
            const auto at = window.getLocalPoint (&page.sheet, point);
            return shown.getPixelAt (at.x, at.y).getBrightness() >= 0.1f;
        };
        const auto allDrawn = [&]
        {
            shown = screen::grab (window);
            if (! shown.isValid())
                return false;
            for (int p = 0; p < 64; ++p)
                if (! isLit (page.buttons[16 + p].bounds.getCentre()))
                    return false;
            return true;
        };
        EXPECT_TRUE (pumpUntil (allDrawn, 60000)) << "every pad is drawn where it can be clicked";
        // Uses the grab that passed the wait above, without waiting again: once the centres are
        // drawn, the edges must be in the same picture.
        for (int p = 0; p < 64; ++p)
        {
            const auto drawn = BelugaCustomModeV010000::drawnArea (page.buttons[16 + p].bounds);
            const auto c = drawn.getCentre();
            // Each point lies one pixel inside the outermost column or row. For a drawn area from
            // x = 100 with width 20, getRight() is 120, the last column is 119, and the samples
            // are at 101 and 118.
            for (const auto point : { juce::Point<int> (drawn.getX() + 1, c.y), juce::Point<int> (drawn.getRight() - 2, c.y),
                                      juce::Point<int> (c.x, drawn.getY() + 1), juce::Point<int> (c.x, drawn.getBottom() - 2) })
                EXPECT_TRUE (isLit (point)) << p << " at " << point.toString() << " of " << drawn.toString();
        }
        pictures::keep (shown, "BELUGA_SCREENSHOT_DIR", "beluga-custom-pads-" + juce::String (size.x) + "x" + juce::String (size.y) + ".png");

        window.clearContentComponent();
    }
}
