#pragma once

#include "SimCompactController.h"

/**
    A simulated Harlun Gannet: the compact controller with the control-change
    numbers of its 27 controls and 56-byte firmware chunks. It sends no reports.
*/
class SimGannet : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "Harlun Gannet";

    explicit SimGannet (const juce::File& portFolder, const juce::String& portName = defaultPortName);
    ~SimGannet() override;

    /** A Gannet SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** The Gannet's table: header, parameters in its sync order and firmware chunk. */
    static const Model& model();
};
