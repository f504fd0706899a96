#pragma once

#include "SimCompactController.h"

/**
    A simulated Harlun Dunlin: the compact controller with the Dunlin's 35 settings
    parameters, 112-byte firmware chunks, keybed reports (0x44) and its output
    monitor report (0x41: scale code and 16-bit level of outputs A, B and C, and the
    running step).
*/
class SimDunlin : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "Harlun Dunlin";

    /** The five bytes that start the body of every Dunlin message. */
    static const std::vector<uint8_t>& header();

    /** The 35 settings identifiers, in the order the application reads them. */
    static const std::vector<uint8_t>& parameterIds();

    explicit SimDunlin (const juce::File& portFolder, const juce::String& portName = defaultPortName);
    ~SimDunlin() override;

    /** A Dunlin SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** Output monitor: for A, B and C a scale code and a raw 16-bit level, and the running step. */
    struct MonitorReport
    {
        uint8_t scale[3] = { 1, 1, 1 };
        uint16_t raw[3] = {};
        uint8_t step = 0;
    };

    static juce::MidiMessage makeMonitorReport (const MonitorReport&);
    bool sendMonitorReport (const MonitorReport&);

    /** The Dunlin's table: header, parameters, firmware chunk and keybed report. */
    static const Model& model();
};
