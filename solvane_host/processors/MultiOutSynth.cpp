/*
 * Plays one shared sample on sixteen synthesisers, one for each MIDI channel. The constructor
 * creates them with their voices and then installs the built-in sample through loadNewSample(),
 * which can also swap the sound later. For each block, processBlock() pairs output bus,
 * synthesiser and channel by number and gives each synthesiser only its own channel's events.
 */
#include "MultiOutSynth.h"

#include "SolvaneBinaryData.h"

namespace Solvane::Host
{
juce::AudioProcessor::BusesProperties MultiOutSynth::sixteenStereoOutputs()
{
    BusesProperties buses;

    // Only the first bus starts enabled; the other fifteen are there for the host to turn on.
    for (int i = 1; i <= maxMidiChannel; ++i)
        buses = buses.withOutput ("Output #" + juce::String (i), juce::AudioChannelSet::stereo(), i == 1);

    return buses;
}

MultiOutSynth::MultiOutSynth()
    : BasicProcessor (sixteenStereoOutputs())
{
    formatManager.registerBasicFormats();

    for (int channel = 0; channel < maxMidiChannel; ++channel)
    {
        auto* synth = synths.add (new juce::Synthesiser());

        // Each channel has its own voices, so a sixth note held on one channel takes a voice from
        // that channel alone.
        for (int i = 0; i < maxNumberOfVoices; ++i)
            synth->addVoice (new juce::SamplerVoice());
    }

    // The false means that the stream reads the built-in data in place instead of copying it.
    loadNewSample (std::make_unique<juce::MemoryInputStream> (SolvaneBinaryData::cello_wav,
                                                             (size_t) SolvaneBinaryData::cello_wavSize, false),
                   "wav");
}

void MultiOutSynth::loadNewSample (std::unique_ptr<juce::InputStream> soundBuffer, const char* format)
{
    auto* audioFormat = formatManager.findFormatForFileExtension (format);

    if (audioFormat == nullptr)
        return;

    // The true makes createReaderFor() delete the stream if it fails; otherwise the reader owns
    // it. Either way release() leaks nothing.
    std::unique_ptr<juce::AudioFormatReader> reader (audioFormat->createReaderFor (soundBuffer.release(), true));

    if (reader == nullptr)
        return;

    juce::BigInteger allNotes;
    allNotes.setRange (0, 126, true);

    // Note 64 plays at the recorded pitch and the others are resampled: note 76, an octave up,
    // runs at double speed. Attack and release are 0, and at most 10 seconds are read.
    juce::SynthesiserSound::Ptr newSound (new juce::SamplerSound ("Voice", *reader, allNotes, 64, 0.0, 0.0, 10.0));

    // The old sound goes only after a reader was made, so an unknown format or unreadable data
    // leaves it in place. On the first load there is nothing to remove, and the call has no
    // effect.
    for (auto* synth : synths)
        synth->removeSound (0);

    sound = newSound;

    for (auto* synth : synths)
        synth->addSound (sound);
}

void MultiOutSynth::prepareToPlay (double sampleRate, int)
{
    for (auto* synth : synths)
        synth->setCurrentPlaybackSampleRate (sampleRate);
}

void MultiOutSynth::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();

    for (int bus = 0; bus < getBusCount (false) && bus < synths.size(); ++bus)
    {
        // A disabled bus has no channels: its synthesiser still takes the channel's events.
        auto busBuffer = getBusBuffer (buffer, false, bus);
        // Buses count from 0 and MIDI channels from 1: bus 0 plays channel 1.
        synths[bus]->renderNextBlock (busBuffer, filterMidiMessagesForChannel (midi, bus + 1), 0, numSamples);
    }
}

juce::MidiBuffer MultiOutSynth::filterMidiMessagesForChannel (const juce::MidiBuffer& input, int channel)
{
    juce::MidiBuffer output;

    for (const auto metadata : input)
    {
        const auto message = metadata.getMessage();

        // Messages without a channel report 0, so the first test keeps them from matching a
        // request for channel 0.
        if (channel > 0 && message.getChannel() == channel)
            output.addEvent (message, metadata.samplePosition);
    }

    return output;
}

bool MultiOutSynth::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    for (const auto& bus : layouts.outputBuses)
        if (bus != juce::AudioChannelSet::stereo())
            return false;

    return layouts.inputBuses.isEmpty() && ! layouts.outputBuses.isEmpty();
}

juce::AudioProcessorEditor* MultiOutSynth::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
} // namespace Solvane::Host
