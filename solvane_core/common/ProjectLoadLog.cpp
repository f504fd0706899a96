#include "ProjectLoadLog.h"

#include <map>

namespace Solvane
{
namespace
{
    std::map<const Device*, juce::String>& loads()
    {
        static std::map<const Device*, juce::String> underWay;
        return underWay;
    }
} // namespace

void ProjectLoadLog::begin (const Device* device, const juce::String& path)
{
    if (device != nullptr)
        loads()[device] = path;
}

juce::String ProjectLoadLog::take (const Device* device)
{
    const auto found = loads().find (device);
    if (found == loads().end())
        return {};

    auto path = found->second;
    loads().erase (found);
    return path;
}
} // namespace Solvane
