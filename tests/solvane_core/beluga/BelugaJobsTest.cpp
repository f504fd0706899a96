/*
 * Tests the jobs that talk to the controller over many timer passes: the custom layout upload, the
 * save to a user slot, the firmware transfer and the bootloader request. A test plays both the
 * timer and the controller: it calls tick() until that returns false, reads the last message from
 * environment.sent, and then answers the job, stays silent or cancels. The outcome is read from
 * the job, the device status and the scripted prompts. Waits are counted in ticks, so the tests
 * need no real delay.
 */
#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "beluga/BelugaBootloaderJob.h"
#include "beluga/BelugaCustomJob.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/BelugaFirmwareUpdateJob.h"
#include "beluga/BelugaMessages.h"
#include "beluga/BelugaProgramSaveJob.h"
#include "beluga/CustomModeV010000.h"

#include <gtest/gtest.h>

using namespace Solvane;
using namespace Solvane::Beluga;

namespace
{
using Bytes = std::vector<int>;

/** The body bytes after the header (command first). */
Bytes tail (const juce::MidiMessage& m)
{
    // JUCE leaves F0 and F7 out of both the data and its size, so index 7 is the command. The
    // message must be a SysEx with at least seven body bytes.
    const auto* d = m.getSysExData();
    return Bytes (d + 7, d + m.getSysExDataSize());
}

std::vector<Bytes> tails (const std::vector<juce::MidiMessage>& list)
{
    std::vector<Bytes> result;
    for (const auto& m : list)
        result.push_back (tail (m));
    return result;
}

/** The controller's acknowledgement of a message it was sent: its header and command, then 01. */
std::vector<juce::uint8> reply (const juce::MidiMessage& sent)
{
    // Eight bytes: the seven of the header and the command, which the answer echoes.
    std::vector<juce::uint8> body (sent.getSysExData(), sent.getSysExData() + 8);
    body.push_back (0x01);
    return body;
}

CustomModeV010000 freshLayout()
{
    CustomModeV010000 layout;
    layout.restoreData();
    return layout;
}

/** The three messages of pad p in slot s, from the on-colour on. */
std::vector<Bytes> padMessages (const std::vector<Bytes>& all, int p)
{
    // Two messages come before the pads, and this indexing holds only while each earlier pad has
    // exactly three. Pad 0 is at 2 to 4, pad 9 at 29 to 31 and pad 63 at 191 to 193, just before
    // the commit at 194.
    return { all[(size_t) (2 + 3 * p)], all[(size_t) (3 + 3 * p)], all[(size_t) (4 + 3 * p)] };
}

class BelugaJobsTest : public ::testing::Test
{
protected:
    void SetUp() override { ScriptedPrompts::current().reset(); }

    FakeAppEnvironment environment;
    BelugaDevice device { new BelugaDeviceImpV010000 (&environment) };
};
} // namespace

TEST_F (BelugaJobsTest, AFreshCustomModeIsClearedWrittenPadByPadAndCommitted)
{
    const auto layout = freshLayout();
    const auto all = tails (BelugaCustomJob::buildMessages (layout, 1, 0));
    // One clear, one message for the top buttons, 64 pads of three messages each and one commit: 1
    // + 1 + 192 + 1 = 195.
    ASSERT_EQ (all.size(), 195u);

    EXPECT_EQ (all[0], (Bytes { 0x17, 0x01 }));
    ASSERT_EQ (all[1].size(), 12u);
    EXPECT_EQ (all[1][0], 0x1A);
    EXPECT_EQ (all[1][1], 0x01);
    EXPECT_EQ (all[1][10], 0x00) << "no group switched on";
    EXPECT_EQ (all[1][11], 0x00);

    // Every pad of a fresh layout gives the same three messages apart from its number p: the
    // on-colour, a black 0x12 colour, and an 0x13 message with 0x0D, which is also what a
    // chromatic gap pad gets in the next test.
    for (int p = 0; p < 64; ++p)
        EXPECT_EQ (padMessages (all, p), (std::vector<Bytes> { { 0x16, 0x01, p, 0x00, 0x7F, 0x00 },
                                                               { 0x12, 0x01, p, 0x00, 0x00, 0x00 },
                                                               { 0x13, 0x01, p, 0x0D, 0x00, 0x00, 0x00 } })) << p;

    EXPECT_EQ (all.back(), (Bytes { 0x1D, 0x01 }));
}

TEST_F (BelugaJobsTest, EachFunctionTypeHasItsMessages)
{
    struct Case
    {
        const char* name;
        PadData pad;
        int globalItem;
        std::vector<Bytes> afterOnColour; // for pad 9 in slot 0
    };

    auto pad = [] (int type, int note, int octaves, int mode, int channel, int param1, int param2, juce::uint32 colour)
    {
        PadData d;
        d.enabled = true;
        d.type = type;
        d.note = (juce::uint8) note;
        d.octaves = (juce::uint8) octaves;
        d.mode = (juce::uint8) mode;
        d.channel = (juce::uint8) channel;
        d.param1 = (juce::uint8) param1;
        d.param2 = (juce::uint8) param2;
        d.colour = colour;
        return d;
    };

    // An 0x12 message halves each colour channel to fit seven bits: 50 B0 FF becomes 28 58 7F.
    // Types 5 to 8 send 0x11 with note, octaves and a colour index, where 0 stands both for entry
    // 0 and for a colour not held; a chromatic pad with param2 = 1 goes out black with 0x0D
    // instead. On types 9 and 10, channel 16 means the global item, sent as item - 1: 5 gives 4
    // and 16 gives 15, but 0 (ALL) gives 0. Type 11 sends 0 there although its pad holds 7.
    const Case cases[] {
        { "vertical fader", pad (1, 0, 0, 0, 2, 7, 0, 0xFF50B0FF), 0, { { 0x12, 0, 9, 0x28, 0x58, 0x7F }, { 0x13, 0, 9, 0x05, 2, 7, 0 } } },
        { "vertical bipolar", pad (2, 0, 0, 0, 2, 7, 0, 0xFF333333), 0, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 0x0E, 2, 7, 0 } } },
        { "horizontal fader", pad (3, 0, 0, 0, 2, 8, 0, 0xFF333333), 0, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 0x0F, 2, 8, 0 } } },
        { "horizontal bipolar", pad (4, 0, 0, 0, 2, 8, 0, 0xFF333333), 0, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 0x10, 2, 8, 0 } } },
        { "chromatic key", pad (5, 4, 5, 0, 0, 8, 0, 0xFF333333), 0, { { 0x11, 0, 9, 4, 5, 17 }, { 0x12, 0, 9, 0x19, 0x19, 0x19 } } },
        { "chromatic gap pad", pad (5, 4, 5, 0, 0, 8, 1, 0xFF333333), 0, { { 0x12, 0, 9, 0, 0, 0 }, { 0x13, 0, 9, 0x0D, 0, 0, 0 } } },
        { "scale key", pad (6, 2, 3, 4, 0, 8, 0, 0xFFFF80C0), 0, { { 0x11, 0, 9, 2, 3, 1 }, { 0x12, 0, 9, 0x7F, 0x40, 0x60 } } },
        { "drum grid", pad (7, 0, 3, 0, 16, 9, 0, 0xFFFF7060), 0, { { 0x11, 0, 9, 0, 3, 15 }, { 0x12, 0, 9, 0x7F, 0x38, 0x30 } } },
        { "note, entry 0 colour", pad (8, 11, 9, 0, 0, 0, 0, 0xFFFF4040), 0, { { 0x11, 0, 9, 11, 9, 0 }, { 0x12, 0, 9, 0x7F, 0x20, 0x20 } } },
        { "note, colour not held", pad (8, 0, 4, 0, 0, 0, 0, 0xFF123456), 0, { { 0x11, 0, 9, 0, 4, 0 }, { 0x12, 0, 9, 0x09, 0x1A, 0x2B } } },
        { "note, empty colour", pad (8, 0, 4, 0, 0, 0, 0, 0xFF333333), 0, { { 0x11, 0, 9, 0, 4, 17 }, { 0x12, 0, 9, 0x19, 0x19, 0x19 } } },
        { "cc hold", pad (9, 0, 0, 1, 3, 67, 100, 0xFF333333), 5, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 1, 3, 67, 100 } } },
        { "cc global under ALL", pad (9, 0, 0, 2, 16, 67, 127, 0xFF333333), 0, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 2, 0, 67, 127 } } },
        { "cc global under 5", pad (9, 0, 0, 2, 16, 67, 127, 0xFF333333), 5, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 2, 4, 67, 127 } } },
        { "cc global under 16", pad (9, 0, 0, 0, 16, 1, 1, 0xFF333333), 16, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 0, 15, 1, 1 } } },
        { "program change", pad (10, 0, 0, 0, 16, 12, 0, 0xFF333333), 2, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 3, 1, 12, 0 } } },
        { "key stroke", pad (11, 0, 0, 0, 7, 0x04, 0x02, 0xFF333333), 2, { { 0x12, 0, 9, 0x19, 0x19, 0x19 }, { 0x13, 0, 9, 0x11, 0, 0x04, 0x02 } } },
        { "type 12", pad (12, 0, 0, 0, 0, 0, 0, 0xFF333333), 0, {} },
    };

    for (const auto& c : cases)
    {
        auto layout = freshLayout();
        layout.pads[9] = c.pad;
        const auto all = tails (BelugaCustomJob::buildMessages (layout, 0, (std::uint8_t) c.globalItem));
        // A fresh pad 9 adds two messages after its on-colour, so those two are taken out of 195
        // and the expected ones put in. Two expected messages give 195 again, and type 12 with
        // none gives 193.
        ASSERT_EQ (all.size(), 195u - 2 + c.afterOnColour.size()) << c.name;
        // Pad 9 begins at 2 + 3 * 9 = 29, and its on-colour is the same for every type tested,
        // even type 12, which sends nothing else.
        EXPECT_EQ (all[29], (Bytes { 0x16, 0, 9, 0x00, 0x7F, 0x00 })) << c.name;

        for (size_t i = 0; i < c.afterOnColour.size(); ++i)
            EXPECT_EQ (all[30 + i], c.afterOnColour[i]) << c.name << " message " << i;
    }
}

TEST_F (BelugaJobsTest, OnlyTheFirstAndThirdTopButtonsAreSent)
{
    // A function above 0 counts as on in these rows: the first button adds 1 and the third adds 2,
    // while the second leaves the byte unchanged. In the last row -1 counts as off and 5 as on,
    // which gives 2.
    const struct
    {
        int f0, f1, f2;
        int flags;
    } cases[] { { 1, 0, 0, 1 }, { 0, 1, 0, 0 }, { 0, 0, 1, 2 }, { 1, 1, 1, 3 }, { -1, 0, 5, 2 } };

    for (const auto& c : cases)
    {
        auto layout = freshLayout();
        layout.modes[0].function = c.f0;
        layout.modes[1].function = c.f1;
        layout.modes[2].function = c.f2;
        EXPECT_EQ (tail (BelugaCustomJob::buildMessages (layout, 0, 0)[1])[10], c.flags);
    }
}

TEST_F (BelugaJobsTest, TheUploadSendsOneMessagePerAcknowledgementAndSaysWhenItStops)
{
    auto layout = freshLayout();

    // Prompt acknowledgements: one message per tick, 195 in all, and the commit last.
    {
        BelugaCustomJob job (&environment, &device, &layout);
        // Slots count from 0 and are shown from 1, so slot 1 appears as User 2 in the prompt.
        job.setUserMode (1);
        int ticks = 0;
        // The cap stops a job that never ends from hanging the run. Each pass sends one message,
        // which is acknowledged at once; the 196th tick has nothing left to send and returns
        // false, so ticks ends at 195.
        while (job.tick() && ticks < 1000)
        {
            ++ticks;
            ASSERT_TRUE (ScriptedPrompts::current().shown.empty()) << "nothing is said before the end";
            ASSERT_EQ ((int) environment.sent.size(), job.getMessagesSent());
            const auto ack = reply (environment.sent.back().message);
            job.acknowledge (ack.data(), (int) ack.size());
        }
        EXPECT_TRUE (job.isSaved());
        EXPECT_EQ (ticks, 195);
        EXPECT_EQ (tail (environment.sent.back().message), (Bytes { 0x1D, 0x01 }));
        EXPECT_EQ (job.getProgress(), 1.0);
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "said once the store command is acknowledged";
        EXPECT_EQ (ScriptedPrompts::current().shown[0].title, "Save to Device");
        EXPECT_EQ (ScriptedPrompts::current().shown[0].message, "The layout was saved to User 2.");
    }

    struct Case
    {
        const char* name;
        // Also the number of messages acknowledged before the failure, since the index starts at
        // 0.
        int failAt;                                  // the message that fails (0-based)
        std::function<void (BelugaCustomJob&)> fail; // run at that message instead of its acknowledgement
        int ticksAtFailure;                          // ticks it takes to notice
        const char* slotNow;                         // what the message says the slot holds
    };

    // The pads named as held follow from the acknowledged count: the first two messages are not
    // pads and each pad takes three. 50 gives (50 - 2) / 3 = 16 pads; 193 gives 191 / 3, rounded
    // down to 63, because pad 64 still lacks its last acknowledgement. With 3 acknowledged no pad
    // is complete, and with none even the clearing is uncertain.
    const Case cases[] {
        { "silent at the first message", 0, [] (BelugaCustomJob&) {}, BelugaCustomJob::ackLimitTicks - 1,
          "The Beluga was sent 1 of the 195 messages and acknowledged none of them: the slot may have been cleared." },
        { "silent", 3, [] (BelugaCustomJob&) {}, BelugaCustomJob::ackLimitTicks - 1,
          "The Beluga was sent 4 of the 195 messages and acknowledged 3: the slot was cleared and holds none of this layout's pads" },
        { "cancelled", 50, [] (BelugaCustomJob& job) { job.cancelled(); }, 0,
          "The Beluga was sent 51 of the 195 messages and acknowledged 50: the slot was cleared and holds pads 1 to 16 of this layout" },
        { "cancelled at the last pad", 193, [] (BelugaCustomJob& job) { job.cancelled(); }, 0,
          "The Beluga was sent 194 of the 195 messages and acknowledged 193: the slot was cleared and holds pads 1 to 63 of this layout, and the command that stores it was not sent" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScriptedPrompts::current().reset();
        environment.sent.clear();
        // setUserMode is not called, so the job writes to slot 0, named User 1 below.
        BelugaCustomJob job (&environment, &device, &layout);
        bool running = true;

        for (int i = 0; i < c.failAt && running; ++i)
        {
            running = job.tick();
            const auto ack = reply (environment.sent.back().message);
            job.acknowledge (ack.data(), (int) ack.size());
        }

        running = job.tick(); // sends the message that fails
        c.fail (job);
        int waited = 0;
        // Counts only the passes that still return true. The tick that sent the message is not
        // counted, so silence gives ackLimitTicks - 1 here and the pass after that ends the job; a
        // cancel is seen on the very next tick, giving 0.
        while (running && job.tick())
            ++waited;

        EXPECT_EQ (waited, c.ticksAtFailure);
        EXPECT_FALSE (job.isSaved());
        EXPECT_EQ ((int) environment.sent.size(), c.failAt + 1) << "nothing after the failing message";
        for (const auto& s : environment.sent)
            EXPECT_NE (tail (s.message)[0], 0x1D) << "never committed";
        EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Not Saved"));
        const auto& message = ScriptedPrompts::current().shown.back().message;
        EXPECT_TRUE (message.contains ("User 1 was not saved")) << message;
        EXPECT_TRUE (message.contains (c.slotNow)) << message;
        EXPECT_FALSE (message.contains ("keeps what it held")) << "messages went out: the slot changed";
    }
}

TEST_F (BelugaJobsTest, AStoreCommandSentButNotAcknowledgedIsSaidToHaveBeenSent)
{
    auto layout = freshLayout();

    // Every message but the store command 1D is acknowledged; then a Cancel, or the wait runs out
    // (an acknowledgement after that moves nothing).
    for (const bool cancel : { false, true })
    {
        SCOPED_TRACE (cancel ? "cancelled" : "silent");
        ScriptedPrompts::current().reset();
        environment.sent.clear();
        BelugaCustomJob job (&environment, &device, &layout);
        job.setUserMode (1);
        bool running = true;
        for (int i = 0; i < 194 && running; ++i)
        {
            running = job.tick();
            const auto ack = reply (environment.sent.back().message);
            job.acknowledge (ack.data(), (int) ack.size());
        }
        ASSERT_TRUE (job.tick()); // sends the store command
        ASSERT_EQ (environment.sent.size(), 195u);
        EXPECT_EQ (tail (environment.sent.back().message), (Bytes { 0x1D, 0x01 }));

        int waited = 0;
        if (cancel)
            job.cancelled();
        while (job.tick())
            ++waited;
        EXPECT_EQ (waited, cancel ? 0 : BelugaCustomJob::ackLimitTicks - 1);
        const auto late = reply (environment.sent.back().message);
        job.acknowledge (late.data(), (int) late.size());
        EXPECT_FALSE (job.tick());
        EXPECT_FALSE (job.isSaved());

        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
        const auto& shown = ScriptedPrompts::current().shown.back();
        // The controller may or may not have stored the slot at this point, so the prompt must
        // claim neither a save nor its failure.
        EXPECT_EQ (shown.title, "Save Not Confirmed");
        EXPECT_TRUE (shown.message.contains ("sent all 195 messages, the command that stores User 2 included, but did not acknowledge"))
            << shown.message;
        EXPECT_FALSE (shown.message.contains ("was not sent")) << shown.message;
        EXPECT_FALSE (shown.message.contains ("was not saved")) << shown.message;
    }
}

// The upload looks at no content byte: an acknowledgement may end after its command (8 bytes), and
// 00 there is no refusal. BelugaProgramSaveJob differs: it takes 00 at the same place as refused
// and does not count an answer without that byte.
TEST_F (BelugaJobsTest, AnyAcknowledgementMovesTheUploadOnWhateverItHolds)
{
    auto layout = freshLayout();

    // After the header and the command: 01, the slot (00 for User 1, 01 for User 2), 0, nothing, anything.
    const std::vector<std::vector<juce::uint8>> contents { { 0x01 }, { 0x00 }, {}, { 0x7F, 0x00, 0x42 } };

    for (std::uint8_t slot : { 0, 1 })
    {
        for (const auto& content : contents)
        {
            SCOPED_TRACE ("slot " + juce::String (slot) + ", " + juce::String::toHexString (content.data(), (int) content.size()));
            ScriptedPrompts::current().reset();
            environment.sent.clear();
            BelugaCustomJob job (&environment, &device, &layout);
            job.setUserMode (slot);
            int ticks = 0;
            while (job.tick() && ticks++ < 1000)
            {
                const auto& sent = environment.sent.back().message;
                std::vector<juce::uint8> ack (sent.getSysExData(), sent.getSysExData() + 8);
                ack.insert (ack.end(), content.begin(), content.end());
                job.acknowledge (ack.data(), (int) ack.size());
            }
            EXPECT_TRUE (job.isSaved());
            EXPECT_EQ ((int) environment.sent.size(), 195);
            EXPECT_EQ (tail (environment.sent.back().message), (Bytes { 0x1D, slot }));
            ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
            EXPECT_EQ (ScriptedPrompts::current().shown[0].title, "Save to Device") << "saved, not \"Not Saved\"";
        }
    }
}

TEST_F (BelugaJobsTest, SaveToUserSendsOnceWaitsForItsAnswerAndEndsInAMessage)
{
    using Outcome = BelugaProgramSaveJob::Outcome;

    struct Case
    {
        const char* name;
        int answerAt;   // the tick after the send at which the answer comes; -1: never
        int answer;     // its byte 8; -1: an answer without one
        bool cancel;    // the person cancels at answerAt instead
        Outcome outcome;
        int ticks;      // passes that returned true
        const char* title;
    };

    const int limit = BelugaProgramSaveJob::answerLimitTicks;
    // The sending pass counts as 1, so an answer at t = 3 gives 1 + 3 = 4 ticks. Only 1 means
    // stored; 0 and 2 are both refusals. An answer without the byte leaves the job waiting, so it
    // runs on to limit as if nothing had come. The late answer at limit - 2 arrives one pass
    // before the job would give up.
    const Case cases[] {
        { "stored at once", 0, 1, false, Outcome::saved, 1, "Save to Device" },
        { "stored late", limit - 2, 1, false, Outcome::saved, limit - 1, "Save to Device" },
        { "refused", 3, 0, false, Outcome::refused, 4, "Save Failed" },
        { "refused with 2", 3, 2, false, Outcome::refused, 4, "Save Failed" },
        { "an answer without its byte", 3, -1, false, Outcome::silent, limit, "Save Failed" },
        { "silent", -1, 0, false, Outcome::silent, limit, "Save Failed" },
        { "cancelled", 10, 0, true, Outcome::cancelled, 11, "Save Cancelled" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScriptedPrompts::current().reset();
        environment.sent.clear();
        BelugaProgramSaveJob job (&environment, &device, 1);
        ASSERT_TRUE (job.tick());
        ASSERT_EQ (environment.sent.size(), 1u);
        EXPECT_EQ (tail (environment.sent[0].message), (Bytes { 0x73, 0x01 }));

        int ticks = 1;
        // Twice the limit is more passes than any case needs, so a job that never ends fails the
        // checks instead of hanging.
        for (int t = 0; t < 2 * limit; ++t)
        {
            if (t == c.answerAt)
            {
                if (c.cancel)
                    job.cancelled();
                else
                {
                    // Seven header bytes and the command 73; the result, if there is one, lands at
                    // index 8.
                    std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x73 };
                    if (c.answer >= 0)
                        body.push_back ((juce::uint8) c.answer);
                    job.answer (body.data(), (int) body.size());
                }
            }
            // The answer or the cancel may already have moved the outcome on, and then a prompt is
            // allowed.
            if (job.getOutcome() == Outcome::running)
                ASSERT_TRUE (ScriptedPrompts::current().shown.empty()) << "nothing is said before the end";
            if (! job.tick())
                break;
            ++ticks;
        }

        EXPECT_EQ (job.getOutcome(), c.outcome);
        EXPECT_EQ (ticks, c.ticks);
        EXPECT_EQ (environment.sent.size(), 1u) << "the store command goes once";
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
        EXPECT_EQ (ScriptedPrompts::current().shown[0].title, c.title);
        EXPECT_FALSE (job.tick()) << "an ended save stays ended";
    }
}

TEST_F (BelugaJobsTest, ASlowControllerIsWaitedForAtEveryMessage)
{
    auto layout = freshLayout();
    BelugaCustomJob job (&environment, &device, &layout);

    // Each of the first twenty messages is answered only after 100 ticks: the run goes on.
    for (int m = 0; m < 20; ++m)
    {
        ASSERT_TRUE (job.tick());
        // With the sending tick that is 101 passes per message and 2020 in all. ackLimitTicks must
        // be above 100 for this to hold, as the 100 quiet passes must all return true.
        for (int t = 0; t < 100; ++t)
            ASSERT_TRUE (job.tick());
        const auto ack = reply (environment.sent.back().message);
        job.acknowledge (ack.data(), (int) ack.size());
    }

    EXPECT_EQ (job.getMessagesSent(), 20);
    EXPECT_TRUE (job.getFailure().isEmpty());
}

TEST_F (BelugaJobsTest, FirmwareGoesInChunksOf154CountedInBytes)
{
    TempFolder folder;

    struct Case
    {
        int size;
        std::vector<std::pair<int, int>> chunks; // command, data bytes
        std::vector<double> progress;
    };

    // The first chunk goes under command 1, the second under 2, and command 3 closes the transfer
    // once. 309 bytes leave 1 for command 3, but 155 bytes send their last one under 2, so command
    // 3 follows empty. An empty closing chunk leaves the progress at 1.0, which therefore appears
    // twice.
    const Case cases[] {
        { 1, { { 1, 1 }, { 3, 0 } }, { 1.0, 1.0 } },
        { 154, { { 1, 154 }, { 3, 0 } }, { 1.0, 1.0 } },
        { 155, { { 1, 154 }, { 2, 1 }, { 3, 0 } }, { 154.0 / 155, 1.0, 1.0 } },
        { 308, { { 1, 154 }, { 2, 154 }, { 3, 0 } }, { 0.5, 1.0, 1.0 } },
        { 309, { { 1, 154 }, { 2, 154 }, { 3, 1 } }, { 154.0 / 309, 308.0 / 309, 1.0 } },
        { 400, { { 1, 154 }, { 2, 154 }, { 3, 92 } }, { 154.0 / 400, 308.0 / 400, 1.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto file = folder / ("fw" + juce::String (c.size) + ".bin");
        juce::MemoryBlock data ((size_t) c.size);
        // 7 and 256 share no factor, so the values repeat only after 256 bytes: in the larger
        // files a lost, doubled or swapped chunk would change the result, and bytes above 7F test
        // the packing into seven bits.
        for (int i = 0; i < c.size; ++i)
            static_cast<juce::uint8*> (data.getData())[i] = (juce::uint8) (i * 7 + 3);
        file.replaceWithData (data.getData(), data.getSize());

        environment.sent.clear();
        BelugaFirmwareUpdateJob job (&environment, &device, file.getFullPathName());
        EXPECT_EQ (job.getTickIntervalMs(), 50);
        std::vector<double> progress;
        std::vector<juce::uint8> received;

        while (job.tick())
        {
            if (job.isWaiting())
            {
                progress.push_back (job.getProgress());
                EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING_WAIT_RESPONSE);
                const auto& m = environment.sent.back().message;
                std::vector<juce::uint8> out (256);
                const auto* body = m.getSysExData();
                // A full chunk packs 154 bytes into 176, one extra byte for every seven, so the
                // length fits the uint8 cast and the 256-byte buffer has room.
                const int n = sysex_to_data (body + 8, out.data(), (uint8) (m.getSysExDataSize() - 8));
                received.insert (received.end(), out.begin(), out.begin() + n);
                const juce::uint8 ack[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, body[7], 0x01 };
                job.processIncomingMidi (ack, 9);
            }
        }

        std::vector<std::pair<int, int>> chunks;
        for (const auto& s : environment.sent)
        {
            const auto& m = s.message;
            const int packed = m.getSysExDataSize() - 8;
            // Takes the packing bytes off again: 176 gives 176 - 183 / 8 = 176 - 22 = 154, and the
            // last chunk of 400 gives 106 - 14 = 92.
            chunks.push_back ({ m.getSysExData()[7], packed == 0 ? 0 : packed - (packed + 7) / 8 });
        }

        EXPECT_EQ (chunks, c.chunks);
        ASSERT_EQ (progress.size(), c.progress.size());
        for (size_t i = 0; i < progress.size(); ++i)
            EXPECT_NEAR (progress[i], c.progress[i], 1e-9) << i;
        EXPECT_EQ (juce::MemoryBlock (received.data(), received.size()), data);
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE);
    }
}

TEST_F (BelugaJobsTest, TheBootloaderRequestGoesEveryFifthPassAndGivesUpAfterTenSeconds)
{
    BelugaBootloaderJob job (&environment, &device);
    EXPECT_EQ (job.getTickIntervalMs(), 100);
    std::vector<int> requestedOnPass;
    int passes = 0;

    // Nothing answers the job in this test, so it runs until it gives up; the cap only guards
    // against an endless loop.
    while (job.tick() && passes < 1000)
    {
        ++passes;
        // The list is one entry short just after a pass that sent a request, so that pass is
        // noted. This relies on at most one request per pass.
        if ((int) environment.sent.size() > (int) requestedOnPass.size())
            requestedOnPass.push_back (passes);
    }

    EXPECT_EQ (passes, 100) << "10 s of 100 ms passes";
    ASSERT_GE (requestedOnPass.size(), 3u);
    EXPECT_EQ (std::vector<int> (requestedOnPass.begin(), requestedOnPass.begin() + 3), (std::vector<int> { 1, 6, 11 }))
        << "at about 0.1, 0.6 and 1.1 s";
    EXPECT_EQ (bytesOf (environment.sent[0].message), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x77, 0xF7 }));
    EXPECT_EQ (environment.sent[0].description, "RequestBeluga  BootLoader Mode");
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
    // The reason is handed over through the device, and the job itself shows no prompt.
    EXPECT_TRUE (device.takeFirmwareFailure().startsWith ("The Beluga did not restart into its bootloader within 10 seconds."))
        << "the hub shows why, once";
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty());
}
