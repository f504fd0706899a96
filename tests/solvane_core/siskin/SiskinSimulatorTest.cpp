#include "SiskinSimFixture.h"
#include "SteppedSync.h"
#include "project/ProjectFile.h"
#include "siskin/SiskinDescriptor.h"
#include "siskin/SiskinDeviceSettingsV010000.h"
#include "siskin/SiskinKnobSettingsV010000.h"

using namespace Solvane;
using namespace Solvane::Siskin;

using SiskinSimulatorTest = SiskinSimFixture;

TEST_F (SiskinSimulatorTest, ConnectingReadsTheWholeSetupInListOrderAndShowsIt)
{
    sim->setBootloaderVersion ({ 2, 3, 4 });
    sim->setFirmwareVersion ({ 1, 0, 0 });
    sim->setDistinctValues (5);
    auto* placeholder = device().getImplementation();

    ASSERT_TRUE (connectAndSync());

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010000);
    EXPECT_EQ (hub->getCurrentDevice()->bootloaderVersion, 0x020304);
    EXPECT_NE (device().getImplementation(), placeholder) << "a fresh implementation";
    EXPECT_EQ (hub->getShownPage(), imp().getPage (0));

    // In order, each as often as the lists name it; a loaded machine may add resends of a request.
    auto expected = siskinSyncRequests();
    expected.insert (expected.begin(), siskinRaw ({ 0x00 }));
    const auto runs = [] (const std::vector<std::vector<uint8_t>>& messages)
    {
        std::vector<std::pair<std::vector<uint8_t>, int>> r;
        for (const auto& m : messages)
            if (! r.empty() && r.back().first == m)
                ++r.back().second;
            else
                r.push_back ({ m, 1 });
        return r;
    };

    const auto got = runs (received());
    const auto want = runs (expected);
    ASSERT_EQ (got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ (got[i].first, want[i].first) << i;
        EXPECT_GE (got[i].second, want[i].second) << i;
    }
    EXPECT_EQ (stateValues(), sim->getValues());

    // Both pages show the controller's values, the Knobs Settings page built only now.
    const auto& settings = panel (0);
    const auto& knobs = panel (1);
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (settings.findControl (Gate))->getSelectedItemIndex(), sim->getValue ("Gate"));
    EXPECT_EQ (dynamic_cast<juce::Slider*> (settings.findControl (ArpTempo))->getValue(), (double) sim->getValue ("ArpTempo"));
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (settings.findControl (PAD5BankBNote))->getSelectedItemIndex(), sim->getValue ("PAD5BankBNote"));
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (knobs.findControl (JoyStickYMode))->getSelectedItemIndex(), sim->getValue ("JoyStickYMode"));
    EXPECT_EQ (dynamic_cast<juce::Slider*> (knobs.findControl (Knob7BankBMax))->getValue(), (double) sim->getValue ("Knob7BankBMax"));

    pumpMessages (50);
    EXPECT_TRUE (sim->getWrittenNames().empty()) << "shown values are not echoed";
}

// The table-driven family: every message answered, at once or after 80 % of the job's own 1.1 s wait
// (22 passes of 50 ms), with a late duplicate of each answer from the resends. An answer counts for
// the message it answers only, so fifty syncs in a row give nothing up. Counted in passes, not timed.
TEST_F (SiskinSimulatorTest, FiftySyncsInARowMissNothingAnsweredAtOnceOrLate)
{
    for (const int delayMs : { 0, 880 })
    {
        SCOPED_TRACE (delayMs);
        TearDown();
        SetUp();
        sim->setDistinctValues (3);
        if (delayMs > 0)
        {
            sim->setBehaviour (SimController::Behaviour::slow);
            sim->setSlowDelay (delayMs);
        }

        SteppedSync stepped (*hub, *sim, device(), [this]() -> WorkerJob*
                             {
                                 auto* thread = imp().getSyncThread();
                                 return thread != nullptr ? &thread->getJob() : nullptr;
                             },
                             SiskinSyncJob::tickIntervalMs);
        const auto ready = [this] { return device().getStatus() == DEVICE_READY; };

        hub->tick();
        ASSERT_TRUE (stepped.stepUntil ([&] { return ready() && device().isSynced(); }, 20000)) << "the first sync";

        int missed = 0, notSynced = 0;
        for (int i = 0; i < 50; ++i)
        {
            device().sync();
            ASSERT_TRUE (stepped.stepUntil (ready, 20000)) << "sync " << i;
            missed += imp().getSyncThread()->getJob().getValuesMissed();
            notSynced += device().isSynced() ? 0 : 1;
        }

        EXPECT_EQ (missed, 0);
        EXPECT_EQ (notSynced, 0);
        EXPECT_FALSE (prompted ("Sync Incomplete"));
        EXPECT_EQ (stateValues(), sim->getValues());
    }
}

TEST_F (SiskinSimulatorTest, AnUnansweredRequestIsSentFiveTimesThenTheSyncGoesOnAndSaysSo)
{
    sim->setBehaviourAt (0x1C, 1, SimController::Behaviour::silent);
    sim->setBehaviourAt (0x1B, 1, SimController::Behaviour::normal);

    hub->tick();
    ASSERT_TRUE (pumpSettledUntil ([&] { return device().getStatus() == DEVICE_READY && imp().getSyncThread() != nullptr
                                                && ! imp().getSyncThread()->isThreadRunning(); }, 20000, false));

    int padChannelRequests = 0;
    for (auto& r : received())
        padChannelRequests += r == siskinRaw ({ 0x1C }) ? 1 : 0;

    EXPECT_EQ (padChannelRequests, 5);
    EXPECT_FALSE (device().isSynced());
    ASSERT_TRUE (prompted ("Sync Incomplete"));
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.startsWith ("The Siskin on port \"SISKIN\" left a request unanswered: 1 of its 140 settings went unread."))
        << ScriptedPrompts::current().shown.back().message;
    EXPECT_EQ (state().getValue (KeyBoardMidiChannel), sim->getValue ("KeyBoardMidiChannel"));
}

TEST_F (SiskinSimulatorTest, EditsReachTheControllerAndRepliesAreNotEchoed)
{
    ASSERT_TRUE (connectAndSync());
    imp().getPage (0)->setSize (1000, 700);
    imp().getPage (1)->setSize (1000, 700);
    sim->clearWrittenNames();

    auto& settings = panel (0);
    const auto combo = [&] (SiskinSettingsPanel& p, Parameter q) { return dynamic_cast<juce::ComboBox*> (p.findControl (q)); };

    combo (settings, Din2Dout)->setSelectedItemIndex (1, juce::sendNotificationSync);
    dynamic_cast<juce::Slider*> (settings.findControl (Luminance))->setValue (200, juce::sendNotificationSync);
    combo (settings, PadBank)->setSelectedItemIndex (1, juce::sendNotificationSync);
    combo (settings, PAD3BankBNote)->setSelectedItemIndex (62, juce::sendNotificationSync);
    combo (panel (1), InternalSounds)->setSelectedItemIndex (1, juce::sendNotificationSync);

    ASSERT_TRUE (pumpUntil ([&] { return sim->getValue ("InternalSounds") == 1; }));
    EXPECT_EQ (sim->getValue ("Din2Dout"), 1);
    EXPECT_EQ (sim->getValue ("Luminance"), 200);
    EXPECT_EQ (sim->getValue ("PadBank"), 1);
    EXPECT_EQ (sim->getValue ("PAD3BankBNote"), 62);
    settleAll(); // every answer is in and taken before the page is read, and anything sent back has arrived
    // A control shown or hidden by a value lays the page out again a moment later: that has happened.
    ASSERT_TRUE (pumpUntil ([&] { return ! settings.getCoordinator().isRelayoutPending() && ! panel (1).getCoordinator().isRelayoutPending(); }));

    EXPECT_EQ (sim->getWrittenNames(), (std::vector<std::string> { "Din2USB", "Din2Dout", "Dout2USB", "Luminance", "PadBank",
                                                                   "PAD3BankBNote", "PAD3BankBCC", "PAD3BankBPC", "InternalSounds" }))
        << "the controller's answers are shown, not sent back";
    EXPECT_EQ (stateValues(), sim->getValues());
    EXPECT_TRUE (dynamic_cast<SiskinDeviceSettingsV010000&> (settings).getPadTitle (8)->isVisible());
}

// Each kind of control of the two pages, edited as a person edits it, and the bytes the controller
// received, written from the protocol: a combo of its own message and one of a shared message, a
// pad's note, a narrow and both wide sliders, the favourite choice (kept, never sent on its own), a
// favourite button, and the factory reset cancelled and confirmed.
TEST_F (SiskinSimulatorTest, EachKindOfControlSendsTheBytesOfItsEdit)
{
    ASSERT_TRUE (connectAndSync());
    imp().getPage (0)->setSize (1000, 700);
    imp().getPage (1)->setSize (1000, 700);
    settleAll();

    const auto combo = [this] (int page, Parameter p, int index)
    {
        return [=] { dynamic_cast<juce::ComboBox&> (*panel (page).findControl (p)).setSelectedItemIndex (index, juce::sendNotificationSync); };
    };
    const auto slider = [this] (int page, Parameter p, double value)
    {
        return [=] { dynamic_cast<juce::Slider&> (*panel (page).findControl (p)).setValue (value, juce::sendNotificationSync); };
    };
    const auto click = [this] (Parameter p) { return [=] { dynamic_cast<juce::Button&> (*panel (0).findControl (p)).triggerClick(); }; };
    const auto answer = [] (bool ok, std::function<void()> then)
    {
        return [=] { ScriptedPrompts::current().okAnswers.push_back (ok); then(); };
    };

    struct Row
    {
        const char* what;
        std::function<void()> edit;
        std::vector<std::vector<uint8_t>> expected;
    };

    const Row rows[] {
        { "a combo of its own message", combo (0, MidiOutClock, 3), { siskinRaw ({ 0x4D, 0x03 }) } },
        { "a combo of a shared message", combo (0, Din2Dout, 1), { siskinRaw ({ 0x4A, 0x00, 0x01, 0x00 }) } },
        { "a pad's note", combo (0, PAD3BankBNote, 62), { siskinRaw ({ 0x40, 0x0A, 62, 0x00, 0x00 }) } },
        { "a joystick's mode", combo (1, JoyStickXMode, 1), { siskinRaw ({ 0x41, 0x00, 0x01, 0x00, 0x00, 0x00 }) } },
        { "a knob's minimum slider", slider (1, Knob1BankAMin, 100), { siskinRaw ({ 0x31, 0x00, 100 }) } },
        { "the luminance, 16 bits", slider (0, Luminance, 200), { siskinRaw ({ 0x4B, 0x02, 0x00, 0x48 }) } },
        { "the tempo, 16 bits", slider (0, ArpTempo, 300), { siskinRaw ({ 0x16, 0x00, 0x01, 0x2C }) } },
        { "the favourite choice", combo (0, FavouriteIndex, 5), {} },
        { "the favourite send button", click (FavouriteSend), { siskinRaw ({ 0x43, 0x05 }) } },
        { "the factory reset, cancelled", answer (false, click (FactoryReset)), {} },
        { "the factory reset, confirmed", answer (true, click (FactoryReset)), { siskinRaw ({ 0x7D }) } },
    };

    for (const auto& row : rows)
    {
        sim->clearReceived();
        row.edit();

        if (row.expected.empty())
            settleAll(); // the edit, a click too, has been handled, and anything it sent has arrived
        else
            EXPECT_TRUE (pumpUntil ([&] { return sim->getNumReceived() >= (int) row.expected.size(); }, 60000)) << row.what;

        EXPECT_EQ (received(), row.expected) << row.what;
    }

    EXPECT_TRUE (ScriptedPrompts::current().okAnswers.empty()) << "each reset asked once";
}

// A combo box that lost its item sent FF inside the message, which the controller takes for a
// reset byte; a value beyond what a message carries went out cut to its low byte. Now the first
// sends nothing and the second goes out as the largest value a byte carries.
TEST_F (SiskinSimulatorTest, NoEditPutsAByteAbove7FOnTheWire)
{
    ASSERT_TRUE (connectAndSync());
    imp().getPage (0)->setSize (1000, 700);
    settleAll();
    sim->clearReceived();

    dynamic_cast<juce::ComboBox&> (*panel (0).findControl (Din2Dout)).setSelectedId (0, juce::sendNotificationSync);
    pumpMessages (100);
    EXPECT_EQ (sim->getNumReceived(), 0) << "no item, no value";
    EXPECT_EQ (state().getValue (Din2Dout), sim->getValue ("Din2Dout"));

    panel (0).onParameterChange (MidiOutClock, 300);
    ASSERT_TRUE (sim->waitForReceived (1, 60000));
    EXPECT_EQ (received(), (std::vector<std::vector<uint8_t>> { siskinRaw ({ 0x4D, 0x7F }) }));
    EXPECT_EQ (state().getValue (MidiOutClock), 0x7F);
}

TEST_F (SiskinSimulatorTest, TheControllerAsksForARereadWhenItsSetupChanged)
{
    ASSERT_TRUE (connectAndSync());
    sim->setDistinctValues (33);
    ASSERT_NE (stateValues(), sim->getValues());

    ASSERT_TRUE (sim->sendRereadRequest (0x42));
    ASSERT_TRUE (pumpUntil ([&] { return ! device().isSynced(); }));
    ASSERT_TRUE (waitUntilSynced());
    EXPECT_EQ (stateValues(), sim->getValues());

    sim->setDistinctValues (34);
    ASSERT_TRUE (sim->sendRereadRequest (0x1D));
    ASSERT_TRUE (pumpUntil ([&] { return ! device().isSynced(); }));
    ASSERT_TRUE (waitUntilSynced());
    EXPECT_EQ (stateValues(), sim->getValues());
}

TEST_F (SiskinSimulatorTest, ALoadedProjectIsWrittenWholeEvenWhenTheControllerAsksForARereadMeanwhile)
{
    sim->setDistinctValues (3);
    ASSERT_TRUE (connectAndSync());
    const auto file = ProjectFile::create (device());
    const auto first = sim->getValues();

    juce::ValueTree project;
    ASSERT_TRUE (ProjectFile::parse (file, "project.siskin", device().getName(), project).wasOk());
    int ints = 0;
    for (int i = 0; i < project.getNumProperties(); ++i)
        ints += project.getProperty (project.getPropertyName (i)).isInt() ? 1 : 0;
    EXPECT_EQ (ints, 144);

    sim->setDistinctValues (60);
    ASSERT_TRUE (device().setDeviceValues (&project));
    ASSERT_TRUE (device().getStatus() == DEVICE_READY);
    device().updateDevice();

    ASSERT_TRUE (pumpUntil ([&] { return sim->getWrittenNames().size() > 40; }));
    ASSERT_TRUE (sim->sendRereadRequest (0x1D));
    ASSERT_TRUE (pumpSettledUntil ([&] { return device().isUpdated(); }, 20000, false));
    ASSERT_TRUE (waitUntilSynced());

    EXPECT_EQ (sim->getValues(), first) << "the whole project reached the controller";
    EXPECT_EQ (stateValues(), first);
}

TEST_F (SiskinSimulatorTest, AProjectWithAValueOutOfRangeChangesNothing)
{
    ASSERT_TRUE (connectAndSync());
    juce::ValueTree project ("root");
    device().getDeviceValues (project, false);
    project.setProperty ("Octave", 4, nullptr);
    project.setProperty ("PadSound", 128, nullptr); // one data byte carries 0 to 127
    const auto before = stateValues();
    sim->clearReceived();

    EXPECT_FALSE (device().setDeviceValues (&project));
    EXPECT_TRUE (prompted ("Cannot Load Project"));
    EXPECT_EQ (stateValues(), before);
    pumpMessages (100);
    EXPECT_EQ (sim->getNumReceived(), 0);
}

//==============================================================================
/** File > Save As, File > New and File > Load through the application's menus. */
class SiskinProjectTest : public SiskinSimFixture
{
protected:
    void SetUp() override
    {
        SiskinSimFixture::SetUp();
        // Six whole transfers: a longer tick keeps every answer within its wait on a loaded machine.
        Solvane::WorkerThread::setTickOverrideMs (25);
        useShell();
    }

    bool invoke (juce::CommandID id) { return shell->invoke (id); }

    /** A value of the parameter that its message carries but the table's range leaves out, where
        there is one: ArpTempo and Luminance travel as 16 bits, every other value as one data byte. */
    static int outsideTheRange (const std::string& name)
    {
        const int highest = name == "ArpTempo" || name == "Luminance" ? 0xFFFF : 0x7F;
        for (int p = 0; p < numParameters; ++p)
            if (name == ParamTable[p].name)
                return ParamTable[p].maxValue < highest ? ParamTable[p].maxValue + 1
                                                         : ParamTable[p].minValue > 0 ? ParamTable[p].minValue - 1 : highest;
        return highest;
    }
};

TEST_F (SiskinProjectTest, WhatTheControllerReportedIsSavedLoadedAndWrittenBackAsItWas)
{
    ASSERT_TRUE (connectAndSync());
    const auto file = folder / "project.siskin";

    // The least and the most each value's message carries, and a value beside the table's range.
    for (const char* setup : { "lowest", "highest", "outside the range" })
    {
        SCOPED_TRACE (setup);
        ScriptedPrompts::current().reset();
        for (const auto& [name, value] : sim->getValues())
        {
            const bool wide = name == "ArpTempo" || name == "Luminance";
            sim->setValue (name, juce::String (setup) == "lowest"    ? 0
                                 : juce::String (setup) == "highest" ? (wide ? 0xFFFF : 0x7F)
                                                                     : outsideTheRange (name));
        }

        ASSERT_TRUE (invoke (MainComponent::syncCmd));
        ASSERT_TRUE (waitUntilSynced());
        const auto reported = sim->getValues();
        ASSERT_EQ (stateValues(), reported);

        ScriptedPrompts::current().fileAnswers.push_back (file);
        if (file.exists())
            ScriptedPrompts::current().okAnswers.push_back (true); // Replace the last setup's file
        ASSERT_TRUE (invoke (MainComponent::saveAsCmd));
        ASSERT_TRUE (file.existsAsFile());

        // Another setup on the controller and on the pages, then the file.
        sim->resetValues();
        ASSERT_TRUE (invoke (MainComponent::newCmd));
        ScriptedPrompts::current().fileAnswers.push_back (file);
        ASSERT_TRUE (invoke (MainComponent::loadCmd));
        EXPECT_FALSE (prompted ("Cannot Load Project"));

        ASSERT_TRUE (pumpSettledUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 30000, true));
        settleTraffic(); // the job ends with its last write sent: the controller takes it after
        EXPECT_EQ (sim->getValues(), reported) << "the controller holds exactly what it reported";
        EXPECT_EQ (stateValues(), reported);
    }
}

//==============================================================================
class SiskinFirmwareTest : public SiskinSimFixture
{
protected:
    /** The application asks the controller into its bootloader; it comes back as the bootloader-mode device. */
    bool reachBootloader (const juce::File& firmware)
    {
        sim->setReappearsInBootloader (true, 100);
        device().updateDeviceFirmwareFromFile (firmware.getFullPathName());

        return tickHubUntil ([this]
        {
            return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == &bootDevice()
                   && bootDevice().getStatus() == DEVICE_READY;
        }, 15000);
    }

    /** What the person's UPDATE press does on the bootloader page. */
    void pressUpdate()
    {
        bootDevice().setStatus (FIRMWARE_UPDATING);
        bootDevice().getImplementation()->startFirmwareUpdate (&bootDevice());
    }

    /** Steps the hub until the upload ends one way or the other. */
    DeviceStatus runUpload()
    {
        const auto ended = [this]
        {
            const auto status = bootDevice().getStatus();
            return status == FIRMWARE_UPDATE_DONE || status == FIRMWARE_UPDATE_FAILED || status == DEVICE_INIT;
        };

        // The upload's job keeps its own time: a generous budget. Between ticks the job runs while nothing is on its
        // way; a tick comes once all has arrived and, while the hub times an answer for the job, once the job has had
        // its pass with it (as settledTick): a job slow to get its turn on a busy machine is not taken for a silent
        // controller. The ending is read then, right before the tick that would move the hub on from it.
        for (const auto end = juce::Time::getMillisecondCounter() + 120000u; juce::Time::getMillisecondCounter() < end;)
        {
            traffic.runSettledUntil (trafficPeer(), ended, 20);
            settleTraffic();
            if (hubTimesAJob())
            {
                traffic.letRunningJobsPass();
                traffic.settleHeld (trafficPeer());
            }

            if (ended())
                break;

            hub->tick();
        }

        return bootDevice().getStatus();
    }
};

TEST_F (SiskinFirmwareTest, TheBootloaderRequestGoesOutEveryHalfSecond)
{
    ASSERT_TRUE (connectAndSync());
    // The thread never ticks on its own here: the test steps the job, so the cadence is counted in
    // passes of the product's 100 ms, which no loaded machine can stretch.
    WorkerThread::setTickOverrideMs (600000);
    sim->clearReceived();
    // Slow to restart, it stays on its port: every request the job repeats reaches it.
    sim->setReappearsInBootloader (false);
    const auto request = siskinRaw ({ 0x77 });

    device().updateDeviceFirmwareFromFile (makeFirmware (300).getFullPathName());
    ASSERT_NE (imp().getBootloaderThread(), nullptr);
    auto& job = imp().getBootloaderThread()->getJob();
    EXPECT_EQ (job.getTickIntervalMs(), 100);

    std::vector<int> requestedOnPass;
    for (int pass = 1; pass <= 16; ++pass)
    {
        const int before = job.getRequestsSent();
        job.tick();
        if (job.getRequestsSent() > before)
        {
            requestedOnPass.push_back (pass);
            ASSERT_TRUE (sim->waitForReceived ((int) requestedOnPass.size(), 60000)) << pass;
        }
    }
    device().stopFirmwareUpdate();

    EXPECT_EQ (requestedOnPass, (std::vector<int> { 1, 6, 11, 16 })) << "every fifth pass of 100 ms: every half second";
    for (auto& m : sim->getReceived())
        EXPECT_EQ (std::vector<uint8_t> (m.getRawData(), m.getRawData() + m.getRawDataSize()), request);

    EXPECT_EQ (Siskin::Firmware::FileLocation, (folder / "firmware-300.bin").getFullPathName());
}

TEST_F (SiskinFirmwareTest, AnEmptyOrMissingFileIsRefusedBeforeTheBootloaderRequest)
{
    ASSERT_TRUE (connectAndSync());

    struct Case
    {
        juce::File file;
        const char* said;
    };
    const Case cases[] {
        { makeFirmware (0), "The firmware file is empty" },
        { folder / "none.bin", "The firmware file was not found" },
    };
    ASSERT_TRUE (cases[0].file.existsAsFile());
    ASSERT_EQ (cases[0].file.getSize(), 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.said);
        ScriptedPrompts::current().reset();
        sim->clearReceived();
        device().updateDeviceFirmwareFromFile (c.file.getFullPathName());
        tickHub (2);
        const bool refused = pumpUntil ([&] { return prompted ("Cannot Update Firmware"); });

        EXPECT_EQ (sim->getNumReceived(), 0);
        ASSERT_TRUE (refused) << story();
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (c.said)) << ScriptedPrompts::current().shown.back().message;
        EXPECT_EQ (device().getStatus(), DEVICE_READY);
        EXPECT_EQ (sim->getMode(), SimCompactController::Mode::application);
    }
}

TEST_F (SiskinFirmwareTest, UploadsFilesOfEverySizeThroughTheBootloader)
{
    ASSERT_TRUE (connectAndSync());
    ASSERT_TRUE (reachBootloader (makeFirmware (300)));
    EXPECT_EQ (sim->getUsbProductId(), SimSiskin::bootloaderProductId);
    // One bootloader takes every upload: it stays there after each, as one whose new firmware does not start.
    sim->setStaysInBootloader (true);

    struct Case
    {
        int size;
        std::vector<std::pair<uint8_t, size_t>> messages;
    };

    const Case cases[] {
        { 300, { { 1, 128 }, { 2, 128 }, { 3, 44 } } },
        { 1, { { 1, 1 }, { 3, 0 } } },
        { 100, { { 1, 100 }, { 3, 0 } } },
        { 128, { { 1, 128 }, { 3, 0 } } },
        { 200, { { 1, 128 }, { 2, 72 }, { 3, 0 } } },
        { 256, { { 1, 128 }, { 2, 128 }, { 3, 0 } } },
        { 5000, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto file = makeFirmware (c.size);
        if (c.size != 300)
            Siskin::Firmware::FileLocation = file.getFullPathName();

        ScriptedPrompts::current().reset();
        pressUpdate();
        ASSERT_EQ (runUpload(), FIRMWARE_UPDATE_DONE) << story();
        EXPECT_TRUE (Siskin::Firmware::FileLocation.isEmpty()) << "taken for the upload";

        if (! c.messages.empty())
            EXPECT_EQ (sim->getFirmwareMessages(), c.messages);
        else
            EXPECT_EQ ((int) sim->getFirmwareMessages().size(), (c.size + 127) / 128);

        juce::MemoryBlock original;
        file.loadFileAsData (original);
        const auto uploaded = sim->getUploadedFirmware();
        EXPECT_EQ (juce::MemoryBlock (uploaded.data(), uploaded.size()), original);
        EXPECT_TRUE (sim->isUploadComplete());

        // Still listed once the hub's watch is over, it is said to be still in its bootloader, and read as such.
        ASSERT_TRUE (tickHubUntil ([&] { return prompted ("Device Update Result"); }, 60000));
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (" is still in its bootloader "));
        ASSERT_TRUE (tickHubUntil ([&] { return bootDevice().getStatus() == DEVICE_READY; })) << "asked for its versions again";
    }
}

TEST_F (SiskinFirmwareTest, ARefusedChunkSilenceAMissingFileOrAnUnplugEachEndWithAMessage)
{
    ASSERT_TRUE (connectAndSync());
    ASSERT_TRUE (reachBootloader (makeFirmware (1000)));
    const auto firmware = makeFirmware (1000).getFullPathName();

    struct Case
    {
        const char* what;
        std::function<void()> arm;
        juce::String path;
        DeviceStatus ending;
    };

    const Case cases[] {
        { "refused", [&] { sim->setBehaviourAt (0x02, 2, SimController::Behaviour::refusing); }, firmware, FIRMWARE_UPDATE_FAILED },
        { "silent", [&] { sim->setBehaviour (SimController::Behaviour::normal); sim->setBehaviourAt (0x02, 4, SimController::Behaviour::silent); },
          firmware, FIRMWARE_UPDATE_FAILED },
        { "missing file", [&] { sim->setBehaviour (SimController::Behaviour::normal); }, (folder / "gone.bin").getFullPathName(),
          FIRMWARE_UPDATE_FAILED },
        { "unplugged", [&] { sim->setBehaviour (SimController::Behaviour::normal); sim->unplugAt (0x02, 7); }, firmware, DEVICE_INIT },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.arm();
        ScriptedPrompts::current().reset();
        Siskin::Firmware::FileLocation = c.path;
        pressUpdate();
        EXPECT_EQ (runUpload(), c.ending) << story();
        tickHub (2);
        EXPECT_TRUE (prompted ("Cannot Update Firmware"));
        EXPECT_FALSE (sim->isUploadComplete());

        if (c.ending == FIRMWARE_UPDATE_FAILED)
            EXPECT_EQ (bootDevice().getStatus(), DEVICE_READY);
    }
}

TEST_F (SiskinSimulatorTest, AControllerUnpluggedMidSyncIsDroppedAndReadAnewWhenItReturns)
{
    sim->unplugAt (0x40, 5);
    hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->isPlugged(); }, 60000));

    tickHub (2);
    EXPECT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_EQ (imp().getSyncThread(), nullptr) << "the sync was stopped with the controller";

    sim->setDistinctValues (9);
    ASSERT_TRUE (sim->replug());
    ASSERT_TRUE (connectAndSync());
    EXPECT_EQ (stateValues(), sim->getValues());
}
