/*
 * Recolours lit signals through HSV. midiProcess() passes each lit colour to toned(), which
 * adjusts hue, saturation and value and converts back to 6-bit channels through channel().
 */
#include "Tone.h"

#include "Hsv.h"

#include <cmath>

namespace Solvane::Beluga
{
namespace
{
    // Rounded half away from zero, then clamped; any setting (even NaN or huge) gives a channel.
    std::uint8_t channel (double x)
    {
        const double r = std::round (x);

        // Written as a negation so that NaN also ends here, before the integer cast.
        if (! (r > 0.0))
            return 0;

        return r >= 63.0 ? 63 : (std::uint8_t) r;
    }

    Color toned (const Color& c, double hueShift, double satHigh, double satLow, double valHigh, double valLow)
    {
        const auto hsv = Hsv::of (c);
        const double h = std::fmod (hsv.h + hueShift + 360.0, 360.0);
        // Maps 0..1 onto satLow..satHigh: 0.5 with low 0.2 and high 1 gives 0.6. Value is scaled
        // likewise, then to 63.
        const double s = hsv.s * (satHigh - satLow) + satLow;
        const double w = (hsv.v * (valHigh - valLow) + valLow) * 63.0;

        const double k = std::floor (h / 60.0);
        const double f = h / 60.0 - k;
        int sector = 0;

        // A hue that isn't finite stays in sector 0, as it can't be cast to int. A shift below
        // -360 can leave h negative: -30 gives k = -1 and sector 5, the same as 330.
        if (std::isfinite (k))
        {
            sector = (int) std::fmod (k, 6.0);
            if (sector < 0)
                sector += 6;
        }

        const auto v = channel (w), p = channel ((1.0 - s) * w), q = channel ((1.0 - f * s) * w),
                   t = channel ((1.0 - (1.0 - f) * s) * w);

        // Hue 90 at full saturation and value has sector 1 and f = 0.5, so q is 31.5 rounded to 32
        // and the colour is { 32, 63, 0 }.
        switch (sector)
        {
            case 0: return { v, t, p };
            case 1: return { q, v, p };
            case 2: return { p, v, t };
            case 3: return { p, q, v };
            case 4: return { t, p, v };
            default: return { v, p, q };
        }
    }
} // namespace

void Tone::midiProcess (SignalList list)
{
    // Off signals stay black; a valLow above 0 would otherwise turn a release into a light.
    for (auto& s : list.signals)
        if (s.isOn())
            s.color = toned (s.color, hue, satHigh, satLow, valHigh, valLow);

    invokeExit (std::move (list));
}

std::unique_ptr<Device> Tone::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Tone> (hue, satHigh, satLow, valHigh, valLow));
}
} // namespace Solvane::Beluga
