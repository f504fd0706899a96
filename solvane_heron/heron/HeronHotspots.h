#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Solvane::Heron
{
constexpr int numHotspots = 45;

/** Where each control sits on the Device Map picture, as fractions of its width (x, width) and
    height (y, height): knobs 1-9, faders 1-9, parts 1-4, pads 1-16, then the ribbon, the DAW
    buttons, the keyboard, the MOD CV, gate and keyboard CV outputs and the pedal input. The
    picture is drawn from the same table. */
extern const juce::Rectangle<float> hotspots[numHotspots];

/** Hotspots below this one belong to knobs, faders, parts and pads, which only a preset edits. */
constexpr int firstGlobalHotspot = 38;
} // namespace Solvane::Heron
