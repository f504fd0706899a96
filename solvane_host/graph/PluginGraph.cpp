/*
 * Keeps a graph of plug-ins as a document that can be edited, saved as XML and rebuilt from it,
 * together with the windows open on its nodes. A load checks the bytes, parses them, makes the
 * plug-in instances and then replaces the shown graph. While a new or loaded graph is being built
 * the change listener is detached; a queued message clears the changed flag and attaches it again.
 * Windows refer to nodes, so they are closed before the graph is cleared. The methods that ask the
 * user sit on top and report failures themselves.
 */
#include "PluginGraph.h"
#include "app/HostApplication.h"
#include "format/InternalPluginFormat.h"

#include "common/SaveFileChooser.h"
#include "common/UserFileWriter.h"
#include "common/UserPrompts.h"
#include "common/XmlTextCheck.h"

#include <set>

namespace Solvane::Host
{
namespace
{
using NodeID = juce::AudioProcessorGraph::NodeID;

// Saving, loading and reopening all walk this list, so a window type missing from it would be
// neither stored nor restored.
constexpr PluginWindow::Type windowTypes[] { PluginWindow::Type::Normal, PluginWindow::Type::Generic,
                                             PluginWindow::Type::Programs, PluginWindow::Type::IO,
                                             PluginWindow::Type::Debug };

// Without user settings the list is empty, and its first file is then an empty File.
juce::RecentlyOpenedFilesList readRecentFiles()
{
    juce::RecentlyOpenedFilesList list;

    if (auto* settings = HostApplication::getUserSettings())
        list.restoreFromString (settings->getValue (PluginGraph::recentFilesKey));

    return list;
}

/** JUCE's own state text: "<byte count>.<six bits per character>". The decoder makes room for the
    count it is told before it reads a character, so the count is checked against the text first. */
bool decodeState (const juce::String& text, juce::MemoryBlock& state)
{
    const auto dot = text.indexOfChar ('.');

    // Refuses text with no dot, no count before the dot or a count longer than ten digits. Ten
    // digits fit easily in the 64-bit number read next.
    if (dot <= 0 || dot > 10 || ! text.substring (0, dot).containsOnly ("0123456789"))
        return false;

    const auto claimed = text.substring (0, dot).getLargeIntValue();
    const auto characters = (juce::int64) text.length() - dot - 1;

    // Six bits per character bound what the text can hold, with one byte of slack for rounding.
    // For "3.abcd" there are 4 characters, so the bound is 24 / 8 + 1 = 4 and a count of 3 passes;
    // "5.abcd" is refused.
    if (claimed > PluginGraph::maxStateBytes || claimed > (characters * 6) / 8 + 1)
        return false;

    return state.fromBase64Encoding (text);
}

juce::AudioChannelSet channelSetFromText (const juce::String& text)
{
    // The counterpart of createBusLayoutXml, which writes this word for a bus without channels.
    if (text == "disabled")
        return juce::AudioChannelSet::disabled();

    return juce::AudioChannelSet::fromAbbreviatedString (text);
}

/** Gives the processor the buses the file names, where it takes them; otherwise it keeps its own. */
void applyBusLayout (juce::AudioProcessor& processor, const juce::XmlElement* layoutXml)
{
    if (layoutXml == nullptr)
        return;

    for (const auto isInput : { true, false })
    {
        const auto* side = layoutXml->getChildByName (isInput ? "INPUTS" : "OUTPUTS");

        if (side == nullptr)
            continue;

        // The number of buses comes from the file, so it is capped before the loop below starts
        // adding them.
        const auto wanted = juce::jmin (side->getNumChildElements(), PluginGraph::maxBusesPerSide);

        // The processor may refuse either beforehand or in the call itself; both must end the
        // loop, or it would repeat with an unchanged count.
        while (processor.getBusCount (isInput) < wanted && processor.canAddBus (isInput))
            if (! processor.addBus (isInput))
                break;

        while (processor.getBusCount (isInput) > wanted && processor.canRemoveBus (isInput))
            if (! processor.removeBus (isInput))
                break;
    }

    // Read after the counts have been adjusted, so that its arrays have a slot for the buses just
    // added.
    auto layout = processor.getBusesLayout();

    for (const auto isInput : { true, false })
        if (const auto* side = layoutXml->getChildByName (isInput ? "INPUTS" : "OUTPUTS"))
            for (auto* bus : side->getChildWithTagNameIterator ("BUS"))
            {
                // A bus without an index gets -1 and fails the range check below, as does an index
                // beyond the buses the processor accepted.
                const auto index = bus->getIntAttribute ("index", -1);
                auto& sets = isInput ? layout.inputBuses : layout.outputBuses;

                if (juce::isPositiveAndBelow (index, sets.size()))
                    sets.getReference (index) = channelSetFromText (bus->getStringAttribute ("layout"));
            }

    // The channel sets are applied together or not at all. A refusal leaves the bus counts as the
    // loops above have made them.
    if (processor.checkBusesLayoutSupported (layout))
        processor.setBusesLayout (layout);
}

/** The FILTERGRAPH element of a file's bytes, or null. The text must be UTF-8 and pass XmlTextCheck
    before the parser sees it: its decoder reads a broken sequence on past the end of the text, and some
    text keeps it busy for ever. */
std::unique_ptr<juce::XmlElement> readGraphFile (const juce::MemoryBlock& bytes, juce::String& whyNot)
{
    auto* text = static_cast<const char*> (bytes.getData());
    auto size = (int) bytes.getSize();

    // The length is tested first because recognising the byte order mark reads three bytes.
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
    {
        text += 3;
        size -= 3;
    }

    // A file holding nothing but the mark has size 0 by now. Here whyNot stays empty, and
    // loadDocument falls back on its general message.
    if (size <= 0 || ! juce::CharPointer_UTF8::isValidString (text, size))
        return {};

    if (const auto checked = XmlTextCheck::check (text, (size_t) size); checked.failed())
    {
        whyNot = checked.getErrorMessage();
        return {};
    }

    // Gives null as well when the text does not parse or its root element has another name.
    return juce::parseXMLIfTagMatches (juce::String::fromUTF8 (text, size), "FILTERGRAPH");
}

// A place the canvas can draw: a fraction from 0 to 1, and the middle for what is no number.
double toFraction (double value)
{
    // The finite test has to come first: NaN compares false with both limits and would pass
    // through jlimit unchanged. So 1.7 becomes 1, while NaN and infinity become 0.5.
    return std::isfinite (value) ? juce::jlimit (0.0, 1.0, value) : 0.5;
}

// What the graph needs for one node, held outside it. If a later node fails, leaving
// restoreFromXml destroys the instances gathered so far.
struct LoadedNode
{
    NodeID id;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::NamedValueSet properties;
};
} // namespace

PluginGraph::PluginGraph (juce::AudioPluginFormatManager& fm)
    : juce::FileBasedDocument (".filtergraph", "*.filtergraph", "Load a preset", "Save a preset"),
      formatManager (fm)
{
    // The first two nodes are merely queued here; they join the graph when the message loop runs.
    newDocument();
    graph.addListener (this);
}

PluginGraph::~PluginGraph()
{
    // Both listeners are removed first so that clearing the graph cannot call back into a document
    // that is being destroyed.
    graph.removeListener (this);
    graph.removeChangeListener (this);
    // Windows go first: the bus layout window re-prepares its processor on the graph as it closes.
    openWindows.clear();
    graph.clear();
}

void PluginGraph::newDocument()
{
    closeAnyOpenPluginWindows();
    graph.clear();
    changed();
    setFile ({});
    // Detached after the clear and before the nodes arrive, so building the starting graph is not
    // taken for an edit by the user.
    graph.removeChangeListener (this);

    // This local format supplies the two descriptions; the instances themselves come from
    // formatManager. The MIDI input goes near the top of the canvas and the audio output near the
    // bottom.
    InternalPluginFormat internalFormat (false);
    addPlugin (internalFormat.getAllTypes()[0], { 0.5, 0.025 });
    addPlugin (internalFormat.getAllTypes()[1], { 0.5, 0.975 });

    reattachAfterQueue();
}

// Posted behind the plug-in creations that newDocument has queued, so it runs after they have
// called changed() and can clear the flag for good. Doing this directly would leave a fresh
// document marked as changed.
void PluginGraph::reattachAfterQueue()
{
    juce::MessageManager::callAsync ([weak = juce::WeakReference<PluginGraph> (this)]
    {
        // The document may be deleted while the message waits, in which case the weak reference
        // gives null.
        if (auto* document = weak.get())
        {
            document->setChangedFlag (false);
            document->graph.addChangeListener (document);
        }
    });
}

void PluginGraph::addPlugin (const juce::PluginDescription& description, juce::Point<double> position)
{
    // The completion may arrive after the document has gone.
    formatManager.createPluginInstanceAsync (description, graph.getSampleRate(), graph.getBlockSize(),
        [weak = juce::WeakReference<PluginGraph> (this), position] (std::unique_ptr<juce::AudioPluginInstance> instance,
                                                                     const juce::String& error)
        {
            if (auto* document = weak.get())
                document->addPluginCallback (std::move (instance), error, position);
        });
}

void PluginGraph::addPluginCallback (std::unique_ptr<juce::AudioPluginInstance> instance, const juce::String& error,
                                     juce::Point<double> position)
{
    // A failed creation leaves the graph untouched and shows the error without blocking this
    // callback.
    if (instance == nullptr)
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, TRANS ("Couldn't create plugin"), error, {});
        return;
    }

    // Done before the node joins the graph, so that its channels are there to be connected from
    // the start.
    instance->enableAllBuses();

    if (auto node = graph.addNode (std::move (instance)))
    {
        node->properties.set ("x", position.x);
        node->properties.set ("y", position.y);
        // Marks the document directly, since the graph's own change message does not reach it
        // while the listener is detached.
        changed();
    }
}

void PluginGraph::setNodePosition (NodeID id, juce::Point<double> position)
{
    if (auto* node = graph.getNodeForId (id))
    {
        // Clamped to the canvas: a node dragged to x = -0.2 is stored at 0. An unknown id is
        // ignored.
        node->properties.set ("x", toFraction (position.x));
        node->properties.set ("y", toFraction (position.y));
    }
}

juce::Point<double> PluginGraph::getNodePosition (NodeID id) const
{
    // A node without stored coordinates is reported at (0, 0), the same answer as for an id the
    // graph does not hold.
    if (auto* node = graph.getNodeForId (id))
        return { (double) node->properties.getWithDefault ("x", 0.0), (double) node->properties.getWithDefault ("y", 0.0) };

    return {};
}

juce::AudioProcessorGraph::Node::Ptr PluginGraph::getNodeForName (const juce::String& name) const
{
    // Names need not be unique; the first match in the graph's order is returned, with case
    // ignored.
    for (auto* node : graph.getNodes())
        if (auto* processor = node->getProcessor())
            if (processor->getName().equalsIgnoreCase (name))
                return node;

    return nullptr;
}

// Unlike newDocument, this keeps the current file and puts no input or output node back.
void PluginGraph::clear()
{
    closeAnyOpenPluginWindows();
    graph.clear();
    changed();
}

bool PluginGraph::closeAnyOpenPluginWindows()
{
    // Noted before the list is emptied, because the return value says whether there was a window
    // to close.
    const bool wasEmpty = openWindows.isEmpty();

    // The list is asked again on each pass rather than counted once, so the loop still ends
    // correctly if closing a window alters the list.
    while (! openWindows.isEmpty())
        openWindows.removeLast();

    return ! wasEmpty;
}

PluginWindow* PluginGraph::getOrCreateWindowFor (juce::AudioProcessorGraph::Node* node, PluginWindow::Type type)
{
    jassert (node != nullptr);

    // One window per node and type: asking again returns the one already open.
    for (auto* window : openWindows)
        if (window->getNode() == node && window->getType() == type)
            return window;

    auto* plugin = dynamic_cast<juce::AudioPluginInstance*> (node->getProcessor());

    if (plugin == nullptr)
        return nullptr;

    const auto description = plugin->getPluginDescription();

    // Applies to the whole request, whatever the type. A hosted plug-in without an editor goes on
    // to get a window; an internal one gets the message instead. canShowWindows makes the same
    // test without a message, so the two must stay in step.
    if (! plugin->hasEditor() && description.pluginFormatName == "Internal")
    {
        UserPrompts::get().showMessageBox (UserPrompts::Icon::warning, "No GUI detected",
                                           "No GUI detected for plugin : " + description.name, {});
        return nullptr;
    }

    // The list owns the window, and the window is handed the same list.
    return openWindows.add (new PluginWindow (node, type, openWindows));
}

void PluginGraph::changeListenerCallback (juce::ChangeBroadcaster*)
{
    changed();

    // Closes windows whose node has left the graph. Going backwards keeps the remaining indexes
    // valid when an entry is removed.
    for (int i = openWindows.size(); --i >= 0;)
        if (! graph.getNodes().contains (openWindows[i]->getNode().get()))
            openWindows.remove (i);
}

void PluginGraph::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
    // This listener stays attached during loads too; a mark set then is cleared by the message
    // from reattachAfterQueue.
    changed();
}

juce::String PluginGraph::getDocumentTitle()
{
    // Also applies when a document has a file that no longer exists on disk.
    if (! getFile().exists())
        return "Unnamed";

    return getFile().getFileNameWithoutExtension();
}

std::unique_ptr<juce::XmlElement> PluginGraph::createXml() const
{
    auto xml = std::make_unique<juce::XmlElement> ("FILTERGRAPH");

    for (auto* node : graph.getNodes())
    {
        auto* plugin = dynamic_cast<juce::AudioPluginInstance*> (node->getProcessor());

        // Connections to a skipped node are still written below, and restoreFromXml drops them
        // because their node is not in the file.
        if (plugin == nullptr)
            continue;

        // A raw pointer until it is added to the root at the end of the loop, which then owns it.
        auto* e = new juce::XmlElement ("FILTER");
        // Connections name their ends by this number, and a load gives the node the same one
        // again.
        e->setAttribute ("uid", (int) node->nodeID.uid);
        e->setAttribute ("x", node->properties["x"].toString());
        e->setAttribute ("y", node->properties["y"].toString());

        for (auto type : windowTypes)
        {
            // The open mark decides for the position as well; restoreFromXml tests the same
            // attribute before reading all three.
            if (node->properties.contains (PluginWindow::getOpenProp (type)))
            {
                e->setAttribute (PluginWindow::getLastXProp (type), node->properties[PluginWindow::getLastXProp (type)].toString());
                e->setAttribute (PluginWindow::getLastYProp (type), node->properties[PluginWindow::getLastYProp (type)].toString());
                e->setAttribute (PluginWindow::getOpenProp (type), node->properties[PluginWindow::getOpenProp (type)].toString());
            }
        }

        juce::PluginDescription description;
        plugin->fillInPluginDescription (description);
        e->addChildElement (description.createXml().release());

        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        // The text begins with the byte count that decodeState checks: 3 bytes are 24 bits and
        // become "3." followed by 4 characters.
        e->createNewChildElement ("STATE")->addTextElement (state.toBase64Encoding());

        const auto layout = plugin->getBusesLayout();
        auto* layoutXml = new juce::XmlElement ("LAYOUT");
        layoutXml->addChildElement (createBusLayoutXml (layout, true));
        layoutXml->addChildElement (createBusLayoutXml (layout, false));
        e->addChildElement (layoutXml);

        xml->addChildElement (e);
    }

    for (auto& connection : graph.getConnections())
    {
        auto* e = new juce::XmlElement ("CONNECTION");
        e->setAttribute ("srcFilter", (int) connection.source.nodeID.uid);
        e->setAttribute ("srcChannel", connection.source.channelIndex);
        e->setAttribute ("dstFilter", (int) connection.destination.nodeID.uid);
        e->setAttribute ("dstChannel", connection.destination.channelIndex);
        xml->addChildElement (e);
    }

    return xml;
}

juce::Result PluginGraph::saveDocument (const juce::File& file)
{
    // The result matters to the base class, which clears the changed flag only after a successful
    // save.
    const auto written = UserFileWriter::writeText (file, createXml()->toString ({}));
    if (written.wasOk())
        return written;

    return juce::Result::fail ("Couldn't write to the file: " + written.getErrorMessage());
}

juce::Result PluginGraph::restoreFromXml (const juce::XmlElement& filterGraph)
{
    // Every node is made, with its state and buses, before the graph is touched: a file that
    // fails half-way leaves the shown graph as it was.
    std::vector<LoadedNode> nodes;
    // Catches repeated identifiers: with two nodes of uid 3, a connection to 3 would be ambiguous,
    // so the second one fails the load.
    std::set<juce::uint32> ids;

    for (auto* filter : filterGraph.getChildWithTagNameIterator ("FILTER"))
    {
        // A missing uid reads as 0, which is refused along with negative values.
        const auto uid = filter->getIntAttribute ("uid", 0);

        if (uid <= 0 || ! ids.insert ((juce::uint32) uid).second)
            return juce::Result::fail ("The graph file holds a node without a valid identifier");

        juce::PluginDescription description;
        const auto* pluginXml = filter->getChildByName ("PLUGIN");

        if (pluginXml == nullptr || ! description.loadFromXml (*pluginXml))
            return juce::Result::fail ("The graph file holds a node without a plug-in description");

        juce::String error;
        // The blocking call is used here because the outcome for each node must be known before
        // the graph is replaced.
        auto instance = formatManager.createPluginInstance (description, graph.getSampleRate(), graph.getBlockSize(), error);

        if (instance == nullptr)
            return juce::Result::fail (TRANS ("Couldn't create plugin") + " \"" + description.name + "\": " + error);

        if (const auto* stateXml = filter->getChildByName ("STATE"))
        {
            juce::MemoryBlock state;
            const auto text = stateXml->getAllSubText().trim();

            // Missing or empty text leaves the plug-in in its initial state, but text that cannot
            // be decoded fails the whole load.
            if (text.isNotEmpty() && ! decodeState (text, state))
                return juce::Result::fail ("The state of \"" + description.name + "\" is damaged");

            // A plug-in that saved nothing is written as "0.", which decodes to an empty block,
            // and setStateInformation is then not called.
            if (state.getSize() > 0)
                instance->setStateInformation (state.getData(), (int) state.getSize());
        }

        // Comes after the state, so the file's layout has the last word if restoring the state
        // changed the buses.
        applyBusLayout (*instance, filter->getChildByName ("LAYOUT"));

        LoadedNode loaded { NodeID { (juce::uint32) uid }, std::move (instance), {} };
        // A missing coordinate reads as 0, which puts the node at the edge of the canvas.
        loaded.properties.set ("x", toFraction (filter->getDoubleAttribute ("x")));
        loaded.properties.set ("y", toFraction (filter->getDoubleAttribute ("y")));

        for (auto type : windowTypes)
        {
            if (filter->hasAttribute (PluginWindow::getOpenProp (type)))
            {
                loaded.properties.set (PluginWindow::getLastXProp (type), filter->getIntAttribute (PluginWindow::getLastXProp (type)));
                loaded.properties.set (PluginWindow::getLastYProp (type), filter->getIntAttribute (PluginWindow::getLastYProp (type)));
                loaded.properties.set (PluginWindow::getOpenProp (type), filter->getBoolAttribute (PluginWindow::getOpenProp (type)));
            }
        }

        nodes.push_back (std::move (loaded));
    }

    // No failure is returned past this point. Windows close first because they refer to nodes
    // about to be removed.
    closeAnyOpenPluginWindows();
    graph.clear (juce::AudioProcessorGraph::UpdateKind::sync);

    // The updates are synchronous, so the nodes are in place for the connection checks that
    // follow. Properties are set on the node afterwards because addNode does not take them.
    for (auto& loaded : nodes)
        if (auto node = graph.addNode (std::move (loaded.instance), loaded.id, juce::AudioProcessorGraph::UpdateKind::sync))
            node->properties = loaded.properties;

    // A connection to a node or channel the file does not hold is left out.
    for (auto* c : filterGraph.getChildWithTagNameIterator ("CONNECTION"))
    {
        // A missing node attribute reads as 0, which matches no node since identifiers had to be
        // above 0.
        const juce::AudioProcessorGraph::Connection connection {
            { NodeID { (juce::uint32) c->getIntAttribute ("srcFilter") }, c->getIntAttribute ("srcChannel") },
            { NodeID { (juce::uint32) c->getIntAttribute ("dstFilter") }, c->getIntAttribute ("dstChannel") }
        };

        if (graph.canConnect (connection))
            graph.addConnection (connection, juce::AudioProcessorGraph::UpdateKind::sync);
    }

    // Left until last, as it reads the open marks from the nodes' properties.
    reopenWindowsMarkedOpen();
    return juce::Result::ok();
}

void PluginGraph::reopenWindowsMarkedOpen()
{
    // Each window opens where it stood, brought onto the screen. A view the node cannot show is
    // marked closed instead: a file is no reason to stop the person with a message. Without a
    // screen (a run with no display) nothing opens and the marks stay for the next load.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return;

    // A property that was not set counts as false, so a node without marks opens nothing.
    for (auto* node : graph.getNodes())
        for (auto type : windowTypes)
            if (node->properties[PluginWindow::getOpenProp (type)])
            {
                if (canShowWindows (*node))
                    getOrCreateWindowFor (node, type);
                else
                    node->properties.set (PluginWindow::getOpenProp (type), false);
            }
}

bool PluginGraph::canShowWindows (const juce::AudioProcessorGraph::Node& node)
{
    auto* plugin = dynamic_cast<juce::AudioPluginInstance*> (node.getProcessor());
    // A plug-in from another format passes even without an editor, because its windows are not
    // refused for that.
    return plugin != nullptr && (plugin->hasEditor() || plugin->getPluginDescription().pluginFormatName != "Internal");
}

juce::Result PluginGraph::loadDocument (const juce::File& file)
{
    juce::MemoryBlock bytes;

    // The size is tested before the read, so an oversized file is not brought into memory.
    if (file.getSize() > maxFileBytes || ! file.existsAsFile() || ! file.loadFileAsData (bytes) || bytes.isEmpty())
        return juce::Result::fail (invalidFileMessage);

    juce::String whyNot;
    auto xml = readGraphFile (bytes, whyNot);

    // The reason is added when the text check gave one; other rejections get the general message
    // alone.
    if (xml == nullptr)
        return juce::Result::fail (whyNot.isEmpty() ? juce::String (invalidFileMessage) : invalidFileMessage + (": " + whyNot));

    // Detached only once the file has parsed, so the earlier returns leave the listener in place.
    graph.removeChangeListener (this);
    const auto result = restoreFromXml (*xml);

    if (result.failed())
    {
        // Nothing was applied: the graph and its changed flag stay as they were.
        graph.addChangeListener (this);
        return result;
    }

    reattachAfterQueue();
    return result;
}

juce::File PluginGraph::getLastDocumentOpened()
{
    // The list keeps the latest file first.
    return readRecentFiles().getFile (0);
}

void PluginGraph::setLastDocumentOpened (const juce::File& file)
{
    // Read afresh and written back whole, so the entries already stored are kept. Adding a file
    // that is listed moves it to the front; without settings nothing is remembered.
    auto list = readRecentFiles();
    list.addFile (file);

    if (auto* settings = HostApplication::getUserSettings())
        settings->setValue (recentFilesKey, list.toString());
}

bool PluginGraph::askToDiscardChanges()
{
    // True means the caller may go ahead. Unchanged documents are not asked about.
    if (! hasChangedSinceSaved())
        return true;

    return UserPrompts::get().showOkCancelBox (UserPrompts::Icon::question, "Unsaved changes",
                                               "The graph \"" + getDocumentTitle() + "\" has changes that are not saved. Discard them?",
                                               "Discard", "Cancel");
}

void PluginGraph::askToOpen()
{
    // Asked before the chooser opens, so declining leaves the document as it was. An empty File
    // from the chooser means it was cancelled.
    if (! askToDiscardChanges())
        return;

    const auto file = UserPrompts::get().chooseFileToOpen ("Load a preset", getLastDocumentOpened(), "*.filtergraph");

    if (file == juce::File())
        return;

    // The false argument silences the base class's own failure message, since one is shown below.
    const auto result = loadFrom (file, false);

    if (result.failed())
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Couldn't load the graph",
                                                file.getFileName() + ": " + result.getErrorMessage(), {});
}

void PluginGraph::askToSaveAs()
{
    auto initial = getFile();

    // A document without a file is offered a name beside the last one opened.
    if (initial == juce::File())
        initial = getLastDocumentOpened().getSiblingFile ("Unnamed.filtergraph");

    const auto file = SaveFileChooser::choose ("Save a preset", initial, ".filtergraph", SaveFileChooser::Naming::replaceAny);

    if (file == juce::File())
        return;

    // The false arguments turn off the base class's overwrite warning, file question and failure
    // message; the prompts here take their place.
    if (saveAs (file, false, false, false) != juce::FileBasedDocument::savedOk)
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Couldn't save the graph",
                                                file.getFullPathName() + ": Couldn't write to the file", {});
}

void PluginGraph::askToSave()
{
    // The save below is told not to ask for a file, so a document without one has to go through
    // askToSaveAs.
    if (getFile() == juce::File())
        return askToSaveAs();

    if (save (false, false) != juce::FileBasedDocument::savedOk)
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Couldn't save the graph",
                                                getFile().getFullPathName() + ": Couldn't write to the file", {});
}

void PluginGraph::askForNew()
{
    if (askToDiscardChanges())
        newDocument();
}

juce::File PluginGraph::getDefaultGraphDocumentOnMobile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("state.filtergraph");
}

// The caller owns the returned element; createXml passes it to its LAYOUT element.
juce::XmlElement* createBusLayoutXml (const juce::AudioProcessor::BusesLayout& layout, bool isInput)
{
    const auto& buses = isInput ? layout.inputBuses : layout.outputBuses;
    auto* xml = new juce::XmlElement (isInput ? "INPUTS" : "OUTPUTS");

    for (int i = 0; i < buses.size(); ++i)
    {
        auto* bus = xml->createNewChildElement ("BUS");
        bus->setAttribute ("index", i);
        const auto& set = buses.getReference (i);
        // A set without channels would give empty text, so it gets a word that channelSetFromText
        // recognises. Stereo is written as "L R".
        bus->setAttribute ("layout", set.isDisabled() ? "disabled" : set.getSpeakerArrangementAsString());
    }

    return xml;
}

bool isOnTouchDevice()
{
    // Determined on the first call and kept for the rest of the run, so a mouse or touch screen
    // attached later does not change the answer.
    static const bool touch = juce::Desktop::getInstance().getMainMouseSource().isTouch();
    return touch;
}
} // namespace Solvane::Host
