#include "PloverPages.h"
#include "PloverDeviceImpV010000.h"
#include "common/PlaceholderPage.h"

namespace Solvane
{
std::unique_ptr<juce::Component> PloverPages::create (int index, PloverDeviceImpV010000& owner)
{
    return std::make_unique<PlaceholderPage> ("Harlun Plover", owner.getPageName (index));
}
} // namespace Solvane
