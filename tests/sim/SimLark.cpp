/*
 * Simulates a Lark by handing most of its work to SimMarten, which gets the Lark's own settings
 * table. Each incoming message enters at handleMessage, which passes it on to SimMarten unless it
 * reads a setting marked as unkept, and sends a bare acknowledgement where one is asked for. The
 * constructor registers handlers for the restart and firmware commands, and these move the
 * controller between its application and bootloader modes. The list of unkept settings is shared
 * under dataLock, while the switches and the counter are atomic.
 */
#include "SimLark.h"

#include <algorithm>

namespace
{
constexpr uint8_t restartRequest = 0x77, statusReport = 0x70, seqSwing = 0x6C, seqGate = 0x6D;
constexpr uint8_t seqInfo = 0x6F, seqGetSetById = 0x71;
constexpr int larkHeaderSize = 5;
constexpr uint8_t firmwareStart = 0x01, firmwareEnd = 0x03;
} // namespace

// Built on the first call and kept, so the reference stays valid. isWrite looks ids up here too: a
// new row makes that command's one-byte form count as a write.
const SimCompactController::Model& SimLark::model()
{
    // id, default, minimum, maximum, stride: the wire range of each setting's list or slider.
    static const Model table { { 0x00, 0x6a, 0x3c, 0x7f, 0x42 },
                               {
                                   { 0x16, 0, 0, 15, 5 },   { 0x07, 0, 0, 15, 3 },   { 0x08, 0, 0, 1, 1 },    { 0x10, 3, 1, 3, 1 },
                                   { 0x09, 0, 0, 1, 1 },    { 0x0A, 65, 0, 15, 7 },  { 0x0D, 64, 0, 127, 9 }, { 0x0B, 0, 0, 127, 11 },
                                   { 0x0C, 127, 0, 127, 13 }, { 0x0F, 3, 1, 3, 2 },  { 0x0E, 0, 0, 1, 1 },    { 0x1A, 0, 0, 3, 1 },
                                   { 0x13, 65, 0, 15, 5 },  { 0x14, 0, 0, 127, 9 },  { 0x15, 65, 0, 15, 11 }, { 0x19, 0, 0, 2, 1 },
                                   { 0x29, 0, 0, 1, 1 },    { 0x2A, 78, 0, 127, 13 }, { 0x28, 0, 0, 1, 1 },   { 0x20, 0, 0, 4, 1 },
                                   { 0x23, 0, 0, 1, 1 },    { 0x22, 1, 0, 2, 1 },    { 0x24, 0, 0, 2, 1 },    { 0x25, 0, 0, 1, 1 },
                                   { 0x2B, 60, 0, 127, 17 }, { 0x27, 1, 0, 2, 1 },   { 0x21, 3, 0, 15, 3 },   { 0x26, 0, 0, 1, 1 },
                                   { 0x2D, 0, 0, 2, 1 },    { 0x2C, 1, 0, 1, 1 },    { 0x47, 1, 0, 2, 1 },    { 0x46, 0, 0, 1, 1 },
                                   { 0x4A, 29, 0, 127, 19 }, { 0x4C, 29, 0, 127, 23 }, { 0x4D, 1, 0, 2, 1 },  { 0x50, 2, 1, 24, 5 },
                                   { 0x4F, 5, 5, 12, 3 },   { 0x4E, 0, 0, 2, 1 },    { 0x60, 0, 0, 3, 1 },    { 0x67, 0, 0, 1, 1 },
                                   { 0x63, 65, 0, 15, 3 },  { 0x66, 0, 0, 127, 29 }, { 0x62, 65, 0, 15, 5 },  { 0x65, 0, 0, 127, 31 },
                                   { 0x61, 65, 0, 15, 7 },  { 0x64, 0, 0, 127, 37 }, { 0x57, 100, 20, 127, 41 },
                               },
                               56,
                               0 };
    return table;
}

// model() is static, so it can be called here before the base class exists.
SimLark::SimLark (const juce::File& portFolder, const juce::String& portName, Protocol protocol)
    : SimMarten (portFolder, portName,
                 protocol == Protocol::v010000 ? Variant { model(), -1, -1, 1, 1, 0, 0, false } : Variant { model(), -1, -1, 1, 1, 1, 0 })
{
    // The Lark's Gate choices and its swing knob's range.
    distinctGates = { 10, 25, 50, 75, 90 };
    distinctSwings = { 50, 53, 57, 60, 62, 66, 69, 71, 75 };

    // Reads a whole sequence, changes two fields and stores it back, so its other values stay as
    // SimMarten set them.
    for (int s = 0; s < 8; ++s)
    {
        auto sequence = getSequence (s);
        sequence.gate = 90;
        sequence.swing = 50;
        setSequence (s, sequence);
    }

    setCommandHandler (restartRequest, [this] (const Request& r) { enterBootloaderInPlace (r); });

    // Commands 1, 2 and 3 share one handler.
    for (int c = firmwareStart; c <= firmwareEnd; ++c)
        setCommandHandler ((uint8_t) c, [this] (const Request& r)
        {
            handleFirmware (r);

            // Runs after handleFirmware, so the last message is still handled in bootloader mode.
            // The mode test keeps an end message that arrives in the application from switching
            // anything.
            if (r.command == firmwareEnd && getMode() == Mode::bootloader)
                setMode (Mode::application);
        });
}

SimLark::~SimLark() = default;

juce::MidiMessage SimLark::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (model().header, command, payload);
}

void SimLark::enterBootloaderInPlace (const Request&)
{
    // A second restart request in the bootloader falls out here as well.
    if (refusesRestart || getBehaviour() == Behaviour::refusing || getMode() != Mode::application)
        return;

    setMode (Mode::bootloader);
}

bool SimLark::sendClockSource (int source)
{
    // Unlike swing and gate, which go out as plain bytes, this pair goes through pack.
    return send (makeModelMessage (statusReport, pack ({ 0, (uint8_t) source })));
}

// No range check is made: SysEx data bytes hold 0 to 127, so the caller keeps both values there.
bool SimLark::sendSwing (int seq, int swing)
{
    return send (makeModelMessage (seqSwing, { (uint8_t) seq, (uint8_t) swing }));
}

bool SimLark::sendGate (int seq, int gate)
{
    return send (makeModelMessage (seqGate, { (uint8_t) seq, (uint8_t) gate }));
}

// Replaces the whole list; an empty one makes every setting kept again.
void SimLark::setUnkeptSettings (const std::vector<uint8_t>& commands)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    unkeptSettings = commands;
}

// Tells a write from a read by command and payload size: 0x71 with two bytes is a read and with
// three a write, while setting 0x16 is read with none and written with one.
bool SimLark::isWrite (uint8_t command, int payloadSize) const
{
    // The step ratchet, note edits, length, swing, gate and the erase only ever write.
    static const std::vector<uint8_t> edits { 0x58, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x73 };

    if (std::find (edits.begin(), edits.end(), command) != edits.end())
        return true;

    if (command == seqInfo)
        return payloadSize == 4;

    if (command == seqGetSetById)
        return payloadSize > 2;

    const auto& settings = model().parameters;
    const bool isSetting = std::any_of (settings.begin(), settings.end(), [command] (const auto& p) { return p.id == command; });
    return isSetting && payloadSize == 1;
}

void SimLark::handleMessage (const juce::MidiMessage& message)
{
    const auto* body = message.getSysExData();
    const int size = message.isSysEx() ? message.getSysExDataSize() : 0;
    const auto& header = model().header;

    // The size test comes first, so the header comparison and body[5] stay inside the data; a
    // message that is not SysEx has size 0 and stops there.
    if (size <= larkHeaderSize || getMode() != Mode::application || ! std::equal (header.begin(), header.end(), body))
    {
        SimMarten::handleMessage (message);
        return;
    }

    const auto command = body[larkHeaderSize];
    const int payloadSize = size - larkHeaderSize - 1;

    // The inner block releases dataLock before SimMarten or the reply runs.
    bool unkept = false;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        unkept = payloadSize == 0 && std::find (unkeptSettings.begin(), unkeptSettings.end(), command) != unkeptSettings.end();
    }

    if (! unkept)
        SimMarten::handleMessage (message);

    if (unkept || (acknowledgesWrites && isWrite (command, payloadSize)))
    {
        // Counted before the reply goes out, so a test that has received it finds it in the count.
        ++bareAcknowledgements;
        reply (message, makeModelMessage (command));
    }
}
