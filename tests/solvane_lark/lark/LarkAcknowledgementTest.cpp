// A Lark that acknowledges with its header and command alone (6 bytes), with either firmware, through the
// hub on a counted clock: such an acknowledgement answers what it acknowledges, so neither a sync nor a
// project load waits for the hub's time-out. Each run is held against the same run with a Lark that
// answers in full: it may take one pass more per acknowledgement, never a time-out's 30.
#include "../../solvane_core/FakeAppEnvironment.h"
#include "SimHubFixture.h"
#include "SimLark.h"
#include "SteppedSync.h"
#include "compact/CompactWorkerThread.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"
#include "lark/LarkDeviceImpV010100.h"
#include "LarkDeviceV010000.h"
#include "project/ProjectFile.h"

using namespace Solvane;

namespace
{
std::string protocolName (const testing::TestParamInfo<SimLark::Protocol>& info)
{
    return info.param == SimLark::Protocol::v010100 ? "Firmware11" : "Firmware10";
}

// The settings each firmware's sync reads, as the protocols list them.
const std::vector<uint8_t> laterSettings { 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0D, 0x0B, 0x0C, 0x0F, 0x0E, 0x1A,
                                           0x13, 0x14, 0x15, 0x19, 0x29, 0x2A, 0x28, 0x20, 0x23, 0x22, 0x24, 0x25,
                                           0x2B, 0x27, 0x21, 0x26, 0x2D, 0x2C, 0x47, 0x46, 0x4A, 0x4C, 0x4D, 0x50,
                                           0x4F, 0x4E, 0x60, 0x67, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57 };
const std::vector<uint8_t> firstSettings { 0x2A };

/** The sequences as a load can write them: notes in pitch order, and without ratchets on the first firmware. */
std::array<SimMarten::Sequence, 8> comparable (std::array<SimMarten::Sequence, 8> sequences, bool withRatchets)
{
    for (auto& s : sequences)
        for (auto& [step, st] : s.steps)
        {
            if (! withRatchets)
                st.ratchet = 1;
            std::sort (st.notes.begin(), st.notes.end(), [] (auto& a, auto& b) { return a.note < b.note; });
        }
    return sequences;
}
} // namespace

class LarkAcknowledgementTest : public SimHubFixture<SimLark>, public testing::WithParamInterface<SimLark::Protocol>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        if (first())
            deviceFactory = [] (AppEnvironment* environment)
            {
                std::vector<std::unique_ptr<Device>> devices;
                devices.push_back (std::make_unique<LarkDeviceV010000> (environment));
                return devices;
            };
        startSimAndHub (folder.get(), juce::String (SimLark::defaultPortName), GetParam());
    }

    bool first() const { return GetParam() == SimLark::Protocol::v010000; }
    LarkDevice& device() { return dynamic_cast<LarkDevice&> (*hub->getDevice (0)); }

    WorkerJob* job()
    {
        if (auto* imp = dynamic_cast<LarkDeviceImpV010100*> (device().getImplementation()))
            return imp->getSyncJob();
        if (auto* imp = dynamic_cast<LarkDeviceImpV010000*> (device().getImplementation()))
            return imp->getSyncJob();
        return nullptr;
    }

    bool synced() { return device().isSynced() && device().getStatus() == DEVICE_READY; }
    bool updated() { return device().isUpdated() && device().getStatus() == DEVICE_READY; }

    /** The passes a sync takes, from Device > Sync to its end. */
    int syncPasses (SteppedSync& stepped)
    {
        const int start = stepped.getElapsedMs();
        device().sync();
        EXPECT_TRUE (stepped.stepUntil ([this] { return synced(); }, 40000));
        return (stepped.getElapsedMs() - start) / CompactWorkerThread::defaultTickIntervalMs;
    }

    /** The passes a load of the tree takes, as File > Load runs it after reading the file. */
    int loadPasses (SteppedSync& stepped, juce::ValueTree& tree)
    {
        EXPECT_TRUE (device().setDeviceValues (&tree));
        const int start = stepped.getElapsedMs();
        device().updateDevice();
        EXPECT_TRUE (stepped.stepUntil ([this] { return updated(); }, 40000));
        return (stepped.getElapsedMs() - start) / CompactWorkerThread::defaultTickIntervalMs;
    }
};

TEST_P (LarkAcknowledgementTest, SyncAndLoadFinishWithinAPassPerAcknowledgementOfTheirFloor)
{
    sim->setDistinctSetup (6, 4);
    SteppedSync stepped (*hub, *sim, device(), [this] { return job(); }, CompactWorkerThread::defaultTickIntervalMs);
    hub->tick();
    ASSERT_TRUE (stepped.stepUntil ([this] { return synced(); }, 40000));

    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (ProjectFile::create (device()), "project.Lark", device().getName(), tree).wasOk());
    const auto sequences = sim->getSequences();

    // The floors: a Lark that answers every read in full and writes nothing back.
    const int syncFloor = syncPasses (stepped);
    const int loadFloor = loadPasses (stepped, tree);
    const int timeoutsBefore = hub->getAnswerTimeouts();

    // The same Lark acknowledging its writes, and the reads of the settings it does not keep, with the command alone.
    sim->setAcknowledgesWritesAlone (true);
    sim->setUnkeptSettings (first() ? firstSettings : laterSettings);

    int acknowledged = sim->getBareAcknowledgements();
    const int sync = syncPasses (stepped);
    const int syncAcknowledgements = sim->getBareAcknowledgements() - acknowledged;
    EXPECT_EQ (syncAcknowledgements, (int) (first() ? firstSettings : laterSettings).size());
    EXPECT_LE (sync, syncFloor + syncAcknowledgements) << "floor " << syncFloor;

    acknowledged = sim->getBareAcknowledgements();
    const int load = loadPasses (stepped, tree);
    const int loadAcknowledgements = sim->getBareAcknowledgements() - acknowledged;
    EXPECT_GT (loadAcknowledgements, 0);
    EXPECT_LE (load, loadFloor + loadAcknowledgements) << "floor " << loadFloor;

    EXPECT_EQ (hub->getAnswerTimeouts(), timeoutsBefore) << "nothing waited for the hub's time-out";
    EXPECT_TRUE (comparable (sim->getSequences(), ! first()) == comparable (sequences, ! first())) << "the load wrote every sequence";
}

INSTANTIATE_TEST_SUITE_P (BothFirmwares, LarkAcknowledgementTest,
                          testing::Values (SimLark::Protocol::v010100, SimLark::Protocol::v010000), protocolName);
