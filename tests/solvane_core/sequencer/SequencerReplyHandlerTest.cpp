/*
 * Feeds hand-built SysEx replies to a SequencerReplyHandler and checks how one field of the
 * SequencerModel at a time changes what it does with them. A case changes a field of plainModel()
 * through with() and gives the result to Handled, which ties model, recording target and handler
 * together. The outcome is read from the target's calls, the device status, the firmware reports,
 * the note grid or the log. Each case builds a fresh Handled, so no status, page or recorded call
 * carries over.
 */
#include "../FakeAppEnvironment.h"
#include "TestHelpers.h"
#include "sequencer/SequencerPage.h"
#include "sequencer/SequencerReplyHandler.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
using Bytes = std::vector<int>;

// A controller's header as the protocol documents it; byte 6 is the controller's own.
const Bytes header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F };

// createSysExMessage adds F0 and F7, so the caller lists neither. reply ({ 0x16, 0x03 }) holds 7
// header bytes and 2 more, 9 data bytes in all.
juce::MidiMessage reply (std::initializer_list<int> commandAndPayload)
{
    std::vector<juce::uint8> body (header.begin(), header.end());
    for (auto b : commandAndPayload)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

const SequencerMessages& testMessages()
{
    static const SequencerMessages messages ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F });
    return messages;
}

/** A model without per-sequence controls; each test sets the fields it is about. */
SequencerModel plainModel()
{
    // Static, like the messages, so they outlive the returned model whether it refers to them or
    // copies them.
    static const std::vector<int> noCodes;
    static const std::vector<int> settingsCodes { 0x16 };
    return { "TEST", testMessages(), noCodes, [] (int) -> const ComponentTable* { return nullptr; }, ".test", settingsCodes, 8 };
}

/** Records what the handler hands on; the sequencer page is a real one on the same model. */
class RecordingTarget : public SequencerReplyHandler::Target
{
public:
    explicit RecordingTarget (const SequencerModel& modelToUse) : model (modelToUse) {}

    AppEnvironment* getReplyEnvironment() override { return &environment; }
    Device* getReplyDevice() override { return &device; }
    // Null here and for the bootloader job: no transfer really runs. Tests that need one waiting
    // set the device status by hand and watch it change.
    SequencerSyncJob* getReplySyncJob() override { return nullptr; }
    CompactWorkerJob* getReplyBootloaderJob() override { return nullptr; }

    SequencerPage& getReplySequencerPage() override
    {
        if (page == nullptr)
            page = std::make_unique<SequencerPage> (&environment, &device, model);
        return *page;
    }

    void showSetting (int command, unsigned char value) override { calls.push_back ({ 's', command, value }); }
    void storeKnob (int command, int bank, int knob, unsigned char value) override { calls.push_back ({ 'k', command, bank, knob, value }); }
    void storeChannelPreset (int row, int channel, unsigned char program) override { calls.push_back ({ 'p', row, channel, program }); }
    void handleStatusReport (const juce::uint8*, int size) override { calls.push_back ({ 'r', size }); }

    // A reference, not a copy: the model must outlive the target.
    const SequencerModel& model;
    FakeAppEnvironment environment;
    Device device;
    // Declared after environment and device, and so destroyed before them, because it is built
    // with their addresses.
    std::unique_ptr<SequencerPage> page;
    // One entry per callback in the order heard: a letter for the callback, then its arguments as
    // ints. { 'k', 0x59, 1, 3, 0x2A } is storeKnob for command 0x59, bank 1, knob 3, value 42.
    std::vector<Bytes> calls;
};

/** One handler on a model whose field a case sets; its log lines are kept. */
struct Handled
{
    // The argument may be a temporary, as with() returns one, so target and handler are given the
    // member copy. Members are initialised in declaration order: model has to stay above target,
    // and target above handler.
    explicit Handled (const SequencerModel& m) : model (m), target (model), handler (model, target, "TestImp") {}

    void deliver (std::initializer_list<int> commandAndPayload) { handler.handle (reply (commandAndPayload)); }

    CapturingLogger log;
    SequencerModel model;
    RecordingTarget target;
    SequencerReplyHandler handler;
};

// Both parameters deduce Field, so the value must have exactly the field's type: an int given for
// a bool field does not compile.
template <typename Field>
SequencerModel with (Field SequencerModel::*field, Field value)
{
    auto m = plainModel();
    m.*field = value;
    return m;
}
} // namespace

TEST (SequencerReplyHandler, EachMessageIsLoggedOnlyWhereTheTableSaysSo)
{
    for (bool logs : { true, false })
    {
        Handled h (with (&SequencerModel::logsEachReply, logs));
        h.deliver ({ 0x16, 0x03 });

        EXPECT_EQ (h.log.lines.size(), logs ? 1 : 0) << logs;
        if (logs)
            EXPECT_EQ (h.log.lines[0], "TestImp processIncomingMidi " + reply ({ 0x16, 0x03 }).getDescription());
    }
}

// The 14 counts data bytes without F0 and F7: 7 of header, the command 00 and 6 of payload. Five
// payload bytes make 13, refused either way; seven make 15, taken where the size need not be
// exact.
TEST (SequencerReplyHandler, AProductReplyCountsAtExactly14BytesOrAtLeast14AsTheTableSays)
{
    struct Case
    {
        bool exact;
        std::initializer_list<int> payload; // after the command byte 00
        size_t reports;
    };

    const Case cases[] = {
        { true, { 0x01, 0x00, 0x02, 0x01, 0x04, 0x00 }, 1 },
        { true, { 0x01, 0x00, 0x02, 0x01, 0x04, 0x00, 0x09 }, 0 },
        { true, { 0x01, 0x00, 0x02, 0x01, 0x04 }, 0 },
        { false, { 0x01, 0x00, 0x02, 0x01, 0x04, 0x00 }, 1 },
        { false, { 0x01, 0x00, 0x02, 0x01, 0x04, 0x00, 0x09 }, 1 },
        { false, { 0x01, 0x00, 0x02, 0x01, 0x04 }, 0 },
    };

    for (const auto& c : cases)
    {
        Handled h (with (&SequencerModel::productReplyExactSize, c.exact));
        std::vector<juce::uint8> body (header.begin(), header.end());
        body.push_back (0x00);
        for (auto b : c.payload)
            body.push_back ((juce::uint8) b);
        h.handler.handle (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size()));

        const auto size = body.size();
        ASSERT_EQ (h.target.environment.firmwareReports.size(), c.reports) << c.exact << " " << size;
        if (c.reports == 1)
        {
            // Three payload bytes make one version, highest first: 01 00 02 gives 0x010002 and 01
            // 04 00 gives 0x010400. The extra 09 of the 15-byte case has no part in either.
            EXPECT_EQ (h.target.environment.firmwareReports[0].bootloaderVersion, 0x010002);
            EXPECT_EQ (h.target.environment.firmwareReports[0].firmwareVersion, 0x010400);
        }
    }
}

TEST (SequencerReplyHandler, ANoteTheControllerAddsTakesTheStepsRatchetOrOneAsTheTableSays)
{
    for (bool keeps : { true, false })
    {
        Handled h (with (&SequencerModel::addedNoteTakesStepRatchet, keeps));
        auto& page = h.target.getReplySequencerPage();
        // Puts a note with ratchet 3 on step index 5 first. Rows run against note numbers, row =
        // 127 - note, so note 60 lies on row 67 and the incoming 0x40, note 64, on row 63.
        ASSERT_TRUE (page.addNote (2, 127 - 60, 5.0f, 3, 0.8f, 1.0f, ferrocast::widgets::Standard));

        h.deliver ({ 0x68, 0x02, 0x05, 0x40 }); // sequence 3, step 6, note 64

        std::vector<int> onStep;
        page.getGrid (2).getNotesAt (5.0f, onStep);
        ASSERT_EQ (onStep.size(), 2u) << keeps;
        const auto* added = page.getGrid (2).getNoteAt (onStep.front());
        ASSERT_NE (added, nullptr);
        EXPECT_EQ (added->row, 127 - 0x40);
        EXPECT_EQ (added->ratchet, keeps ? 3 : 1) << keeps;
    }
}

TEST (SequencerReplyHandler, AnAnswerThatCannotBeUsedMovesTheSyncOnOnlyWhereTheTableSaysSo)
{
    struct Case
    {
        const char* what;
        std::initializer_list<int> message;
    };

    // Indexes are zero-based, so 0x08 is the ninth knob or sequence and 0x40 is step index 64. The
    // short rows stop before the last byte their command needs.
    const Case cases[] = {
        { "knob beyond the eighth", { 0x59, 0x08, 0x10 } },
        { "short knob answer", { 0x5A, 0x01 } },
        { "short sequence header", { 0x6F, 0x00, 0x10, 0x50 } },
        { "sequence header of a ninth sequence", { 0x6F, 0x08, 0x10, 0x50, 0x32 } },
        { "short step answer", { 0x71, 0x00 } },
        { "step answer beyond the last step", { 0x71, 0x00, 0x40, 0x01 } },
    };

    for (const auto& c : cases)
        for (bool movesOn : { true, false })
        {
            Handled h (with (&SequencerModel::droppedAnswerMovesOn, movesOn));
            h.target.device.setStatus (WAITING_DEVICE_ANSWER);
            h.deliver (c.message);

            // Moving on means leaving WAITING_DEVICE_ANSWER for DEVICE_SYNCING although nothing
            // was stored; where the field is false, the device keeps waiting.
            EXPECT_EQ (h.target.device.getStatus(), movesOn ? DEVICE_SYNCING : WAITING_DEVICE_ANSWER) << c.what << " " << movesOn;
            EXPECT_TRUE (h.target.calls.empty()) << c.what;
        }

    // A usable answer moves it on either way.
    for (bool movesOn : { true, false })
    {
        Handled h (with (&SequencerModel::droppedAnswerMovesOn, movesOn));
        h.target.device.setStatus (WAITING_DEVICE_ANSWER);
        h.deliver ({ 0x59, 0x07, 0x10 });
        EXPECT_EQ (h.target.device.getStatus(), DEVICE_SYNCING) << movesOn;
    }
}

TEST (SequencerReplyHandler, ASettingsAnswerAcknowledgesAWaitingUploadOnlyWhereTheTableSaysSo)
{
    for (auto waiting : { FIRMWARE_UPDATING_WAIT_RESPONSE, FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE })
        for (bool resumes : { true, false })
        {
            Handled h (with (&SequencerModel::settingAnswerResumesUpload, resumes));
            h.target.device.setStatus (waiting);
            h.deliver ({ 0x02, 0x00 });

            EXPECT_EQ (h.target.device.getStatus(), resumes ? FIRMWARE_UPDATING : waiting) << resumes;
            // The acknowledgement does not use the message up: it is also handed on as a setting,
            // command 02 with value 0, in both modes.
            EXPECT_EQ (h.target.calls, (std::vector<Bytes> { { 's', 0x02, 0x00 } }));
        }
}

// The header and the command alone acknowledge a value sent: where the table says so, a transfer waiting
// on it goes on (and nothing is shown); elsewhere such a message is dropped like any too short to read.
TEST (SequencerReplyHandler, TheCommandAloneMovesAWaitingTransferOnOnlyWhereTheTableSaysSo)
{
    struct Case
    {
        bool acknowledges;
        DeviceStatus before, after;
    };

    // Two statuses respond to the bare command, WAITING_DEVICE_ANSWER and DEVICE_SYNC_STOPPING. A
    // ready device must not start a transfer because of it, and an upload waiting for its own
    // answer stays waiting.
    const Case cases[] = {
        { true, WAITING_DEVICE_ANSWER, DEVICE_SYNCING },
        { true, DEVICE_SYNC_STOPPING, DEVICE_SYNCING },
        { true, DEVICE_READY, DEVICE_READY },
        { true, FIRMWARE_UPDATING_WAIT_RESPONSE, FIRMWARE_UPDATING_WAIT_RESPONSE },
        { false, WAITING_DEVICE_ANSWER, WAITING_DEVICE_ANSWER },
        { false, DEVICE_SYNC_STOPPING, DEVICE_SYNC_STOPPING },
    };

    // A setting, the step ratchet, a note added, a length, a sequence's information, a step record,
    // the erase and the bootloader status: each is acknowledged alike.
    for (int command : { 0x16, 0x58, 0x68, 0x6B, 0x6F, 0x71, 0x73, 0x74 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String::toHexString (command) + (c.acknowledges ? " acknowledges" : " dropped") + " from status "
                          + juce::String ((int) c.before));
            Handled h (with (&SequencerModel::bareCommandAcknowledges, c.acknowledges));
            h.target.device.setStatus (c.before);
            h.deliver ({ command });

            EXPECT_EQ (h.target.device.getStatus(), c.after);
            EXPECT_TRUE (h.target.calls.empty());
        }
}

TEST (SequencerReplyHandler, AKnobAnswerNamesTheBankFirstOnlyOnAModelWithBanks)
{
    struct Case
    {
        int banks;
        std::initializer_list<int> message;
        std::vector<Bytes> calls;
    };

    // With one bank the bytes after the command are knob and value; with two they are bank, knob
    // and value, so 59 01 03 2A is bank 1, knob 3, value 42. Banks run from 0 to 1 and knobs from
    // 0 to 7. An index past them or a missing value byte stores nothing, while a byte after the
    // value is ignored, as in the 5C row.
    const Case cases[] = {
        { 1, { 0x59, 0x03, 0x2A }, { { 'k', 0x59, 0, 3, 0x2A } } },
        { 1, { 0x5C, 0x07, 0x7F, 0x00 }, { { 'k', 0x5C, 0, 7, 0x7F } } },
        { 1, { 0x5A, 0x08, 0x01 }, {} },
        { 2, { 0x59, 0x01, 0x03, 0x2A }, { { 'k', 0x59, 1, 3, 0x2A } } },
        { 2, { 0x5B, 0x00, 0x07, 0x05 }, { { 'k', 0x5B, 0, 7, 0x05 } } },
        { 2, { 0x59, 0x02, 0x03, 0x2A }, {} },
        { 2, { 0x59, 0x01, 0x08, 0x2A }, {} },
        { 2, { 0x59, 0x01, 0x03 }, {} },
    };

    for (const auto& c : cases)
    {
        Handled h (with (&SequencerModel::knobBanks, c.banks));
        h.deliver (c.message);
        EXPECT_EQ (h.target.calls, c.calls) << c.banks << " " << c.message.begin()[1];
    }
}

TEST (SequencerReplyHandler, AChannelPresetAnswerIsAPresetOnlyOnAModelWithPresetRows)
{
    struct Case
    {
        int rows;
        std::initializer_list<int> message;
        std::vector<Bytes> calls;
    };

    // With 00 after the command the answer goes to row 0, though the second byte is 05; with 01
    // the second byte is the row. Nine rows allow 0 to 8, and channels count from 1, so 0 and 17
    // are refused. With no preset rows the same command is an ordinary setting whose value is its
    // first byte, 01.
    const Case cases[] = {
        { 9, { 0x5E, 0x00, 0x05, 0x0A, 0x21 }, { { 'p', 0, 10, 0x21 } } },
        { 9, { 0x5E, 0x01, 0x08, 0x10, 0x07 }, { { 'p', 8, 16, 0x07 } } },
        { 9, { 0x5E, 0x01, 0x09, 0x01, 0x07 }, {} },
        { 9, { 0x5E, 0x01, 0x02, 0x00, 0x07 }, {} },
        { 9, { 0x5E, 0x01, 0x02, 0x11, 0x07 }, {} },
        { 9, { 0x5E, 0x01, 0x02, 0x03 }, {} },
        { 0, { 0x5E, 0x01, 0x02, 0x03, 0x07 }, { { 's', 0x5E, 0x01 } } },
    };

    for (const auto& c : cases)
    {
        Handled h (with (&SequencerModel::channelPresetRows, c.rows));
        h.deliver (c.message);
        EXPECT_EQ (h.target.calls, c.calls) << c.rows << " " << c.message.begin()[2];
    }
}
