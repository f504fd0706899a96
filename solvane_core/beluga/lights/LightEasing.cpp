#include "LightEasing.h"

#include <algorithm>
#include <cmath>

namespace Solvane::Beluga
{
double LightEasing::exponent (double pinch)
{
    return pinch < 0.0 ? (1.0 / (1.0 - pinch) - 1.0) * 0.9 + 1.0 : pinch * 4.0 / 3.0 + 1.0;
}

double LightEasing::ease (double u, double pinch, bool bilateral)
{
    const double e = exponent (pinch);
    u = std::clamp (u, 0.0, 1.0);
    const auto bend = [e] (double v) { return 1.0 - std::pow (1.0 - std::pow (v, e), 1.0 / e); };
    if (! bilateral)
        return bend (u);
    if (u < 0.5)
        return 0.5 * bend (2.0 * u);
    return 1.0 - 0.5 * bend (2.0 * (1.0 - u));
}

double LightEasing::warp (double t, double total, double pinch, bool bilateral)
{
    if (! (total > 0.0))
        return t;
    return total * ease (t / total, pinch, bilateral);
}
} // namespace Solvane::Beluga
