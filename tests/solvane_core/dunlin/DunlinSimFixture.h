#pragma once

#include "../FakeAppEnvironment.h"
#include "SimDunlin.h"
#include "hub/SolvaneComponent.h"
#include "SimHubFixture.h"
#include "TestHelpers.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinDeviceImpV010000.h"
#include "dunlin/DunlinParameterTableV010000.h"

#include <gtest/gtest.h>

/**
    The real hub over the port folder, with its device table, and a simulated Dunlin
    in that folder. The hub's timer is stepped by the test; the Dunlin's worker
    threads run for real with a short tick.
*/
class DunlinSimFixture : public SimHubFixture<SimDunlin, FileUpdateService>
{
protected:
    using E = Solvane::DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;

    void SetUp() override
    {
        SimHubFixture::SetUp();
        Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (2);
        startSimAndHub (folder.get());
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (Solvane::DunlinWorkerThreadV010000::defaultTickIntervalMs);
    }

    Solvane::DunlinDevice& dunlin() { return dynamic_cast<Solvane::DunlinDevice&> (*hub->getDevice (1)); }

    Solvane::DunlinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::DunlinDeviceImpV010000&> (*dunlin().getImplementation());
    }

    Solvane::DunlinDeviceSettingsV010000& page() { return imp().getSettingsPage(); }

    /** Lets the hub find the controller, ask it, and run the sync that follows to its end. */
    bool connectAndSync()
    {
        hub->tick();
        return waitUntilSynced();
    }

    /** Only time in which nothing came or went counts toward the time-out (pumpSettledUntil). */
    bool waitUntilSynced (int timeoutMs = 60000)
    {
        return pumpSettledUntil ([this] { return dunlin().isSynced() && dunlin().getStatus() == Solvane::DEVICE_READY; }, timeoutMs, false);
    }

    /** The MIDI value the page shows for every parameter. */
    std::map<uint8_t, uint8_t> pageValues()
    {
        std::map<uint8_t, uint8_t> values;
        for (auto& p : Solvane::DunlinParameterTableV010000::parameters())
            values[(uint8_t) p.command] = page().getGuiElemMidiValue ((Solvane::DunlinDeviceSettingsV010000::MidiCmd) p.command);
        return values;
    }

    /** Request forms the controller received (body of six bytes), by command. */
    std::vector<int> receivedRequests()
    {
        std::vector<int> commands;
        for (auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() == 6)
                commands.push_back (m.getSysExData()[5]);
        return commands;
    }
};
