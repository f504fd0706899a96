#include "HostFixture.h"
#include "PostedMessages.h"
#include "format/InternalPlugin.h"

using namespace Solvane::Host;
using NodeID = juce::AudioProcessorGraph::NodeID;

namespace
{
juce::String fileText (const juce::File& f) { return f.loadFileAsString(); }

bool save (PluginGraph& graph, const juce::File& file)
{
    return graph.saveAs (file, false, false, false) == juce::FileBasedDocument::savedOk;
}
} // namespace

class PluginGraphTest : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        graph = std::make_unique<PluginGraph> (formatManager);
        configureLikeAStereoDevice (*graph);
        ASSERT_TRUE (pumpUntil ([this] { return graph->graph.getNumNodes() == 2 && ! graph->hasChangedSinceSaved(); }));
    }

    void TearDown() override
    {
        graph.reset();
        HostFixture::TearDown();
    }

    juce::Result load (const juce::File& file)
    {
        auto result = graph->loadFrom (file, false);
        // A load marks the document unchanged and listens to the graph again once the queue has run.
        EXPECT_TRUE (handlePostedMessages());
        return result;
    }

    juce::File writeFile (const juce::String& name, const juce::String& text)
    {
        auto f = home / name;
        f.replaceWithText (text);
        return f;
    }

    std::unique_ptr<PluginGraph> graph;
};

TEST_F (PluginGraphTest, ANewDocumentHoldsTheMidiInputAndTheAudioOutputUnchanged)
{
    auto& g = graph->graph;
    ASSERT_EQ (g.getNumNodes(), 2);
    EXPECT_EQ (g.getNode (0)->getProcessor()->getName(), "MIDI Input");
    EXPECT_EQ (graph->getNodePosition (g.getNode (0)->nodeID), (juce::Point<double> { 0.5, 0.025 }));
    EXPECT_EQ (g.getNode (1)->getProcessor()->getName(), "Audio Output");
    EXPECT_EQ (graph->getNodePosition (g.getNode (1)->nodeID), (juce::Point<double> { 0.5, 0.975 }));
    EXPECT_TRUE (g.getConnections().empty());
    EXPECT_EQ (graph->getDocumentTitle(), "Unnamed");
    EXPECT_FALSE (graph->hasChangedSinceSaved());
    EXPECT_TRUE (prompts.shown.empty());
}

TEST_F (PluginGraphTest, WithoutTheInternalFormatANewDocumentReportsBothPlugInsItCouldNotMake)
{
    juce::AudioPluginFormatManager empty;
    PluginGraph bare (empty);

    const auto reported = [this]
    {
        int n = 0;

        for (auto& s : prompts.shown)
            if (s.title == "Couldn't create plugin")
                ++n;

        return n;
    };

    // Each refusal comes with a message of its own.
    EXPECT_TRUE (pumpUntil ([&] { return reported() == 2; })) << reported();
    EXPECT_EQ (bare.graph.getNumNodes(), 0);
    EXPECT_EQ (reported(), 2);
}

TEST_F (PluginGraphTest, PositionsAreClampedAndUnknownNodesAreAtTheOrigin)
{
    const auto id = graph->graph.getNode (0)->nodeID;
    graph->setNodePosition (id, { -0.2, 1.7 });
    EXPECT_EQ (graph->getNodePosition (id), (juce::Point<double> { 0.0, 1.0 }));
    EXPECT_EQ (graph->getNodePosition (NodeID { 999 }), (juce::Point<double> {}));
    graph->setNodePosition (id, { std::nan (""), std::numeric_limits<double>::infinity() });
    EXPECT_EQ (graph->getNodePosition (id), (juce::Point<double> { 0.5, 0.5 })) << "no number is no place";
    EXPECT_EQ (graph->getNodeForName ("midi input").get(), graph->graph.getNode (0));
    EXPECT_EQ (graph->getNodeForName ("Nothing"), nullptr);
    EXPECT_EQ (graph->getNextUID(), 1u);
    EXPECT_EQ (graph->getNextUID(), 2u);
}

TEST_F (PluginGraphTest, AnEmptyGraphIsWrittenAsABareRoot)
{
    graph->clear();
    const auto f = home / "empty.filtergraph";
    ASSERT_TRUE (save (*graph, f));
    EXPECT_EQ (fileText (f), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<FILTERGRAPH/>\r\n");
}

TEST_F (PluginGraphTest, TheGraphFileIsWrittenByteForByte)
{
    auto through = add (*graph, "Midi Through", { 0.25, 0.5 });
    ASSERT_NE (through, nullptr);
    ASSERT_TRUE (graph->graph.addConnection ({ { NodeID { 1 }, 4096 }, { through->nodeID, 4096 } }));

    // The Generic window opened and closed: its three attributes, the last "0".
    auto* window = graph->getOrCreateWindowFor (through.get(), PluginWindow::Type::Generic);
    ASSERT_NE (window, nullptr);
    window->setTopLeftPosition (30, 40);
    window->closeButtonPressed();
    EXPECT_EQ (graph->getNumOpenWindows(), 0);

    const auto f = home / "small.filtergraph";
    ASSERT_TRUE (save (*graph, f));

    // Attributes wrap at 60 characters, lines end in CR LF; 0.5f is the state "4.....+.".
    const char* expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<FILTERGRAPH>\r\n"
        "  <FILTER uid=\"1\" x=\"0.5\" y=\"0.025\">\r\n"
        "    <PLUGIN name=\"MIDI Input\" descriptiveName=\"\" format=\"Internal\" category=\"I/O devices\"\r\n"
        "            manufacturer=\"JUCE\" version=\"1.0\" file=\"\" uniqueId=\"a9e4f9eb\"\r\n"
        "            isInstrument=\"0\" fileTime=\"0\" infoUpdateTime=\"0\" numInputs=\"0\"\r\n"
        "            numOutputs=\"0\" isShell=\"0\" hasARAExtension=\"0\" uid=\"a9e4f9eb\"/>\r\n"
        "    <STATE>0.</STATE>\r\n"
        "    <LAYOUT>\r\n"
        "      <INPUTS>\r\n"
        "        <BUS index=\"0\" layout=\"disabled\"/>\r\n"
        "      </INPUTS>\r\n"
        "      <OUTPUTS>\r\n"
        "        <BUS index=\"0\" layout=\"disabled\"/>\r\n"
        "      </OUTPUTS>\r\n"
        "    </LAYOUT>\r\n"
        "  </FILTER>\r\n"
        "  <FILTER uid=\"2\" x=\"0.5\" y=\"0.975\">\r\n"
        "    <PLUGIN name=\"Audio Output\" descriptiveName=\"\" format=\"Internal\" category=\"I/O devices\"\r\n"
        "            manufacturer=\"JUCE\" version=\"1.0\" file=\"\" uniqueId=\"724248cb\"\r\n"
        "            isInstrument=\"0\" fileTime=\"0\" infoUpdateTime=\"0\" numInputs=\"0\"\r\n"
        "            numOutputs=\"0\" isShell=\"0\" hasARAExtension=\"0\" uid=\"724248cb\"/>\r\n"
        "    <STATE>0.</STATE>\r\n"
        "    <LAYOUT>\r\n"
        "      <INPUTS>\r\n"
        "        <BUS index=\"0\" layout=\"L R\"/>\r\n"
        "      </INPUTS>\r\n"
        "      <OUTPUTS>\r\n"
        "        <BUS index=\"0\" layout=\"disabled\"/>\r\n"
        "      </OUTPUTS>\r\n"
        "    </LAYOUT>\r\n"
        "  </FILTER>\r\n"
        "  <FILTER uid=\"3\" x=\"0.25\" y=\"0.5\" uiLastX_Generic=\"30\" uiLastY_Generic=\"40\"\r\n"
        "          uiopen_Generic=\"0\">\r\n"
        "    <PLUGIN name=\"Midi Through\" format=\"Internal\" category=\"Synth\" manufacturer=\"JUCE\"\r\n"
        "            version=\"0.0.0\" file=\"Midi Through\" uniqueId=\"aea184c6\" isInstrument=\"1\"\r\n"
        "            fileTime=\"0\" infoUpdateTime=\"0\" numInputs=\"0\" numOutputs=\"0\"\r\n"
        "            isShell=\"0\" hasARAExtension=\"0\" uid=\"0\"/>\r\n"
        "    <STATE>4.....+.</STATE>\r\n"
        "    <LAYOUT>\r\n"
        "      <INPUTS/>\r\n"
        "      <OUTPUTS/>\r\n"
        "    </LAYOUT>\r\n"
        "  </FILTER>\r\n"
        "  <CONNECTION srcFilter=\"1\" srcChannel=\"4096\" dstFilter=\"3\" dstChannel=\"4096\"/>\r\n"
        "</FILTERGRAPH>\r\n";

    EXPECT_EQ (fileText (f), juce::String (expected));
}

TEST_F (PluginGraphTest, AFileTheHostWroteLoadsBackWhole)
{
    auto effect = add (*graph, "Test Effect", { 0.3, 0.4 });
    auto synth = add (*graph, "Two Bus Synth", { 0.7, 0.6 });
    auto midi = add (*graph, "Midi Through", { 0.2, 0.2 });
    ASSERT_TRUE (effect && synth && midi);

    *dynamic_cast<TestProcessor&> (dynamic_cast<InternalPlugin&> (*effect->getProcessor()).getInner()).gain = 0.8f;
    auto& g = graph->graph;
    ASSERT_TRUE (g.addConnection ({ { effect->nodeID, 0 }, { synth->nodeID, 2 } }));
    ASSERT_TRUE (g.addConnection ({ { effect->nodeID, 1 }, { NodeID { 2 }, 1 } }));
    ASSERT_TRUE (g.addConnection ({ { NodeID { 1 }, 4096 }, { midi->nodeID, 4096 } }));
    ASSERT_TRUE (g.addConnection ({ { midi->nodeID, 4096 }, { synth->nodeID, 4096 } }));

    auto* window = graph->getOrCreateWindowFor (synth.get(), PluginWindow::Type::Programs);
    ASSERT_NE (window, nullptr);
    window->setTopLeftPosition (120, 80);

    const auto first = home / "first.filtergraph";
    ASSERT_TRUE (save (*graph, first));

    // The new document's input and output come a message later: the load replaces them, so it waits for them.
    PluginGraph other (formatManager);
    configureLikeAStereoDevice (other);
    ASSERT_TRUE (pumpUntil ([&] { return other.graph.getNumNodes() == 2 && ! other.hasChangedSinceSaved(); }));
    ASSERT_TRUE (other.loadFrom (first, false).wasOk());
    ASSERT_TRUE (handlePostedMessages());

    EXPECT_EQ (other.graph.getNumNodes(), 5);
    EXPECT_EQ (other.graph.getConnections().size(), 4u);
    EXPECT_EQ (other.getNodePosition (synth->nodeID), (juce::Point<double> { 0.7, 0.6 }));
    EXPECT_EQ (other.getDocumentTitle(), "first");
    EXPECT_FALSE (other.hasChangedSinceSaved());

    auto* loadedEffect = other.graph.getNodeForId (effect->nodeID);
    ASSERT_NE (loadedEffect, nullptr);
    EXPECT_FLOAT_EQ (dynamic_cast<TestProcessor&> (dynamic_cast<InternalPlugin&> (*loadedEffect->getProcessor()).getInner()).gain->get(), 0.8f);
    EXPECT_EQ ((int) other.graph.getNodeForId (synth->nodeID)->properties["uiLastX_Programs"], 120);

    const auto second = home / "second.filtergraph";
    ASSERT_TRUE (save (other, second));
    EXPECT_EQ (fileText (second), fileText (first));
}

TEST_F (PluginGraphTest, AFileOfAnotherKindChangesNothing)
{
    add (*graph, "Test Effect", { 0.3, 0.4 });
    const auto kept = home / "kept.filtergraph";
    ASSERT_TRUE (save (*graph, kept));
    add (*graph, "Midi Only", { 0.6, 0.4 });
    ASSERT_TRUE (graph->hasChangedSinceSaved());
    const auto before = graph->createXml()->toString();

    const juce::String bad[] {
        "<PLUGIN name=\"Test Effect\"/>",
        "not xml at all",
        "",
    };

    for (auto& text : bad)
    {
        const auto result = load (writeFile ("bad.filtergraph", text));
        EXPECT_EQ (result.getErrorMessage(), "Not a valid mainProcessor file") << text;
        EXPECT_EQ (graph->createXml()->toString(), before);
        EXPECT_EQ (graph->getFile(), kept);
        EXPECT_TRUE (graph->hasChangedSinceSaved());
    }
}

TEST_F (PluginGraphTest, HostileGraphFilesAreRefusedWholeOrTrimmedOfWhatIsMissing)
{
    const auto header = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FILTERGRAPH>\n");
    const auto filter = [] (int uid, const juce::String& name, const juce::String& format, const juce::String& state)
    {
        return "<FILTER uid=\"" + juce::String (uid) + "\" x=\"0.5\" y=\"0.5\"><PLUGIN name=\"" + name + "\" format=\"" + format
               + "\" file=\"" + name + "\"/><STATE>" + state + "</STATE></FILTER>\n";
    };

    add (*graph, "Test Effect", { 0.3, 0.4 });
    const auto before = graph->createXml()->toString();

    struct Case
    {
        const char* what;
        juce::String text;
    };

    const Case refused[] {
        { "a state claiming a gigabyte", header + filter (1, "Test Effect", "Internal", "1000000000.AAAA") + "</FILTERGRAPH>" },
        { "a state claiming more than its text", header + filter (1, "Test Effect", "Internal", "4000.AAAA") + "</FILTERGRAPH>" },
        { "a count that is no number", header + filter (1, "Test Effect", "Internal", "-4.AAAA") + "</FILTERGRAPH>" },
        { "a plug-in from a path", header + filter (1, "/tmp/evil.so", "VST3", "0.") + "</FILTERGRAPH>" },
        { "an unknown internal name", header + filter (1, "Nothing Like It", "Internal", "0.") + "</FILTERGRAPH>" },
        { "a repeated identifier", header + filter (4, "Test Effect", "Internal", "0.") + filter (4, "Midi Only", "Internal", "0.") + "</FILTERGRAPH>" },
        { "no identifier", header + filter (0, "Test Effect", "Internal", "0.") + "</FILTERGRAPH>" },
    };

    for (auto& c : refused)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (load (writeFile ("hostile.filtergraph", c.text)).failed());
        EXPECT_EQ (graph->createXml()->toString(), before);
    }

    // Larger than any graph the host writes: refused before it is read.
    auto big = home / "big.filtergraph";
    {
        juce::FileOutputStream out (big);
        out.writeText (header, false, false, nullptr);
        out.writeRepeatedByte (' ', (size_t) PluginGraph::maxFileBytes);
        out.writeText ("</FILTERGRAPH>", false, false, nullptr);
    }
    EXPECT_EQ (load (big).getErrorMessage(), "Not a valid mainProcessor file");

    // Bytes that are no UTF-8, at the end above all: the parser's decoder would read on past the text.
    for (const char* tail : { "\xf4", "\xe2\x82", "\xc0\xaf\"/></FILTERGRAPH>", "\xff" })
    {
        SCOPED_TRACE (juce::String::toHexString (tail, (int) std::strlen (tail)));
        auto broken = home / "broken.filtergraph";
        broken.deleteFile();
        {
            juce::FileOutputStream out (broken);
            out << header << "<FILTER uid=\"1\" x=\"0.5\" y=\"0.5\"><PLUGIN name=\"";
            out.write (tail, std::strlen (tail));
        }
        EXPECT_EQ (load (broken).getErrorMessage(), "Not a valid mainProcessor file");
        EXPECT_EQ (graph->createXml()->toString(), before);
    }

    // Connections to nodes or channels the file does not hold are left out; the rest loads.
    const auto trimmed = header + filter (5, "Test Effect", "Internal", "0.") + filter (6, "Audio Output", "Internal", "0.")
                         + "<CONNECTION srcFilter=\"5\" srcChannel=\"0\" dstFilter=\"6\" dstChannel=\"0\"/>"
                         + "<CONNECTION srcFilter=\"5\" srcChannel=\"9\" dstFilter=\"6\" dstChannel=\"0\"/>"
                         + "<CONNECTION srcFilter=\"77\" srcChannel=\"0\" dstFilter=\"6\" dstChannel=\"1\"/>"
                         + "<CONNECTION srcFilter=\"5\" srcChannel=\"1\" dstFilter=\"-3\" dstChannel=\"1\"/>"
                         + "</FILTERGRAPH>";
    ASSERT_TRUE (load (writeFile ("trimmed.filtergraph", trimmed)).wasOk());
    EXPECT_EQ (graph->graph.getNumNodes(), 2);
    ASSERT_EQ (graph->graph.getConnections().size(), 1u);
    EXPECT_EQ (graph->graph.getConnections()[0].source.channelIndex, 0);
}

TEST_F (PluginGraphTest, AFileThatWouldKeepTheXmlReaderBusyIsRefusedWithTheReason)
{
    add (*graph, "Test Effect", { 0.3, 0.4 });
    const auto before = graph->createXml()->toString();

    // Kept JUCE's reader in a loop for minutes: text after an instruction inside an element.
    juce::MemoryOutputStream hanging;
    juce::Base64::convertFromBase64 (
        hanging, "PD94bWwgdmVyc2lvbj0iMS4wIiBlbmNvZGluZz0iVVRGLTgiPz4KCjxGSUxURVJHUkFQSD4KICA8RklMVEVSZGluZz0iVVRGLTgiPz4KCjxGSUxURVJH"
                 "UkFQSD4KICA8RklVR0lOIG5hbWU9Mk1JREkgSW5wdXQiIGZvcm1hdD0iSW50ZXJuYWwiIGNhdGVnb3J5PSJJL08gZGV2aWNlcyIgPD94bTgiPz4NCg0K"
                 "Q2hhbm5lbD0iMCIgZHN0RmlsdGVKUlU=");
    ASSERT_EQ (hanging.getDataSize(), 197u);

    const struct
    {
        const char* what;
        juce::String text;
        const char* message;
    } rows[] {
        { "the file that hung it", hanging.toString(), "Not a valid mainProcessor file: it holds a '<' inside a tag" },
        { "an instruction inside the graph", "<FILTERGRAPH><?x?> </FILTERGRAPH>",
          "Not a valid mainProcessor file: it holds a processing instruction after its first tag" },
        { "entities of a document type", "<!DOCTYPE FILTERGRAPH [<!ENTITY a \"&a;&a;\">]><FILTERGRAPH>&a;</FILTERGRAPH>",
          "Not a valid mainProcessor file: it declares a document type" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        auto file = home / "busy.filtergraph";
        file.deleteFile();
        file.appendText (row.text, false, false, nullptr);
        EXPECT_EQ (load (file).getErrorMessage(), row.message);
        EXPECT_EQ (graph->createXml()->toString(), before);
    }
}

TEST_F (PluginGraphTest, TheLastTenFilesAreRemembered)
{
    for (int i = 0; i < 11; ++i)
        graph->setLastDocumentOpened (home / ("g" + juce::String (i) + ".filtergraph"));

    const auto lines = juce::StringArray::fromLines (app->getApplicationProperties().getUserSettings()->getValue ("recentFilterGraphFiles"));
    ASSERT_EQ (lines.size(), 10);
    EXPECT_EQ (lines[0], (home / "g10.filtergraph").getFullPathName());
    EXPECT_EQ (lines[9], (home / "g1.filtergraph").getFullPathName());
    EXPECT_EQ (graph->getLastDocumentOpened(), home / "g10.filtergraph");
}

TEST_F (PluginGraphTest, OpeningAskBeforeUnsavedChangesAreDropped)
{
    add (*graph, "Test Effect", { 0.3, 0.4 });
    const auto f = home / "saved.filtergraph";
    ASSERT_TRUE (save (*graph, f));
    add (*graph, "Midi Only", { 0.6, 0.4 });
    ASSERT_TRUE (graph->hasChangedSinceSaved());

    prompts.reset();
    prompts.okAnswers.push_back (false);
    graph->askToOpen();
    EXPECT_TRUE (prompts.wasShown ("Unsaved changes"));
    EXPECT_EQ (graph->graph.getNumNodes(), 4) << "cancelled: the edits stay";

    prompts.reset();
    prompts.okAnswers.push_back (true);
    prompts.fileAnswers.push_back (f);
    graph->askToOpen();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_EQ (graph->graph.getNumNodes(), 3);
    EXPECT_FALSE (graph->hasChangedSinceSaved());
    EXPECT_EQ (graph->getFile(), f);

    // A failed load says so through the prompts.
    prompts.reset();
    prompts.fileAnswers.push_back (writeFile ("bad.filtergraph", "<PLUGIN/>"));
    graph->askToOpen();
    EXPECT_TRUE (pumpUntil ([this] { return prompts.wasShown ("Couldn't load the graph"); }));
    EXPECT_EQ (graph->getFile(), f);
}

TEST_F (PluginGraphTest, SavingAsAsksForTheFileThroughThePrompts)
{
    const auto f = home / "chosen";
    prompts.fileAnswers.push_back (f);
    graph->askToSaveAs();
    EXPECT_TRUE ((home / "chosen.filtergraph").existsAsFile());
    EXPECT_EQ (graph->getDocumentTitle(), "chosen");

    prompts.reset();
    prompts.fileAnswers.push_back ((home / "no-such-folder").getChildFile ("x.filtergraph"));
    (home / "no-such-folder").replaceWithText ("a file in the way");
    graph->askToSaveAs();
    EXPECT_TRUE (prompts.wasShown ("Couldn't save the graph"));
}

TEST_F (PluginGraphTest, SavingAsAsksBeforeTheAddedExtensionReplacesAFile)
{
    const auto victim = home / "victim.filtergraph";
    victim.replaceWithText ("kept");

    (home / "victim.xml").replaceWithText ("the name typed");

    for (auto typed : { "victim", "victim.xml", "victim.filtergraph" })
    {
        prompts.reset();
        prompts.fileAnswers.push_back (home / typed);
        graph->askToSaveAs();
        ASSERT_EQ (prompts.shown.size(), 2u) << typed;
        EXPECT_EQ (prompts.shown[1].title, "File already exists");
        EXPECT_TRUE (prompts.shown[1].message.contains ("\"victim.filtergraph\"")) << prompts.shown[1].message;
        EXPECT_EQ (victim.loadFileAsString(), "kept") << typed;
        EXPECT_EQ (graph->getFile(), juce::File()) << typed;
    }

    prompts.reset();
    prompts.fileAnswers.push_back (home / "victim");
    prompts.okAnswers.push_back (true);
    graph->askToSaveAs();
    EXPECT_NE (victim.loadFileAsString(), "kept");
    EXPECT_EQ (graph->getFile(), victim);
    EXPECT_EQ ((home / "victim.xml").loadFileAsString(), "the name typed");
}

TEST_F (PluginGraphTest, WindowsAreOnePerNodeAndTypeAndGoWithTheirNode)
{
    auto effect = add (*graph, "Test Effect", { 0.3, 0.4 });
    auto* first = graph->getOrCreateWindowFor (effect.get(), PluginWindow::Type::Generic);
    EXPECT_EQ (graph->getOrCreateWindowFor (effect.get(), PluginWindow::Type::Generic), first);
    EXPECT_NE (graph->getOrCreateWindowFor (effect.get(), PluginWindow::Type::Debug), first);
    EXPECT_EQ (graph->getNumOpenWindows(), 2);

    prompts.reset();
    auto* midiInput = graph->graph.getNode (0).get();

    for (int t = 0; t < 5; ++t)
        EXPECT_EQ (graph->getOrCreateWindowFor (midiInput, (PluginWindow::Type) t), nullptr);

    ASSERT_FALSE (prompts.shown.empty());
    EXPECT_EQ (prompts.shown[0].title, "No GUI detected");
    EXPECT_EQ (prompts.shown[0].message, "No GUI detected for plugin : MIDI Input");

    graph->graph.removeNode (effect->nodeID);
    effect = nullptr;
    EXPECT_TRUE (pumpUntil ([this] { return graph->getNumOpenWindows() == 0; }));
}
