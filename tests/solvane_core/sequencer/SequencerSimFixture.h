#pragma once

#include "SimHubFixture.h"
#include "compact/CompactWorkerThread.h"

/**
    The real hub over the port folder with a simulated step-sequencer controller in it; the
    worker threads run for real with a short tick. Device/Imp/Bootloader are the model's device,
    its firmware implementation and its bootloader device, found at the indices given.
*/
template <typename Sim, typename Updates, typename Device, typename Imp, typename Bootloader>
class SequencerSimFixture : public SimHubFixture<Sim, Updates>
{
protected:
    using Base = SimHubFixture<Sim, Updates>;
    using Base::folder;
    using Base::hub;

    SequencerSimFixture (int deviceIndexToUse, int bootloaderIndexToUse)
        : deviceIndex (deviceIndexToUse), bootloaderIndex (bootloaderIndexToUse)
    {
    }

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

    Device& device() { return dynamic_cast<Device&> (*hub->getDevice (deviceIndex)); }
    Imp& imp() { return dynamic_cast<Imp&> (*device().getImplementation()); }
    Bootloader& bootloader() { return dynamic_cast<Bootloader&> (*hub->getDevice (bootloaderIndex)); }

    const int deviceIndex;
    const int bootloaderIndex;
};
