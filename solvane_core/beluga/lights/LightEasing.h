#pragma once

namespace Solvane::Beluga
{
/** The pinch easing that Pattern and Copy bend their step times with: 0 is even, positive
    crowds the early steps, negative the late ones; bilateral mirrors it about the middle. */
class LightEasing
{
public:
    static double exponent (double pinch);

    /** The eased fraction for a fraction u (clamped to 0..1). */
    static double ease (double u, double pinch, bool bilateral);

    /** total x ease (t / total), or t itself when total is not above 0. */
    static double warp (double t, double total, double pinch, bool bilateral);
};
} // namespace Solvane::Beluga
