#include "SimDunlin.h"

namespace
{
constexpr uint8_t productInformation = 0x00;
constexpr uint8_t firmwareStart = 0x01;
constexpr uint8_t firmwareContinue = 0x02;
constexpr uint8_t firmwareEnd = 0x03;
constexpr uint8_t monitorReport = 0x41;
constexpr uint8_t keybedReport = 0x44;
constexpr uint8_t store = 0x72;
constexpr uint8_t bootloaderStatus = 0x74;
constexpr uint8_t enterBootloaderRequest = 0x77;

constexpr size_t firmwareChunk = 112;

// Where each parameter starts and what range it keeps.
uint8_t defaultValueOf (uint8_t id)
{
    switch (id)
    {
        case 0x45: case 0x47: case 0x48: case 0x49: case 0x50: case 0x51: return 1;
        case 0x46: return 64;
        default: return 0;
    }
}

uint8_t distinctValueOf (uint8_t id, int seed)
{
    const int n = (int) id + seed;

    switch (id)
    {
        case 0x41: case 0x42: case 0x43: return (uint8_t) (n % 9);      // whole volts
        case 0x44: return 0;                                            // the keyboard display
        case 0x45: case 0x49: case 0x50: return (uint8_t) (1 + n % 2);  // two choices
        case 0x48: case 0x51: return (uint8_t) (1 + n % 3);             // three choices
        case 0x47: return (uint8_t) (1 + n % 16);                       // MIDI channel
        case 0x46: return (uint8_t) (1 + n % 127);                      // CC number
        default: return (uint8_t) ((n * 7) % 128);                      // step knobs
    }
}
} // namespace

const std::vector<uint8_t>& SimDunlin::header()
{
    static const std::vector<uint8_t> bytes { 0x00, 0x6a, 0x3c, 0x7f, 0x48 };
    return bytes;
}

const std::vector<uint8_t>& SimDunlin::parameterIds()
{
    static const std::vector<uint8_t> ids = []
    {
        std::vector<uint8_t> result;
        for (uint8_t base : { 0x10, 0x20, 0x30 })
            for (uint8_t step = 0; step < 8; ++step)
                result.push_back ((uint8_t) (base + step));
        for (uint8_t id : { 0x44, 0x41, 0x42, 0x43, 0x45, 0x46, 0x47, 0x48, 0x49, 0x50, 0x51 })
            result.push_back (id);
        return result;
    }();
    return ids;
}

SimDunlin::SimDunlin (const juce::File& portFolder, const juce::String& portName)
    : SimController (portFolder, portName)
{
    for (auto id : parameterIds())
    {
        parameters[id] = defaultValueOf (id);
        setCommandHandler (id, [this] (const Request& r) { handleParameter (r); });
    }

    setCommandHandler (productInformation, [this] (const Request& r) { answerProductInformation (r); });
    setCommandHandler (bootloaderStatus, [this] (const Request& r) { answerBootloaderStatus (r); });
    setCommandHandler (enterBootloaderRequest, [this] (const Request& r) { enterBootloader (r); });
    setCommandHandler (store, [] (const Request&) {});

    for (auto command : { firmwareStart, firmwareContinue, firmwareEnd })
        setCommandHandler (command, [this] (const Request& r) { receiveFirmware (r); });

    replug();
}

SimDunlin::~SimDunlin()
{
    // A pending reappearance may plug the controller in again: stop serving, wait for it, stop again.
    unplug();

    if (reappearThread.joinable())
        reappearThread.join();

    unplug();
}

void SimDunlin::setBootloaderVersion (Version v)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    bootloader = v;
}

void SimDunlin::setFirmwareVersion (Version v)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    firmware = v;
}

void SimDunlin::setCommandHandler (uint8_t command, CommandHandler handler)
{
    handlers[command] = std::move (handler);
}

juce::MidiMessage SimDunlin::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    auto body = header();
    body.push_back (command);
    body.insert (body.end(), payload.begin(), payload.end());
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

std::vector<uint8_t> SimDunlin::pack (const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> packed;

    for (size_t start = 0; start < data.size(); start += 7)
    {
        const size_t headerIndex = packed.size();
        packed.push_back (0);

        for (size_t k = 0; k < 7 && start + k < data.size(); ++k)
        {
            const auto byte = data[start + k];
            packed[headerIndex] = (uint8_t) (packed[headerIndex] | ((byte >> 7) << k));
            packed.push_back ((uint8_t) (byte & 0x7f));
        }
    }

    return packed;
}

std::vector<uint8_t> SimDunlin::unpack (const std::vector<uint8_t>& packed)
{
    std::vector<uint8_t> data;

    for (size_t start = 0; start < packed.size(); start += 8)
        for (size_t j = 0; j < 7 && start + 1 + j < packed.size(); ++j)
            data.push_back ((uint8_t) (packed[start + 1 + j] | (((packed[start] >> j) & 1) << 7)));

    return data;
}

//==============================================================================
int SimDunlin::getParameter (uint8_t id) const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    const auto found = parameters.find (id);
    return found != parameters.end() ? found->second : -1;
}

void SimDunlin::setParameter (uint8_t id, uint8_t value)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    if (parameters.count (id) != 0)
        parameters[id] = value;
}

std::map<uint8_t, uint8_t> SimDunlin::getParameters() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return parameters;
}

void SimDunlin::setDistinctParameters (int seed)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    for (auto& [id, value] : parameters)
        value = distinctValueOf (id, seed);
}

std::vector<uint8_t> SimDunlin::getWrittenIds() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return writtenIds;
}

SimDunlin::Mode SimDunlin::getMode() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return mode;
}

void SimDunlin::setMode (Mode m)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    mode = m;
}

void SimDunlin::setReappearsInBootloader (bool reappear, int delayMs)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    reappears = reappear;
    reappearDelayMs = delayMs;
}

void SimDunlin::setReturnsToApplicationAfterUpload (bool returns)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    returnsToApplication = returns;
}

std::vector<uint8_t> SimDunlin::getUploadedFirmware() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return uploaded;
}

int SimDunlin::getNumFirmwareMessages() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return firmwareMessages;
}

bool SimDunlin::isUploadComplete() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return uploadComplete;
}

void SimDunlin::setBehaviourAt (uint8_t command, int occurrence, Behaviour newBehaviour)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    triggers.push_back ({ command, occurrence, false, newBehaviour });
}

void SimDunlin::unplugAt (uint8_t command, int occurrence)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    triggers.push_back ({ command, occurrence, true, Behaviour::normal });
}

//==============================================================================
juce::MidiMessage SimDunlin::makeMonitorReport (const MonitorReport& report)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < 3; ++i)
    {
        data.push_back (report.scale[i]);
        data.push_back ((uint8_t) (report.raw[i] >> 8));
        data.push_back ((uint8_t) (report.raw[i] & 0xff));
    }
    data.push_back (report.step);
    return makeMessage (monitorReport, pack (data));
}

bool SimDunlin::sendMonitorReport (const MonitorReport& report)
{
    return send (makeMonitorReport (report));
}

bool SimDunlin::sendKeybedNote (bool on, int channel, int note)
{
    return send (makeMessage (keybedReport, { (uint8_t) ((on ? 0x10 : 0x00) | (channel & 0x0f)), (uint8_t) (note & 0x7f) }));
}

//==============================================================================
bool SimDunlin::runTriggers (uint8_t command)
{
    bool unplugNow = false;

    {
        const std::lock_guard<std::mutex> guard (stateLock);
        const int count = ++commandCounts[command];

        for (auto& t : triggers)
        {
            if (t.command != command || t.occurrence != count)
                continue;

            if (t.unplugs)
                unplugNow = true;
            else
                setBehaviour (t.behaviour);
        }
    }

    if (unplugNow)
        unplug();

    return ! unplugNow;
}

void SimDunlin::handleMessage (const juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const auto size = (size_t) message.getSysExDataSize();
    const auto& head = header();

    if (size <= head.size() || ! std::equal (head.begin(), head.end(), body))
        return;

    const auto command = body[head.size()];
    const auto handler = handlers.find (command);
    if (handler == handlers.end())
        return;

    if (! runTriggers (command))
        return;

    handler->second ({ message, command, std::vector<uint8_t> (body + head.size() + 1, body + size) });
}

void SimDunlin::answerProductInformation (const Request& request)
{
    if (! request.payload.empty()) // only the request form is answered
        return;

    Version bl, fw;
    {
        const std::lock_guard<std::mutex> guard (stateLock);
        bl = bootloader;
        fw = firmware;
    }

    const auto byte = [] (int v) { return (uint8_t) (v & 0x7f); };
    reply (request.message, makeMessage (productInformation, { byte (bl.major), byte (bl.minor), byte (bl.patch),
                                                               byte (fw.major), byte (fw.minor), byte (fw.patch) }));
}

void SimDunlin::handleParameter (const Request& request)
{
    uint8_t value = 0;

    {
        const std::lock_guard<std::mutex> guard (stateLock);

        if (mode != Mode::application)
            return;

        if (request.payload.size() == 1) // the write form: stored, not answered
        {
            parameters[request.command] = request.payload[0];
            writtenIds.push_back (request.command);
            return;
        }

        if (! request.payload.empty())
            return;

        value = parameters[request.command];
    }

    reply (request.message, makeMessage (request.command, { value }));
}

void SimDunlin::answerBootloaderStatus (const Request& request)
{
    if (! request.payload.empty())
        return;

    const bool inBootloader = getMode() == Mode::bootloader;
    reply (request.message, makeMessage (bootloaderStatus, { (uint8_t) (inBootloader ? 1 : 0) }));
}

void SimDunlin::enterBootloader (const Request&)
{
    bool reappear = false;
    int delay = 0;

    {
        const std::lock_guard<std::mutex> guard (stateLock);
        mode = Mode::bootloader;
        reappear = reappears;
        delay = reappearDelayMs;
    }

    if (! reappear)
        return;

    // Restarting drops the connection; the controller comes back under the same port name.
    unplug();

    if (delay < 0)
        return;

    if (reappearThread.joinable())
        reappearThread.join();

    reappearThread = std::thread ([this, delay]
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (delay));
        replug();
    });
}

void SimDunlin::receiveFirmware (const Request& request)
{
    {
        const std::lock_guard<std::mutex> guard (stateLock);

        if (mode != Mode::bootloader) // the application does not take firmware
            return;

        if (request.command == firmwareStart)
        {
            uploaded.clear();
            firmwareMessages = 0;
            uploadComplete = false;
        }

        auto chunk = unpack (request.payload);
        chunk.resize (firmwareChunk, 0);
        uploaded.insert (uploaded.end(), chunk.begin(), chunk.end());
        ++firmwareMessages;
    }

    reply (request.message, makeMessage (request.command, { 0x00 }));

    // A refused end message completes nothing.
    if (request.command == firmwareEnd && getBehaviour() != Behaviour::refusing && getBehaviour() != Behaviour::silent)
    {
        const std::lock_guard<std::mutex> guard (stateLock);
        uploadComplete = true;

        if (returnsToApplication)
            mode = Mode::application;
    }
}
