#pragma once

#include "../../solvane_core/FakeAppEnvironment.h"
#include "HeronTestBytes.h"
#include "SimHeron.h"
#include "SimHubFixture.h"
#include "TestHelpers.h"
#include "heron/HeronDescriptor.h"
#include "common/WorkerThread.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"
#include "heron/HeronSyncCodes.h"
#include "hub/SolvaneComponent.h"

#include <gtest/gtest.h>

/**
    The real hub over the port folder, with its device table, and a simulated
    Heron in that folder with a fake USB entry. The hub's timer is stepped by the
    test; the worker threads run for real with a short tick.
*/
class HeronSimFixture : public SimHubFixture<SimHeron>
{
protected:
    static constexpr int heronIndex = 13;
    static constexpr int bootloaderIndex = 14;

    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        // Long enough that a loaded machine's round trip stays within the first resend (five ticks).
        Solvane::WorkerThread::setTickOverrideMs (20);
        Solvane::Heron::Firmware::FileLocation = {};
        startSimAndHub (folder.get(), folder / "usb");
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        Solvane::WorkerThread::setTickOverrideMs (0);
        Solvane::Heron::Firmware::FileLocation = {};
    }

    Solvane::HeronDevice& device() { return dynamic_cast<Solvane::HeronDevice&> (*hub->getDevice (heronIndex)); }
    Solvane::HeronDeviceImpV010000& imp() { return dynamic_cast<Solvane::HeronDeviceImpV010000&> (*device().getImplementation()); }
    Solvane::Heron::ParameterState& state() { return imp().getState(); }

    bool connectAndSync()
    {
        hub->tick();
        return waitUntilSynced();
    }

    bool transferEnded()
    {
        return device().getStatus() == Solvane::DEVICE_READY && imp().getSyncThread() != nullptr
               && ! imp().getSyncThread()->isThreadRunning();
    }

    bool waitUntilSynced (int timeoutMs = 20000)
    {
        pumpSettledUntil ([this] { return transferEnded(); }, timeoutMs, false);
        return device().isSynced() && device().getStatus() == Solvane::DEVICE_READY;
    }

    /** Every group as the application would send it now, keyed like the simulator's. */
    std::map<std::pair<uint8_t, int>, std::vector<uint8_t>> stateGroups()
    {
        std::map<std::pair<uint8_t, int>, std::vector<uint8_t>> groups;
        for (auto p : Solvane::Heron::syncParam)
        {
            const auto m = Solvane::Heron::makeParamCommand (p, &state(), false, &imp().getReservedBytes());
            const auto* body = m.getSysExData();
            groups[{ body[7], body[8] }] = std::vector<uint8_t> (body + 8, body + m.getSysExDataSize());
        }
        return groups;
    }

    std::map<std::pair<uint8_t, int>, std::vector<uint8_t>> simGroups()
    {
        std::map<std::pair<uint8_t, int>, std::vector<uint8_t>> groups;
        for (const auto& kind : SimHeron::groupKinds())
            for (int n = 0; n < kind.instances; ++n)
                groups[{ kind.command, n }] = sim->getGroup (kind.command, n);
        return groups;
    }

    std::vector<std::vector<int>> received()
    {
        std::vector<std::vector<int>> result;
        for (auto& m : sim->getReceived())
            result.push_back (heronRawBytes (m));
        return result;
    }
};

/** The same with the whole application's main component: its menus, commands and project files. */
class HeronShellFixture : public HeronSimFixture
{
protected:
    void SetUp() override
    {
        HeronSimFixture::SetUp();
        useShell();
    }

    /** A menu command, as the menu bar invokes it. */
    bool invoke (juce::CommandID id) { return shell->invoke (id); }
};
