#include "Hold.h"

#include "LightTiming.h"

namespace Solvane::Beluga
{
Hold::Hold() : Hold (Time(), 1.0, HoldType::Trigger, false) {}

Hold::Hold (Time t, double g, HoldType m, bool r) : Device ("hold", "Hold"), time (LightTiming::bounded (t, 1, 30000)), gate (g), holdMode (m), release (r) {}

void Hold::scheduleEnd (const Signal& key, Color color, double period)
{
    schedule ([this, key, color]
    {
        const auto found = pressColors.find (key);
        if (found == pressColors.end() || found->second != color)
            return;
        if (holdMode == HoldType::Minimum)
        {
            auto& state = states[key];
            if (state == 0)
            {
                state = 2;
                return;
            }
        }
        Signal off = key;
        off.hasPosition = true;
        invokeExit (SignalList (off));
    }, now() + period);
}

void Hold::midiProcess (SignalList list)
{
    const double period = LightTiming::period (durationMs (time) * gate);
    SignalList out;
    for (const auto& signal : list.signals)
    {
        Signal key = signal;
        key.color = Color();
        if (signal.isOn())
            pressColors[key] = signal.color;

        if (holdMode == HoldType::Minimum)
        {
            if (signal.isOn())
            {
                states[key] = 0;
                scheduleEnd (key, signal.color, period);
                out.signals.push_back (signal);
                continue;
            }
            auto& state = states[key];
            if (state == 0)
                state = 1;
            else if (state == 2)
                out.signals.push_back (signal);
            continue;
        }

        const bool trigger = release ? signal.isOff() : signal.isOn();
        if (! trigger)
            continue;
        const auto found = pressColors.find (key);
        if (found == pressColors.end())
            continue;

        Signal lit = signal;
        lit.color = found->second;
        if (holdMode != HoldType::Infinite)
            scheduleEnd (key, lit.color, period);
        out.signals.push_back (std::move (lit));
    }
    invokeExit (std::move (out));
}

void Hold::stopped()
{
    pressColors.clear();
    states.clear();
}

std::unique_ptr<Device> Hold::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Hold> (time, gate, holdMode, release));
}
} // namespace Solvane::Beluga
