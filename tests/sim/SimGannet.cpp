/*
 * Supplies a header, a chunk size and a generated parameter table to the base class, which is
 * given no further handlers here.
 */
#include "SimGannet.h"

const SimCompactController::Model& SimGannet::model()
{
    static const Model table = []
    {
        Model m { { 0x00, 0x6a, 0x3c, 0x01, 0x4f }, {}, 56, 0 };

        // The inclusive bounds give 27 entries, all starting at 0 with a range of 0 to 127.
        for (uint8_t control = 0x10; control <= 0x2A; ++control)
            m.parameters.push_back ({ control, 0, 0, 127, 7 }); // control-change numbers

        return m;
    }();

    return table;
}

SimGannet::SimGannet (const juce::File& portFolder, const juce::String& portName)
    : SimCompactController (portFolder, portName, model())
{
    replug();
}

SimGannet::~SimGannet()
{
    shutDown();
}

juce::MidiMessage SimGannet::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (model().header, command, payload);
}
