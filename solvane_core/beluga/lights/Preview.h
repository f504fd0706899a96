#pragma once

#include "Device.h"
#include "Screen.h"

#include <set>

namespace Solvane::Beluga
{
class LightScheduler;

/** A pass-through tap that also draws what passes on a screen of its own, composited at the
    scheduler's frames and reported to `onUpdate` (the card's picture). */
class Preview : public Device
{
public:
    Preview();
    ~Preview() override;

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    /** Moves the screen to the scheduler of the runtime the Preview is now wired to. */
    void rewire() override;

    Screen::EmitFunction onUpdate;
    Screen screen;
    LightScheduler* registeredScheduler = nullptr;

    static std::set<Preview*> instances;
};
} // namespace Solvane::Beluga
