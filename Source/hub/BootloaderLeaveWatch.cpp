/*
 * Counts steps after start() until the bootloader leaves the list or the ticks run out, then goes
 * idle.
 */
#include "BootloaderLeaveWatch.h"

void BootloaderLeaveWatch::start (const juce::String& deviceName, const juce::String& description)
{
    name = deviceName;
    controller = description;
    ticksWatched = 0;
    watching = true;
}

BootloaderLeaveWatch::Verdict BootloaderLeaveWatch::step (bool stillListed)
{
    if (! watching)
        return Verdict::idle;

    if (! stillListed)
    {
        watching = false;
        return Verdict::left;
    }

    // With ticks at 3, the third listed step answers stayed.
    if (++ticksWatched < ticks)
        return Verdict::watching;

    watching = false;
    return Verdict::stayed;
}
