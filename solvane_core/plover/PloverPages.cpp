/*
 * Turns a page index into a newly made page bound to the given implementation. An index other than
 * 0, 1 or 2 gives nullptr, so callers have to check the result.
 */
#include "PloverPages.h"
#include "PloverControllerV010000.h"
#include "PloverDeviceImpV010000.h"
#include "PloverDeviceSettingsV010000.h"
#include "PloverTrackloomV010000.h"

namespace Solvane
{
std::unique_ptr<juce::Component> PloverPages::create (int index, PloverDeviceImpV010000& owner)
{
    switch (index)
    {
        case 0: return std::make_unique<PloverTrackloomV010000> (owner);
        case 1: return std::make_unique<PloverControllerV010000> (owner);
        case 2: return std::make_unique<PloverDeviceSettingsV010000> (owner);
        default: return nullptr;
    }
}
} // namespace Solvane
