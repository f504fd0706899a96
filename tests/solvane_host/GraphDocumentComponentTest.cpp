#include "HostFixture.h"
#include "PostedMessages.h"
#include "canvas/PluginComponent.h"

using namespace Solvane::Host;

class GraphDocumentComponentTest : public HostFixture
{
protected:
    juce::DragAndDropTarget::SourceDetails drop (const juce::String& description, juce::Point<int> at)
    {
        return { description, &host->getPluginListBox(), at };
    }
};

TEST_F (GraphDocumentComponentTest, TheStripsAreLaidOutAroundTheCanvas)
{
    auto& h = openHost (800, 600);
    EXPECT_EQ (h.graphPanel->getBounds(), juce::Rectangle<int> (0, 40, 800, 460));
    EXPECT_EQ (h.getKeyboard()->getBounds(), juce::Rectangle<int> (0, 520, 800, 80));
    EXPECT_EQ (h.getStatusBar()->getBounds(), juce::Rectangle<int> (0, 500, 800, 20));
    EXPECT_EQ (h.getPlayer().getCurrentProcessor(), &h.graph->graph);
}

TEST_F (GraphDocumentComponentTest, OnANarrowWindowOnlyTheLastOpenedSidePanelStays)
{
    auto& h = openHost (400, 600);
    h.showSidePanel (true);
    EXPECT_TRUE (h.getSettingsPanel().isPanelShowing());
    h.showSidePanel (false);
    EXPECT_TRUE (h.getPluginListPanel().isPanelShowing());
    EXPECT_FALSE (h.getSettingsPanel().isPanelShowing());

    closeHost();
    auto& wide = openHost (1000, 600);
    wide.showSidePanel (true);
    wide.showSidePanel (false);
    EXPECT_TRUE (wide.getSettingsPanel().isPanelShowing());
    EXPECT_TRUE (wide.getPluginListPanel().isPanelShowing());

    // Shrinking below the limit closes the one opened last.
    wide.setSize (600, 600);
    EXPECT_TRUE (wide.getSettingsPanel().isPanelShowing());
    EXPECT_FALSE (wide.getPluginListPanel().isPanelShowing());
}

TEST_F (GraphDocumentComponentTest, ADroppedPlugInIsCentredWhereItLandsOnTheCanvas)
{
    auto& h = openHost (1000, 700);
    pumpUntil ([&] { return h.graph->graph.getNumNodes() == 2; });

    int row = -1;
    for (int i = 0; i < knownPlugins.getNumTypes(); ++i)
        if (knownPlugins.getTypes()[i].name == "Test Effect")
            row = i;

    ASSERT_TRUE (h.isInterestedInDragSource (drop ("PLUGIN: " + juce::String (row), {})));
    EXPECT_FALSE (h.isInterestedInDragSource ({ "PLUGIN: 1", &h, {} }));
    EXPECT_FALSE (h.isInterestedInDragSource (drop ("SOMETHING", {})));

    h.itemDropped (drop ("PLUGIN: " + juce::String (row), { 500, 340 }));
    ASSERT_TRUE (pumpUntil ([&] { return h.graph->graph.getNumNodes() == 3; }));
    auto node = h.graph->graph.getNodes().getLast();
    EXPECT_EQ (node->getProcessor()->getName(), "Test Effect");
    // The canvas starts 40 pixels down: the drop point is (500, 300) on it.
    EXPECT_DOUBLE_EQ ((double) node->properties["x"], 500.0 / h.graphPanel->getWidth());
    EXPECT_DOUBLE_EQ ((double) node->properties["y"], 300.0 / h.graphPanel->getHeight());
    GraphEditorPanel::PluginComponent* box = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (box = h.graphPanel->getComponentForPlugin (node->nodeID)) != nullptr; })) << "no box";
    EXPECT_EQ (box->getBounds().getCentre(), juce::Point<int> (500, 300));

    // Onto the open plug-in list: nothing; a row past the end: an empty description, refused.
    h.showSidePanel (false);
    // The list slides in on the desktop's animator: the drop lands on it where it comes to rest.
    ASSERT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); })) << "the list never came to rest";
    h.itemDropped (drop ("PLUGIN: " + juce::String (row), h.getPluginListPanel().getBounds().getCentre()));
    prompts.reset();
    h.itemDropped (drop ("PLUGIN: 999", { 300, 300 }));
    // Plug-ins are made in the order asked for: once the refusal is told, a node the first drop made would be there.
    EXPECT_TRUE (pumpUntil ([this] { return prompts.wasShown ("Couldn't create plugin"); }));
    EXPECT_EQ (h.graph->graph.getNumNodes(), 3);
    EXPECT_TRUE (prompts.wasShown ("Couldn't create plugin"));
}

TEST_F (GraphDocumentComponentTest, TheComponentLeavesNothingRegisteredWithWhatOutlivesIt)
{
    openHost();
    closeHost();

    // Broadcasts after the component has gone reach no deleted listener (the sanitizer would
    // stop the run at the first).
    knownPlugins.addType ([] { juce::PluginDescription d; d.name = "Late"; d.pluginFormatName = "Internal"; return d; }());
    deviceManager.sendChangeMessage();
    knownPlugins.sendChangeMessage();
    // Broadcasts are posted messages: they have gone out once what was posted after them has run.
    EXPECT_TRUE (handlePostedMessages());
}

TEST_F (GraphDocumentComponentTest, KeyboardNotesReachTheGraphsMidiInput)
{
    auto& h = openHost();
    auto& document = *h.graph;
    pumpUntil ([&] { return document.graph.getNumNodes() == 2; });
    auto through = add (document, "Midi Through", { 0.5, 0.5 });
    using NodeID = juce::AudioProcessorGraph::NodeID;

    // The graph's own MIDI output: a node of the graph's output type.
    auto midiOut = document.graph.addNode (std::make_unique<juce::AudioProcessorGraph::AudioGraphIOProcessor> (
        juce::AudioProcessorGraph::AudioGraphIOProcessor::midiOutputNode));
    ASSERT_TRUE (document.graph.addConnection ({ { NodeID { 1 }, 4096 }, { through->nodeID, 4096 } }));
    ASSERT_TRUE (document.graph.addConnection ({ { through->nodeID, 4096 }, { midiOut->nodeID, 4096 } }));

    h.getKeyState().noteOn (1, 60, 0.8f);
    render (document.graph, 2);
    ASSERT_EQ (recordedMidi.size(), 1u);
    EXPECT_TRUE (recordedMidi[0].second.isNoteOn());
    EXPECT_EQ (recordedMidi[0].second.getNoteNumber(), 60);
}
