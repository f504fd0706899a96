/*
 * Keeps one record per device pointer in a function-local static map. begin stores or overwrites
 * it, toldBefore copies its boxes and leaves it in place, and take hands it over and removes it,
 * so a second take gets an empty Load.
 */
#include "ProjectLoadLog.h"

#include <map>

namespace Solvane
{
namespace
{
    std::map<const Device*, ProjectLoadLog::Load>& loads()
    {
        static std::map<const Device*, ProjectLoadLog::Load> underWay;
        return underWay;
    }
} // namespace

void ProjectLoadLog::begin (const Device* device, const juce::String& path, std::vector<UserPrompts::BoxText> toldBefore)
{
    if (device != nullptr)
        loads()[device] = { path, std::move (toldBefore) };
}

std::vector<UserPrompts::BoxText> ProjectLoadLog::toldBefore (const Device* device)
{
    const auto found = loads().find (device);
    return found != loads().end() ? found->second.told : std::vector<UserPrompts::BoxText> {};
}

ProjectLoadLog::Load ProjectLoadLog::take (const Device* device)
{
    const auto found = loads().find (device);
    if (found == loads().end())
        return {};

    // Moved out before the erase, which destroys the entry and invalidates found.
    auto load = std::move (found->second);
    loads().erase (found);
    return load;
}
} // namespace Solvane
