/*
 * Simulates a controller whose settings are groups of bytes, keyed by command and instance number,
 * together with its bootloader. In application mode the base class dispatches to the handlers
 * registered here, which read or replace a whole group and answer with it. In bootloader mode
 * handleMessage() bypasses that dispatch, records what arrives and acknowledges it. Changing mode
 * can unplug the port and bring it back under another product id. groupsLock guards the groups,
 * logs and test options; it is not recursive, so it is released before calling anything that locks
 * it.
 */
#include "SimHeron.h"

#include <algorithm>

namespace
{
constexpr uint8_t productRequest = 0x08;
constexpr uint8_t productReply = 0x09;
constexpr uint8_t enterBootloaderRequest = 0x03;
constexpr uint8_t factoryReset = 0x44;
constexpr uint8_t bootloaderAnswer = 0x02;

const SimCompactController::Model& heronModel()
{
    static const SimCompactController::Model table { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 }, {}, 0, 0 };
    return table;
}
} // namespace

const std::vector<SimHeron::GroupKind>& SimHeron::groupKinds()
{
    static const std::vector<GroupKind> table { { 0x36, 9, 29 }, { 0x37, 9, 22 }, { 0x38, 4, 34 }, { 0x39, 16, 35 },
                                                { 0x3A, 1, 10 }, { 0x3B, 1, 6 },  { 0x3C, 1, 20 }, { 0x3D, 1, 8 },
                                                { 0x3E, 1, 8 },  { 0x3F, 1, 9 },  { 0x40, 1, 6 },  { 0x41, 1, 6 },
                                                { 0x42, 1, 9 },  { 0x43, 1, 30 } };
    return table;
}

SimHeron::SimHeron (const juce::File& portFolder, const juce::File& usbRoot)
    : SimCompactController (portFolder, defaultPortName, heronModel(), applicationProductId)
{
    // Creates every group that exists. Other code only looks groups up, and a missing key means
    // there is no such control.
    resetValues();

    for (const auto& kind : groupKinds())
        setCommandHandler (kind.command, [this] (const Request& r) { handleGroup (r); });

    setCommandHandler (productRequest, [this] (const Request& r)
    {
        // The payload must be exactly one zero byte; anything else gets no answer.
        if (getMode() != Mode::application || r.payload != std::vector<uint8_t> { 0x00 })
            return;

        Version v;
        {
            const std::lock_guard<std::mutex> guard (groupsLock);
            v = version;
        }
        reply (r.message, makeMessage (productReply, { 0x00, (uint8_t) v.major, (uint8_t) v.minor, (uint8_t) v.patch }));
    });

    setCommandHandler (factoryReset, [this] (const Request& r)
    {
        if (getMode() != Mode::application || r.payload.size() != 1)
            return;

        const auto preset = r.payload[0];
        {
            // The lock must end with this block, because resetValues() takes the same mutex and
            // would deadlock. The preset number is only recorded and echoed: every preset restores
            // the same values.
            const std::lock_guard<std::mutex> guard (groupsLock);
            resets.push_back (preset);
        }
        resetValues();
        reply (r.message, makeMessage (factoryReset, { preset, 0x00 }));
    });

    setCommandHandler (enterBootloaderRequest, [this] (const Request& r) { enterBootloader (r); });

    setUsbRoot (usbRoot);
    replug();
}

SimHeron::~SimHeron()
{
    // Stopped first, so that a delayed replug cannot bring the port back after unplug().
    stopReplugging();
    unplug();
    shutDown();
}

juce::MidiMessage SimHeron::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (heronModel().header, command, payload);
}

//==============================================================================
void SimHeron::setVersion (Version v)
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    version = v;
}

std::vector<uint8_t> SimHeron::getGroup (uint8_t command, int index) const
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    const auto found = groups.find ({ command, index });
    return found != groups.end() ? found->second : std::vector<uint8_t> {};
}

void SimHeron::setGroupByte (uint8_t command, int index, size_t position, uint8_t value)
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    const auto found = groups.find ({ command, index });

    // Position 0 holds the instance number and must keep matching the key, so it cannot be changed
    // here.
    if (found != groups.end() && position > 0 && position < found->second.size())
        found->second[position] = value;
}

void SimHeron::setDistinctValues (int seed)
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    int i = 0;

    // The counter runs on across groups: with seed 1 the first bytes are 7, 14, 21, and the
    // pattern repeats after 128. Byte 0 is skipped to keep the instance number.
    for (auto& [key, bytes] : groups)
        for (size_t k = 1; k < bytes.size(); ++k)
            bytes[k] = (uint8_t) (((i++ + seed) * 7) % 128);
}

void SimHeron::resetValues()
{
    const std::lock_guard<std::mutex> guard (groupsLock);

    for (const auto& kind : groupKinds())
        for (int n = 0; n < kind.instances; ++n)
        {
            std::vector<uint8_t> bytes (kind.items, 0);
            bytes[0] = (uint8_t) n;

            // These groups hold 0x20 in positions 2 to 9, so their item count must be at least 10.
            if (kind.command >= 0x36 && kind.command <= 0x39)
                for (size_t k = 2; k < 10; ++k)
                    bytes[k] = 0x20;

            groups[{ kind.command, n }] = bytes;
        }
}

std::vector<std::pair<uint8_t, int>> SimHeron::getWrites() const
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    return writes;
}

void SimHeron::clearWrites()
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    writes.clear();
}

std::vector<int> SimHeron::getResets() const
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    return resets;
}

// Makes later requests for one group be answered with another, to test how the application treats
// a mismatched answer. handleGroup() does not clear the entry after use.
void SimHeron::answerWithGroup (uint8_t command, int index, uint8_t answerCommand, int answerIndex)
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    answeredWith[{ command, index }] = { answerCommand, answerIndex };
}

// Cuts this many bytes off the end of each answer to the given group; the stored bytes stay whole.
void SimHeron::answerShort (uint8_t command, int index, size_t missingBytes)
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    answeredShort[{ command, index }] = missingBytes;
}

bool SimHeron::sendGroup (uint8_t command, int index)
{
    return send (valueForm (command, index));
}

//==============================================================================
juce::MidiMessage SimHeron::valueForm (uint8_t command, int index) const
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    const auto found = groups.find ({ command, index });
    return makeMessage (command, found != groups.end() ? found->second : std::vector<uint8_t> {});
}

void SimHeron::handleGroup (const Request& request)
{
    if (getMode() != Mode::application || request.payload.empty())
        return;

    const int index = request.payload[0];
    std::pair<uint8_t, int> answer { request.command, index };
    size_t missingBytes = 0;

    {
        const std::lock_guard<std::mutex> guard (groupsLock);
        const auto found = groups.find ({ request.command, index });

        if (found == groups.end())
            return; // no such control: not answered

        // A payload of the group's full length is a write. Its first byte is the index just looked
        // up, so byte 0 stays in step with the key.
        if (request.payload.size() == found->second.size())
        {
            found->second = request.payload;
            writes.push_back ({ request.command, index });
        }
        else if (request.payload.size() != 1)
        {
            return; // neither form
        }

        // Both lookups need the group that was asked for, so this one comes before answer may be
        // replaced below.
        if (const auto shortBy = answeredShort.find (answer); shortBy != answeredShort.end())
            missingBytes = shortBy->second;
        if (const auto other = answeredWith.find (answer); other != answeredWith.end())
            answer = other->second;
    }

    // getGroup() locks groupsLock itself, so the block above must have ended. A write is answered
    // too, with the bytes now stored.
    auto payload = getGroup (answer.first, answer.second);
    // The minimum stops the unsigned subtraction from wrapping: a 6-byte group with 8 bytes
    // missing gives an empty payload.
    payload.resize (payload.size() - std::min (missingBytes, payload.size()));
    reply (request.message, makeMessage (answer.first, payload));
}

// A negative delay means the port does not come back after entering the bootloader;
// restartIntoApplication() treats it as 0.
void SimHeron::setReappearsInBootloader (bool reappear, int delayMs)
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    reappears = reappear;
    reappearDelayMs = delayMs;
}

void SimHeron::enterBootloader (const Request& request)
{
    if (request.payload != std::vector<uint8_t> { 0x30 } || getMode() != Mode::application)
        return;

    // From here on, handleMessage() takes its bootloader branch.
    setMode (Mode::bootloader);
    bool reappear = false;
    int delay = 0;

    {
        const std::lock_guard<std::mutex> guard (groupsLock);
        reappear = reappears;
        delay = reappearDelayMs;
        // Each entry starts an empty record, so getFirmwareMessages() covers only the latest
        // upload.
        firmwareMessages.clear();
    }

    // Without reappearing, the port stays plugged in with its product id unchanged and only the
    // mode differs.
    if (! reappear)
        return;

    // The product id is changed while the port is away, so that it returns with the new one.
    unplug();
    setUsbProductId (bootloaderProductId);

    if (delay < 0)
        return;

    replugAfter (delay);
}

void SimHeron::restartIntoApplication()
{
    int delay = 0;
    {
        const std::lock_guard<std::mutex> guard (groupsLock);
        delay = std::max (0, reappearDelayMs);
    }

    // Mirrors enterBootloader(), but always unplugs and replugs, even if the bootloader was
    // entered without doing so.
    setMode (Mode::application);
    unplug();
    setUsbProductId (applicationProductId);

    replugAfter (delay);
}

std::vector<std::vector<uint8_t>> SimHeron::getFirmwareMessages() const
{
    const std::lock_guard<std::mutex> guard (groupsLock);
    return firmwareMessages;
}

void SimHeron::handleMessage (const juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    if (getMode() == Mode::bootloader)
    {
        // Its bootloader answers the product request 08 00 with 09, its bootloader's and firmware's versions.
        const auto* request = message.getSysExData();
        // Nine bytes are the seven of the header, the command and one payload byte. The size is
        // tested first so the reads stay within the message.
        if (message.getSysExDataSize() == 9 && std::equal (request, request + 7, heronModel().header.begin()) && request[7] == 0x08)
        {
            reply (message, makeMessage (0x09, { 0x00, 0x01, 0x00, 0x05 }));
            return;
        }

        {
            // Everything except the product request is recorded, whole and with its F0 and F7,
            // whether or not it is a valid firmware message.
            const std::lock_guard<std::mutex> guard (groupsLock);
            firmwareMessages.emplace_back (message.getRawData(), message.getRawData() + message.getRawDataSize());
        }

        // Answered before any restart, since restarting unplugs the port.
        reply (message, makeMessage (bootloaderAnswer, { 0x01 }));

        const auto* sent = message.getSysExData();
        // The upload's end command returns the device to the application only in normal behaviour
        // and when it is not told to stay. The command sits at index 7, after the header.
        if (message.getSysExDataSize() > 7 && sent[7] == uploadEndCommand && getBehaviour() == Behaviour::normal
            && ! staysInBootloaderAfterUpload())
            restartIntoApplication();
        return;
    }

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    // Byte 6 is not examined: the request is taken as if it held the usual 00.
    if (size > 7 && body[6] != 0x00)
    {
        // The message is const, so the byte is replaced in a copy. The handlers then receive that
        // copy as the request.
        std::vector<uint8_t> copy (body, body + size);
        copy[6] = 0x00;
        SimCompactController::handleMessage (juce::MidiMessage::createSysExMessage (copy.data(), (int) copy.size()));
        return;
    }

    SimCompactController::handleMessage (message);
}

juce::MidiMessage SimHeron::makeRefusal (const juce::MidiMessage& request, const juce::MidiMessage& answer) const
{
    // Foreign bytes: a message of another maker, which the application must not take as an answer.
    const uint8_t foreign[] { 0x7E, 0x7F, 0x06, 0x02 };
    // Both arguments are ignored, so every refusal is the same. Its body starts with 7E, not the
    // 00 6A 3C of this controller's header.
    return juce::MidiMessage::createSysExMessage (foreign, (int) sizeof (foreign));
}
