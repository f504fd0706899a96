#include "BasicDeviceImp.h"
#include "hub/DeviceTable.h"
#include "FakeAppEnvironment.h"
#include "ModelDevice.h"

#include "beluga/BelugaDevice.h"
#include "dunlin/DunlinDevice.h"
#include "ermine/ErmineBootloaderDevice.h"
#include "heron/HeronDevice.h"
#include "lark/LarkDevice.h"
#include "marten/MartenDevice.h"
#include "plover/PloverDevice.h"
#include "siskin/SiskinDevice.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
struct ProbeLog
{
    int created = 0;
    int destroyed = 0;
    std::vector<std::pair<int, juce::String>> handled; // implementation serial, message description
    std::vector<DeviceStatus> statusAtFirmwareStart;
    int syncStarts = 0;
};

/** Reports a firmware version for every SysEx message, then keeps using its own members. */
class ProbeImp : public BasicDeviceImp<DeviceImp, 0x010000>
{
public:
    ProbeImp (AppEnvironment* env, ProbeLog& logToUse) : BasicDeviceImp (env), log (logToUse), serial (++log.created) {}
    ~ProbeImp() override { ++log.destroyed; }

    void processIncomingMidi (juce::MidiMessage& message) override
    {
        if (message.isSysEx())
            environment->setDeviceFirmwareVersion (0, 0x020000);

        // Touches this object after the hub may have swapped it out.
        handledHere.push_back (message.getDescription());
        log.handled.push_back ({ serial, handledHere.back() });
    }

    void startFirmwareUpdate (const juce::String&) override { log.statusAtFirmwareStart.push_back (device->getStatus()); }
    void startSync() override { ++log.syncStarts; }

    ProbeLog& log;
    const int serial;
    std::vector<juce::String> handledHere;
};

const ModelIdentity probeIdentity { "Probe", "Probe", "Probe", "Probe", {}, {}, ".probe", { ".bin" }, 5000, 5000,
                                    ImplementationRenewal::whenVersionDiffers };

class ProbeDevice : public ModelDevice<DeviceImp>
{
public:
    ProbeDevice (AppEnvironment* env, ProbeLog& logToUse)
        : ModelDevice (probeIdentity, new ProbeImp (env, logToUse)), log (logToUse)
    {
    }

protected:
    std::unique_ptr<DeviceImp> createImplementation (AppEnvironment* env) override
    {
        return std::make_unique<ProbeImp> (env, log);
    }

    ProbeLog& log;
};

/** Acts on a firmware report as the hub does: swap by version, then ask for page 0. */
void answerLikeTheHub (FakeAppEnvironment& environment, Device& device)
{
    environment.onFirmwareVersion = [&device] (int, int firmware) {
        device.supportFirmwareVersion (firmware);
        device.getPage (0);
    };
}
} // namespace

TEST (ModelForwarding, AnImplementationSwappedInsideItsOwnReplyHandlerOutlivesTheHandler)
{
    FakeAppEnvironment environment;
    ProbeLog log;
    ProbeDevice device (&environment, log);
    answerLikeTheHub (environment, device);

    device.addIncomingMidiMessage (sysEx ({ 0x00, 0x6A, 0x3C }));
    device.addIncomingMidiMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1));
    device.flushIncomingMidi();

    // The first implementation finished its handler (ASan would flag a use after free),
    // the rest of the batch went to its successor, and the first one is gone now.
    ASSERT_EQ (log.handled.size(), 2u);
    EXPECT_EQ (log.handled[0].first, 1);
    EXPECT_EQ (log.handled[1].first, 2);
    EXPECT_EQ (log.created, 2);
    EXPECT_EQ (log.destroyed, 1);
    EXPECT_EQ (environment.firmwareReports.size(), 1u);
}

TEST (ModelForwarding, ASwapOutsideAReplyHandlerReleasesTheOldImplementationAtOnce)
{
    FakeAppEnvironment environment;
    ProbeLog log;
    ProbeDevice device (&environment, log);

    device.supportFirmwareVersion (0x010000);
    EXPECT_EQ (log.created, 1);

    device.supportFirmwareVersion (0x010001);
    EXPECT_EQ (log.created, 2);
    EXPECT_EQ (log.destroyed, 1);
}

TEST (ModelForwarding, JobsSetTheStatusBeforeTheImplementationStartsThem)
{
    FakeAppEnvironment environment;
    ProbeLog log;
    ProbeDevice device (&environment, log);

    device.updateDeviceFirmwareFromFile ("/tmp/firmware.bin");
    ASSERT_EQ (log.statusAtFirmwareStart.size(), 1u);
    EXPECT_EQ (log.statusAtFirmwareStart[0], FIRMWARE_UPDATING);

    device.setStatus (DEVICE_READY);
    device.setSynced (true);
    device.sync();
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);
    EXPECT_FALSE (device.isSynced());
    EXPECT_EQ (log.syncStarts, 1);

    // A second sync while one runs starts nothing and leaves the flag alone.
    device.setSynced (true);
    device.sync();
    EXPECT_EQ (log.syncStarts, 1);
    EXPECT_TRUE (device.isSynced());

    device.initPage (-1);
    EXPECT_EQ (device.getStatus(), DEVICE_INIT);
}

namespace
{
template <typename D>
const void* tryImplementation (Device& device)
{
    auto* d = dynamic_cast<D*> (&device);
    return d != nullptr ? d->getImplementation() : nullptr;
}

template <typename... Devices>
const void* implementationOf (Device& device)
{
    const void* found = nullptr;
    ((found = found != nullptr ? found : tryImplementation<Devices> (device)), ...);
    return found;
}
} // namespace

TEST (ModelForwarding, EachModelRenewsItsImplementationAsItsFirmwareReportAsks)
{
    FakeAppEnvironment environment;
    auto table = DeviceTable::create (&environment);

    struct Case
    {
        size_t index;
        int reportedVersion;
        bool replaced;
    };

    const Case cases[] = {
        { 0, 0x010100, false }, // Lark: same version keeps it
        { 0, 0x010000, true },
        { 1, 0x010000, false }, // Dunlin
        { 1, 0x010001, true },
        { 5, 0x020000, false }, // Marten never renews
        { 8, 0x010800, false }, // bootloader modes ignore reports
        { 9, 0x010000, false }, // Plover
        { 9, 0x020000, true },
        { 11, 0x010000, true }, // Siskin and Heron start anew on every report
        { 13, 0x010000, true },
        { 15, 0x010000, false }, // Beluga: a reconnect keeps the pages
        { 15, 0x020000, true },
    };

    for (const auto& c : cases)
    {
        auto& device = *table[c.index];
        SCOPED_TRACE (device.getName().toStdString() + " reports " + juce::String::toHexString (c.reportedVersion).toStdString());

        const auto find = [&] {
            return implementationOf<LarkDevice, DunlinDevice, MartenDevice, ErmineBootloaderDevice, PloverDevice,
                                    SiskinDevice, HeronDevice, BelugaDevice> (device);
        };

        const auto* before = find();
        ASSERT_NE (before, nullptr);
        device.supportFirmwareVersion (c.reportedVersion);
        const auto* after = find();
        ASSERT_NE (after, nullptr);
        EXPECT_EQ (before != after, c.replaced);
    }
}

TEST (ModelForwarding, BootloaderModesStartNoJobsOfTheirOwn)
{
    FakeAppEnvironment environment;
    auto table = DeviceTable::create (&environment);

    for (size_t index : { 6, 8, 10, 12, 14, 16 })
    {
        auto& device = *table[index];
        SCOPED_TRACE (device.getName().toStdString());

        device.setStatus (DEVICE_READY);
        device.sync();
        device.updateDevice();
        device.requestBootloaderMode();
        EXPECT_EQ (device.getStatus(), DEVICE_READY);

        // A handed file starts an upload at once (the bootloader tests follow it); one without a
        // full path starts nothing: the upgrade ends as failed, for the hub to tell with the controller's name.
        device.updateDeviceFirmwareFromFile ("firmware.bin");
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
        EXPECT_TRUE (device.takeFirmwareFailure().contains ("firmware.bin"));
        EXPECT_TRUE (environment.sent.empty());
    }
}
