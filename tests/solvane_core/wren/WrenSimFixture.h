#pragma once

#include "../FakeAppEnvironment.h"
#include "SimHubFixture.h"
#include "SimWren.h"
#include "TestHelpers.h"
#include "hub/DeviceTable.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "wren/WrenDescriptor.h"
#include "wren/WrenDevice.h"
#include "wren/WrenDeviceImpV010000.h"
#include "wren/WrenParameterTableV010000.h"
#include "wren/WrenSyncCodes.h"

#include <gtest/gtest.h>

/**
    The real hub over the port folder with the registered models and the Wren added after them
    and its bootloader mode (neither is registered), and a simulated Wren in that folder. The hub's timer is stepped
    by the test; the Wren's sync thread runs for real with a short tick.
*/
class WrenSimFixture : public SimHubFixture<SimWren>
{
protected:
    using E = Solvane::WrenDevSetV010000Types::WrenDevSetV010000ElemType;

    void SetUp() override
    {
        SimHubFixture::SetUp();
        Solvane::CompactWorkerThread::setTickIntervalMs (2);
        sim = std::make_unique<SimWren> (folder.get());
        ownHub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false,
                                                     [] (Solvane::AppEnvironment* environment)
                                                     {
                                                         auto devices = Solvane::DeviceTable::create (environment);
                                                         devices.push_back (std::make_unique<Solvane::WrenDevice> (
                                                             new Solvane::WrenDeviceImpV010000 (environment)));
                                                         devices.push_back (Solvane::wrenDescriptor().makeBootloaderDevice (environment));
                                                         return devices;
                                                     });
        hub = ownHub.get();
        traffic.watch (*hub);
        holdPassesInTransit();
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    }

    static constexpr int wrenIndex = 17;
    static constexpr int wrenBootloaderIndex = 18;

    Solvane::WrenDevice& wren() { return dynamic_cast<Solvane::WrenDevice&> (*hub->getDevice (wrenIndex)); }
    Solvane::WrenDeviceImpV010000& imp() { return dynamic_cast<Solvane::WrenDeviceImpV010000&> (*wren().getImplementation()); }
    Solvane::WrenDeviceSettingsV010000& page() { return imp().getSettingsPage(); }

    bool connectAndSync()
    {
        hub->tick();
        return waitUntilSynced();
    }

    bool waitUntilSynced (int timeoutMs = 60000)
    {
        return pumpSettledUntil ([this] { return wren().isSynced() && wren().getStatus() == Solvane::DEVICE_READY; }, timeoutMs, false);
    }

    /** The requests the controller received, in order: a command alone, a command and a slot or
        sequence as command << 8 | byte, a step as 0x71 << 16 | sequence << 8 | step. */
    std::vector<int> receivedRequests()
    {
        std::vector<int> requests;
        for (auto& m : sim->getReceived())
        {
            if (! m.isSysEx())
                continue;

            const auto* b = m.getSysExData();
            const int size = m.getSysExDataSize();
            const int command = b[5];

            if (size == 6)
                requests.push_back (command);
            else if (size == 7 && ((command >= 0x59 && command <= 0x5C) || command == 0x6F))
                requests.push_back (command << 8 | b[6]);
            else if (size == 8 && command == 0x71)
                requests.push_back (0x71 << 16 | b[6] << 8 | b[7]);
        }
        return requests;
    }

    /** What a whole read pass asks, from the product request on, for the given sequence lengths. */
    static std::vector<int> expectedReadPass (const std::vector<int>& lengths)
    {
        std::vector<int> expected { 0x00, 0x74 };
        expected.insert (expected.end(), Solvane::WrenGuiV010000_codes.begin(), Solvane::WrenGuiV010000_codes.end());
        for (int s = 0; s < 8; ++s)
            expected.push_back (0x6F00 | s);
        for (int s = 0; s < 8; ++s)
            for (int t = 0; t < lengths[(size_t) s]; ++t)
                expected.push_back (0x71 << 16 | s << 8 | t);
        return expected;
    }
};
