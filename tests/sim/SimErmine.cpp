/*
 * Extends the Marten simulation with a settings table, a grid of channel presets and two message
 * handlers. The table and product ids go to the base through a Variant, while the presets are kept
 * here under dataLock. Both handlers work only in application mode and use the payload length to
 * tell a request from a set. Requests are answered and sets are stored silently.
 */
#include "SimErmine.h"

namespace
{
constexpr uint8_t channelPreset = 0x5E, usbMode = 0x51;
} // namespace

// A default may lie outside its own range: 0x0A starts at 65 although its range is 1 to 16. Code
// using the table must not assume that a starting value is within the limits.
const SimCompactController::Model& SimErmine::model()
{
    // id, default, minimum, maximum, stride: the range is what the editor's lists can show.
    static const Model table { { 0x00, 0x6a, 0x3c, 0x00, 0x01, 0x41, 0x7f },
                               {
                                   { 0x51, 0, 0, 2, 1 },     { 0x16, 1, 1, 16, 5 },    { 0x07, 1, 1, 16, 3 },   { 0x08, 0, 0, 1, 1 },
                                   { 0x10, 3, 1, 3, 1 },     { 0x09, 0, 0, 1, 1 },     { 0x0A, 65, 1, 16, 7 },  { 0x0F, 3, 1, 3, 2 },
                                   { 0x0E, 0, 0, 1, 1 },     { 0x1A, 0, 0, 3, 1 },     { 0x13, 65, 1, 16, 5 },  { 0x14, 0, 0, 127, 9 },
                                   { 0x15, 65, 1, 16, 11 },  { 0x19, 0, 0, 2, 1 },     { 0x29, 0, 0, 1, 1 },    { 0x2A, 78, 0, 127, 13 },
                                   { 0x78, 0, 0, 3, 1 },     { 0x25, 0, 0, 1, 1 },     { 0x20, 0, 0, 4, 1 },    { 0x23, 0, 0, 1, 1 },
                                   { 0x22, 1, 0, 2, 1 },     { 0x24, 0, 0, 2, 1 },     { 0x2B, 60, 0, 127, 17 }, { 0x27, 1, 0, 2, 1 },
                                   { 0x21, 4, 1, 16, 3 },    { 0x26, 0, 0, 1, 1 },     { 0x47, 1, 0, 2, 1 },    { 0x46, 0, 0, 1, 1 },
                                   { 0x4C, 29, 0, 127, 19 }, { 0x4A, 29, 0, 127, 23 }, { 0x4D, 1, 0, 2, 1 },    { 0x50, 2, 1, 24, 5 },
                                   { 0x4F, 5, 5, 12, 3 },    { 0x4E, 0, 0, 2, 1 },     { 0x60, 0, 0, 3, 1 },    { 0x63, 65, 1, 16, 3 },
                                   { 0x66, 0, 0, 127, 29 },  { 0x62, 65, 1, 16, 5 },   { 0x65, 0, 0, 127, 31 }, { 0x61, 65, 1, 16, 7 },
                                   { 0x64, 0, 0, 127, 37 },  { 0x57, 100, 20, 127, 41 }, { 0x7A, 0, 0, 1, 1 },  { 0x5D, 0, 0, 1, 1 },
                                   { 0x7B, 0, 0, 1, 1 },     { 0x7C, 0, 0, 1, 1 },     { 0x5F, 0, 0, 100, 7 },  { 0x2E, 0, 0, 127, 3 },
                                   { 0x2F, 0, 0, 127, 5 },   { 0x30, 0, 0, 127, 7 },   { 0x31, 0, 0, 127, 11 }, { 0x32, 0, 0, 127, 13 },
                                   { 0x33, 0, 0, 127, 17 },  { 0x34, 0, 0, 127, 19 },  { 0x35, 0, 0, 127, 23 },
                                   { 0x2C, 1, 0, 1, 1 },     { 0x67, 0, 0, 1, 1 },     { 0x7E, 0, 0, 1, 1 },
                               },
                               512,
                               0 };
    return table;
}

SimErmine::SimErmine (const juce::File& portFolder, const juce::String& portName)
    : SimMarten (portFolder, portName, Variant { model(), applicationProductId, bootloaderProductId, 2, 1, 8, 1 })
{
    setCommandHandler (channelPreset, [this] (const Request& r) { handlePreset (r); });
    // 0x51 is also the first entry of the table, so its value lives with the other parameters;
    // this handler only deals with its message forms.
    setCommandHandler (usbMode, [this] (const Request& r) { handleUsbMode (r); });
}

SimErmine::~SimErmine() = default;

juce::MidiMessage SimErmine::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (model().header, command, payload);
}

uint8_t SimErmine::getPreset (int row, int channel) const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    // Rows lie one after another, 16 slots each: row 0 channel 1 is slot 0, and row 8 channel 16
    // is slot 143, the last. Row and channel are not checked here, so the caller must keep them in
    // range.
    return presets[(size_t) (16 * row + channel - 1)];
}

void SimErmine::setPreset (int row, int channel, uint8_t program)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    presets[(size_t) (16 * row + channel - 1)] = program;
}

void SimErmine::setDistinctErmineSetup (int seed, int maxLength)
{
    // Called before dataLock is taken, because std::mutex is not recursive and must not be held
    // across a call that may lock it again.
    setDistinctSetup (seed, maxLength);

    const std::lock_guard<std::mutex> guard (dataLock);
    // As 7 and 128 share no factor, any 128 neighbouring slots differ. With seed 1, slot 0 holds
    // 1, slot 1 holds 8 and slot 19 holds 134 % 128 = 6.
    for (size_t i = 0; i < presets.size(); ++i)
        presets[i] = (uint8_t) ((i * 7 + (size_t) seed) % 128);
}

void SimErmine::handlePreset (const Request& r)
{
    if (getMode() != Mode::application || r.payload.size() < 3)
        return;

    // A first byte of 0 selects the global row whatever the second byte says: { 0, 5, 3 } is slot
    // 2, while { 1, 2, 10 } is row 2, slot 41.
    const int row = r.payload[0] == 0 ? 0 : r.payload[1];
    const int channel = r.payload[2];
    // This check keeps the index below within the 144 slots.
    if (row > 8 || channel < 1 || channel > 16)
        return;

    uint8_t program = 0;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        auto& slot = presets[(size_t) (16 * row + channel - 1)];

        // Only a length of exactly four is a set; three bytes, or more than four, are read as a
        // request.
        if (r.payload.size() == 4) // a set: stored, not answered
        {
            slot = r.payload[3];
            return;
        }

        program = slot;
    }

    // Sent after the lock is released. The address bytes go back as received, including a row byte
    // that was ignored.
    reply (r.message, makeModelMessage (channelPreset, { r.payload[0], r.payload[1], r.payload[2], program }));
}

void SimErmine::handleUsbMode (const Request& r)
{
    if (getMode() != Mode::application)
        return;

    // The page's set form is [value, 1], the update's [value]; the request has no payload.
    if (! r.payload.empty())
    {
        // Only the first byte counts, so both set forms store the same value.
        setParameter (usbMode, r.payload[0]);
        return;
    }

    reply (r.message, makeModelMessage (usbMode, { (uint8_t) getParameter (usbMode) }));
}
