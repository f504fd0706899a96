// Reads arbitrary bytes as a chain file (".belugacha") and runs the chain in a track.
#include "BelugaLightsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace Solvane::Beluga;
    juce::String error;
    auto chain = deserializeChain (BelugaLightsFuzz::parse (data, size), error);
    if (error.isNotEmpty() && ! chain->devices.empty())
        std::abort(); // a refused file changes nothing

    BelugaLightsFuzz::checkRoundTrip (serializeChain (chain.get()),
                                      [] (const juce::var& v) { return serializeChain (deserializeChain (v).get()); });

    auto project = BelugaLightsFuzz::makeProject();
    auto& track = project->addTrack ("Fuzz");
    for (auto& device : chain->devices)
        track.chain->insert ((int) track.chain->devices.size(), std::move (device));
    BelugaLightsFuzz::play (*project, BelugaLightsFuzz::chainPlayFirings);
    return 0;
}
