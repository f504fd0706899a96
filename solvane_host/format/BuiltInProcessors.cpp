/*
 * Supplies the host's built-in processors as a list of factories. No processor is built until a
 * factory is called, and each call makes a new one inside its own InternalPlugin.
 */
#include "BuiltInProcessors.h"
#include "InternalPlugin.h"
#include "processors/Arpeggiator.h"
#include "processors/GainProcessor.h"
#include "processors/JuceDemoPluginAudioProcessor.h"
#include "processors/MidiLoggerPluginDemoProcessor.h"
#include "processors/MultiOutSynth.h"
#include "processors/NoiseGate.h"
#include "processors/ReverbPlugin.h"
#include "processors/SineWaveSynth.h"
#include "processors/SurroundProcessor.h"

namespace Solvane::Host
{
namespace
{
template <typename Processor>
InternalPluginFormat::Creator wrapped()
{
    // Processor must have a default constructor. The lambda captures nothing, so it can be copied
    // and called at any time.
    return [] { return std::make_unique<InternalPlugin> (std::make_unique<Processor>()); };
}
} // namespace

std::vector<InternalPluginFormat::Creator> builtInProcessorCreators()
{
    return { wrapped<SineWaveSynth>(),
             wrapped<ReverbPlugin>(),
             wrapped<Arpeggiator>(),
             wrapped<GainProcessor>(),
             wrapped<JuceDemoPluginAudioProcessor>(),
             wrapped<MidiLoggerPluginDemoProcessor>(),
             wrapped<MultiOutSynth>(),
             wrapped<NoiseGate>(),
             wrapped<SurroundProcessor>() };
}
} // namespace Solvane::Host
