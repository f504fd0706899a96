#pragma once

#include "Screen.h"

#include <memory>
#include <vector>

namespace Solvane
{
class AppEnvironment;
}

namespace Solvane::Beluga
{
class LightScheduler;

/** Lights the controller: owns the screen the scheduler feeds and sends its changes as LED colour SysEx. */
class LightOutput
{
public:
    LightOutput (AppEnvironment* env, LightScheduler* scheduler);
    ~LightOutput();

    LightOutput (const LightOutput&) = delete;
    LightOutput& operator= (const LightOutput&) = delete;

    /** Sends the updates of positions with an LED, at most 38 entries a message. */
    void send (const std::vector<RawUpdate>& updates);

    /** Switches every LED off; the pixels keep their state. */
    void clearAll();

    /** Whether what the output sends reaches the controller. Its page turns this off while it is
        hidden: the controller then shows another mode, whose LEDs are not the engine's to change. */
    void setReachesController (bool reaches) noexcept { reachesController = reaches; }
    bool isReachingController() const noexcept { return reachesController; }

    Screen& getScreen() { return screen; }

    /** The controller's LED number of a position, or -1 where there is none. */
    static int ledForPosition (int position);

    /** A 6-bit channel widened to 7 bits so that 63 becomes 127. */
    static int widen (int channel) { return (channel << 1) | (channel >> 5); }

    static constexpr int maxEntriesPerMessage = 38;

    /** Expires with the output: lets a pattern preview that outlives its operator reach the LEDs safely. */
    std::weak_ptr<bool> aliveToken() const { return alive; }

    AppEnvironment* env = nullptr;
    LightScheduler* scheduler = nullptr;
    Screen screen;

private:
    bool reachesController = true;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace Solvane::Beluga
