#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
class PloverDeviceImpV010000;

/** Makes the Plover's pages: 0 Trackloom, 1 Controller, 2 Device Settings. */
struct PloverPages
{
    static std::unique_ptr<juce::Component> create (int index, PloverDeviceImpV010000& owner);
};
} // namespace Solvane
