#include "HeronSyncJob.h"
#include "HeronSyncCodes.h"
#include "common/UserPrompts.h"

namespace Solvane
{
HeronSyncJob::HeronSyncJob (AppEnvironment* environmentToUse, Device* deviceToUse, Heron::ParameterState* stateToUse,
                            const Heron::HeronReservedBytes* reservedToUse, bool read)
    : WorkerJob (environmentToUse, deviceToUse), state (stateToUse), reserved (reservedToUse), readDirection (read)
{
    statusText = "Device Settings";
}

bool HeronSyncJob::tick()
{
    const auto total = (int) Heron::syncParam.size();

    if (waiting)
    {
        if (waitTicks++ >= giveUpAfterTicks)
        {
            waiting = false; // given up: the next pass sends the next group
            ++givenUp;
        }
        else if (waitTicks % resendEveryTicks == 0)
        {
            send (juce::MidiMessage (lastMessage.data(), (int) lastMessage.size()), "Resend Request");
        }

        return true;
    }

    if (finished)
    {
        setProgress (total, total);
        return finish();
    }

    const auto message = Heron::makeParamCommand (Heron::syncParam[position], state, readDirection, reserved);
    lastMessage.assign (message.getRawData(), message.getRawData() + message.getRawDataSize());
    send (message, {});
    waiting = true;
    statusText = "Device Settings";
    setProgress (sent++, total);
    finished = ++position >= Heron::syncParam.size();
    waitTicks = 0;
    return true;
}

bool HeronSyncJob::finish()
{
    if (device == nullptr)
        return false;

    const bool complete = givenUp == 0;

    if (readDirection)
        device->setSynced (complete);
    else
        device->setUpdated (complete);

    if (! complete)
    {
        const auto total = (int) Heron::syncParam.size();
        const auto text = juce::String (givenUp) + " of " + juce::String (total)
                          + (readDirection ? " groups were not read from the controller." : " groups may not have reached the controller.");
        juce::Logger::writeToLog ("HeronSyncThreadV010000: " + text);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, readDirection ? "Sync Incomplete" : "Loading Incomplete",
                                                text, "OK");
    }

    device->setStatus (DEVICE_READY);
    return false;
}

void HeronSyncJob::cancelled()
{
    if (device != nullptr)
        device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
