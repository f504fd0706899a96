/*
 * Drops lit signals too far from the target colour; releases pass unchecked, so a light that got
 * through can still be turned off.
 */
#include "ColorFilter.h"

#include "Hsv.h"

#include <cmath>

namespace Solvane::Beluga
{
void ColorFilter::midiProcess (SignalList list)
{
    SignalList kept;
    // Brings negative hues into range: -30 becomes 330.
    const double targetHue = std::fmod (hue + 360.0, 360.0);

    for (auto& s : list.signals)
    {
        if (s.isOn())
        {
            const auto hsv = Hsv::of (s.color);
            // The shorter way round the hue circle, scaled to 0..1: 350 against 10 gives (180 -
            // 160) / 180 = 0.11.
            const double distance = (180.0 - std::abs (std::abs (hsv.h - targetHue) - 180.0)) / 180.0;

            if (! (distance <= hueT && std::abs (hsv.s - saturation) <= satT && std::abs (hsv.v - value) <= valT))
                continue;
        }

        kept.signals.push_back (std::move (s));
    }

    invokeExit (std::move (kept));
}

std::unique_ptr<Device> ColorFilter::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<ColorFilter> (hue, saturation, value, hueT, satT, valT));
}
} // namespace Solvane::Beluga
