/*
 * Keeps one row per device across five parallel lists and matches rows to the system's ports. add
 * appends to all five together, so one index means the same device in each.
 */
#include "DevicePortTable.h"
#include "DeviceManager.h"

void DevicePortTable::add (Solvane::Device& device)
{
    names.add (device.getName());
    inputPrefixes.add (device.getMidiInPortPrefix());
    outputPrefixes.add (device.getMidiOutPortPrefix());
    inputPids.add (device.getMidiInPID());
    outputPids.add (device.getMidiOutPID());
}

juce::StringArray* DevicePortTable::getInfo (int which)
{
    switch (which)
    {
        case 0: return &names;
        case 1: return &inputPrefixes;
        case 2: return &outputPrefixes;
        default: return nullptr;
    }
}

bool DevicePortTable::portMatches (const juce::String& portName, const juce::String& prefix, const juce::String& pid)
{
    // A row that does not exist reads as empty strings, so it is refused here and matches no port.
    if (prefix.isEmpty() || portName.indexOfIgnoreCase (prefix) < 0)
        return false;
    if (pid.isEmpty())
        return true;
    // Looked up last because it searches the USB folders on every call. A device reporting 128f
    // matches a row holding "PID_128F".
    const auto hex = DeviceManager::getProductIDHexString (portName.toStdString());
    return ! hex.empty() && pid.equalsIgnoreCase ("pid_" + juce::String (hex));
}

bool DevicePortTable::findPorts (int row, const juce::Array<juce::MidiDeviceInfo>& inputs,
                                 const juce::Array<juce::MidiDeviceInfo>& outputs,
                                 const juce::MidiDeviceInfo*& input, const juce::MidiDeviceInfo*& output) const
{
    for (auto& in : inputs)
    {
        if (! portMatches (in.name, inputPrefixes[row], inputPids[row]))
            continue;

        for (auto& out : outputs)
        {
            if (portMatches (out.name, outputPrefixes[row], outputPids[row]))
            {
                // These point into the caller's arrays, so they last only while those arrays stay
                // unchanged.
                input = &in;
                output = &out;
                return true;
            }
        }
    }
    return false;
}
