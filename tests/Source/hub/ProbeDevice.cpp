/*
 * Asks for the product information and passes the versions in a matching reply to the environment,
 * keeping every incoming message.
 */
#include "ProbeDevice.h"

void ProbeDevice::requestFirmwareInfo()
{
    const juce::uint8 body[] = { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00 };
    environment->sendToMidiOutputs (juce::MidiMessage::createSysExMessage (body, (int) sizeof (body)), "Product Info Request");
}

void ProbeDevice::processIncomingMidi()
{
    for (auto& m : processingBatch)
    {
        handed.push_back (m);
        const auto* d = m.getSysExData();
        // The type and size checks come first, so bytes up to d[11] are read only from a 12-byte
        // SysEx body.
        if (m.isSysEx() && m.getSysExDataSize() == 12 && d[4] == 0x48 && d[5] == 0x00)
            environment->setDeviceFirmwareVersion (Solvane::packVersion (d[6], d[7], d[8]),
                                                   Solvane::packVersion (d[9], d[10], d[11]));
    }
}
