#pragma once

#include "midi/MidiPortBackend.h"

/** One MIDI port of a connected controller. The port stays open while the entry lives. */
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& info) : deviceInfo (info) {}

    ~MidiDeviceListEntry() override
    {
        outDevice.reset();
        inDevice.reset();
    }

    juce::MidiDeviceInfo deviceInfo;
    // What the open input delivers to: it knows whose port this is. Outlives the port, which delivers until closed.
    std::unique_ptr<juce::MidiInputCallback> inTap;
    std::unique_ptr<MidiInputPort> inDevice;
    std::unique_ptr<MidiOutputPort> outDevice;

    JUCE_DECLARE_NON_COPYABLE (MidiDeviceListEntry)
};
