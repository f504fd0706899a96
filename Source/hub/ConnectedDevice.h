#pragma once

#include "MidiDeviceListEntry.h"
#include "Device.h"

/** One controller that discovery has found: its device-table entry and its ports. */
class ConnectedDevice : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ConnectedDevice>;

    /** No status has had its one-time action yet. */
    static constexpr int noConnectionState = -1;

    explicit ConnectedDevice (Solvane::Device* d) : device (d) {}

    ~ConnectedDevice() override
    {
        outputs.clear();
        inputs.clear();
    }

    Solvane::Device* device = nullptr;
    int connectionState = noConnectionState;
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputs;
    juce::ReferenceCountedArray<MidiDeviceListEntry> outputs;
    int firmwareVersion = -1;
    int bootloaderVersion = -1;

    JUCE_DECLARE_NON_COPYABLE (ConnectedDevice)
};
