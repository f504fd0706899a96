/*
 * Checks what the internal format lists, how it finds and describes its plug-ins, and how the
 * auto-scale choice for a plug-in is stored as text. No test here opens the host window. Tests
 * that depend on the exact list build a format of their own, while the others use the fixture's,
 * which also holds the test processors. The auto-scale checks go from the plain text functions to
 * the application's settings, which the fixture keeps in a test folder.
 */
#include "HostFixture.h"
#include "format/AutoScale.h"
#include "format/InternalPlugin.h"

using namespace Solvane::Host;

TEST_F (HostFixture, WithoutBuiltInsTheFormatListsTheGraphsInputAndOutput)
{
    // The fixture's own format also lists built-ins and test processors, so a separate one is made
    // to see the bare list.
    InternalPluginFormat format (false);

    ASSERT_EQ (format.getAllTypes().size(), 2u);
    EXPECT_EQ (format.getAllTypes()[0].name, "MIDI Input");
    EXPECT_EQ (format.getAllTypes()[1].name, "Audio Output");
    EXPECT_EQ (format.getName(), "Internal");

    for (auto& d : format.getAllTypes())
    {
        EXPECT_EQ (d.pluginFormatName, "Internal");
        EXPECT_EQ (d.category, "I/O devices");
        EXPECT_EQ (d.manufacturerName, "JUCE");
        EXPECT_EQ (d.version, "1.0");
        // Both counts are 0, even for the audio output, because these processors take their
        // channels from a graph and are in none yet.
        EXPECT_EQ (d.numInputChannels, 0);
        EXPECT_EQ (d.numOutputChannels, 0);
    }
}

TEST_F (HostFixture, NamesCompareIgnoringCaseAndOnlyWhole)
{
    InternalPluginFormat format (false);
    // The format was made without built-ins, so this is its only entry of that name. shapeNamed
    // has no case for it and gives it a stereo bus each way.
    format.addInternalPlugin ({ [] { return std::make_unique<InternalPlugin> (std::make_unique<TestProcessor> (shapeNamed ("Sine Wave Synth"))); } });

    // The case of the request doesn't matter, but the instance keeps the name its processor has. A
    // mere beginning such as "Sine" finds nothing.
    auto instance = format.createInstance ("sine wave synth");
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "Sine Wave Synth");
    EXPECT_EQ (format.createInstance ("Sine"), nullptr);
    EXPECT_NE (format.createInstance ("midi input"), nullptr);
}

TEST_F (HostFixture, AnUnknownNameIsAnsweredWithNoInstanceAndItsMessage)
{
    juce::PluginDescription unknown;
    unknown.name = "Unknown";
    unknown.pluginFormatName = "Internal";

    // The expectations inside the callback count only if it runs, which is what the flag proves.
    // The callback refers to this local, so the test has to wait for it before returning.
    bool called = false;
    internalFormat->createPluginInstanceAsync (unknown, 48000.0, 512,
        [&] (std::unique_ptr<juce::AudioPluginInstance> instance, const juce::String& error)
        {
            called = true;
            EXPECT_EQ (instance, nullptr);
            EXPECT_EQ (error, "Invalid internal plugin name");
        });

    ASSERT_TRUE (pumpUntil ([&] { return called; }));
}

TEST_F (HostFixture, WrappedProcessorsAreDescribedByTheirBusesAndMidi)
{
    struct Case
    {
        const char* name;
        const char* category;
        bool instrument;
        int inputs, outputs;
    };

    // "Two Bus Synth" takes MIDI and still counts as an effect, because it has audio inputs: two
    // stereo buses make its 4 input channels. "Midi Only" has no audio at all, which makes it a
    // synth and an instrument.
    const Case cases[] {
        { "Midi Only", "Synth", true, 0, 0 },
        { "Test Effect", "Effect", false, 2, 2 },
        { "Two Bus Synth", "Effect", false, 4, 2 },
        { "Mono Or Stereo", "Effect", false, 2, 4 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto instance = internalFormat->createInstance (c.name);
        ASSERT_NE (instance, nullptr);
        const auto d = instance->getPluginDescription();

        EXPECT_EQ (d.name, c.name);
        EXPECT_EQ (d.descriptiveName, c.name);
        EXPECT_EQ (d.fileOrIdentifier, c.name);
        EXPECT_EQ (d.pluginFormatName, "Internal");
        EXPECT_EQ (d.category, c.category);
        EXPECT_EQ (d.manufacturerName, "JUCE");
        EXPECT_EQ (d.version, "0.0.0");
        // The id comes from the name alone, so it stays the same from run to run and changes when
        // a plug-in is renamed.
        EXPECT_EQ (d.uniqueId, juce::String (c.name).hashCode());
        EXPECT_EQ (d.deprecatedUid, 0);
        EXPECT_EQ (d.isInstrument, c.instrument);
        EXPECT_EQ (d.numInputChannels, c.inputs);
        EXPECT_EQ (d.numOutputChannels, c.outputs);
    }

    // A generator: outputs only, no MIDI.
    TestProcessor::Shape generator { "Generator", {}, { juce::AudioChannelSet::stereo() } };
    // The description is made from a bare processor here, without a wrapper or a format around it.
    const auto d = InternalPlugin::getPluginDescription (TestProcessor (generator));
    EXPECT_EQ (d.category, "Generator");
    EXPECT_FALSE (d.isInstrument);
}

TEST_F (HostFixture, TheWrapperMirrorsItsProcessorsBuses)
{
    auto instance = internalFormat->createInstance ("Two Bus Synth");
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getBusCount (true), 2);
    EXPECT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getTotalNumInputChannels(), 4);
    EXPECT_TRUE (instance->acceptsMidi());

    auto midiOnly = internalFormat->createInstance ("Midi Only");
    // A processor without buses must leave the wrapper without any too, not with a default pair.
    EXPECT_EQ (midiOnly->getBusCount (true), 0);
    EXPECT_EQ (midiOnly->getBusCount (false), 0);
}

TEST_F (HostFixture, AutoScaleEntriesAreReadAndWrittenByTheirWholeIdentifier)
{
    struct Case
    {
        const char* text;
        const char* identifier;
        AutoScale read;
    };

    // Each line is an identifier, a colon and a digit: 1 reads as unscaled, 0 as scaled, and
    // anything else or a missing entry as the default. The value follows the last colon, so
    // "vst:/a/b:c:1" splits into "vst:/a/b:c" and "1". Blank lines are passed over.
    const Case reads[] {
        { "A:1\nB:0", "A", AutoScale::unscaled },
        { "A:1\nB:0", "B", AutoScale::scaled },
        { "A:1\nB:0", "C", AutoScale::useDefault },
        { "A:1\n  \n\nB:0", "B", AutoScale::scaled },
        { "A:7", "A", AutoScale::useDefault },
        { "A:", "A", AutoScale::useDefault },
        { "A:1", "", AutoScale::useDefault },
        // An identifier inside another's is not that one's entry.
        { "Gain PlugIn:0", "Gain", AutoScale::useDefault },
        { "Gain PlugIn:0", "PlugIn", AutoScale::useDefault },
        { "vst:/a/b:c:1", "vst:/a/b:c", AutoScale::unscaled },
    };

    for (auto& c : reads)
        EXPECT_EQ (readAutoScaleEntry (c.text, c.identifier), c.read) << c.text << " / " << c.identifier;

    struct Write
    {
        const char* before;
        const char* identifier;
        AutoScale value;
        const char* after;
    };

    // The default is stored by having no entry, so writing it removes the line, or changes nothing
    // when there was none. Other values replace the entry where it stands or go at the end, and
    // the remaining lines keep their order.
    const Write writes[] {
        { "A:1\nB:0", "B", AutoScale::useDefault, "A:1" },
        { "A:1\nB:0", "C", AutoScale::scaled, "A:1\nB:0\nC:0" },
        { "A:1\nB:0", "C", AutoScale::useDefault, "A:1\nB:0" },
        { "A:1\nB:0", "A", AutoScale::scaled, "A:0\nB:0" },
        // "Gain" must not replace the entry of "Gain PlugIn".
        { "Gain PlugIn:0", "Gain", AutoScale::unscaled, "Gain PlugIn:0\nGain:1" },
    };

    for (auto& w : writes)
        EXPECT_EQ (writeAutoScaleEntry (w.before, w.identifier, w.value), juce::String (w.after)) << w.before << " / " << w.identifier;
}

TEST_F (HostFixture, AutoScaleLivesInTheApplicationsSettings)
{
    auto* settings = app->getApplicationProperties().getUserSettings();
    // Seeds the stored text directly, so the reads below are checked against known entries and not
    // against what the setter wrote.
    settings->setValue ("autoScalePlugins", "A:1\nB:0");

    EXPECT_EQ (getAutoScaleValueForPlugin ("A"), AutoScale::unscaled);
    EXPECT_EQ (getAutoScaleValueForPlugin ("B"), AutoScale::scaled);
    EXPECT_EQ (getAutoScaleValueForPlugin ("C"), AutoScale::useDefault);

    setAutoScaleValueForPlugin ("B", AutoScale::useDefault);
    // B went back to the default, so its line has gone from the stored text and A's is left as it
    // was.
    EXPECT_EQ (settings->getValue ("autoScalePlugins"), "A:1");

    juce::PluginDescription a;
    // Only this field is filled in, so it has to be the key under which the entry is found. A is
    // stored as unscaled, hence the false below.
    a.fileOrIdentifier = "A";
    EXPECT_FALSE (shouldAutoScalePlugin (a));
}

TEST_F (HostFixture, WithBuiltInsTheFormatListsElevenInTableOrder)
{
    struct Row
    {
        const char* name;
        const char* category;
        bool instrument;
    };

    // The order matters, since the loop below compares entry by entry. The first two rows are the
    // ones a format without built-ins lists as well.
    const Row table[] {
        { "MIDI Input", "I/O devices", false },
        { "Audio Output", "I/O devices", false },
        { "Sine Wave Synth", "Synth", true },
        { "Reverb", "Effect", false },
        { "Arpeggiator", "Synth", true },
        { "Gain PlugIn", "Effect", false },
        { "AudioPluginDemo", "Effect", false },
        { "MIDI Logger", "Synth", true },
        { "Multi Out Synth PlugIn", "Generator", false },
        { "NoiseGate", "Effect", false },
        { "Surround PlugIn", "Effect", false },
    };

    InternalPluginFormat format (true);
    // This has to stop the test on a mismatch, because the loop indexes both lists up to the
    // table's size.
    ASSERT_EQ (format.getAllTypes().size(), std::size (table));

    for (size_t i = 0; i < std::size (table); ++i)
    {
        const auto& d = format.getAllTypes()[i];
        // The message gives the index because the name itself may be what is wrong; the later
        // checks can use the name.
        EXPECT_EQ (d.name, table[i].name) << i;
        EXPECT_EQ (d.category, table[i].category) << table[i].name;
        EXPECT_EQ (d.isInstrument, table[i].instrument) << table[i].name;
        EXPECT_EQ (d.pluginFormatName, "Internal") << table[i].name;
    }

    // Index 4 is the fifth row of the table. It has no audio channels in either direction and is
    // still listed as an instrument, like "Midi Only" among the test processors.
    const auto& arpeggiator = format.getAllTypes()[4];
    EXPECT_EQ (arpeggiator.numInputChannels, 0);
    EXPECT_EQ (arpeggiator.numOutputChannels, 0);

    // The built-in plug-ins follow the same lookup rule as added ones: case is ignored, but the
    // whole name is needed.
    auto sine = format.createInstance ("sine wave synth");
    ASSERT_NE (sine, nullptr);
    EXPECT_EQ (sine->getName(), "Sine Wave Synth");
    EXPECT_EQ (format.createInstance ("Sine"), nullptr);
}
