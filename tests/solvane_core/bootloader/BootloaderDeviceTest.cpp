/*
 * Drives the six bootloader-mode devices against a fake environment that records sent messages,
 * firmware reports and resets instead of touching hardware. The broad tests walk one table of
 * models; the narrower ones set a device status, feed a MIDI message into the implementation and
 * compare the status that follows. Stored firmware paths, scripted prompts and the worker tick
 * interval are process-wide, so the fixture or a scope guard puts them back around each test.
 * Inside a loop over rows the recording fake is shared, so counts are cleared or compared with a
 * value taken beforehand.
 */
#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"

#include "beluga/BelugaBootloaderDevice.h"
#include "beluga/BelugaBootloaderDeviceImpV010000.h"
#include "beluga/BelugaDescriptor.h"
#include "bootloader/BootloaderDeviceImpV010000.h"
#include "compact/CompactWorkerThread.h"
#include "ermine/ErmineBootloaderDevice.h"
#include "ermine/ErmineClasses.h"
#include "ermine/ErmineDescriptor.h"
#include "heron/HeronBootloaderDevice.h"
#include "heron/HeronBootloaderDeviceImpV010000.h"
#include "heron/HeronDescriptor.h"
#include "marten/MartenBootloaderDevice.h"
#include "marten/MartenClasses.h"
#include "marten/MartenDescriptor.h"
#include "plover/PloverDescriptor.h"
#include "plover/PloverDeviceBootloader.h"
#include "siskin/SiskinBootloaderDevice.h"
#include "siskin/SiskinBootloaderDeviceImpV010000.h"
#include "siskin/SiskinDescriptor.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
// Changes the tick interval for the whole process while in scope. The destructor restores the
// default, not the value found on entry, so nested instances would not give the outer one its
// interval back.
struct ScopedTick
{
    explicit ScopedTick (int ms) { CompactWorkerThread::setTickIntervalMs (ms); }
    ~ScopedTick() { CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs); }
};

using Descriptor = const ModelDescriptor& (*) ();

/** The six bootloader-mode devices as the device table builds them. */
std::unique_ptr<Device> makeDevice (Descriptor model, AppEnvironment* environment)
{
    // Going through the descriptor exercises the same factory as the device table, so the tests
    // get each model's own device class behind the base pointer.
    return model().makeBootloaderDevice (environment);
}

// Expected behaviour of one model, paired with the address of its stored firmware path so that the
// fixture can clear the path without knowing the model.
struct ModelRow
{
    // Called only when a test runs. The table holds just the function's address, so building it
    // during static initialisation does not depend on the descriptors being ready.
    Descriptor model;
    const char* name;
    std::vector<int> productRequest; // F0 ... F7
    const char* pageName;
    const char* pattern;
    juce::String* location;
    std::vector<const char*> pageLog; // what getPageName (3) and then getPage (0) write to the log
};

// Product requests are compared whole, with their F0 and F7, and their lengths differ: eight bytes
// for the Plover, eleven for the Heron, ten for the others. An empty last column means that naming
// and fetching the page must log nothing. A model added here is picked up by each test that loops
// over the table and by the path clearing in the fixture.
const ModelRow models[] = {
    { martenDescriptor, "Marten", { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x00, 0xF7 }, "", "*.bin", &MARTEN::Firmware::FileLocation,
      { "MartenDeviceBootloader::getPage" } },
    { ermineDescriptor, "Ermine", { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x00, 0xF7 }, "firmware update", "*.bin", &Ermine::Firmware::FileLocation,
      { "Creating ErmineBootloaderDevice Page idx = 3", "ErmineBootloaderDevice::getPage" } },
    { ploverDescriptor, "Plover", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x00, 0xF7 }, "", "*.bin", &Plover::Firmware::FileLocation,
      { "PloverDeviceBootloader::getPage" } },
    { siskinDescriptor, "Siskin", { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x00, 0xF7 }, "firmware update", "*.bin", &Siskin::Firmware::FileLocation,
      { "Creating SiskinBootloaderDevice Page idx = 3", "SiskinBootloaderDevice::getPage" } },
    { heronDescriptor, "Heron", { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x08, 0x00, 0xF7 }, "firmware update", "*.syx", &Heron::Firmware::FileLocation, {} },
    { belugaDescriptor, "Beluga", { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0xF7 }, "firmware update", "*.bin", &Beluga::Firmware::FileLocation, {} },
};

// Gives access to the Marten's firmware thread, which the upload test inspects. The cast is to a
// reference, so a device built with another implementation throws std::bad_cast instead of
// yielding null; the device must have an implementation.
MartenBootloaderDeviceImpV010400& martenImp (MartenBootloaderDevice& device)
{
    return dynamic_cast<MartenBootloaderDeviceImpV010400&> (*device.getImplementation());
}

// The environment and the temporary folder are members, so they outlive the devices that test
// bodies create as locals and that keep using the environment. Those locals are gone before
// TearDown runs.
class BootloaderDeviceTest : public ::testing::Test
{
protected:
    CapturingLogger quietLog;
    FakeAppEnvironment environment;
    TempFolder folder;

    void SetUp() override
    {
        // Prompts live in one shared object. Answers or shown boxes left by an earlier test would
        // otherwise be used or counted in this one.
        ScriptedPrompts::current().reset();
        for (auto& m : models)
            m.location->clear();
    }

    void TearDown() override
    {
        // A path left behind would make a later startUpdate upload that file without showing a
        // chooser, so the strings are emptied after the test as well as before it.
        for (auto& m : models)
            m.location->clear();
        ScriptedPrompts::current().reset();
    }

    // Counts the prompts of one kind since the last reset. The default counts file choosers, so a
    // message box such as "Cannot Update Firmware" does not add to the result.
    int choosersShown (const juce::String& kind = "open") const
    {
        int n = 0;
        for (auto& s : ScriptedPrompts::current().shown)
            n += s.kind == kind ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F (BootloaderDeviceTest, EachModelAsksWithItsProductRequestAndHasOnePage)
{
    for (auto& m : models)
    {
        SCOPED_TRACE (m.name);
        // All rows share one environment; without this the second model would already see two
        // messages and fail the size check below.
        environment.sent.clear();
        auto device = makeDevice (m.model, &environment);
        device->requestFirmwareInfo();
        ASSERT_EQ (environment.sent.size(), 1u);
        EXPECT_EQ (bytesOf (environment.sent[0].message), m.productRequest);
        EXPECT_EQ (environment.sent[0].description, "Product Info Request");

        EXPECT_EQ (device->getNumberOfPages(), 1);
        // Drops whatever the steps above logged, so the comparison below covers just the two page
        // calls, in their order.
        quietLog.lines.clear();
        // Index 3 lies beyond the single page on purpose: the name does not depend on the index,
        // though the Ermine and the Siskin put it in their log line.
        EXPECT_EQ (device->getPageName (3), m.pageName);
        auto* page = device->getPage (0);
        juce::StringArray pageLog;
        for (auto* line : m.pageLog)
            pageLog.add (line);
        EXPECT_EQ (quietLog.lines, pageLog);
        ASSERT_NE (page, nullptr);
        // Another out-of-range index must return the same pointer as index 0, which shows that the
        // page is cached and not rebuilt on each call.
        EXPECT_EQ (device->getPage (5), page) << "made once";
        EXPECT_NE (dynamic_cast<BootloaderDisplay*> (page), nullptr);
    }
}

TEST_F (BootloaderDeviceTest, UpdateAsksWithTheModelsPatternAndACancelLeavesTheDeviceReady)
{
    for (auto& m : models)
    {
        SCOPED_TRACE (m.name);
        // The wait below expects a count of exactly one chooser, so the previous model's chooser
        // has to be forgotten first. No file answer is queued either, which makes the chooser
        // behave as cancelled.
        ScriptedPrompts::current().reset();
        auto device = makeDevice (m.model, &environment);
        device->setStatus (DEVICE_READY);
        auto* page = dynamic_cast<BootloaderDisplay*> (device->getPage (0));
        ASSERT_NE (page, nullptr);

        // triggerClick only posts the click, so the chooser appears after messages have been
        // pumped, not on return from this call.
        page->getUpdateButton().triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return choosersShown() == 1; }, 60000));
        EXPECT_EQ (ScriptedPrompts::current().shown.back().title, "Select a firmware file to open...");
        EXPECT_EQ (ScriptedPrompts::current().shown.back().patterns, m.pattern);
        EXPECT_EQ (device->getStatus(), DEVICE_READY) << "a cancelled chooser waits for nothing";
    }
}

TEST_F (BootloaderDeviceTest, AModelWithoutItsUploadSaysWhyAndKeepsTheHandedOverFile)
{
    // Every model of the table has its upload now; a row without one stands for a model still to come.
    auto device = makeDevice (belugaDescriptor, &environment);
    // A copy, so that removing the upload factory below leaves the shared Beluga descriptor intact
    // for the other tests.
    BootloaderRow row = *belugaDescriptor().bootloaderRow;
    row.createUpload = {};
    BootloaderModeController controller (row, &environment);
    controller.setDevice (device.get());

    Beluga::Firmware::FileLocation = (folder / "fw.bin").getFullPathName();
    // Starts from the updating status to show that the controller itself takes it back to ready
    // when there is no upload to create.
    device->setStatus (FIRMWARE_UPDATING);
    controller.startUpload (device.get());
    EXPECT_EQ (device->getStatus(), DEVICE_READY) << "nothing waits, and UPDATE can be pressed again";
    ASSERT_TRUE (ScriptedPrompts::current().wasShown ("Cannot Update Firmware"));
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.startsWith (
        "This version of Solvane cannot upload firmware to the BELUGABoot in its bootloader."));
    EXPECT_EQ (Beluga::Firmware::FileLocation, (folder / "fw.bin").getFullPathName());
    EXPECT_EQ (choosersShown(), 0);
    EXPECT_TRUE (environment.sent.empty());
    Beluga::Firmware::FileLocation = {};
}

TEST_F (BootloaderDeviceTest, AHandedFileNeedsAFullPathAndNeverCutsIntoARunningUpload)
{
    for (auto& m : models)
    {
        SCOPED_TRACE (m.name);
        auto device = makeDevice (m.model, &environment);
        device->getPage (0);

        // Each of these three statuses counts as a running upload. A file handed over then must be
        // refused with a message, leaving the status unchanged and the path unstored, so that it
        // cannot start later by surprise.
        for (auto status : { FIRMWARE_UPDATING, FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, FIRMWARE_UPDATING_WAIT_RESPONSE })
        {
            ScriptedPrompts::current().reset();
            device->setStatus (status);
            device->updateDeviceFirmwareFromFile ((folder / "fw.bin").getFullPathName());
            EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Cannot Update Firmware"));
            EXPECT_EQ (device->getStatus(), status);
            EXPECT_TRUE (m.location->isEmpty());
        }

        // A relative path ends the upgrade before it began; the hub tells it, naming the controller.
        ScriptedPrompts::current().reset();
        device->setStatus (DEVICE_READY);
        device->updateDeviceFirmwareFromFile ("fw.bin");
        // Unlike the refusal above, a bad path does change the status. The reason is not read from
        // a prompt but fetched with takeFirmwareFailure, and neither a stored path nor a sent
        // message may remain.
        EXPECT_EQ (device->getStatus(), FIRMWARE_UPDATE_FAILED);
        EXPECT_EQ (device->takeFirmwareFailure(), "The firmware file cannot be read:\nfw.bin\nNothing was sent to the controller. "
                                                  "Check that it can be opened, then pick it again.");
        EXPECT_EQ (choosersShown(), 0);
        EXPECT_TRUE (m.location->isEmpty());
        EXPECT_TRUE (environment.sent.empty());
    }
}

TEST_F (BootloaderDeviceTest, AnUnansweredFirstBlockEndsAsFailedNotStalled)
{
    for (auto& m : models)
    {
        auto device = makeDevice (m.model, &environment);
        // The status set here decides the outcome: asking for bootloader mode while it is already
        // marked as requested must end in failure for each model, not in another wait.
        device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);
        device->requestBootloaderMode();
        EXPECT_EQ (device->getStatus(), FIRMWARE_UPDATE_FAILED) << m.name;
    }
}

TEST_F (BootloaderDeviceTest, OnlyTheMartensOwnMessagesAcknowledgeABlock)
{
    MartenBootloaderDevice device { new MartenBootloaderDeviceImpV010400 (&environment) };
    auto& imp = *device.getImplementation();

    // The byte lists leave out F0 and F7. The Ermine's header differs from the Marten's in its
    // sixth byte alone, 41 against 40, so the row fails if the comparison stops short of the model
    // byte.
    const struct { const char* what; juce::MidiMessage message; DeviceStatus after; } rows[] = {
        { "another maker", sysEx ({ 0x00, 0x20, 0x29, 0x00, 0x01, 0x40, 0x7F, 0x01 }), FIRMWARE_UPDATING_WAIT_RESPONSE },
        { "the Ermine's header", sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x01 }), FIRMWARE_UPDATING_WAIT_RESPONSE },
        { "a note", juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), FIRMWARE_UPDATING_WAIT_RESPONSE },
        { "the Marten's answer", sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x02, 0x00 }), FIRMWARE_UPDATING },
    };
    for (auto& row : rows)
    {
        // Set again for each row, because an accepted answer moves the status on and a following
        // row would no longer start from waiting.
        device.setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
        auto message = row.message;
        imp.processIncomingMidi (message);
        EXPECT_EQ (device.getStatus(), row.after) << row.what;
    }

    // The Ermine also restarts the hub's count with each acknowledgement.
    ErmineBootloaderDevice ermine { new ErmineBootloaderDeviceImpV010800 (&environment) };
    ermine.setStatus (FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE);
    auto answer = sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x01, 0x00 });
    // The reset count keeps growing over the life of the fake, so the check is for exactly one
    // more than this value.
    const auto resets = environment.resetCount;
    ermine.getImplementation()->processIncomingMidi (answer);
    EXPECT_EQ (ermine.getStatus(), FIRMWARE_UPDATING);
    EXPECT_EQ (environment.resetCount, resets + 1);
}

TEST_F (BootloaderDeviceTest, ProductRepliesAndStatusReachTheHub)
{
    MartenBootloaderDevice device { new MartenBootloaderDeviceImpV010400 (&environment) };
    auto& imp = *device.getImplementation();
    device.setStatus (WAITING_FIRMWARE_VERSION);

    // The lists hold 13, 15 and 14 bytes. Only the 14-byte reply may be reported: after the eight
    // leading bytes, 1 2 3 pack into bootloader version 0x010203 and 4 5 6 into firmware version
    // 0x040506. The wrong lengths go in first, so an empty report list proves that they were
    // ignored.
    auto thirteen = sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x00, 1, 2, 3, 4, 5 });
    auto fifteen = sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x00, 1, 2, 3, 4, 5, 6, 7 });
    auto fourteen = sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x00, 1, 2, 3, 4, 5, 6 });
    imp.processIncomingMidi (thirteen);
    imp.processIncomingMidi (fifteen);
    EXPECT_TRUE (environment.firmwareReports.empty());
    imp.processIncomingMidi (fourteen);
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x040506);

    // Status 01: in its bootloader, so the product information is asked again.
    device.setStatus (DEVICE_READY);
    auto inBootloader = sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x74, 0x01 });
    imp.processIncomingMidi (inBootloader);
    EXPECT_EQ (device.getStatus(), DEVICE_SETUP);

    auto heron = makeDevice (heronDescriptor, &environment);
    // The Heron's reply carries a single version. Its closing bytes 01 00 05 become 0x010005,
    // which is reported as both the bootloader and the firmware version. The report list still
    // holds the Marten's entry, hence index 1.
    auto heronReply = sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x09, 0x00, 0x01, 0x00, 0x05 });
    static_cast<HeronBootloaderDevice&> (*heron).getImplementation()->processIncomingMidi (heronReply);
    ASSERT_EQ (environment.firmwareReports.size(), 2u);
    EXPECT_EQ (environment.firmwareReports[1].bootloaderVersion, 0x010005);
    EXPECT_EQ (environment.firmwareReports[1].firmwareVersion, 0x010005);
}

TEST_F (BootloaderDeviceTest, PloverAnswersCountOnlyDuringAnUpload)
{
    // The Plover runs on the general implementation, configured by its descriptor row, where the
    // Marten and the Ermine above use classes of their own.
    PloverDeviceBootloader device { new BootloaderDeviceImpV010000 (*ploverDescriptor().bootloaderRow, &environment) };
    auto& imp = *device.getImplementation();
    const auto plover = [] (int command, int result) { return sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x64, command, result }); };

    // The same bytes mean different things by status: command 02 with result 00 fails a waiting
    // upload but leaves a ready device alone. Command 05 is the exception to zero meaning refusal,
    // since its 00 still moves the upload on. An end answer cut to six bytes has no result byte
    // and must change nothing.
    const struct { const char* what; DeviceStatus before; juce::MidiMessage message; DeviceStatus after; bool restart; } rows[] = {
        { "refusal while waiting", FIRMWARE_UPDATING_WAIT_RESPONSE, plover (0x02, 0x00), FIRMWARE_UPDATE_FAILED, false },
        { "refusal outside an upload", DEVICE_READY, plover (0x02, 0x00), DEVICE_READY, false },
        { "acceptance while waiting", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, plover (0x01, 0x01), FIRMWARE_UPDATING, false },
        { "acceptance outside waiting", DEVICE_READY, plover (0x02, 0x01), DEVICE_READY, false },
        { "size answer", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, plover (0x05, 0x00), FIRMWARE_UPDATING, false },
        { "end accepted", FIRMWARE_UPDATING_WAIT_RESPONSE, plover (0x03, 0x01), FIRMWARE_UPDATE_DONE, true },
        { "end refused", FIRMWARE_UPDATING_WAIT_RESPONSE, plover (0x03, 0x00), FIRMWARE_UPDATE_FAILED, false },
        { "end of six bytes", FIRMWARE_UPDATING_WAIT_RESPONSE, sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x03 }), FIRMWARE_UPDATING_WAIT_RESPONSE, false },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        environment.sent.clear();
        device.setStatus (row.before);
        auto message = row.message;
        imp.processIncomingMidi (message);
        EXPECT_EQ (device.getStatus(), row.after);
        if (row.restart)
        {
            // Only an accepted end sends anything: one message with command 0D, after which the
            // update counts as done.
            ASSERT_EQ (environment.sent.size(), 1u);
            EXPECT_EQ (bytesOf (environment.sent[0].message), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x0D, 0xF7 }));
        }
        else
        {
            EXPECT_TRUE (environment.sent.empty());
        }
    }
}

TEST_F (BootloaderDeviceTest, SiskinAndBelugaAnswersWithoutAnUploadOnlyResetTheCount)
{
    for (auto model : { siskinDescriptor, belugaDescriptor })
    {
        auto device = makeDevice (model, &environment);
        device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
        const int modelByte = model == siskinDescriptor ? 0x45 : 0x6D;
        auto answer = sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, modelByte, 0x7F, 0x02, 0x00 });
        const auto resets = environment.resetCount;
        // Each concrete device class has its own implementation type, so both arms are cast to the
        // common base to give the conditional one type. The static casts rely on the model that
        // built the device.
        auto* imp = model == siskinDescriptor
                        ? static_cast<BootloaderModeImp*> (static_cast<SiskinBootloaderDevice&> (*device).getImplementation())
                        : static_cast<BootloaderModeImp*> (static_cast<BelugaBootloaderDevice&> (*device).getImplementation());
        imp->processIncomingMidi (answer);
        // The answer is recognised, as the reset shows, yet the status stays at waiting because no
        // upload exists to move on.
        EXPECT_EQ (environment.resetCount, resets + 1);
        EXPECT_EQ (device->getStatus(), FIRMWARE_UPDATING_WAIT_RESPONSE);
    }
}

TEST_F (BootloaderDeviceTest, AStoredPathUploadsWithoutAChooserThenTheNextPressAsks)
{
    // Declared before the device and so destroyed after it: the short interval holds for as long
    // as the device can have an upload running.
    const ScopedTick tick (2);
    auto file = folder / "fw.bin";
    file.replaceWithText (juce::String::repeatedString ("x", 1500));
    MARTEN::Firmware::FileLocation = file.getFullPathName();

    MartenBootloaderDevice device { new MartenBootloaderDeviceImpV010400 (&environment) };
    device.setStatus (DEVICE_READY);
    device.startUpdate();
    // The first message is not sent within startUpdate, so the test pumps until it turns up.
    ASSERT_TRUE (pumpUntil ([&] { return ! environment.sent.empty(); }, 60000));
    EXPECT_EQ (environment.sent[0].description, "FW UPDATE START");
    // The path is used up by the upload it starts. That is why the next press finds nothing stored
    // and has to show a chooser.
    EXPECT_TRUE (MARTEN::Firmware::FileLocation.isEmpty());
    EXPECT_EQ (choosersShown(), 0);
    auto* first = martenImp (device).getFirmwareThread();
    ASSERT_NE (first, nullptr);

    // The next press asks; the answer starts a new upload in place of the first.
    ScriptedPrompts::current().fileAnswers.push_back (file);
    device.startUpdate();
    EXPECT_EQ (choosersShown(), 1);
    EXPECT_EQ (ScriptedPrompts::current().shown.back().title, "Select a firmware file to open...");
    auto* second = martenImp (device).getFirmwareThread();
    ASSERT_NE (second, nullptr);

    // Ends the second upload while its file and environment still exist; afterwards no firmware
    // thread may be left.
    device.getImplementation()->stopFirmwareUpdate();
    EXPECT_EQ (martenImp (device).getFirmwareThread(), nullptr);
}
