// Reads arbitrary bytes as a chain file (".belugacha"): a refused file changes nothing, and what is
// read writes out and reads back alike. Nothing is played (fuzz_beluga_light_chain_play plays the
// same inputs), so each input costs only its reading.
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
    return 0;
}
