#include "HubTraffic.h"
#include "PloverPagesFixture.h"
#include "SimPlover.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "update/UpdateService.h"
#include "common/WorkerPassGate.h"

#include <atomic>

using namespace Solvane;

namespace
{
class NoUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback, const juce::String&, const juce::String&, const juce::String&, bool) override {}
    void checkForNewApplicationVersion (bool) override {}
};
} // namespace

/** The pages against the simulated Plover, through the port folder and the hub. */
class PloverPagesSimulator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Solvane::UserPrompts::setInstance (&prompts);
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        juce::Logger::setCurrentLogger (&log);
        WorkerThread::setTickOverrideMs (2);

        sim = std::make_unique<SimPlover> (folder.get());
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false);
        traffic.watch (*hub);

        for (int i = 0; hub->getDevice (i) != nullptr; ++i)
            if (dynamic_cast<PloverDevice*> (hub->getDevice (i)) != nullptr)
                ploverIndex = i;
        ASSERT_GE (ploverIndex, 0);
    }

    void TearDown() override
    {
        prompts.close();
        traffic.stop();
        hub.reset();
        sim.reset();
        WorkerThread::setTickOverrideMs (0);
        juce::Logger::setCurrentLogger (nullptr);
        unsetenv ("SOLVANE_USB_ROOT");
        Solvane::UserPrompts::setInstance (&ScriptedPrompts::current());
    }

    PloverDevice& device() { return dynamic_cast<PloverDevice&> (*hub->getDevice (ploverIndex)); }
    PloverDeviceImpV010000& imp() { return dynamic_cast<PloverDeviceImpV010000&> (*device().getImplementation()); }

    template <typename Page>
    Page& page (int index)
    {
        if (imp().getPageIfMade (index) == nullptr)
        {
            // Made as the hub lists pages, without the Device Settings' question.
            const auto status = device().getStatus();
            device().setStatus (DEVICE_INIT);
            imp().getPage (index);
            device().setStatus (status);
        }
        return dynamic_cast<Page&> (*imp().getPageIfMade (index));
    }

    bool connectAndSync()
    {
        hub->tick();
        return waitUntil ([this] { return device().isSynced() && device().getStatus() == DEVICE_READY; });
    }

    bool waitUntil (std::function<bool()> done, int timeoutMs = 20000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            // The job's own time-outs count its passes, the hub's count ticks: neither goes by while an answer is on its way.
            if (traffic.runSettledUntil (sim.get(), done, 100))
                return true;
            traffic.settle (sim.get());
            hub->tick();
        }
        return done();
    }

    static void choose (juce::ComboBox& combo, const juce::String& text)
    {
        for (int i = 0; i < combo.getNumItems(); ++i)
            if (combo.getItemText (i) == text)
                combo.setSelectedItemIndex (i, juce::sendNotificationSync);
        ASSERT_EQ (combo.getText(), text);
    }

    TempFolder folder;
    CapturingLogger log;
    NoUpdateService updates;
    KeepingPrompts prompts;
    std::unique_ptr<SimPlover> sim;
    std::unique_ptr<SolvaneComponent> hub;
    HubTraffic traffic; // after the hub: it stops counting before the hub goes
    int ploverIndex = -1;
};

TEST_F (PloverPagesSimulator, PagesShowTheControllerAndEachEditReachesIt)
{
    sim->setDistinctSetup (3);
    ASSERT_TRUE (connectAndSync());

    auto& trackloom = page<PloverTrackloomV010000> (0);
    auto& controller = page<PloverControllerV010000> (1);
    auto& settings = page<PloverDeviceSettingsV010000> (2);

    // What the controller holds is what the pages show.
    for (const auto& [code, widget] : std::vector<std::pair<int, juce::Component*>> {
             { 0x24, trackloom.getWidget (0x24) }, { 0x27, trackloom.getWidget (0x27) }, { 0x40, settings.getWidget (0x40) },
             { 0x1B, settings.getWidget (0x1B) }, { 0x1F, settings.getWidget (0x1F) } })
    {
        SCOPED_TRACE (code);
        ASSERT_NE (widget, nullptr);
        const auto* p = Plover::findParameter (code);
        const int value = sim->getParameter ((uint8_t) code);
        if (auto* combo = dynamic_cast<juce::ComboBox*> (widget))
            EXPECT_EQ (combo->getText(), p->textOf (value));
        else
            EXPECT_EQ ((int) dynamic_cast<juce::Slider*> (widget)->getValue(), value);
    }
    const int channel = sim->getTrackValue (0x2B, 2);
    EXPECT_EQ (trackloom.getPanel().getCombo ("Track3_Channel_ComboBox")->getText(), "CH " + juce::String (channel + 1));

    // One edit on each page; the controller stores it.
    const int scaleBase = sim->getParameter (0x24) == 11 ? 9 : 11;
    choose (*trackloom.getPanel().getCombo ("Scale_ScaleBase_ComboBox"), scaleBase == 9 ? "A" : "B");
    EXPECT_TRUE (waitUntil ([&] { return sim->getParameter (0x24) == scaleBase; }, 3000));

    const int newChannel = channel == 9 ? 10 : 9;
    choose (*trackloom.getPanel().getCombo ("Track3_Channel_ComboBox"), "CH " + juce::String (newChannel + 1));
    EXPECT_TRUE (waitUntil ([&] { return sim->getTrackValue (0x2B, 2) == newChannel; }, 3000));

    auto& port = controller.getPanel().getPortCombo();
    const auto otherPort = port.getItemText (port.getSelectedItemIndex() == 0 ? port.getNumItems() - 1 : 0);
    choose (port, otherPort);
    const int portValue = Plover::findParameter (0x30)->valueOf (otherPort);
    EXPECT_TRUE (waitUntil ([&] { return sim->getParameter (0x30) == portValue; }, 3000));

    auto* luminosity = settings.getPanel().getSlider ("Luminosity");
    const int lum = sim->getParameter (0x40) == 7 ? 8 : 7;
    luminosity->setValue (lum, juce::sendNotificationSync);
    EXPECT_TRUE (waitUntil ([&] { return sim->getParameter (0x40) == lum; }, 3000));
}

TEST_F (PloverPagesSimulator, TheDialogReadsAControlAndWritesItsEdits)
{
    sim->setDistinctSetup (5);
    sim->setControlValue (16, 0x31, 2);
    sim->setControlValue (16, 0x32, 9);
    sim->setControlValue (16, 0x33, 77);
    sim->setControlValue (16, 0x34, 12);
    sim->setControlValue (16, 0x35, 100);
    sim->setControlValue (16, 0x36, 2);
    sim->setControlValue (16, 0x37, 5);
    sim->setControlValue (16, 0x38, 1);
    ASSERT_TRUE (connectAndSync());

    auto& controller = page<PloverControllerV010000> (1);
    ASSERT_TRUE (waitUntil ([&] { return controller.isEnabled(); }, 3000)); // the hub gives the pages back after the sync

    // The read gives a setting up after 15 ticks without its answer: ticks long enough for the port folder.
    WorkerThread::setTickOverrideMs (20);
    controller.getPanel().getEncoderButton (0).triggerClick();
    ASSERT_TRUE (waitUntil ([&] { return controller.getButtonDialog() != nullptr; }, 3000));
    auto& options = *controller.getButtonDialog()->getOptions();
    EXPECT_EQ (prompts.titles[0], "Encoder Button 1");

    ASSERT_TRUE (waitUntil ([&] { return options.getCombo (0x38)->getText() == "ON"; }, 5000));
    EXPECT_TRUE (waitUntil ([&] { return device().getStatus() == DEVICE_READY; }, 3000));
    EXPECT_EQ (options.getCombo (0x31)->getText(), "CC");
    EXPECT_EQ (options.getCombo (0x32)->getText(), "CH 10");
    EXPECT_EQ (options.getSlider (0x33)->getValue(), 77.0);
    EXPECT_EQ (options.getSlider (0x34)->getValue(), 12.0);
    EXPECT_EQ (options.getSlider (0x35)->getValue(), 100.0);
    EXPECT_EQ (options.getCombo (0x36)->getText(), "INC");
    EXPECT_TRUE (options.getWidget (0x37)->isVisible());
    EXPECT_EQ (options.getSlider (0x37)->getValue(), 5.0);

    const int neighbour = sim->getControlValue (17, 0x34);
    options.getSlider (0x34)->setValue (64, juce::sendNotificationSync);
    options.getCombo (0x32)->setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_TRUE (waitUntil ([&] { return sim->getControlValue (16, 0x34) == 64 && sim->getControlValue (16, 0x32) == 2; }, 3000));
    EXPECT_EQ (sim->getControlValue (17, 0x34), neighbour); // the next control is not touched
}

// The device's count of answers the hub gave up on runs for the whole session. A sync that lost one answer to the
// hub's time-out leaves it above zero; a control's dialog opened afterwards, whose seven settings all answer, then
// reads them all and says nothing: only answers lost during its own read count.
TEST_F (PloverPagesSimulator, ADialogWhoseSettingsAllAnswerSaysNothingAfterAnAnswerLostEarlier)
{
    sim->setControlValue (16, 0x31, 2); // CC: the dialog reads the seven other settings
    sim->setControlValue (16, 0x32, 9);
    sim->setControlValue (16, 0x38, 1);

    // The sync's request for setting 1B goes unanswered. Every pass waits while that request is out, so the hub's
    // time-out, not the job's own, moves the sync on, however slow the machine.
    auto lost = std::make_shared<std::atomic<bool>> (false);
    sim->setUnanswered ([lost] (const juce::MidiMessage& request)
    {
        const auto* body = request.getSysExData();
        const bool silent = request.isSysEx() && request.getSysExDataSize() > 5 && body[5] == 0x1B;
        if (silent)
            *lost = true;
        return silent;
    });
    WorkerPassGate::set ([this, lost] { return ! (*lost && device().getStatus() == WAITING_DEVICE_ANSWER); });

    hub->tick();
    const auto syncEnded = [this] { return device().getStatus() == DEVICE_READY && prompts.wasShown ("Sync Incomplete"); };
    const bool ended = waitUntil (syncEnded, 60000);
    WorkerPassGate::set ({});
    sim->setUnanswered ({});
    ASSERT_TRUE (ended) << "the sync ends incomplete";
    ASSERT_EQ (device().getAnswerTimeouts(), 1) << "the hub gave up on one answer";

    auto& controller = page<PloverControllerV010000> (1);
    ASSERT_TRUE (waitUntil ([&] { return controller.isEnabled(); }, 3000));
    const auto shownBefore = prompts.shown.size();

    WorkerThread::setTickOverrideMs (20); // a setting is given up after 15 ticks without its answer: long enough for the port folder
    controller.getPanel().getEncoderButton (0).triggerClick();
    ASSERT_TRUE (waitUntil ([&] { return controller.getButtonDialog() != nullptr; }, 3000));
    auto& options = *controller.getButtonDialog()->getOptions();
    ASSERT_TRUE (waitUntil ([&] { return options.getCombo (0x38)->getText() == "ON" && device().getStatus() == DEVICE_READY; }, 60000));
    waitUntil ([] { return false; }, 500); // anything the read's end still posts is in

    EXPECT_EQ (options.getCombo (0x32)->getText(), "CH 10");
    EXPECT_EQ (device().getAnswerTimeouts(), 1) << "no answer of the dialog's read was lost";
    EXPECT_EQ (prompts.shown.size(), shownBefore) << prompts.shown.back().title << ": " << prompts.shown.back().message;
}
