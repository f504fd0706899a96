// What each built-in processor tells the host about itself, as the host's format describes it.
#include "OfflineRender.h"
#include "processors/Arpeggiator.h"
#include "processors/GainProcessor.h"
#include "processors/JuceDemoPluginAudioProcessor.h"
#include "processors/MidiLoggerPluginDemoProcessor.h"
#include "processors/MultiOutSynth.h"
#include "processors/NoiseGate.h"
#include "processors/ReverbPlugin.h"
#include "processors/SineWaveSynth.h"
#include "processors/SurroundProcessor.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

using namespace Solvane::Host;

namespace
{
// One processor's expected self-description. Empty bus lists mean it has no bus in that direction,
// and an empty id list means it has no parameters.
struct ProcessorRow
{
    // A factory and not an instance, so each test gets an untouched processor of its own.
    std::function<std::unique_ptr<juce::AudioProcessor>()> make;
    const char* name;
    bool acceptsMidi, producesMidi, midiEffect, hasEditor;
    // May be 0, as for the demo synth and the logger. The test still asks for program 0 and its
    // name, so both must answer without a valid index.
    int numPrograms;
    const char* programName;
    juce::StringArray inputBuses, outputBuses;
    juce::StringArray parameterIds;
};

// The lambda returns a pointer to the concrete type, and std::function converts it to the base
// pointer, which lets different processors share one table.
template <typename Processor>
std::function<std::unique_ptr<juce::AudioProcessor>()> maker()
{
    return [] { return std::make_unique<Processor>(); };
}

// This table is built during static initialisation, before main runs. It holds only factories and
// strings, so no processor is constructed that early.
const std::vector<ProcessorRow> processorRows {
    { maker<SineWaveSynth>(), "Sine Wave Synth", true, true, false, false, 1, "", {}, { "Output" }, {} },
    { maker<ReverbPlugin>(), "Reverb", false, false, false, false, 1, "", { "Input" }, { "Output" }, {} },
    { maker<Arpeggiator>(), "Arpeggiator", true, true, true, true, 1, "None", {}, {}, { "speed" } },
    { maker<GainProcessor>(), "Gain PlugIn", false, false, false, true, 1, "None", { "Input" }, { "Output" }, { "gain" } },
    { maker<JuceDemoPluginAudioProcessor>(), "AudioPluginDemo", true, true, false, true, 0, "None", { "Input" }, { "Output" },
      { "gain", "delay" } },
    { maker<MidiLoggerPluginDemoProcessor>(), "MIDI Logger", true, true, true, true, 0, "None", {}, {}, {} },
    { maker<MultiOutSynth>(), "Multi Out Synth PlugIn", false, false, false, true, 1, "None", {},
      { "Output #1", "Output #2", "Output #3", "Output #4", "Output #5", "Output #6", "Output #7", "Output #8", "Output #9",
        "Output #10", "Output #11", "Output #12", "Output #13", "Output #14", "Output #15", "Output #16" },
      {} },
    { maker<NoiseGate>(), "NoiseGate", false, false, false, true, 1, "None", { "Input", "Sidechain" }, { "Output" },
      { "threshold", "alpha" } },
    { maker<SurroundProcessor>(), "Surround PlugIn", false, false, false, true, 1, "None", { "Input" }, { "Output" }, {} },
};

// Lists names by bus index. The comparison with the table is sensitive to order, so swapping the
// gate's "Input" and "Sidechain" would fail.
juce::StringArray busNames (juce::AudioProcessor& processor, bool isInput)
{
    juce::StringArray names;
    for (int i = 0; i < processor.getBusCount (isInput); ++i)
        names.add (processor.getBus (isInput, i)->getName());
    return names;
}
} // namespace

TEST (ProcessorTablesTest, EachBuiltInDescribesItselfAsTheHostListsIt)
{
    for (const auto& row : processorRows)
    {
        SCOPED_TRACE (row.name);
        // prepareToPlay is not called in this test, so the whole description has to be right
        // straight after construction.
        const auto processor = row.make();

        EXPECT_EQ (processor->getName(), row.name);
        EXPECT_EQ (processor->acceptsMidi(), row.acceptsMidi);
        EXPECT_EQ (processor->producesMidi(), row.producesMidi);
        EXPECT_EQ (processor->isMidiEffect(), row.midiEffect);
        EXPECT_EQ (processor->hasEditor(), row.hasEditor);
        EXPECT_EQ (processor->getNumPrograms(), row.numPrograms);
        EXPECT_EQ (processor->getCurrentProgram(), 0);
        EXPECT_EQ (processor->getProgramName (0), row.programName);
        EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
        EXPECT_FALSE (processor->supportsDoublePrecisionProcessing());

        EXPECT_EQ (busNames (*processor, true), row.inputBuses);
        EXPECT_EQ (busNames (*processor, false), row.outputBuses);

        juce::StringArray ids;
        // The cast is to a reference, so a parameter without an id throws std::bad_cast and fails
        // the test instead of being skipped.
        for (auto* parameter : processor->getParameters())
            ids.add (dynamic_cast<juce::AudioProcessorParameterWithID&> (*parameter).paramID);
        EXPECT_EQ (ids, row.parameterIds);

        // Generic means the framework's generic editor; none means no editor at all.
        const offline::EditorOf<juce::AudioProcessorEditor> editor (*processor);
        // The editor is really requested, so hasEditor and the creation of an editor have to agree
        // with the same column.
        EXPECT_EQ (editor.get() != nullptr, row.hasEditor);
    }
}

TEST (ProcessorTablesTest, TheParametersHaveTheirNamesRangesAndDefaults)
{
    struct Row
    {
        std::function<std::unique_ptr<juce::AudioProcessor>()> make;
        int index;
        const char* id;
        const char* name;
        float defaultValue;
    };

    const std::vector<Row> rows {
        { maker<Arpeggiator>(), 0, "speed", "Arpeggiator Speed", 0.5f },
        { maker<GainProcessor>(), 0, "gain", "Gain", 0.5f },
        { maker<NoiseGate>(), 0, "threshold", "Threshold", 0.5f },
        { maker<NoiseGate>(), 1, "alpha", "Alpha", 0.8f },
        { maker<JuceDemoPluginAudioProcessor>(), 0, "gain", "Gain", 0.9f },
        { maker<JuceDemoPluginAudioProcessor>(), 1, "delay", "Delay Feedback", 0.5f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        const auto processor = row.make();
        // JUCE's array returns null for an index out of range, and casting null gives null. The
        // assertion below thus catches a missing parameter as well as one of another type, before
        // it is dereferenced.
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (processor->getParameters()[row.index]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, row.id);
        // 100 is the maximum length asked for, well above the longest name here, so nothing is cut
        // off.
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->range.start, 0.0f);
        EXPECT_EQ (parameter->range.end, 1.0f);
        // An interval of 0 means no snapping: the parameter takes any value between start and end.
        EXPECT_EQ (parameter->range.interval, 0.0f);
        // Compared with a small tolerance, since 0.8 and 0.9 have no exact float form and may pass
        // through a normalised value on the way.
        EXPECT_FLOAT_EQ (parameter->get(), row.defaultValue);
        EXPECT_EQ (parameter->getVersionHint(), 0);
    }
}
