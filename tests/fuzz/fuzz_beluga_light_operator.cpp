// Reads arbitrary bytes as an operator file (".belugadev"), runs the operator in a track, and checks
// that what it writes reads back the same.
#include "BelugaLightsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace Solvane::Beluga;
    juce::String error;
    auto device = deserializeDevice (BelugaLightsFuzz::parse (data, size), error);
    if (device == nullptr)
        return 0;

    BelugaLightsFuzz::checkRoundTrip (serializeDevice (device.get()),
                                      [] (const juce::var& v) { return serializeDevice (deserializeDevice (v).get()); });

    auto project = BelugaLightsFuzz::makeProject();
    auto& track = project->addTrack ("Fuzz");
    track.chain->insert (0, std::move (device));
    BelugaLightsFuzz::play (*project);
    return 0;
}
