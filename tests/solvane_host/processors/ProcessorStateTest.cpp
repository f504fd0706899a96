// The built-ins' saved states, and states that come from a file someone else wrote.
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
#include <gtest/gtest.h>

using namespace Solvane::Host;

namespace
{
using Bytes = std::vector<uint8_t>;

// Copies the state into a vector so that tests can compare it by value. A processor that writes
// nothing gives an empty vector.
Bytes saved (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return { (const uint8_t*) block.getData(), (const uint8_t*) block.getData() + block.getSize() };
}

// Hands the bytes to the processor as its state. For an empty state one byte is allocated, but the
// size passed is still 0, so the processor must go by the size and not by the pointer.
void load (juce::AudioProcessor& processor, const Bytes& bytes)
{
    // A copy of exactly the given size, so reading past it is caught.
    const std::unique_ptr<uint8_t[]> copy (new uint8_t[juce::jmax ((size_t) 1, bytes.size())]);
    std::copy (bytes.begin(), bytes.end(), copy.get());
    processor.setStateInformation (copy.get(), (int) bytes.size());
}

// These are normalised values in parameter order. The float-state rows can list plain values
// because those ranges run from 0 to 1.
std::vector<float> values (juce::AudioProcessor& processor)
{
    std::vector<float> result;
    for (auto* parameter : processor.getParameters())
        result.push_back (parameter->getValue());
    return result;
}

// Wraps the text in JUCE's binary form, a header with a length followed by the XML. The parse
// result is dereferenced unchecked, so the text passed in must be XML that JUCE can parse.
Bytes xmlState (const juce::String& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), block);
    return { (const uint8_t*) block.getData(), (const uint8_t*) block.getData() + block.getSize() };
}
/** A state whose text holds bytes the UTF-8 decoder takes as the start of a long sequence: one
    ending in 0xFF bytes, then the given count of them, then a last byte. */
Bytes withBrokenUtf8 (int count, uint8_t last)
{
    // The width value is the first "700" in the data, so the cut falls just inside its opening
    // quote. The header and the start of the text stay intact, and the reader gets as far as the
    // broken bytes.
    auto bytes = xmlState (R"(<state><uiState width="700" height="400"/></state>)");
    const auto at = std::string (bytes.begin(), bytes.end()).find ("700");
    bytes.resize (at);
    bytes.insert (bytes.end(), (size_t) count, 0xFF);
    bytes.push_back (last);
    // The length field still claims the whole text: the reader must stop at the data's end.
    return bytes;
}
} // namespace

// A float state is taken whole or not at all: for the gate, a valid first float is dropped when
// the second is missing or NaN. Values that are numbers but out of range are clamped instead,
// infinities included.
TEST (ProcessorStateTest, FloatStatesAreLittleEndianFloatsAndBadOnesChangeNothing)
{
    struct Row
    {
        const char* what;
        std::function<std::unique_ptr<juce::AudioProcessor>()> make;
        Bytes state;
        std::vector<float> expected;
    };

    const auto arp = [] { return std::make_unique<Arpeggiator>(); };
    const auto gain = [] { return std::make_unique<GainProcessor>(); };
    const auto gate = [] { return std::make_unique<NoiseGate>(); };

    // Bytes are listed lowest first, so 00 00 80 3E is 0x3E800000, which is 0.25. The clamped rows
    // hold 2.0, which becomes 1, and -1.0, which becomes 0. Where a state is refused, the expected
    // values are the defaults: 0.5, and 0.8 for the gate's alpha.
    const std::vector<Row> rows {
        { "arpeggiator 0.25", arp, { 0x00, 0x00, 0x80, 0x3E }, { 0.25f } },
        { "gain 0.25 with bytes after it", gain, { 0x00, 0x00, 0x80, 0x3E, 0xFF }, { 0.25f } },
        { "gate 0.25 then 0.75", gate, { 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x40, 0x3F }, { 0.25f, 0.75f } },
        { "too short for a float", gain, { 0x00, 0x00, 0x80 }, { 0.5f } },
        { "nothing", arp, {}, { 0.5f } },
        { "gate with one float", gate, { 0x00, 0x00, 0x80, 0x3E }, { 0.5f, 0.8f } },
        { "no number", gain, { 0x00, 0x00, 0xC0, 0x7F }, { 0.5f } },
        { "gate with no number second", gate, { 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0xC0, 0x7F }, { 0.5f, 0.8f } },
        { "above the range", arp, { 0x00, 0x00, 0x00, 0x40 }, { 1.0f } },
        { "below the range", gain, { 0x00, 0x00, 0x80, 0xBF }, { 0.0f } },
        { "infinite", gate, { 0x00, 0x00, 0x80, 0x7F, 0x00, 0x00, 0x80, 0xFF }, { 1.0f, 0.0f } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // A new processor per row, so that defaults in the result prove the state was refused and
        // are not left over from an earlier row.
        const auto processor = row.make();
        load (*processor, row.state);
        EXPECT_EQ (values (*processor), row.expected);
    }

    // What is saved is what loads back.
    GainProcessor gainStage;
    // 0.25 and 0.75 are exact in binary, so the saved bytes can be compared without any tolerance.
    gainStage.getParameters()[0]->setValueNotifyingHost (0.25f);
    EXPECT_EQ (saved (gainStage), (Bytes { 0x00, 0x00, 0x80, 0x3E }));
    NoiseGate noiseGate;
    noiseGate.getParameters()[0]->setValueNotifyingHost (0.25f);
    noiseGate.getParameters()[1]->setValueNotifyingHost (0.75f);
    EXPECT_EQ (saved (noiseGate), (Bytes { 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x40, 0x3F }));
}

TEST (ProcessorStateTest, TheDemoSynthTakesOnlyItsOwnStateWithSizesItsEditorCanHave)
{
    struct Row
    {
        const char* what;
        Bytes state;
        float gain, delay;
        int width, height;
    };

    // Sizes out of range are clamped, 100000 to 1024 and -5 to 200, while sizes that are missing
    // or no numbers fall back to 400 by 200. Parameters are judged one by one, so "nan" leaves
    // gain at 0.9 while delay still loads. In the row with duplicates delay keeps its first value,
    // 0.75. Gain ends at 0.2 and not 0.25, so the element with two ids must not count as gain.
    const std::vector<Row> rows {
        { "its own state", xmlState (R"(<state><PARAM id="gain" value="0.25"/><PARAM id="delay" value="0.75"/><uiState width="600" height="300"/></state>)"),
          0.25f, 0.75f, 600, 300 },
        { "another kind of tree", xmlState (R"(<PLUGIN><PARAM id="gain" value="0.25"/><uiState width="600" height="300"/></PLUGIN>)"),
          0.9f, 0.5f, 400, 200 },
        { "sizes beyond the limits", xmlState (R"(<state><uiState width="100000" height="-5"/></state>)"), 0.9f, 0.5f, 1024, 200 },
        { "sizes that are no numbers", xmlState (R"(<state><uiState width="wide" height=""/></state>)"), 0.9f, 0.5f, 400, 200 },
        { "no editor size", xmlState (R"(<state><PARAM id="gain" value="0.25"/></state>)"), 0.25f, 0.5f, 400, 200 },
        { "a value that is no number", xmlState (R"(<state><PARAM id="gain" value="nan"/><PARAM id="delay" value="0.75"/></state>)"),
          0.9f, 0.75f, 400, 200 },
        { "an attribute named twice, a parameter twice, one it does not have",
          xmlState (R"(<state><PARAM id="gain" value="0.25" id="g"/><PARAM id="gain" value="0.2"/><PARAM id="delay" value="0.75"/>)"
                    R"(<PARAM id="delay" value="0.1"/><PARAM id="volume" value="0.3"/></state>)"),
          0.2f, 0.75f, 400, 200 },
        { "not a state at all", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 0.9f, 0.5f, 400, 200 },
        { "text that is not UTF-8", withBrokenUtf8 (4, 0x30), 0.9f, 0.5f, 400, 200 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        JuceDemoPluginAudioProcessor demo;
        load (demo, row.state);

        // The type must survive a foreign tree too: if the <PLUGIN> root were taken over, the next
        // save would write a state that this processor refuses.
        EXPECT_EQ (demo.getParameterState().state.getType().toString(), "state");
        EXPECT_FLOAT_EQ (demo.getParameterState().getParameter ("gain")->getValue(), row.gain);
        EXPECT_FLOAT_EQ (demo.getParameterState().getParameter ("delay")->getValue(), row.delay);
        // The editor is created after the load because its size is how the stored uiState shows.
        // It is declared after the processor and so destroyed first, which lets its destructor
        // still call editorBeingDeleted on a living processor.
        const offline::EditorOf<juce::AudioProcessorEditor> editor (demo);
        EXPECT_EQ (editor->getWidth(), row.width);
        EXPECT_EQ (editor->getHeight(), row.height);

        // Whatever it took, what it saves loads back the same.
        const auto again = saved (demo);
        // The second save is compared with the first, not with the row's input, because loading
        // may clamp values or drop parts of what it was given.
        JuceDemoPluginAudioProcessor copy;
        load (copy, again);
        EXPECT_EQ (saved (copy), again);
    }
}

TEST (ProcessorStateTest, TheLoggerTakesOnlyItsOwnStateWithBoundedSizes)
{
    struct Row
    {
        const char* what;
        Bytes state;
        int width, height;
    };

    // The bounds differ from the demo synth's: width 2147483647 becomes 4096 and height 0 becomes
    // 100. The default is 500 by 300. The last row ends in 0xF4, which opens a four-byte UTF-8
    // sequence, so a decoder that trusted it would read beyond the data.
    const std::vector<Row> rows {
        { "its own state", xmlState (R"(<state><uiState width="700" height="400"/></state>)"), 700, 400 },
        { "another kind of tree", xmlState (R"(<PLUGIN><uiState width="700" height="400"/></PLUGIN>)"), 500, 300 },
        { "sizes beyond the bounds", xmlState (R"(<state><uiState width="2147483647" height="0"/></state>)"), 4096, 100 },
        { "no editor size", xmlState ("<state/>"), 500, 300 },
        { "not a state at all", { 0x56, 0x43, 0x32, 0x21, 0xFF, 0xFF, 0xFF, 0x7F }, 500, 300 },
        { "text that is not UTF-8", withBrokenUtf8 (4, 0x30), 500, 300 },
        { "a broken sequence at the end", withBrokenUtf8 (4, 0xF4), 500, 300 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        MidiLoggerPluginDemoProcessor logger;
        load (logger, row.state);
        EXPECT_EQ (logger.getPluginState().getType().toString(), "state");
        // A missing child comes back as an invalid tree whose properties convert to 0. The
        // expected 500 and 300 therefore require the logger to have a uiState child even when the
        // loaded state had none.
        const auto uiState = logger.getPluginState().getChildWithName ("uiState");
        EXPECT_EQ ((int) uiState["width"], row.width);
        EXPECT_EQ ((int) uiState["height"], row.height);
    }
}

TEST (ProcessorStateTest, ProcessorsWithoutStateSaveNothingAndIgnoreWhatTheyAreGiven)
{
    std::vector<std::unique_ptr<juce::AudioProcessor>> processors;
    processors.push_back (std::make_unique<SineWaveSynth>());
    processors.push_back (std::make_unique<ReverbPlugin>());
    processors.push_back (std::make_unique<MultiOutSynth>());
    processors.push_back (std::make_unique<SurroundProcessor>());

    for (auto& processor : processors)
    {
        // The load comes before the save, so bytes that a processor merely stored and handed back
        // would show up as a state that is not empty.
        load (*processor, { 1, 2, 3 });
        EXPECT_TRUE (saved (*processor).empty()) << processor->getName();
    }
}
