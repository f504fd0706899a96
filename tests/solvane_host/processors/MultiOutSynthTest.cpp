// The sixteen-output sampler: channel k sounds on output bus k, every bus from the embedded cello.
#include "OfflineRender.h"
#include "SolvaneBinaryData.h"
#include "processors/MultiOutSynth.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

using namespace Solvane::Host;
using offline::Event;

namespace
{
// MIDI channels count from 1, while getSynth and the bus list count from 0, so channel 3 belongs
// to synth 2 and bus 2.
Event noteOn (int channel, int note) { return { 0, juce::MidiMessage::noteOn (channel, note, 1.0f) }; }

juce::AudioProcessor::BusesLayout sixteenStereo()
{
    juce::AudioProcessor::BusesLayout layout;
    for (int i = 0; i < 16; ++i)
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
    return layout;
}

std::unique_ptr<juce::AudioFormatReader> readCello()
{
    juce::WavAudioFormat wav;
    // The stream reads the embedded bytes in place without copying them. The reader takes over the
    // stream, and the true argument has it deleted even if no reader can be made.
    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (new juce::MemoryInputStream (SolvaneBinaryData::cello_wav, (size_t) SolvaneBinaryData::cello_wavSize, false),
                             true));
}
} // namespace

TEST (MultiOutSynthTest, TheEmbeddedCelloIsAShortMonoRecording)
{
    const auto reader = readCello();
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 1u);
    EXPECT_EQ (reader->sampleRate, 22050.0);
    EXPECT_EQ (reader->bitsPerSample, 16u);
    EXPECT_EQ (reader->usesFloatingPointData, false);
    // At 22050 Hz this is a little over one second.
    EXPECT_EQ (reader->lengthInSamples, 22846);
}

TEST (MultiOutSynthTest, ANoteOfChannelThreeSoundsOnlyOnOutputThree)
{
    struct Row
    {
        const char* what;
        bool allBusesEnabled;
    };

    for (const auto& row : { Row { "all sixteen buses enabled", true }, Row { "only the first bus enabled", false } })
    {
        SCOPED_TRACE (row.what);
        MultiOutSynth synth;
        // Without this call the synth keeps its default layout, in which the first bus alone is
        // enabled.
        if (row.allBusesEnabled)
            ASSERT_TRUE (synth.setBusesLayout (sixteenStereo()));

        offline::prepare (synth, 44100.0, 512);
        // This is 32 channels with every bus enabled and 2 with just the first, so the render
        // buffer fits each row.
        const auto channels = synth.getTotalNumOutputChannels();
        const auto rendered = offline::render (synth, channels, 4096, 512, { noteOn (3, 60) });

        // The channel's synthesiser takes the note whether its bus is heard or not.
        EXPECT_TRUE (synth.getSynth (2).getVoice (0)->isVoiceActive());

        for (int channel = 0; channel < channels; ++channel)
        {
            // Bus 2 in stereo covers channels 4 and 5, as two buses of two channels come before
            // it. If that bus is disabled, the note must not spill onto the first one.
            const auto onBusThree = row.allBusesEnabled && (channel == 4 || channel == 5);
            EXPECT_EQ (rendered.audio.getMagnitude (channel, 0, 4096) > 0.0f, onBusThree) << "channel " << channel;
        }
    }
}

TEST (MultiOutSynthTest, NoteSixtyFourPlaysTheRecordingAndOthersTransposeIt)
{
    const auto reader = readCello();
    // The furthest sample compared is 497 * 2 = 994, so 2000 are enough for both rows.
    juce::AudioBuffer<float> recording (1, 2000);
    reader->read (&recording, 0, 2000, 0, true, false);

    struct Row
    {
        int note;
        int step;
    };

    // Note 76 is twelve semitones above 64 and plays at double speed, so output sample 7 matches
    // recording sample 14.
    for (const auto& row : { Row { 64, 1 }, Row { 76, 2 } })
    {
        SCOPED_TRACE (row.note);
        MultiOutSynth synth;
        // Rendering at the recording's own rate makes note 64 step through it one sample at a
        // time, so the values can be compared directly.
        offline::prepare (synth, 22050.0, 256);
        const auto rendered = offline::render (synth, 2, 512, 256, { noteOn (1, row.note) });

        for (int i = 0; i < 500; i += 7)
            ASSERT_NEAR (rendered.audio.getSample (0, i), recording.getSample (0, i * row.step), 1.0e-4f) << i;
    }

    MultiOutSynth synth;
    offline::prepare (synth, 22050.0, 256);
    const auto above = offline::render (synth, 2, 512, 256, { noteOn (1, 126), noteOn (1, 127) });
    EXPECT_EQ (above.audio.getMagnitude (0, 512), 0.0f) << "notes above 125 play nothing";
}

TEST (MultiOutSynthTest, SixNotesOnOneChannelShareItsFiveVoicesAndLeaveTheOthers)
{
    MultiOutSynth synth;
    ASSERT_TRUE (synth.setBusesLayout (sixteenStereo()));
    offline::prepare (synth, 44100.0, 512);
    // The block is far shorter than the recording, so no voice has run out when they are counted.
    // The sixth note on channel 5 has to take over one of its five voices, while channel 6 uses a
    // voice of its own synth.
    offline::render (synth, 32, 512, 512,
                     { noteOn (5, 60), noteOn (5, 62), noteOn (5, 64), noteOn (5, 65), noteOn (5, 67), noteOn (5, 69), noteOn (6, 60) });

    const auto activeVoices = [&] (int index)
    {
        int active = 0;
        for (int v = 0; v < synth.getSynth (index).getNumVoices(); ++v)
            active += synth.getSynth (index).getVoice (v)->isVoiceActive() ? 1 : 0;
        return active;
    };

    EXPECT_EQ (synth.getSynth (4).getNumVoices(), 5);
    EXPECT_EQ (activeVoices (4), 5);
    EXPECT_EQ (activeVoices (5), 1);
    EXPECT_EQ (activeVoices (0), 0);
}

TEST (MultiOutSynthTest, OnlyStereoOutputsWithoutInputsAreAccepted)
{
    using Set = juce::AudioChannelSet;
    struct Row
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool supported;
    };

    // Each variant departs from the accepted layout in one bus, so a refusal has a single cause.
    auto withMono = sixteenStereo();
    withMono.outputBuses.set (3, Set::mono());
    auto withDisabled = sixteenStereo();
    withDisabled.outputBuses.set (15, Set::disabled());
    auto withInput = sixteenStereo();
    withInput.inputBuses.add (Set::stereo());

    // Fewer than sixteen outputs are fine, but there must be at least one and each must be stereo;
    // a disabled bus is refused even as the last of sixteen.
    const std::vector<Row> rows {
        { "sixteen stereo outputs", sixteenStereo(), true },
        { "one stereo output", offline::layoutOf ({}, { Set::stereo() }), true },
        { "a mono output", withMono, false },
        { "a disabled output", withDisabled, false },
        { "an input", withInput, false },
        { "no output", offline::layoutOf ({}, {}), false },
    };

    MultiOutSynth synth;
    for (const auto& row : rows)
        EXPECT_EQ (synth.isBusesLayoutSupported (row.layout), row.supported) << row.what;

    // Outputs can come and go one at a time, inputs cannot.
    EXPECT_TRUE (synth.canAddBus (false));
    EXPECT_TRUE (synth.canRemoveBus (false));
    EXPECT_FALSE (synth.canAddBus (true));
    EXPECT_FALSE (synth.canRemoveBus (true));
}

TEST (MultiOutSynthTest, FilteringKeepsOneChannelsEventsInOrderAndNeverChannelless)
{
    juce::MidiBuffer input;
    input.addEvent (juce::MidiMessage::noteOn (2, 60, 1.0f), 0);
    input.addEvent (juce::MidiMessage::noteOn (3, 61, 1.0f), 5);
    input.addEvent (juce::MidiMessage::controllerEvent (2, 7, 100), 9);
    // This shares sample 9 with the controller event but has no channel, so it has to be left out
    // while its neighbour stays.
    input.addEvent (juce::MidiMessage::createSysExMessage ("\x01\x02", 2), 9);
    input.addEvent (juce::MidiMessage::noteOff (2, 60), 20);

    const auto filtered = MultiOutSynth::filterMidiMessagesForChannel (input, 2);
    std::vector<std::pair<int, int>> kept;
    for (const auto metadata : filtered)
        kept.push_back ({ metadata.samplePosition, metadata.getMessage().getRawData()[0] });

    // The low four bits of the status byte hold the channel minus one, so channel 2 gives 0x91 for
    // note-on, 0xB1 for a controller and 0x81 for note-off, with sample positions unchanged.
    const std::vector<std::pair<int, int>> expected { { 0, 0x91 }, { 9, 0xB1 }, { 20, 0x81 } };
    EXPECT_EQ (kept, expected);
    // JUCE reports channel 0 for messages without one, so a plain comparison with 0 would let the
    // SysEx through.
    EXPECT_EQ (MultiOutSynth::filterMidiMessagesForChannel (input, 0).getNumEvents(), 0);
}
