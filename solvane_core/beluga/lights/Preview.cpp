/*
 * Draws passing signals on its own screen and hands the list on unchanged. midiProcess() fills the
 * pixels and asks the scheduler for a frame; the screen's emit then forwards the changes to
 * onUpdate. rewire() and the destructor keep the screen registered with at most one scheduler.
 */
#include "Preview.h"

#include "LightRuntime.h"
#include "LightScheduler.h"

namespace Solvane::Beluga
{
std::set<Preview*> Preview::instances;

Preview::Preview() : Device ("preview", "Preview")
{
    screen.emit = [this] (const std::vector<RawUpdate>& changed, const std::array<Color, Screen::numPositions>& all)
    {
        if (onUpdate)
            onUpdate (changed, all);
    };

    instances.insert (this);
}

Preview::~Preview()
{
    instances.erase (this);

    if (registeredScheduler != nullptr)
        registeredScheduler->unregisterScreen (&screen);
}

void Preview::midiProcess (SignalList list)
{
    // The screen has 101 pixels, so positions above 100 are not drawn but still pass on.
    for (const auto& s : list.signals)
        if (s.position <= 100)
            screen.pixels[s.position].midiEnter (s);

    if (runtime != nullptr && runtime->scheduler != nullptr)
        runtime->scheduler->requestEmit();

    invokeExit (std::move (list));
}

std::unique_ptr<Device> Preview::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Preview>());
}

void Preview::rewire()
{
    auto* scheduler = runtime != nullptr ? runtime->scheduler : nullptr;

    if (scheduler == registeredScheduler)
        return;

    // Leave the old scheduler before the pointer to it is overwritten, or it would keep this
    // screen registered.
    if (registeredScheduler != nullptr)
        registeredScheduler->unregisterScreen (&screen);

    registeredScheduler = scheduler;

    if (scheduler != nullptr)
        scheduler->registerScreen (&screen);
}
} // namespace Solvane::Beluga
