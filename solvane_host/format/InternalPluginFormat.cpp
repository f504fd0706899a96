/*
 * Makes internal processors by name from a list of creators. The constructor registers the graph's
 * MIDI input and audio output, then the built-in processors if asked, and creation requests later
 * search that list by description name.
 */
#include "InternalPluginFormat.h"
#include "BuiltInProcessors.h"

namespace Solvane::Host
{
namespace
{
// The graph's I/O processor is already a plug-in instance, so it needs no InternalPlugin around
// it.
std::unique_ptr<juce::AudioPluginInstance> makeIoProcessor (juce::AudioProcessorGraph::AudioGraphIOProcessor::IODeviceType type)
{
    return std::make_unique<juce::AudioProcessorGraph::AudioGraphIOProcessor> (type);
}
} // namespace

InternalPluginFormat::InternalPluginFactory::InternalPluginFactory (std::initializer_list<Creator> list)
{
    for (auto& creator : list)
        add (creator);
}

void InternalPluginFormat::InternalPluginFactory::add (const Creator& creator)
{
    // Both vectors grow together, because createInstance uses a position in one as the index into
    // the other. The creator must return an instance: it is called here once for its description
    // and the result is dropped.
    creators.push_back (creator);
    descriptions.push_back (creator()->getPluginDescription());
}

std::unique_ptr<juce::AudioPluginInstance> InternalPluginFormat::InternalPluginFactory::createInstance (const juce::String& name) const
{
    // Case is ignored and the first match wins, so a later creator with the same name is not
    // reached.
    for (size_t i = 0; i < descriptions.size(); ++i)
        if (descriptions[i].name.equalsIgnoreCase (name))
            return creators[i]();

    return nullptr;
}

// The order is relied on: PluginGraph::newDocument takes type 0 as the MIDI input and type 1 as
// the audio output.
InternalPluginFormat::InternalPluginFormat (bool withBuiltInPlugins)
    : factory ({ [] { return makeIoProcessor (juce::AudioProcessorGraph::AudioGraphIOProcessor::midiInputNode); },
                 [] { return makeIoProcessor (juce::AudioProcessorGraph::AudioGraphIOProcessor::audioOutputNode); } })
{
    if (withBuiltInPlugins)
        addInternalPlugin (builtInProcessorCreators());
}

void InternalPluginFormat::addInternalPlugin (std::initializer_list<Creator> creators)
{
    for (auto& creator : creators)
        factory.add (creator);
}

void InternalPluginFormat::addInternalPlugin (const std::vector<Creator>& creators)
{
    for (auto& creator : creators)
        factory.add (creator);
}

std::unique_ptr<juce::AudioPluginInstance> InternalPluginFormat::createInstance (const juce::String& name) const
{
    return factory.createInstance (name);
}

void InternalPluginFormat::createPluginInstance (const juce::PluginDescription& description, double, int,
                                                 PluginCreationCallback callback)
{
    // Just the name selects the creator; the identifier in the description plays no part. The
    // callback runs before this method returns.
    if (auto instance = factory.createInstance (description.name))
        callback (std::move (instance), {});
    else
        callback (nullptr, invalidNameMessage);
}
} // namespace Solvane::Host
