#pragma once

#include <juce_core/juce_core.h>

/**
    After a controller's bootloader acknowledged the end of a firmware upload, the controller restarts into its new
    firmware: its bootloader leaves the device list. This watch holds the upload's result for a number of hub ticks
    and says whether the bootloader went (up to date) or is still listed once they have passed (it never restarted).
    Stepped once per hub tick with what the device list shows; it keeps no clock of its own.
*/
class BootloaderLeaveWatch
{
public:
    enum class Verdict
    {
        idle,     // nothing is watched
        watching, // the bootloader is still listed and the time is not up
        left,     // the bootloader went: the controller restarted
        stayed    // still listed after every tick of the watch
    };

    explicit BootloaderLeaveWatch (int ticksToWatch) : ticks (ticksToWatch) {}

    /** Starts watching the controller whose upload has ended; one watched at a time, a new one replaces it. */
    void start (const juce::String& deviceName, const juce::String& description);

    /** One hub tick: whether the watched bootloader is still listed. A verdict other than watching ends the watch. */
    Verdict step (bool stillListed);

    bool isWatching() const noexcept { return watching; }
    const juce::String& getDeviceName() const noexcept { return name; }
    const juce::String& getDescription() const noexcept { return controller; }

private:
    const int ticks;
    int ticksWatched = 0;
    bool watching = false;
    juce::String name, controller;
};
