#pragma once

#include "SimCompactController.h"

/**
    A simulated Harlun Petrel: the compact controller with the Petrel's sixteen step
    values, keybed display and four output voltages, 56-byte firmware chunks,
    keybed reports (0x20) and its output monitor report (0x21: quantized A,
    quantized B and sequencer A as 16-bit levels, sequencer B as one byte).
*/
class SimPetrel : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "Harlun Petrel";

    explicit SimPetrel (const juce::File& portFolder, const juce::String& portName = defaultPortName);
    ~SimPetrel() override;

    /** A Petrel SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** Output monitor levels: 0xFFFF (0xFF for sequencer B) is 10 V. */
    struct MonitorReport
    {
        uint16_t quantizedA = 0, quantizedB = 0, sequencerA = 0;
        uint8_t sequencerB = 0;
    };

    static juce::MidiMessage makeMonitorReport (const MonitorReport&);
    bool sendMonitorReport (const MonitorReport&);

    /** The Petrel's table: header, parameters in its sync order, firmware chunk and keybed report. */
    static const Model& model();
};
