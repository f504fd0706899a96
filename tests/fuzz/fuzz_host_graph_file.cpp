// Reads arbitrary bytes as a plug-in graph file: nothing may crash or allocate what the file
// merely claims, a refused file leaves the graph as it was, and a graph that loads is written
// out again in a form that loads back.
#include "FuzzSupport.h"
#include "format/InternalPluginFormat.h"
#include "graph/PluginGraph.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Without a screen, before the runtime starts: a loaded file reopens the windows it marks open,
    // and the loader, not a window per input, is what is fuzzed here.
    static const bool headless = unsetenv ("DISPLAY") == 0;
    juce::ignoreUnused (headless);

    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("solvane-fuzz-graph-" + juce::String ((int) getpid()) + ".filtergraph");
    file.replaceWithData (data, size);

    // The format lists the built-in processors by making one of each, and keeps nothing of an input:
    // made once, and gone at exit before the runtime (registered once the first input has ended).
    static juce::AudioPluginFormatManager* formatsOnce = nullptr;
    struct DeleteFormatsAtExit
    {
        ~DeleteFormatsAtExit()
        {
            static const bool registered = std::atexit ([] { delete formatsOnce; }) == 0;
            juce::ignoreUnused (registered);
        }
    } deleteFormatsAtExit;
    fuzz::InputScope scope;

    if (formatsOnce == nullptr)
    {
        formatsOnce = new juce::AudioPluginFormatManager();
        formatsOnce->addFormat (new Solvane::Host::InternalPluginFormat (true));
    }

    auto& formats = *formatsOnce;

    Solvane::Host::PluginGraph graph (formats);
    fuzz::deliverPending();
    const auto before = graph.createXml()->toString();

    if (graph.loadFrom (file, false).failed())
    {
        if (graph.createXml()->toString() != before)
            std::abort();

        return 0;
    }

    fuzz::deliverPending();
    const auto written = graph.createXml();

    Solvane::Host::PluginGraph again (formats);
    fuzz::deliverPending();

    if (again.restoreFromXml (*written).failed())
        std::abort();

    if (again.createXml()->toString() != written->toString())
        std::abort();

    return 0;
}
