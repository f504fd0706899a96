#pragma once

#include "../sequencer/SequencerModelFixture.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"
#include "ermine/ErmineMessages.h"

/** The Ermine's header as its protocol documents it. */
const Bytes ermineHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F };

/** A message on the Ermine header: header, command, payload. */
inline juce::MidiMessage ermine (std::initializer_list<int> commandAndPayload, const Bytes& header = ermineHeader)
{
    return sequencerMessage (header, commandAndPayload);
}

/** F0, the header, command and payload, F7. */
inline Bytes ermineWire (std::initializer_list<int> commandAndPayload)
{
    return bytesOf (ermine (commandAndPayload));
}

/** The Ermine device on a recording environment; a test leaves no sync or firmware update running. */
class ErmineFixture : public SequencerModelFixture<Solvane::ErmineDevice, Solvane::ErmineDeviceImpV010800>
{
protected:
    void TearDown() override
    {
        imp().stopSync();
        imp().stopFirmwareUpdate();
    }
};
