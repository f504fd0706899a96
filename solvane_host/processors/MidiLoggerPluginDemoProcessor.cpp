/*
 * Logs MIDI in two steps: process() clears the audio and pushes the block's events into a queue,
 * and a 60 Hz timer calls drainQueue() to move them into the list model. The MIDI buffer is only
 * read, so the events go on to the host. The state tree carries the editor's size in a "uiState"
 * child, which makeUiState() builds both at the start and on loading.
 */
#include "MidiLoggerPluginDemoProcessor.h"

#include "MidiLoggerPluginDemoProcessorEditor.h"
#include "XmlState.h"

namespace Solvane::Host
{
MidiLoggerPluginDemoProcessor::MidiLoggerPluginDemoProcessor()
    : BasicProcessor (getBusesLayout())
{
    // An empty source tree yields the default 500 by 300. The child has to exist before an editor
    // refers to its properties.
    pluginState.appendChild (makeUiState ({}), nullptr);
    startTimerHz (60);
}

MidiLoggerPluginDemoProcessor::~MidiLoggerPluginDemoProcessor()
{
    // The Timer base is destroyed after the members, so the callbacks must end here, while the
    // queue and the list still exist.
    stopTimer();
}

juce::AudioProcessor::BusesProperties MidiLoggerPluginDemoProcessor::getBusesLayout()
{
    // Live will not load a MIDI effect without audio: it alone gets an output.
    if (juce::PluginHostType().isAbletonLive())
        return BusesProperties().withOutput ("out", juce::AudioChannelSet::stereo(), true);

    return BusesProperties();
}

juce::ValueTree MidiLoggerPluginDemoProcessor::makeUiState (const juce::ValueTree& stored)
{
    const auto size = [&stored] (const juce::Identifier& name, int fallback)
    {
        // A missing property is void and takes the fallback; a stored one is limited, so 20
        // becomes 100.
        const auto& value = stored.getProperty (name);
        return juce::jlimit (minimumSize, maximumSize, value.isVoid() ? fallback : (int) value);
    };

    juce::ValueTree uiState ("uiState");
    uiState.setProperty ("width", size ("width", 500), nullptr);
    uiState.setProperty ("height", size ("height", 300), nullptr);
    return uiState;
}

template <typename FloatType>
void MidiLoggerPluginDemoProcessor::process (juce::AudioBuffer<FloatType>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    midiQueue.push (midi);
}

void MidiLoggerPluginDemoProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    process (buffer, midi);
}

void MidiLoggerPluginDemoProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    process (buffer, midi);
}

void MidiLoggerPluginDemoProcessor::drainQueue()
{
    // addMessages() has to measure its range before copying, while pop() only writes to an output
    // iterator, so the batch passes through a local vector.
    std::vector<juce::MidiMessage> messages;
    midiQueue.pop (std::back_inserter (messages));
    midiListModel.addMessages (messages.begin(), messages.end());
}

juce::AudioProcessorEditor* MidiLoggerPluginDemoProcessor::createEditor()
{
    return new Editor (*this);
}

void MidiLoggerPluginDemoProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = pluginState.createXml())
        copyXmlToBinary (*xml, destData);
}

void MidiLoggerPluginDemoProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = XmlState::read (data, sizeInBytes);

    // Only a state of this processor replaces the tree, never a tree of any other kind.
    if (xml == nullptr || ! xml->hasTagName (pluginState.getType().toString()))
        return;

    const auto loaded = juce::ValueTree::fromXml (*xml);
    // The tree is rebuilt rather than taken over: the properties are copied, but the only child is
    // a "uiState" with a limited size, whatever other children were loaded.
    juce::ValueTree state (loaded.getType());
    state.copyPropertiesFrom (loaded, nullptr);
    state.appendChild (makeUiState (loaded.getChildWithName ("uiState")), nullptr);
    pluginState = state;
}
} // namespace Solvane::Host
