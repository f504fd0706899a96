#include "LightOutput.h"

#include "LightScheduler.h"
#include "common/AppEnvironment.h"

namespace Solvane::Beluga
{
namespace
{
    const juce::uint8 header[] = { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F };

    juce::MidiMessage frame (juce::uint8 command, const std::vector<juce::uint8>& arguments)
    {
        std::vector<juce::uint8> body (std::begin (header), std::end (header));
        body.push_back (command);
        body.insert (body.end(), arguments.begin(), arguments.end());
        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    }
} // namespace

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
    if (scheduler != nullptr)
        scheduler->unregisterScreen (&screen);
}

int LightOutput::ledForPosition (int position)
{
    if (position >= 1 && position <= 8)
        return position - 1;

    const int row = position / 10, column = position % 10;

    if (position < 100 && row >= 1 && row <= 8 && column >= 1 && column <= 9)
        return column == 9 ? 9 * row + 7 : 9 * row + column - 2;

    return -1;
}

void LightOutput::send (const std::vector<RawUpdate>& updates)
{
    if (env == nullptr)
        return;

    std::vector<juce::uint8> entries;
    int count = 0;

    auto flush = [&]
    {
        if (count > 0)
            env->sendToMidiOutputs (frame (0x70, entries), "Light FX");

        entries.clear();
        count = 0;
    };

    for (const auto& update : updates)
    {
        const int led = ledForPosition (update.position);

        if (led < 0)
            continue;

        entries.insert (entries.end(), { (juce::uint8) 3, (juce::uint8) led, (juce::uint8) widen (update.r & 63),
                                         (juce::uint8) widen (update.g & 63), (juce::uint8) widen (update.b & 63) });

        if (++count == maxEntriesPerMessage)
            flush();
    }

    flush();
}

void LightOutput::clearAll()
{
    if (env != nullptr)
        env->sendToMidiOutputs (frame (0x6C, { 0x00 }), "Light FX");
}
} // namespace Solvane::Beluga
