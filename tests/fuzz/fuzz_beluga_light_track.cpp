// Reads arbitrary bytes as a track file (".belugatra") into a track and plays it.
#include "BelugaLightsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace Solvane::Beluga;
    auto project = BelugaLightsFuzz::makeProject();
    auto& track = project->addTrack ("Fuzz");
    juce::String error;
    if (! applyTrackToVarTarget (BelugaLightsFuzz::parse (data, size), &track, error))
    {
        if (track.name != "Fuzz" || ! track.chain->devices.empty())
            std::abort(); // a refused file changes nothing
        return 0;
    }

    BelugaLightsFuzz::checkRoundTrip (serializeTrack (&track), [&project] (const juce::var& v)
    {
        Track again (&project->runtime, &project->output, "Again");
        applyTrackToVarTarget (v, &again);
        return serializeTrack (&again);
    });
    BelugaLightsFuzz::play (*project, BelugaLightsFuzz::chainPlayFirings);
    return 0;
}
