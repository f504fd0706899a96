#pragma once

#include "windows/PluginWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

namespace Solvane::Host
{
/**
    The host's document: a processor graph of plug-in nodes and connections, each node's place on
    the canvas (fractions of its size) and its windows, saved as a ".filtergraph" XML file.
    Plug-ins come only from the format manager it is given.
*/
class PluginGraph : public juce::FileBasedDocument,
                    public juce::AudioProcessorListener,
                    private juce::ChangeListener
{
public:
    explicit PluginGraph (juce::AudioPluginFormatManager& formatManager);
    ~PluginGraph() override;

    void newDocument();
    void addPlugin (const juce::PluginDescription& description, juce::Point<double> position);

    void setNodePosition (juce::AudioProcessorGraph::NodeID, juce::Point<double>);
    juce::Point<double> getNodePosition (juce::AudioProcessorGraph::NodeID) const;
    juce::AudioProcessorGraph::Node::Ptr getNodeForName (const juce::String& name) const;
    juce::uint32 getNextUID() noexcept { return ++lastUid; }

    void clear();
    bool closeAnyOpenPluginWindows();
    PluginWindow* getOrCreateWindowFor (juce::AudioProcessorGraph::Node* node, PluginWindow::Type type);
    int getNumOpenWindows() const { return openWindows.size(); }
    PluginWindow* getOpenWindow (int index) const { return openWindows[index]; }

    std::unique_ptr<juce::XmlElement> createXml() const;

    /** Builds every node of a FILTERGRAPH element before it touches the graph; then replaces the
        graph's nodes and connections with them and reopens the windows the file marks open.
        Fails, changing nothing, when a node cannot be made. */
    juce::Result restoreFromXml (const juce::XmlElement& filterGraph);

    /** The person's document commands: every question, chooser and failure goes through the
        prompts; unsaved changes are never dropped unasked. */
    void askToOpen();
    void askToSave();
    void askToSaveAs();
    void askForNew();

    static juce::File getDefaultGraphDocumentOnMobile();

    juce::AudioProcessorGraph graph;

    // Graph files come from anywhere: larger files, and states claiming more bytes, are refused.
    static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;
    static constexpr int maxStateBytes = 8 * 1024 * 1024;
    static constexpr int maxBusesPerSide = 64;

    static constexpr const char* invalidFileMessage = "Not a valid mainProcessor file";
    static constexpr const char* recentFilesKey = "recentFilterGraphFiles";

    juce::String getDocumentTitle() override;
    juce::File getLastDocumentOpened() override;
    void setLastDocumentOpened (const juce::File& file) override;

protected:
    juce::Result loadDocument (const juce::File& file) override;
    juce::Result saveDocument (const juce::File& file) override;

public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void addPluginCallback (std::unique_ptr<juce::AudioPluginInstance> instance, const juce::String& error,
                            juce::Point<double> position);
    void reattachAfterQueue();
    void reopenWindowsMarkedOpen();
    static bool canShowWindows (const juce::AudioProcessorGraph::Node& node);
    bool askToDiscardChanges();

    juce::AudioPluginFormatManager& formatManager;
    juce::OwnedArray<PluginWindow> openWindows;
    juce::uint32 lastUid = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PluginGraph)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginGraph)
};

/** INPUTS (for inputs) or OUTPUTS: one BUS child per bus with its index and layout. */
juce::XmlElement* createBusLayoutXml (const juce::AudioProcessor::BusesLayout& layout, bool isInput);

/** Whether the desktop's main mouse source is a touch source; decided once. */
bool isOnTouchDevice();
} // namespace Solvane::Host
