/*
 * Sets up the Finch's settings page from its model and its parameter table, and turns a widget's
 * state into the number to send.
 */
#include "FinchDeviceSettingsV010000.h"
#include "FinchModelV010000.h"
#include "FinchParameterTableV010000.h"

namespace Solvane
{
FinchDeviceSettingsV010000::FinchDeviceSettingsV010000 (AppEnvironment* environment, Device* device)
    : CompactModelSettingsPage (*this, environment, device, finchModelV010000(), FinchParameterTableV010000::table())
{
}

unsigned short FinchDeviceSettingsV010000::convertOutValue (const juce::var& value, const juce::String& kind,
                                                            const juce::String& choices, const juce::String& midiValues)
{
    // A slider's state is the number itself, so a tempo of 300 stays 300; the two lists go unread.
    if (kind == "slider")
        return (unsigned short) (int) value;

    return CompactSettingsPage::convertOutValue (value, kind, choices, midiValues);
}
} // namespace Solvane
