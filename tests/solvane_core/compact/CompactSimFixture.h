#pragma once

#include "../FakeAppEnvironment.h"
#include "project/ProjectFile.h"
#include "SimGannet.h"
#include "SimPetrel.h"
#include "hub/SolvaneComponent.h"
#include "SimHubFixture.h"
#include "TestHelpers.h"
#include "gannet/GannetDevice.h"
#include "gannet/GannetDeviceImpV010000.h"
#include "gannet/GannetSyncCodes.h"
#include "petrel/PetrelDevice.h"
#include "petrel/PetrelDeviceImpV010000.h"
#include "petrel/PetrelSyncCodes.h"

#include <gtest/gtest.h>

/** What the simulator tests need to know of a model. */
struct PetrelUnderTest
{
    using Device = Solvane::PetrelDevice;
    using Imp = Solvane::PetrelDeviceImpV010000;
    using Sim = SimPetrel;

    static constexpr int tableIndex = 2;
    static constexpr int firmwareChunk = 56;
    static constexpr const char* fileName = "project.petrel";
    static constexpr bool echoesControllerValues = true;
    static const std::vector<int>& syncCodes() { return Solvane::PetrelGuiV010000_codes; }
};

struct GannetUnderTest
{
    using Device = Solvane::GannetDevice;
    using Imp = Solvane::GannetDeviceImpV010000;
    using Sim = SimGannet;

    static constexpr int tableIndex = 3;
    static constexpr int firmwareChunk = 56;
    static constexpr const char* fileName = "project.gannet";
    static constexpr bool echoesControllerValues = false;
    static const std::vector<int>& syncCodes() { return Solvane::GannetGuiV010000_codes; }
};

/**
    The real hub over the port folder, with its device table, and a simulated
    controller of the model in that folder. The hub's timer is stepped by the test;
    the worker threads run for real with a short tick.
*/
template <typename Model>
class CompactSimFixture : public SimHubFixture<typename Model::Sim, FileUpdateService>
{
protected:
    using Sim = typename Model::Sim;
    using Base = SimHubFixture<Sim, FileUpdateService>;
    using Base::folder;
    using Base::hub;
    using Base::sim;

    void SetUp() override
    {
        Base::SetUp();
        Solvane::CompactWorkerThread::setTickIntervalMs (2);
        Base::startSimAndHub (folder.get());
    }

    void TearDown() override
    {
        Base::TearDown();
        Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    }

    typename Model::Device& device() { return dynamic_cast<typename Model::Device&> (*hub->getDevice (Model::tableIndex)); }
    typename Model::Imp& imp() { return dynamic_cast<typename Model::Imp&> (*device().getImplementation()); }
    auto& page() { return imp().getSettingsPage(); }

    /** Lets the hub find the controller, ask it, and run the sync that follows to its end. */
    bool connectAndSync()
    {
        hub->tick();
        return waitUntilSynced();
    }

    /** Only time in which nothing came or went counts toward the time-out (pumpSettledUntil). */
    bool waitUntilSynced (int timeoutMs = 60000)
    {
        return this->pumpSettledUntil ([this] { return device().isSynced() && device().getStatus() == Solvane::DEVICE_READY; }, timeoutMs, false);
    }

    /** The MIDI value the page shows for every parameter. */
    std::map<uint8_t, uint8_t> pageValues()
    {
        std::map<uint8_t, uint8_t> values;
        for (const auto* p : page().getParameters().all())
            values[(uint8_t) p->command] = page().getMidiValue (p->command);
        return values;
    }

    bool isDisplayOnly (int command) { return page().getParameters().isDisplayOnly (command); }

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
