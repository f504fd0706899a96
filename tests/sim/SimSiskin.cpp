/*
 * Plays a controller that is driven by SysEx commands and can be switched into a bootloader to
 * take a firmware upload. One table of message forms drives the settings: it names the values,
 * decides which commands are handled, and serves both to decode writes and to encode answers.
 * Settings are answered in application mode and firmware messages in bootloader mode, and each
 * switch between the two can include unplugging and a later replug under another USB product id.
 * One non-recursive mutex guards the settings, the write log and the upload state, so it is
 * released before anything is replied or unplugged.
 */
#include "SimSiskin.h"

#include <algorithm>

namespace
{
constexpr uint8_t firmwareStart = 0x01;
constexpr uint8_t firmwareEnd = 0x03;
constexpr uint8_t favouriteRecall = 0x42;
constexpr uint8_t favouriteStore = 0x43;
constexpr uint8_t factoryReset = 0x7D;
constexpr uint8_t enterBootloaderRequest = 0x77;
} // namespace

const SimCompactController::Model& SimSiskin::model()
{
    static const Model table { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F }, {}, 128, 0 };
    return table;
}

// Builds the table once, on first use, and hands out the same instance afterwards. A form's names
// stand in the order of its value bytes, so reordering them changes the wire layout.
const std::vector<SimSiskin::Form>& SimSiskin::forms()
{
    static const std::vector<Form> table = []
    {
        std::vector<Form> f;
        const std::pair<uint8_t, const char*> singles[] {
            { 0x1C, "PadMidiChannel" }, { 0x1B, "KeyBoardMidiChannel" }, { 0x19, "Transpose" }, { 0x1A, "Octave" },
            { 0x47, "PitchBandRang" }, { 0x48, "Gate" }, { 0x49, "CVType" }, { 0x4D, "MidiOutClock" },
            { 0x4E, "MidiOutArpNote" }, { 0x1E, "KeyBoardSound" }, { 0x1F, "PadSound" }, { 0x44, "InternalSounds" },
            { 0x45, "KnobBank" }, { 0x46, "PadBank" }, { 0x10, "ArpSwitch" }, { 0x11, "ArpTimeDiv" }, { 0x12, "ArpOctave" },
            { 0x13, "ArpTempoTaps" }, { 0x14, "ArpClock" }, { 0x15, "ArpMode" }, { 0x17, "ArpLatch" }, { 0x18, "ArpSwing" },
            { 0x4C, "ArpTrigger" }
        };

        for (auto [command, name] : singles)
            f.push_back ({ command, -1, { name }, false });

        // One message carries all three values here, so a write replaces the three together.
        f.push_back ({ 0x4A, -1, { "Din2USB", "Din2Dout", "Dout2USB" }, false });
        // The wide flag gives a single value three bytes, because these two settings can exceed
        // the 127 that one SysEx data byte holds.
        f.push_back ({ 0x16, -1, { "ArpTempo" }, true });
        f.push_back ({ 0x4B, -1, { "Luminance" }, true });

        const std::pair<int, const char*> effects[] { { 0, "EffectEQLow" }, { 1, "EffectEQHigh" }, { 2, "EffectChorus" },
                                                      { 3, "EffectReverb" }, { 4, "EffectAttack" }, { 5, "EffectRelease" },
                                                      { 6, "EffectFilter" }, { 7, "EffectResonance" } };
        for (auto [index, name] : effects)
            f.push_back ({ 0x34, index, { name }, false });

        for (int k = 0; k < 16; ++k)
        {
            // Indices 0 to 7 are bank A and 8 to 15 bank B, so k = 9 gives PAD2BankB.
            const auto pad = "PAD" + std::to_string (k % 8 + 1) + "Bank" + (k < 8 ? "A" : "B");
            f.push_back ({ 0x40, k, { pad + "Note", pad + "CC", pad + "PC" }, false });
        }

        for (int axis = 0; axis < 2; ++axis)
        {
            const std::string a = axis == 0 ? "JoyStickX" : "JoyStickY";
            f.push_back ({ 0x41, axis, { a + "Mode", a + "SingleCC", a + "LeftCC", a + "RightCC" }, false });
        }

        const char* knobFields[] { "CC", "Min", "Max" };
        // Unlike the pads, a knob has a separate command for each field: 30 for CC, 31 for Min, 32
        // for Max. Command 31 with address 9 is therefore Knob2BankBMin.
        for (int field = 0; field < 3; ++field)
            for (int k = 0; k < 16; ++k)
                f.push_back ({ (uint8_t) (0x30 + field), k,
                               { "Knob" + std::to_string (k % 8 + 1) + "Bank" + (k < 8 ? "A" : "B") + knobFields[field] }, false });

        return f;
    }();

    return table;
}

// Starts each name in the forms at default 0 and range 0 to 127, then narrows or widens the
// exceptions. The limits serve resetValues and setDistinctValues; values arriving by message or
// through setValue are stored without consulting them.
const std::map<std::string, SimSiskin::Range>& SimSiskin::ranges()
{
    static const std::map<std::string, Range> table = []
    {
        std::map<std::string, Range> r;

        for (const auto& form : forms())
            for (const auto& name : form.names)
                r[name] = { 0, 0, 127 };

        const std::pair<const char*, int> maxima[] {
            { "PadMidiChannel", 15 }, { "KeyBoardMidiChannel", 15 }, { "Transpose", 24 }, { "Octave", 8 }, { "PitchBandRang", 12 },
            { "Gate", 2 }, { "CVType", 1 }, { "Din2USB", 1 }, { "Din2Dout", 1 }, { "Dout2USB", 1 }, { "MidiOutClock", 3 },
            { "MidiOutArpNote", 3 }, { "PadSound", 9 }, { "InternalSounds", 1 }, { "KnobBank", 1 }, { "PadBank", 1 },
            { "ArpSwitch", 1 }, { "ArpTimeDiv", 7 }, { "ArpOctave", 3 }, { "ArpTempoTaps", 2 }, { "ArpClock", 2 },
            { "ArpMode", 5 }, { "ArpTempo", 300 }, { "ArpLatch", 1 }, { "ArpSwing", 10 }, { "ArpTrigger", 1 },
            { "Luminance", 255 }, { "JoyStickXMode", 2 }, { "JoyStickYMode", 2 }
        };

        // The names must match those in forms() exactly: operator[] would add a misspelled one as
        // a new setting that no message carries.
        for (auto [name, maximum] : maxima)
            r[name].maximum = maximum;

        r["Luminance"].defaultValue = 255;
        r["ArpTempo"].defaultValue = 60;
        r["ArpTempo"].minimum = 20;

        for (int k = 0; k < 16; ++k)
            r["PAD" + std::to_string (k % 8 + 1) + "Bank" + (k < 8 ? "A" : "B") + "Note"].defaultValue = 60;

        return r;
    }();

    return table;
}

SimSiskin::SimSiskin (const juce::File& portFolder, const juce::File& usbRoot)
    : SimCompactController (portFolder, defaultPortName, model(), applicationProductId)
{
    // The values have to exist before a form is answered, since valueForm reads them with at(),
    // which throws for a missing name.
    resetValues();

    // Forms that share a command, such as the sixteen pads, register the same handler again;
    // handleForm then picks the form by its address byte.
    for (const auto& form : forms())
        setCommandHandler (form.command, [this] (const Request& r) { handleForm (r); });

    // A recall is answered with its own single payload byte and changes no setting; any other
    // payload length gets no answer.
    setCommandHandler (favouriteRecall, [this] (const Request& r)
    {
        if (getMode() == Mode::application && r.payload.size() == 1)
            reply (r.message, makeMessage (favouriteRecall, r.payload));
    });
    setCommandHandler (favouriteStore, [] (const Request&) {});
    setCommandHandler (factoryReset, [this] (const Request&) { resetValues(); });
    setCommandHandler (enterBootloaderRequest, [this] (const Request& r) { enterBootloader (r); });

    for (uint8_t command = firmwareStart; command <= firmwareEnd; ++command)
        setCommandHandler (command, [this] (const Request& r) { receiveFirmware (r); });

    setUsbRoot (usbRoot);
    replug();
}

SimSiskin::~SimSiskin()
{
    // Pending replugs are stopped first, so that none can bring the port back after the unplug.
    // All this happens here and not in the base destructor, because the handlers use members of
    // this class, which are gone by then.
    stopReplugging();
    unplug();
    shutDown();
}

juce::MidiMessage SimSiskin::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (model().header, command, payload);
}

//==============================================================================
int SimSiskin::getValue (const std::string& name) const
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    const auto found = values.find (name);
    return found != values.end() ? found->second : -1;
}

void SimSiskin::setValue (const std::string& name, int value)
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    // Unknown names are ignored, which keeps the key set equal to that of ranges();
    // setDistinctValues relies on this when it looks each name up.
    if (values.count (name) != 0)
        values[name] = value;
}

std::map<std::string, int> SimSiskin::getValues() const
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    return values;
}

void SimSiskin::setDistinctValues (int seed)
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    int i = 0;

    for (auto& [name, value] : values)
    {
        const auto& range = ranges().at (name);
        // The position i follows the map's alphabetical order. With seed 1 the first name,
        // ArpClock (0 to 2), gets 0 + 7 % 3 = 1. Small ranges repeat values across settings.
        value = range.minimum + ((i++ + seed) * 7) % (range.maximum - range.minimum + 1);
    }
}

void SimSiskin::resetValues()
{
    const std::lock_guard<std::mutex> guard (valuesLock);

    for (const auto& [name, range] : ranges())
        values[name] = range.defaultValue;
}

std::vector<std::string> SimSiskin::getWrittenNames() const
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    return written;
}

void SimSiskin::clearWrittenNames()
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    written.clear();
}

void SimSiskin::answerShort (uint8_t command, int address, size_t missingBytes)
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    answeredShort[{ command, address }] = missingBytes;
}

bool SimSiskin::sendRereadRequest (uint8_t command)
{
    // A recall carries one byte, here 0; any other command goes out without payload.
    return send (makeMessage (command, command == favouriteRecall ? std::vector<uint8_t> { 0 } : std::vector<uint8_t> {}));
}

//==============================================================================
juce::MidiMessage SimSiskin::valueForm (const Form& form) const
{
    std::vector<uint8_t> payload;

    if (form.address >= 0)
        payload.push_back ((uint8_t) form.address);

    const std::lock_guard<std::mutex> guard (valuesLock);

    if (form.wide)
    {
        const int v = values.at (form.names[0]);
        // SysEx data bytes must stay below 80 hex, so bits 15 and 7 travel in the first byte, as
        // its bits 0 and 1. ArpTempo 300 goes out as 00 01 2C, Luminance 255 as 02 00 7F.
        payload.push_back ((uint8_t) (((v >> 15) & 1) | (((v >> 7) & 1) << 1)));
        payload.push_back ((uint8_t) ((v >> 8) & 0x7f));
        payload.push_back ((uint8_t) (v & 0x7f));
    }
    else
    {
        for (const auto& name : form.names)
            payload.push_back ((uint8_t) (values.at (name) & 0x7f));
    }

    // The cut may reach the address byte but stops at an empty payload. A pad form of four bytes
    // cut by two keeps its address and note.
    if (const auto shortBy = answeredShort.find ({ form.command, form.address }); shortBy != answeredShort.end())
        payload.resize (payload.size() - std::min (shortBy->second, payload.size()));

    return makeMessage (form.command, payload);
}

// Tells a read from a write by payload length alone: just the address bytes is a read, address
// plus values is a write. For command 40, payload 02 reads PAD3BankA, while 02 3C 07 01 sets its
// note to 60, CC to 7 and PC to 1. An address that matches no form gets no answer.
void SimSiskin::handleForm (const Request& request)
{
    if (getMode() != Mode::application)
        return;

    const auto& payload = request.payload;
    const bool addressed = ! payload.empty();

    for (const auto& form : forms())
    {
        if (form.command != request.command)
            continue;

        const size_t addressBytes = form.address >= 0 ? 1 : 0;

        if (form.address >= 0 && (! addressed || payload[0] != form.address))
            continue;

        const size_t valueBytes = form.wide ? 3 : form.names.size();

        if (payload.size() == addressBytes + valueBytes)
        {
            // This guard ends with the block, before valueForm locks the same mutex for the
            // answer.
            const std::lock_guard<std::mutex> guard (valuesLock);

            if (form.wide)
                values[form.names[0]] = ((payload[addressBytes] & 1) << 15) | (payload[addressBytes + 1] << 8)
                                        | (((payload[addressBytes] >> 1) & 1) << 7) | payload[addressBytes + 2];
            else
                for (size_t i = 0; i < form.names.size(); ++i)
                    values[form.names[i]] = payload[addressBytes + i];

            // Each write appends all names of its form, repeats included, even when a value did
            // not change.
            written.insert (written.end(), form.names.begin(), form.names.end());
        }
        else if (payload.size() != addressBytes)
        {
            return; // neither form: not answered
        }

        reply (request.message, valueForm (form));
        return;
    }
}

//==============================================================================
void SimSiskin::setReappearsInBootloader (bool reappear, int delayMs)
{
    // Leaving out the delay sets it to 0, not to the half second that applies until this is first
    // called.
    const std::lock_guard<std::mutex> guard (valuesLock);
    reappears = reappear;
    reappearDelayMs = delayMs;
}

void SimSiskin::enterBootloader (const Request&)
{
    setMode (Mode::bootloader);
    bool reappear = false;
    int delay = 0;

    {
        // The flags are copied so that unplugging runs without the lock.
        const std::lock_guard<std::mutex> guard (valuesLock);
        reappear = reappears;
        delay = reappearDelayMs;
    }

    if (! reappear)
        return;

    // Restarting drops the connection; it comes back under the same port name with the bootloader's product id.
    unplug();
    // The product id changes while unplugged, so the device returns with the new one.
    setUsbProductId (bootloaderProductId);

    if (delay < 0)
        return;

    replugAfter (delay);
}

// Collects the upload across messages: the start command discards what an earlier upload left,
// then the data of each command, start and end included, is appended in order of arrival.
void SimSiskin::receiveFirmware (const Request& request)
{
    if (getMode() != Mode::bootloader)
        return;

    {
        const std::lock_guard<std::mutex> guard (valuesLock);

        if (request.command == firmwareStart)
        {
            uploaded.clear();
            firmwareMessages.clear();
            uploadComplete = false;
        }

        const auto chunk = unpack (request.payload);
        uploaded.insert (uploaded.end(), chunk.begin(), chunk.end());
        // The size noted is that of the unpacked data, not of the payload on the wire.
        firmwareMessages.push_back ({ request.command, chunk.size() });
    }

    // Complete before the answer goes out: whoever reads the answer may look at once.
    if (request.command == firmwareEnd && getBehaviour() == Behaviour::normal)
    {
        const std::lock_guard<std::mutex> guard (valuesLock);
        uploadComplete = true;
    }

    // The answer is sent before any restart, since the restart drops the port it travels through.
    reply (request.message, makeMessage (request.command, { 0x01 }));

    if (request.command == firmwareEnd && getBehaviour() == Behaviour::normal && ! staysInBootloaderAfterUpload())
        restartIntoApplication();
}

void SimSiskin::restartIntoApplication()
{
    int delay = 0;
    {
        const std::lock_guard<std::mutex> guard (valuesLock);
        // A negative delay, which leaves the device unplugged on the way into the bootloader,
        // counts as 0 on the way back.
        delay = std::max (0, reappearDelayMs);
    }

    setMode (Mode::application);
    unplug();
    setUsbProductId (applicationProductId);

    replugAfter (delay);
}

juce::MidiMessage SimSiskin::makeRefusal (const juce::MidiMessage& request, const juce::MidiMessage& answer) const
{
    const auto* body = request.getSysExData();

    // The data starts after F0, so the seven header bytes fill indices 0 to 6 and the command is
    // at 7. The size check must come before that read.
    if (request.isSysEx() && request.getSysExDataSize() > 7 && body[7] >= firmwareStart && body[7] <= firmwareEnd)
        return makeMessage (body[7], { 0x00 });

    return SimCompactController::makeRefusal (request, answer);
}

std::vector<uint8_t> SimSiskin::getUploadedFirmware() const
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    return uploaded;
}

std::vector<std::pair<uint8_t, size_t>> SimSiskin::getFirmwareMessages() const
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    return firmwareMessages;
}

bool SimSiskin::isUploadComplete() const
{
    const std::lock_guard<std::mutex> guard (valuesLock);
    return uploadComplete;
}
