/*
 * Presents a plain audio processor to the host as a plug-in instance by holding it and passing
 * calls through. The constructor gives the wrapper the same buses as the wrapped processor,
 * because the base class keeps bus state of its own. After that, audio, MIDI, programs, state and
 * notifications go straight to the wrapped processor, and nothing is added to the state bytes. The
 * description is built from the wrapped processor too, and its name is the key by which the format
 * later makes it again.
 */
#include "InternalPlugin.h"

namespace Solvane::Host
{
// The member is set before the body runs, which matters because the bus calls below reach the
// overrides in this class, and those dereference it.
InternalPlugin::InternalPlugin (std::unique_ptr<juce::AudioProcessor> processor)
    : inner (std::move (processor))
{
    jassert (inner != nullptr);

    // Bus counts have to agree before a layout can be applied, so buses are added or removed on
    // both sides first. The breaks end a loop when the base class refuses a change; the count
    // would otherwise stay put and the loop would not finish.
    for (const auto isInput : { true, false })
    {
        while (getBusCount (isInput) < inner->getBusCount (isInput))
            if (! addBus (isInput))
                break;

        while (getBusCount (isInput) > inner->getBusCount (isInput))
            if (! removeBus (isInput))
                break;
    }

    // Applied last, once there is a bus for each channel set in the layout. The check it triggers
    // is answered by the wrapped processor itself.
    setBusesLayout (inner->getBusesLayout());
}

InternalPlugin::~InternalPlugin()
{
    // The forwarding methods dereference this pointer without a check, so none of them may be
    // called from here on.
    inner.reset();
}

juce::PluginDescription InternalPlugin::getPluginDescription (const juce::AudioProcessor& processor)
{
    const auto inputs = processor.getTotalNumInputChannels();
    const auto outputs = processor.getTotalNumOutputChannels();
    const auto midi = processor.acceptsMidi();

    juce::PluginDescription d;
    d.name = processor.getName();
    d.descriptiveName = d.name;
    d.fileOrIdentifier = d.name;
    d.pluginFormatName = "Internal";
    // Inputs decide first, MIDI second: 2 inputs with MIDI give "Effect", 0 inputs with MIDI give
    // "Synth", and 0 inputs without MIDI give "Generator".
    d.category = inputs != 0 ? "Effect" : (midi ? "Synth" : "Generator");
    d.manufacturerName = "JUCE";
    d.version = "0.0.0";
    // Derived from the name alone, so renaming a processor changes its identifier as well as the
    // name that saved graphs look it up by.
    d.uniqueId = d.name.hashCode();
    d.deprecatedUid = 0;
    d.isInstrument = midi && inputs == 0;
    d.numInputChannels = inputs;
    d.numOutputChannels = outputs;
    d.lastFileModTime = juce::Time();
    d.lastInfoUpdateTime = juce::Time();
    d.hasSharedContainer = false;
    d.hasARAExtension = false;
    return d;
}

juce::AudioProcessor& InternalPlugin::getShownProcessor (juce::AudioProcessor& processor)
{
    // The cast fails for a plug-in that is not a wrapper, which is then returned unchanged. A
    // wrapped processor is still owned by its wrapper, so the reference must not outlive that.
    if (auto* internal = dynamic_cast<InternalPlugin*> (&processor))
        return internal->getInner();

    return processor;
}

void InternalPlugin::fillInPluginDescription (juce::PluginDescription& description) const
{
    description = getPluginDescription (*inner);
}

bool InternalPlugin::isBusesLayoutSupported (const BusesLayout& layout) const { return inner->checkBusesLayoutSupported (layout); }

void InternalPlugin::prepareToPlay (double sampleRate, int blockSize)
{
    // The host sets rate and block size on the wrapper, not on the wrapped processor. Without this
    // line the inner prepareToPlay would read old values from its own getSampleRate and
    // getBlockSize.
    inner->setRateAndBufferSizeDetails (sampleRate, blockSize);
    inner->prepareToPlay (sampleRate, blockSize);
}

const juce::String InternalPlugin::getName() const { return inner->getName(); }
juce::StringArray InternalPlugin::getAlternateDisplayNames() const { return inner->getAlternateDisplayNames(); }
void InternalPlugin::releaseResources() { inner->releaseResources(); }
void InternalPlugin::memoryWarningReceived() { inner->memoryWarningReceived(); }
void InternalPlugin::processBlock (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) { inner->processBlock (b, m); }
void InternalPlugin::processBlock (juce::AudioBuffer<double>& b, juce::MidiBuffer& m) { inner->processBlock (b, m); }
void InternalPlugin::processBlockBypassed (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) { inner->processBlockBypassed (b, m); }
void InternalPlugin::processBlockBypassed (juce::AudioBuffer<double>& b, juce::MidiBuffer& m) { inner->processBlockBypassed (b, m); }
bool InternalPlugin::supportsDoublePrecisionProcessing() const { return inner->supportsDoublePrecisionProcessing(); }
double InternalPlugin::getTailLengthSeconds() const { return inner->getTailLengthSeconds(); }
bool InternalPlugin::acceptsMidi() const { return inner->acceptsMidi(); }
bool InternalPlugin::producesMidi() const { return inner->producesMidi(); }
bool InternalPlugin::supportsMPE() const { return inner->supportsMPE(); }
bool InternalPlugin::isMidiEffect() const { return inner->isMidiEffect(); }
void InternalPlugin::reset() { inner->reset(); }
void InternalPlugin::setNonRealtime (bool isNonRealtime) noexcept { inner->setNonRealtime (isNonRealtime); }
juce::AudioProcessorEditor* InternalPlugin::createEditor() { return inner->createEditor(); }
bool InternalPlugin::hasEditor() const { return inner->hasEditor(); }
void InternalPlugin::refreshParameterList() { inner->refreshParameterList(); }
int InternalPlugin::getNumPrograms() { return inner->getNumPrograms(); }
int InternalPlugin::getCurrentProgram() { return inner->getCurrentProgram(); }
void InternalPlugin::setCurrentProgram (int index) { inner->setCurrentProgram (index); }
const juce::String InternalPlugin::getProgramName (int index) { return inner->getProgramName (index); }
void InternalPlugin::changeProgramName (int index, const juce::String& name) { inner->changeProgramName (index, name); }
void InternalPlugin::getStateInformation (juce::MemoryBlock& d) { inner->getStateInformation (d); }
void InternalPlugin::getCurrentProgramStateInformation (juce::MemoryBlock& d) { inner->getCurrentProgramStateInformation (d); }
void InternalPlugin::setStateInformation (const void* data, int size) { inner->setStateInformation (data, size); }
void InternalPlugin::setCurrentProgramStateInformation (const void* data, int size) { inner->setCurrentProgramStateInformation (data, size); }
// The base class sends these notices when the wrapper's buses change, which can already happen
// while the constructor is matching them.
void InternalPlugin::numChannelsChanged() { inner->numChannelsChanged(); }
void InternalPlugin::numBusesChanged() { inner->numBusesChanged(); }
void InternalPlugin::processorLayoutsChanged() { inner->processorLayoutsChanged(); }
// The base version is not called, so the play head is stored in the wrapped processor and the
// wrapper's own getPlayHead does not return it.
void InternalPlugin::setPlayHead (juce::AudioPlayHead* playHead) { inner->setPlayHead (playHead); }
void InternalPlugin::updateTrackProperties (const TrackProperties& properties) { inner->updateTrackProperties (properties); }
} // namespace Solvane::Host
