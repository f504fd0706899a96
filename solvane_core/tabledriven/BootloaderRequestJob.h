#pragma once

#include "common/WorkerJob.h"

namespace Solvane::TableDriven
{
/**
    Asks a controller again and again to restart into its bootloader: on the first
    of every five 100 ms passes, until somebody stops it. It reads no reply: the
    hub notices the controller leave and come back in its bootloader. A model
    gives its name and its request message.
*/
class BootloaderRequestJob : public WorkerJob
{
public:
    BootloaderRequestJob (AppEnvironment* environment, Device* device, const juce::String& modelName,
                          const juce::MidiMessage& request);

    bool tick() override;
    void cancelled() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    int getRequestsSent() const noexcept { return requestsSent; }

    static constexpr int tickIntervalMs = 100;
    static constexpr int requestEveryTicks = 5;

private:
    const juce::MidiMessage request;
    const juce::String requestDescription;
    int tickCount = 0;
    int requestsSent = 0;
};
} // namespace Solvane::TableDriven
