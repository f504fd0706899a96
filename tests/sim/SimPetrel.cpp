/*
 * Gives the shared simulator this model's parameter table and builds its packed monitor report,
 * leaving the rest of the protocol to the base class.
 */
#include "SimPetrel.h"

namespace
{
constexpr uint8_t keybedReport = 0x20;
constexpr uint8_t monitorReport = 0x21;
constexpr size_t firmwareChunk = 56;
} // namespace

const SimCompactController::Model& SimPetrel::model()
{
    static const Model table = []
    {
        Model m { { 0x00, 0x6a, 0x3c, 0x7f, 0x47 }, {}, firmwareChunk, keybedReport };

        // Ids 0x10 to 0x1F, one for each step.
        for (uint8_t step = 0; step < 16; ++step)
            m.parameters.push_back ({ (uint8_t) (0x10 + step), 0, 0, 127, 7 });

        for (uint8_t output : { 0x21, 0x22, 0x23, 0x24 })
            m.parameters.push_back ({ output, 0, 0, 10, 1 }); // whole volts

        m.parameters.push_back ({ keybedReport, 0, 0, 0, 1 }); // the keyboard display, read last
        return m;
    }();

    return table;
}

SimPetrel::SimPetrel (const juce::File& portFolder, const juce::String& portName)
    : SimCompactController (portFolder, portName, model())
{
    // Comes last, when the base class already has its table.
    replug();
}

SimPetrel::~SimPetrel()
{
    shutDown();
}

juce::MidiMessage SimPetrel::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    // Static, so a test can build the expected message without a simulator.
    return SimCompactController::makeMessage (model().header, command, payload);
}

juce::MidiMessage SimPetrel::makeMonitorReport (const MonitorReport& report)
{
    // Levels go high byte first, 0x1234 as 12 34. They need pack() because a byte above 0x7F
    // cannot travel inside SysEx.
    const std::vector<uint8_t> data { (uint8_t) (report.quantizedA >> 8), (uint8_t) (report.quantizedA & 0xff),
                                      (uint8_t) (report.quantizedB >> 8), (uint8_t) (report.quantizedB & 0xff),
                                      (uint8_t) (report.sequencerA >> 8), (uint8_t) (report.sequencerA & 0xff),
                                      report.sequencerB };
    return makeMessage (monitorReport, pack (data));
}

bool SimPetrel::sendMonitorReport (const MonitorReport& report)
{
    return send (makeMonitorReport (report));
}
