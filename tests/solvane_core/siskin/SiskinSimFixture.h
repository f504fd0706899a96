#pragma once

#include "../FakeAppEnvironment.h"
#include "SimSiskin.h"
#include "SimHubFixture.h"
#include "TestHelpers.h"
#include "siskin/SiskinDescriptor.h"
#include "common/WorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "siskin/SiskinBootloaderDevice.h"
#include "siskin/SiskinBootloaderDeviceImpV010000.h"
#include "siskin/SiskinDevice.h"
#include "siskin/SiskinDeviceImpV010000.h"

#include <gtest/gtest.h>

/** The bytes of F0, the Siskin header, the bytes given and F7. */
inline std::vector<uint8_t> siskinRaw (std::initializer_list<int> afterHeader)
{
    std::vector<uint8_t> bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };
    for (auto b : afterHeader)
        bytes.push_back ((uint8_t) b);
    bytes.push_back (0xF7);
    return bytes;
}

/** The 132 requests of a sync in their order, written from the protocol's lists. */
inline std::vector<std::vector<uint8_t>> siskinSyncRequests()
{
    std::vector<std::vector<uint8_t>> r;
    for (int c : { 0x1C, 0x1B, 0x19, 0x1A, 0x47, 0x48, 0x49, 0x4A, 0x4D, 0x4E, 0x1E, 0x1F, 0x46, 0x4B,
                   0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x4C })
        r.push_back (siskinRaw ({ c }));
    for (int k = 0; k < 16; ++k)
        for (int i = 0; i < 3; ++i)
            r.push_back (siskinRaw ({ 0x40, k }));
    r.push_back (siskinRaw ({ 0x44 }));
    r.push_back (siskinRaw ({ 0x45 }));
    for (int e : { 6, 7, 3, 2, 4, 5, 0, 1 })
        r.push_back (siskinRaw ({ 0x34, e }));
    r.push_back (siskinRaw ({ 0x41, 0 }));
    r.push_back (siskinRaw ({ 0x41, 1 }));
    for (int k = 0; k < 16; ++k)
        for (int c : { 0x30, 0x31, 0x32 })
            r.push_back (siskinRaw ({ c, k }));
    return r;
}

/**
    The real hub over the port folder, with its device table, and a simulated
    Siskin in that folder with a fake USB entry. The hub's timer is stepped by the
    test; the worker threads run for real with a short tick.
*/
class SiskinSimFixture : public SimHubFixture<SimSiskin>
{
protected:
    static constexpr int siskinIndex = 11;
    static constexpr int bootloaderIndex = 12;

    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        // Short, but long enough that a loaded machine's round trip stays within the 22 ticks of waiting.
        Solvane::WorkerThread::setTickOverrideMs (10);
        Solvane::Siskin::Firmware::FileLocation = {};
        startSimAndHub (folder.get(), folder / "usb");
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        Solvane::WorkerThread::setTickOverrideMs (0);
        Solvane::Siskin::Firmware::FileLocation = {};
    }

    Solvane::SiskinDevice& device() { return dynamic_cast<Solvane::SiskinDevice&> (*hub->getDevice (siskinIndex)); }
    Solvane::SiskinDeviceImpV010000& imp() { return dynamic_cast<Solvane::SiskinDeviceImpV010000&> (*device().getImplementation()); }
    Solvane::Siskin::ParameterState& state() { return imp().getState(); }

    Solvane::SiskinBootloaderDevice& bootDevice()
    {
        return dynamic_cast<Solvane::SiskinBootloaderDevice&> (*hub->getDevice (bootloaderIndex));
    }

    Solvane::SiskinSettingsPanel& panel (int index)
    {
        return *dynamic_cast<Solvane::SiskinSettingsPage&> (*imp().getPage (index)).getPanel();
    }

    /** Lets the hub find the controller, ask it, and run the sync that follows to its end. */
    bool connectAndSync()
    {
        hub->tick();
        const bool synced = waitUntilSynced();
        // The hub's next ticks settle on ready and enable the pages again.
        tickHub (2);
        return synced;
    }

    /** Waits for the sync to end, with the hub's timer going as it does in the application; true when
        it read everything. */
    bool waitUntilSynced (int timeoutMs = 30000)
    {
        const auto done = [this] { return device().getStatus() == Solvane::DEVICE_READY && imp().getSyncThread() != nullptr
                                          && ! imp().getSyncThread()->isThreadRunning(); };

        pumpSettledUntil (done, timeoutMs, true);
        return device().isSynced() && device().getStatus() == Solvane::DEVICE_READY;
    }

    /** Every setting the simulator keeps, as the application's state holds it. */
    std::map<std::string, int> stateValues()
    {
        std::map<std::string, int> values;
        for (const auto& [name, value] : sim->getValues())
            for (int p = 0; p < Solvane::Siskin::numParameters; ++p)
                if (name == Solvane::Siskin::ParamTable[p].name)
                    values[name] = state().getValue ((Solvane::Siskin::Parameter) p);
        return values;
    }

    /** What the controller received, as raw bytes. */
    std::vector<std::vector<uint8_t>> received()
    {
        std::vector<std::vector<uint8_t>> result;
        for (auto& m : sim->getReceived())
            result.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
        return result;
    }
};
