// Reads arbitrary bytes as a chain file (".belugacha") and plays the chain in a track: presses,
// releases, stops and clock steps. The inputs are fuzz_beluga_light_chain's (run-fuzzers.sh shares its
// corpus); a file that is refused or holds no operator has nothing to play and builds no project.
#include "BelugaLightsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace Solvane::Beluga;
    juce::String error;
    auto chain = deserializeChain (BelugaLightsFuzz::parse (data, size), error);
    if (error.isNotEmpty() || chain->devices.empty())
        return 0;

    auto project = BelugaLightsFuzz::makeProject();
    auto& track = project->addTrack ("Fuzz");
    for (auto& device : chain->devices)
        track.chain->insert ((int) track.chain->devices.size(), std::move (device));
    BelugaLightsFuzz::play (*project, BelugaLightsFuzz::chainPlayFirings);
    return 0;
}
