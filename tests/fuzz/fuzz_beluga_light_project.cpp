// Reads arbitrary bytes as a light-effect project (".belugaeff") the way the Light Effects page does
// and plays it.
#include "BelugaLightsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace Solvane::Beluga;
    auto project = BelugaLightsFuzz::makeProject();
    project->addTrack ("Before");
    juce::String error;
    if (! applyProject (BelugaLightsFuzz::parse (data, size), *project, error))
    {
        if (project->tracks.size() != 1 || project->tracks[0]->name != "Before" || project->runtime.bpm != 120)
            std::abort(); // a refused file changes nothing
        return 0;
    }
    if (project->tracks.empty() || project->runtime.bpm < 20 || project->runtime.bpm > 999)
        std::abort();

    BelugaLightsFuzz::checkRoundTrip (serializeProject (project.get()), [] (const juce::var& v)
    {
        auto again = BelugaLightsFuzz::makeProject();
        juce::String ignored;
        applyProject (v, *again, ignored);
        return serializeProject (again.get());
    });
    BelugaLightsFuzz::play (*project);
    return 0;
}
