/*
 * Describes the controller as a table built once on first use and hands it to the base class,
 * which is constructed with it. The identifier list is derived from the same table, so the two
 * cannot drift apart. Outgoing messages are framed with the table's header, and monitor reports
 * are flattened to bytes and packed first.
 */
#include "SimDunlin.h"

namespace
{
constexpr uint8_t monitorReport = 0x41;
constexpr uint8_t keybedReport = 0x44;
constexpr size_t firmwareChunk = 112;
} // namespace

const SimCompactController::Model& SimDunlin::model()
{
    static const Model table = []
    {
        Model m { { 0x00, 0x6a, 0x3c, 0x7f, 0x48 }, {}, firmwareChunk, keybedReport };

        // Gives 24 entries, 0x10-0x17, 0x20-0x27 and 0x30-0x37; the 11 below make 35. The order
        // here is the order parameterIds() returns.
        for (uint8_t base : { 0x10, 0x20, 0x30 })
            for (uint8_t step = 0; step < 8; ++step)
                m.parameters.push_back ({ (uint8_t) (base + step), 0, 0, 127, 7 }); // step knobs

        const Parameter others[] = {
            { 0x44, 0, 0, 0, 1 },    // the keyboard display
            { 0x41, 0, 0, 8, 1 },    // whole volts
            { 0x42, 0, 0, 8, 1 },
            { 0x43, 0, 0, 8, 1 },
            { 0x45, 1, 1, 2, 1 },    // two choices
            { 0x46, 64, 1, 127, 1 }, // CC number
            { 0x47, 1, 1, 16, 1 },   // MIDI channel
            { 0x48, 1, 1, 3, 1 },    // three choices
            { 0x49, 1, 1, 2, 1 },
            { 0x50, 1, 1, 2, 1 },
            { 0x51, 1, 1, 3, 1 },
        };

        m.parameters.insert (m.parameters.end(), std::begin (others), std::end (others));
        return m;
    }();

    return table;
}

const std::vector<uint8_t>& SimDunlin::header()
{
    return model().header;
}

const std::vector<uint8_t>& SimDunlin::parameterIds()
{
    static const std::vector<uint8_t> ids = []
    {
        std::vector<uint8_t> result;
        for (auto& p : model().parameters)
            result.push_back (p.id);
        return result;
    }();
    return ids;
}

SimDunlin::SimDunlin (const juce::File& portFolder, const juce::String& portName)
    : SimCompactController (portFolder, portName, model())
{
    replug();
}

SimDunlin::~SimDunlin()
{
    shutDown();
}

juce::MidiMessage SimDunlin::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (header(), command, payload);
}

juce::MidiMessage SimDunlin::makeMonitorReport (const MonitorReport& report)
{
    std::vector<uint8_t> data;
    // Each output takes three bytes: scale, high byte, low byte. A raw level of 0x1234 becomes
    // 0x12, 0x34.
    for (int i = 0; i < 3; ++i)
    {
        data.push_back (report.scale[i]);
        data.push_back ((uint8_t) (report.raw[i] >> 8));
        data.push_back ((uint8_t) (report.raw[i] & 0xff));
    }
    data.push_back (report.step);
    // The ten bytes may exceed 0x7F, which SysEx data cannot hold, so they are packed before
    // framing.
    return makeMessage (monitorReport, pack (data));
}

bool SimDunlin::sendMonitorReport (const MonitorReport& report)
{
    return send (makeMonitorReport (report));
}
