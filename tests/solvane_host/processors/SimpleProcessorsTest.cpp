// The sine synthesiser, reverb, arpeggiator and gain stage, rendered offline block by block.
#include "OfflineRender.h"
#include "processors/Arpeggiator.h"
#include "processors/GainProcessor.h"
#include "processors/ReverbPlugin.h"
#include "processors/SineWaveSynth.h"

#include <gtest/gtest.h>

using namespace Solvane::Host;
using offline::Event;

namespace
{
// Both helpers send on channel 1, and the position counts from the start of the whole render, not
// of a block.
Event noteOn (int position, int note, float velocity = 1.0f) { return { position, juce::MidiMessage::noteOn (1, note, velocity) }; }
Event noteOff (int position, int note) { return { position, juce::MidiMessage::noteOff (1, note) }; }

// A sent note reduced to what the tables compare. Channel and velocity are left out because
// arpeggiate checks them itself.
struct ArpEvent
{
    int position;
    bool on;
    int note;

    bool operator== (const ArpEvent& other) const { return position == other.position && on == other.on && note == other.note; }
};

// GoogleTest finds this through the namespace of ArpEvent and uses it to print readable events
// when a comparison fails.
std::ostream& operator<< (std::ostream& out, const ArpEvent& e)
{
    return out << (e.on ? "on " : "off ") << e.note << " @" << e.position;
}

std::vector<ArpEvent> arpeggiate (Arpeggiator& arp, int numSamples, int blockSize, const std::vector<Event>& input)
{
    // No audio channels are needed, but the blocks still have a length, and that length is what
    // moves the arpeggiator's time forward.
    const auto rendered = offline::render (arp, 0, numSamples, blockSize, input);
    std::vector<ArpEvent> events;

    for (const auto& [position, message] : rendered.midi)
    {
        // Everything the arpeggiator sends is on channel 1, at full velocity when it starts a note.
        EXPECT_EQ (message.getChannel(), 1);
        if (message.isNoteOn())
            EXPECT_EQ (message.getVelocity(), 127);
        events.push_back ({ position, message.isNoteOn(), message.getNoteNumber() });
    }

    return events;
}

void setSpeed (Arpeggiator& arp, float speed)
{
    arp.getParameters()[0]->setValueNotifyingHost (speed);
}
} // namespace

// The release multiplies the level by 0.99 per sample: after 527 samples it is about 0.00501,
// still above 0.005, and after 528 about 0.00496. The voice is therefore active in the 527 row and
// free in the 528 row.
TEST (SineWaveSynthTest, AReleasedVoiceFadesForExactly528Samples)
{
    struct Row
    {
        int samplesAfterRelease;
        bool stillSounding;
    };

    // 0.99 to the power 528 is the first power at or below 0.005.
    for (const auto& row : { Row { 1, true }, Row { 527, true }, Row { 528, false } })
    {
        SCOPED_TRACE (row.samplesAfterRelease);
        SineWaveSynth synth;
        offline::prepare (synth, 48000.0, 1024);
        // The note first sounds for 100 samples. The synth keeps its voice between the two render
        // calls, so position 0 of the second one is the moment of release.
        offline::render (synth, 2, 100, 100, { noteOn (0, 69) });
        const auto released = offline::render (synth, 2, row.samplesAfterRelease, 1024, { noteOff (0, 69) });

        // A single note on a fresh synth takes voice 0, so that is the voice to look at.
        EXPECT_EQ (synth.getSynth().getVoice (0)->isVoiceActive(), row.stillSounding);
        EXPECT_NE (released.audio.getSample (0, row.samplesAfterRelease - 1), 0.0f) << "the last sample of the release sounds";
    }
}

TEST (SineWaveSynthTest, ANoteSoundsAtItsPitchAndLevelOnBothChannelsOverClearedInput)
{
    SineWaveSynth synth;
    offline::prepare (synth, 48000.0, 480);
    // The 9.0 lies at sample 1 of each block and would stand out if the synth added to its input
    // without clearing it. The check loop meets that spot at i = 481, which is 13 times 37 and
    // sample 1 of the second block.
    const auto rendered = offline::render (synth, 2, 4800, 480, { noteOn (0, 69, 1.0f) },
                                           [] (juce::AudioBuffer<float>& block, int) { block.setSample (0, 1, 9.0f); });

    // A 440 Hz sine at 0.15, times 0.8 on the way out, the same on every channel.
    for (int i = 0; i < 4800; i += 37)
    {
        // The phase starts at 0 with the note and runs on through all ten blocks. A phase reset at
        // a block edge would show as a deviation from this one continuous sine, whose peak is 0.15
        // times 0.8, or 0.12.
        const auto expected = (float) (std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / 48000.0) * 0.15) * 0.8f;
        ASSERT_NEAR (rendered.audio.getSample (0, i), expected, 1.0e-5f) << i;
        ASSERT_EQ (rendered.audio.getSample (1, i), rendered.audio.getSample (0, i));
    }

    // The MIDI it was given leaves as it came.
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 40, 0.5f), 3);
    juce::AudioBuffer<float> block (2, 16);
    synth.processBlock (block, midi);
    // Asserted rather than expected, because the next line dereferences the first event and must
    // not run on an empty buffer.
    ASSERT_EQ (midi.getNumEvents(), 1);
    EXPECT_EQ ((*midi.begin()).getMessage().getNoteNumber(), 40);
}

TEST (ReverbPluginTest, OneChannelIsMonoAndChannelsPastTheSecondComeOutSilent)
{
    struct Row
    {
        int channels;
        std::vector<bool> sounding;
    };

    for (const auto& row : { Row { 1, { true } }, Row { 2, { true, true } }, Row { 4, { true, true, false, false } } })
    {
        SCOPED_TRACE (row.channels);
        ReverbPlugin reverb;
        offline::prepare (reverb, 48000.0, 512);
        // Each channel gets one impulse, in the first block only. The third and fourth channels
        // are fed as well, so silence there comes from the processor and not from missing input.
        const auto rendered = offline::render (reverb, row.channels, 4096, 512, {},
                                               [] (juce::AudioBuffer<float>& block, int start)
                                               {
                                                   for (int channel = 0; channel < block.getNumChannels(); ++channel)
                                                       if (start == 0)
                                                           block.setSample (channel, 0, 1.0f);
                                               });

        // Looks at samples 1000 to 3999, long after the impulse itself, so only a reverb tail can
        // count as sound.
        for (int channel = 0; channel < row.channels; ++channel)
            EXPECT_EQ (rendered.audio.getMagnitude (channel, 1000, 3000) > 0.0f, row.sounding[(size_t) channel]) << channel;
    }

    ReverbPlugin reverb;
    offline::prepare (reverb, 48000.0, 512);
    // Nothing is expected of the output; the call only has to return when there are no channels to
    // take a pointer from.
    juce::AudioBuffer<float> none (0, 512);
    juce::MidiBuffer midi;
    reverb.processBlock (none, midi);
}

TEST (ArpeggiatorTest, StepLengthFollowsSpeedAndRate)
{
    struct Row
    {
        double rate;
        float speed;
        int samples;
    };

    // At 48000 Hz the steps run from 0.275 s, 13200 samples, down to 0.025 s, 1200 samples. At
    // 44100 Hz the short step is 1102.5 samples and counts as 1103. Half speed lies midway at 0.15
    // s, exactly 6615 samples, yet 6616 is expected, so a change in the precision or rounding of
    // the calculation can show up here.
    for (const auto& row : { Row { 48000.0, 0.0f, 13200 }, Row { 48000.0, 1.0f, 1200 }, Row { 44100.0, 1.0f, 1103 },
                             Row { 44100.0, 0.5f, 6616 } })
    {
        Arpeggiator arp;
        offline::prepare (arp, row.rate, 512);
        setSpeed (arp, row.speed);
        EXPECT_EQ (arp.getStepLength(), row.samples) << row.rate << " " << row.speed;
    }
}

TEST (ArpeggiatorTest, HeldNotesPlayInAscendingCycleEveryStep)
{
    Arpeggiator arp;
    offline::prepare (arp, 48000.0, 512);
    setSpeed (arp, 1.0f);

    // The notes arrive unsorted, so an ascending result shows that the order of pressing does not
    // matter.
    const auto events = arpeggiate (arp, 5000, 512, { noteOn (0, 67), noteOn (0, 60), noteOn (0, 64) });

    // The first step comes after one full step length and plays 64, not the lowest note, because
    // the cycle moves on before it plays. Where two events share a position, the note-off must
    // come first, or a repeated note would be cut off as it starts.
    const std::vector<ArpEvent> expected {
        { 1200, true, 64 },
        { 2400, false, 64 }, { 2400, true, 67 },
        { 3600, false, 67 }, { 3600, true, 60 },
        { 4800, false, 60 }, { 4800, true, 64 },
    };
    EXPECT_EQ (events, expected);
}

TEST (ArpeggiatorTest, ReleasingNotesAndBlockSizes)
{
    struct Row
    {
        const char* what;
        int blockSize;
        std::vector<Event> input;
        std::vector<ArpEvent> expected;
    };

    // A note-off takes effect at the next step: released at 1600, note 60 stops at 2400. With
    // blocks of 100, the block from 1100 to 1199 reaches the step at its end, where offset 100 is
    // limited to 99, hence 1199. With a block size of 3000 the 2500 samples form a single block,
    // which sends the step at 1200 but not the one at 2400.
    const std::vector<Row> rows {
        { "a note held twice is released by one note-off", 512, { noteOn (0, 60), noteOn (10, 60), noteOff (1600, 60) },
          { { 1200, true, 60 }, { 2400, false, 60 } } },
        { "note 0 is released like any other", 512, { noteOn (0, 0), noteOff (1600, 0) }, { { 1200, true, 0 }, { 2400, false, 0 } } },
        { "note 0 held is stopped before it starts again", 512, { noteOn (0, 0) },
          { { 1200, true, 0 }, { 2400, false, 0 }, { 2400, true, 0 } } },
        { "a block longer than a step sends one step, at its last sample at most", 3000, { noteOn (0, 60), noteOn (0, 62) },
          { { 1200, true, 62 } } },
        { "a block that reaches the step sends it at its last sample at most", 100, { noteOn (0, 60) },
          { { 1199, true, 60 }, { 2399, false, 60 }, { 2399, true, 60 } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        Arpeggiator arp;
        offline::prepare (arp, 48000.0, row.blockSize);
        setSpeed (arp, 1.0f);
        // 2500 samples cover the steps near 1200 and 2400 and end well before a third.
        EXPECT_EQ (arpeggiate (arp, 2500, row.blockSize, row.input), row.expected);
    }
}

TEST (GainProcessorTest, ScalesBothPrecisionsAndTakesOnlyMatchingEnabledLayouts)
{
    GainProcessor gain;
    // The gain is used without prepareToPlay, so its processing must not depend on anything set up
    // there.
    gain.getParameters()[0]->setValueNotifyingHost (0.25f);

    juce::AudioBuffer<float> floats (2, 8);
    juce::AudioBuffer<double> doubles (2, 8);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 8; ++i)
            floats.setSample (channel, i, 1.0f), doubles.setSample (channel, i, 2.0);

    juce::MidiBuffer midi;
    // The two calls pick different overloads, one for float and one for double, and both must
    // apply the same parameter.
    gain.processBlock (floats, midi);
    gain.processBlock (doubles, midi);
    // The last sample of the second channel is checked, which a loop that stopped early would
    // miss. The factors are powers of two, so 1.0 and 2.0 times 0.25 compare exactly.
    EXPECT_EQ (floats.getSample (1, 7), 0.25f);
    EXPECT_EQ (doubles.getSample (1, 7), 0.5);

    using Set = juce::AudioChannelSet;
    struct Row
    {
        Set input, output;
        bool supported;
    };

    // Equal input and output are not enough: two disabled buses match each other and are still
    // refused.
    for (const auto& row : { Row { Set::stereo(), Set::stereo(), true }, Row { Set::mono(), Set::mono(), true },
                             Row { Set::mono(), Set::stereo(), false }, Row { Set::stereo(), Set::mono(), false },
                             Row { Set::disabled(), Set::disabled(), false }, Row { Set::disabled(), Set::stereo(), false } })
    {
        EXPECT_EQ (gain.checkBusesLayoutSupported (offline::layoutOf ({ row.input }, { row.output })), row.supported)
            << row.input.getDescription() << " -> " << row.output.getDescription();
    }
}
