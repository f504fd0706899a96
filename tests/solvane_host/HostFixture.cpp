/*
 * Gives each test a host without audio hardware. SetUp installs an application object and fills
 * the format and the known plug-ins. openHost then puts a document component in a window and
 * returns once its first two nodes are on the canvas. From there add puts in more nodes and render
 * runs a graph block by block, taking notes from the opened host's player through midiSource and
 * leaving the result in recordedMidi. TearDown undoes this in reverse, with the host gone before
 * the application object.
 */
#include "HostFixture.h"
#include "PostedMessages.h"
#include "format/InternalPlugin.h"

namespace
{
// JUCE takes a non-null createInstance as the sign of a standalone application. The function can
// return null because SetUp makes the application object itself.
juce::JUCEApplicationBase* noApplication() { return nullptr; }
} // namespace

HostTestWindow::HostTestWindow (juce::KnownPluginList& kpl, std::vector<juce::PluginDescription> types)
    : Solvane::AppMainWindow ("Host test", juce::Colours::darkgrey, juce::DocumentWindow::allButtons),
      knownPlugins (kpl), internalTypes (std::move (types))
{
    setUsingNativeTitleBar (false);
}

HostTestWindow::~HostTestWindow()
{
    // The content was set without ownership, so this only detaches it and deletes nothing.
    clearContentComponent();
}

void HostTestWindow::hold (Solvane::Host::GraphDocumentComponent* component)
{
    holder = component;
    // The second argument makes the window fit itself to the component, so the size openHost gave
    // the component decides the window's. Null detaches the old content.
    setContentNonOwned (component, true);
}

void HostTestWindow::addPluginsToMenu (juce::PopupMenu& menu)
{
    if (holder != nullptr)
    {
        menu.addSectionHeader ("Plugins : ");
        // Ids follow the order of internalTypes from 1, and getChosenType relies on that to turn
        // an id back into a type.
        int id = 1;

        for (auto& type : internalTypes)
            menu.addItem (id++, type.name + " [ " + type.category + " ]");
    }

    menu.addSeparator();
    // The filtered list is kept because getChosenType looks the chosen entry up in it later.
    // Without the clear, building the menu again would double its entries.
    menuTypes.clear();

    for (auto& type : knownPlugins.getTypes())
        if (type.pluginFormatName != "Internal")
            menuTypes.add (type);

    juce::KnownPluginList::addToMenu (menu, menuTypes, juce::KnownPluginList::sortByCategory);
}

juce::PluginDescription HostTestWindow::getChosenType (int menuResult)
{
    // With three internal types, result 3 gives internalTypes[2], while 4 goes on to the known
    // plug-ins.
    if (menuResult >= 1 && menuResult <= (int) internalTypes.size())
        return internalTypes[(size_t) menuResult - 1];

    // An id that the known plug-ins' part did not hand out, such as 0 for a dismissed menu, gives
    // an index of -1 and so an empty description.
    const auto index = juce::KnownPluginList::getIndexChosenByMenu (menuTypes, menuResult);
    return juce::isPositiveAndBelow (index, menuTypes.size()) ? menuTypes[index] : juce::PluginDescription();
}

TestProcessor::Shape HostFixture::shapeNamed (const juce::String& name)
{
    using Set = juce::AudioChannelSet;

    if (name == "Two Bus Synth")
        return { name, { Set::stereo(), Set::stereo() }, { Set::stereo() }, true, false };
    if (name == "Midi Only")
        return { name, {}, {}, true, false };
    if (name == "Bypassable")
        return { name, { Set::stereo() }, { Set::stereo() }, false, false, true };
    if (name == "Velmont")
        return { name, { Set::stereo() }, { Set::stereo() } };
    if (name == "No Editor")
        return { name, { Set::stereo() }, { Set::stereo() }, false, false, false, false };
    if (name == "Mono Or Stereo")
        return { name, { Set::stereo() }, { Set::stereo(), Set::stereo() }, false, false, false, true, true, 3 };
    if (name == "Midi Through")
        return { name, {}, {}, true, true };

    // Names without a case above, such as "Test Effect", get one stereo bus each way under their
    // own name.
    return { name, { Set::stereo() }, { Set::stereo() } };
}

std::vector<Solvane::Host::InternalPluginFormat::Creator> HostFixture::testCreators()
{
    std::vector<Solvane::Host::InternalPluginFormat::Creator> creators;

    // Each creator captures a pointer to a string literal, which lives as long as the program, so
    // it can be called at any time after this function returns. Each call makes a new processor.
    for (auto name : { "Test Effect", "Two Bus Synth", "Midi Only", "Bypassable", "Velmont", "No Editor",
                       "Mono Or Stereo", "Midi Through",
                       "A Processor With A Name So Long That No Box Could Hold It On One Line" })
        creators.push_back ([name]
        {
            return std::make_unique<Solvane::Host::InternalPlugin> (std::make_unique<TestProcessor> (shapeNamed (name)));
        });

    return creators;
}

void HostFixture::SetUp()
{
    prompts.reset();
    // HOME changes before the application object is made, so that its settings file is looked for
    // in the test's folder.
    setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
    previousFactory = juce::JUCEApplicationBase::createInstance;
    juce::JUCEApplicationBase::createInstance = &noApplication;
    app = std::make_unique<HostTestApp>();

    auto format = std::make_unique<Solvane::Host::InternalPluginFormat> (true);
    format->addInternalPlugin (testCreators());
    // The plain pointer is taken before release() hands the format to the manager, which owns it
    // from then on.
    internalFormat = format.get();
    formatManager.addFormat (format.release());

    for (auto& type : internalFormat->getAllTypes())
        knownPlugins.addType (type);
}

void HostFixture::TearDown()
{
    closeHost();
    // What the closed host posted runs while the application object it may reach is still there.
    handlePostedMessages();
    app.reset();
    juce::JUCEApplicationBase::createInstance = previousFactory;
    Solvane::UserPrompts::setInstance (&prompts);
}

void HostFixture::configureLikeAStereoDevice (Solvane::Host::PluginGraph& graph)
{
    graph.graph.setPlayConfigDetails (0, 2, 48000.0, 512);
}

Solvane::Host::GraphDocumentComponent& HostFixture::openHost (int width, int height)
{
    window = std::make_unique<HostTestWindow> (knownPlugins, internalFormat->getAllTypes());
    host = std::make_unique<Solvane::Host::GraphDocumentComponent> (formatManager, deviceManager, knownPlugins);
    // This has to come before pumpUntil runs any messages, because the output node made by one of
    // them would otherwise miss its two channels.
    configureLikeAStereoDevice (*host->graph);
    host->setSize (width, height);
    window->hold (host.get());
    window->setTopLeftPosition (0, 0);
    window->setVisible (true);
    midiSource = &host->getPlayer().getMidiMessageCollector();
    // The collector needs a sample rate before it can place messages in a block.
    midiSource->reset (48000.0);

    // The new document makes its input and output nodes a message or more later, marks itself unchanged after them,
    // and the canvas shows them after that: a test starts from there, however long the machine takes.
    const auto opened = [this]
    {
        return host->graph->graph.getNumNodes() == 2 && ! host->graph->hasChangedSinceSaved()
               && host->graphPanel->getNumNodeComponents() == 2;
    };
    // A fatal assertion can't be used in a function that returns a reference, so the failure is
    // recorded and the test goes on.
    if (! pumpUntil (opened))
        ADD_FAILURE() << "the new document never showed its input and output";
    return *host;
}

void HostFixture::closeHost()
{
    // The window refers to the component without owning it, so it lets go while the component
    // still exists.
    if (window != nullptr)
        window->hold (nullptr);

    host.reset();
    window.reset();
    // The collector belonged to the host's player. With null here, render feeds the graph empty
    // MIDI.
    midiSource = nullptr;
}

juce::AudioProcessorGraph::Node::Ptr HostFixture::add (Solvane::Host::PluginGraph& graph, const juce::String& name,
                                                       juce::Point<double> position)
{
    // A name the format doesn't know adds nothing, so the count stays put and the wait below ends
    // in the failure.
    const auto before = graph.graph.getNumNodes();

    for (auto& type : internalFormat->getAllTypes())
        if (type.name == name)
            graph.addPlugin (type, position);

    // The node comes with a message: on a busy machine that may take long. The newest node is the last one.
    if (! pumpUntil ([&] { return graph.graph.getNumNodes() > before; }))
    {
        ADD_FAILURE() << "no node was made for " << name;
        return nullptr;
    }
    return graph.graph.getNodes().getLast();
}

void HostFixture::render (juce::AudioProcessorGraph& graph, int blocks, int blockSize, double sampleRate)
{
    graph.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    graph.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    recordedMidi.clear();

    for (int b = 0; b < blocks; ++b)
    {
        // The graph replaces the contents of this buffer with its own MIDI output, so what is
        // recorded after processBlock is output and not the notes fed in.
        juce::MidiBuffer midi;

        if (midiSource != nullptr)
            midiSource->removeNextBlockOfMessages (midi, blockSize);

        buffer.clear();
        graph.processBlock (buffer, midi);

        // With 512-sample blocks, an event at sample 10 of the second block is recorded at 522.
        for (const auto metadata : midi)
            recordedMidi.emplace_back (b * blockSize + metadata.samplePosition, metadata.getMessage());
    }
}
