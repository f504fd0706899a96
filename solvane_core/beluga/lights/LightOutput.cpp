/*
 * Turns a screen's pixel changes into LED colour messages for the controller. The constructor
 * points the screen's emit callback at send and registers the screen, so frames from the scheduler
 * end here. Nothing is sent without an environment or while the controller is marked unreachable.
 */
#include "LightOutput.h"

#include "LightScheduler.h"
#include "beluga/BelugaMessages.h"
#include "common/AppEnvironment.h"

namespace Solvane::Beluga
{
LightOutput::LightOutput (AppEnvironment* environment, LightScheduler* lightScheduler)
    : env (environment), scheduler (lightScheduler)
{
    // The pixels start cleared and `last` black, so the first report lists only lit positions.
    screen.emit = [this] (const std::vector<RawUpdate>& updates, const std::array<Color, Screen::numPositions>&)
    {
        send (updates);
    };

    if (scheduler != nullptr)
        scheduler->registerScreen (&screen);
}

LightOutput::~LightOutput()
{
    // The scheduler keeps a bare pointer to the screen, so it must be removed before the screen
    // dies, and the scheduler must outlive this output.
    if (scheduler != nullptr)
        scheduler->unregisterScreen (&screen);
}

int LightOutput::ledForPosition (int position)
{
    if (position >= 1 && position <= 8)
        return position - 1;

    const int row = position / 10, column = position % 10;

    // Rows of nine follow the first eight LEDs: position 11 gives 8, 19 gives 16 and 89 gives 79.
    if (position < 100 && row >= 1 && row <= 8 && column >= 1 && column <= 9)
        return column == 9 ? 9 * row + 7 : 9 * row + column - 2;

    return -1;
}

void LightOutput::send (const std::vector<RawUpdate>& updates)
{
    if (env == nullptr || ! reachesController)
        return;

    std::vector<ColourSpec> entries;

    auto flush = [&]
    {
        if (! entries.empty())
            env->sendToMidiOutputs (sendColourSpec (entries.data(), (uint8) entries.size()), "Light FX");

        entries.clear();
    };

    for (const auto& update : updates)
    {
        const int led = ledForPosition (update.position);

        if (led < 0)
            continue;

        entries.push_back ({ 3, (uint8) led, (uint8) widen (update.r & 63), (uint8) widen (update.g & 63),
                             (uint8) widen (update.b & 63) });

        // Eighty updates with LEDs leave as messages of 38, 38 and 4, the remainder by the final
        // flush.
        if ((int) entries.size() == maxEntriesPerMessage)
            flush();
    }

    flush();
}

void LightOutput::clearAll()
{
    if (env != nullptr && reachesController)
        env->sendToMidiOutputs (fillAll (0), "Light FX");
}
} // namespace Solvane::Beluga
