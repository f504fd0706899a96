/*
 * Checks the base Device class in two ways: what it answers when a model overrides nothing, and
 * how it groups incoming messages. For the second, RecordingDevice copies the notes of each
 * processingBatch and queues one more message from inside its own handler. The test then runs the
 * message loop and compares the recorded batches.
 */
#include "Device.h"
#include "PostedMessages.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
/** Records every batch it is given; on the first batch it queues one more message. */
class RecordingDevice : public Device
{
public:
    // Called once per batch, with the messages in processingBatch. The notes are copied out, so
    // the test can compare the batches after processing has moved on.
    void processIncomingMidi() override
    {
        juce::Array<int> notes;

        for (const auto& m : processingBatch)
            notes.add (m.getNoteNumber());

        batches.push_back (notes);

        // Only the first batch queues note 99. Doing so on every batch would give each one a
        // successor, and the queue would never fall quiet.
        if (batches.size() == 1)
            addIncomingMidiMessage (juce::MidiMessage::noteOn (1, 99, (juce::uint8) 100));
    }

    std::vector<juce::Array<int>> batches;
};
} // namespace

TEST (DeviceBase, AModelThatOverridesNothingAnswersTheDefaults)
{
    Device device;
    // Starts at a value other than 0, so the zero expected below must have been written by
    // getResource.
    int size = 123;

    EXPECT_TRUE (device.getName().isEmpty());
    EXPECT_TRUE (device.getFamilyName().isEmpty());
    EXPECT_EQ (device.getNumberOfPages(), 0);
    EXPECT_EQ (device.getPage (0), nullptr);
    EXPECT_TRUE (device.getPageName (0).isEmpty());
    EXPECT_EQ (device.getResourceNum(), 0);
    EXPECT_EQ (device.getFileExt(), ".json");
    EXPECT_EQ (device.getFWExts(), juce::StringArray (".bin"));
    EXPECT_EQ (device.getFirmwareVersion(), -1);
    EXPECT_FALSE (device.isFirmwareVersionSupported (0x010000));
    EXPECT_FALSE (device.checkFirmwareFile ("/tmp/x.bin"));
    EXPECT_FALSE (device.setDeviceValues (nullptr));
    EXPECT_TRUE (device.getGuiElementVal (0, 0x10, false).isVoid());
    EXPECT_EQ (device.getfmUpdateResponseWaitTimeMS(), 5000);
    EXPECT_EQ (device.getfmUpdateFirstResponseWaitTimeMS(), 5000);
    EXPECT_EQ (device.getStatus(), DEVICE_INIT);
    EXPECT_EQ (device.getGlobalStatus(), DEVICE_MODE_UNKNOWN);
    EXPECT_FALSE (device.isSynced());
    EXPECT_FALSE (device.isUpdated());
    EXPECT_EQ (device.getSlot(), 0);
    EXPECT_EQ (device.getDefaultSlot(), 0);
    EXPECT_TRUE (device.getMidiInPortPrefix().isEmpty());
    EXPECT_TRUE (device.getMidiOutPID().isEmpty());
    EXPECT_EQ (device.getResource (DEVICE_RESOURCE_LOGO, size), nullptr);
    EXPECT_EQ (size, 0);

    // The base class keeps no status: it still reports DEVICE_INIT after being set to
    // DEVICE_READY.
    device.setStatus (DEVICE_READY);
    device.initPage (3);
    EXPECT_EQ (device.getStatus(), DEVICE_INIT);
}

TEST (DeviceBase, GetResourceGivesNoDataForAnyResource)
{
    Device device;

    for (int which : { 0, 1, 2, 3, -1 })
    {
        // Set anew for each resource, so a zero left by the previous round cannot pass for this
        // one's.
        int size = 77;
        EXPECT_EQ (device.getResource ((DeviceResources) which, size), nullptr) << which;
        EXPECT_EQ (size, 0) << which;
    }
}

TEST (DeviceBase, MessagesQueuedWhileABatchIsProcessedArriveInTheNextBatch)
{
    RecordingDevice device;
    device.addIncomingMidiMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    device.addIncomingMidiMessage (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100));

    ASSERT_TRUE (pumpUntil ([&] { return device.batches.size() >= 2; }));
    ASSERT_TRUE (handlePostedMessages()); // a third batch would have been queued by now

    ASSERT_EQ (device.batches.size(), 2u);
    // Both notes were queued before the loop ran, so they share one batch in their order of
    // arrival.
    EXPECT_EQ (device.batches[0], juce::Array<int> ({ 60, 61 }));
    EXPECT_EQ (device.batches[1], juce::Array<int> ({ 99 }));
}
