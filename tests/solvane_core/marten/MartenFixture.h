#pragma once

#include "../sequencer/SequencerModelFixture.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"
#include "marten/MartenMessages.h"

/** The Marten's header as its protocol documents it. */
const Bytes martenHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F };

/** A message body on the Marten header: header, command, payload. */
inline juce::MidiMessage marten (std::initializer_list<int> commandAndPayload, const Bytes& header = martenHeader)
{
    return sequencerMessage (header, commandAndPayload);
}

/** F0, the header, command and payload, F7. */
inline Bytes wire (std::initializer_list<int> commandAndPayload)
{
    return bytesOf (marten (commandAndPayload));
}

/** The Marten device on a recording environment. */
class MartenFixture : public SequencerModelFixture<Solvane::MartenDevice, Solvane::MartenDeviceImpV010400>
{
protected:
    Solvane::MartenDevSetV010400Panel& panel() { return settings().getPanel(); }
};
