/*
 * Plays the device side of a compact controller's SysEx protocol on top of SimController's socket
 * server. The constructors fill a table from command byte to handler; handleMessage checks the
 * model's header, counts the command, applies armed triggers and then runs the handler. Handlers
 * run on the server thread and answer through reply(), so the behaviour chosen by the test shapes
 * what goes out. Test threads and the server thread share the mutable state under stateLock, which
 * is released before answering or unplugging. Destruction has an order: free a held answer, stop
 * serving, wait for a pending reappearance, stop again.
 */
#include "SimCompactController.h"
#include "common/SevenInEight.h"

namespace
{
constexpr uint8_t productInformation = 0x00;
constexpr uint8_t firmwareStart = 0x01;
constexpr uint8_t firmwareContinue = 0x02;
constexpr uint8_t firmwareEnd = 0x03;
constexpr uint8_t store = 0x72;
constexpr uint8_t bootloaderStatus = 0x74;
constexpr uint8_t enterBootloaderRequest = 0x77;
} // namespace

SimCompactController::SimCompactController (const juce::File& portFolder, const juce::String& portName, const Model& modelToUse,
                                            int usbProductId)
    : SimController (portFolder, portName, usbProductId), model (modelToUse)
{
    // Each parameter's identifier doubles as its command byte, so one handler serves them all and
    // tells them apart by request.command.
    for (const auto& p : model.parameters)
    {
        parameters[p.id] = p.defaultValue;
        setCommandHandler (p.id, [this] (const Request& r) { handleParameter (r); });
    }

    setCommandHandler (productInformation, [this] (const Request& r) { answerProductInformation (r); });
    setCommandHandler (bootloaderStatus, [this] (const Request& r) { answerBootloaderStatus (r); });
    setCommandHandler (enterBootloaderRequest, [this] (const Request& r) { enterBootloader (r); });
    // The empty handler still matters: a registered command is counted for triggers, while one
    // without a handler is dropped in handleMessage before counting.
    setCommandHandler (store, [] (const Request&) {});

    for (auto command : { firmwareStart, firmwareContinue, firmwareEnd })
        setCommandHandler (command, [this] (const Request& r) { receiveFirmware (r); });
}

SimCompactController::~SimCompactController()
{
    shutDown();
}

void SimCompactController::shutDown()
{
    // An answer held back would keep the server from stopping.
    releaseEndAnswer();

    // A pending reappearance may plug the controller in again: stop serving, wait for it, stop again.
    unplug();

    // Besides the late replug, a std::thread that is still joinable when destroyed ends the
    // program.
    if (reappearThread.joinable())
        reappearThread.join();

    unplug();
}

void SimCompactController::setBootloaderVersion (Version v)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    bootloader = v;
}

void SimCompactController::setFirmwareVersion (Version v)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    firmware = v;
}

SimCompactController::Version SimCompactController::getBootloaderVersion() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return bootloader;
}

SimCompactController::Version SimCompactController::getFirmwareVersion() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return firmware;
}

void SimCompactController::setCommandHandler (uint8_t command, CommandHandler handler)
{
    handlers[command] = std::move (handler);
}

juce::MidiMessage SimCompactController::makeMessage (const std::vector<uint8_t>& header, uint8_t command,
                                                     const std::vector<uint8_t>& payload)
{
    auto body = header;
    body.push_back (command);
    body.insert (body.end(), payload.begin(), payload.end());
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

juce::MidiMessage SimCompactController::makeModelMessage (uint8_t command, const std::vector<uint8_t>& payload) const
{
    return makeMessage (model.header, command, payload);
}

std::vector<uint8_t> SimCompactController::pack (const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> packed ((size_t) Solvane::SevenInEight::packedSize ((int) data.size()));
    packed.resize ((size_t) Solvane::SevenInEight::pack (data.data(), (int) data.size(), packed.data(), (int) packed.size()));
    return packed;
}

std::vector<uint8_t> SimCompactController::unpack (const std::vector<uint8_t>& packed)
{
    std::vector<uint8_t> data ((size_t) Solvane::SevenInEight::unpackedSize ((int) packed.size()));
    data.resize ((size_t) Solvane::SevenInEight::unpack (packed.data(), (int) packed.size(), data.data(), (int) data.size()));
    return data;
}

//==============================================================================
int SimCompactController::getParameter (uint8_t id) const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    const auto found = parameters.find (id);
    return found != parameters.end() ? found->second : -1;
}

void SimCompactController::setParameter (uint8_t id, uint8_t value)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    if (parameters.count (id) != 0)
        parameters[id] = value;
}

std::map<uint8_t, uint8_t> SimCompactController::getParameters() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return parameters;
}

void SimCompactController::setDistinctParameters (int seed)
{
    const std::lock_guard<std::mutex> guard (stateLock);

    for (const auto& p : model.parameters)
    {
        // Both ends of the range count: 1 to 16 gives a span of 16. With id 5, seed 2 and stride 3
        // the value is 1 + (7 x 3) mod 16 = 6. The product must not be negative, since % keeps the
        // sign and the result would fall below the minimum.
        const int span = (int) p.maximum - (int) p.minimum + 1;
        parameters[p.id] = (uint8_t) (p.minimum + (((int) p.id + seed) * p.stride) % span);
    }
}

std::vector<uint8_t> SimCompactController::getWrittenIds() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return writtenIds;
}

void SimCompactController::clearWrittenIds()
{
    const std::lock_guard<std::mutex> guard (stateLock);
    writtenIds.clear();
}

SimCompactController::Mode SimCompactController::getMode() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return mode;
}

void SimCompactController::setMode (Mode m)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    mode = m;
}

void SimCompactController::setReappearsInBootloader (bool reappear, int delayMs)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    reappears = reappear;
    reappearDelayMs = delayMs;
}

void SimCompactController::setReturnsToApplicationAfterUpload (bool returns)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    returnsToApplication = returns;
}

void SimCompactController::setRestartsAfterUpload (bool restarts)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    restartsAfterUpload = restarts;
}

void SimCompactController::setHoldsEndAnswer (bool holds)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    holdsEndAnswer = holds;
    // Arming clears an earlier release, so releaseEndAnswer has to come after this call to let the
    // answer go.
    endAnswerReleased = false;
}

void SimCompactController::releaseEndAnswer()
{
    {
        // Setting the flag under the lock keeps receiveFirmware from missing it between testing
        // the condition and going to sleep.
        const std::lock_guard<std::mutex> guard (stateLock);
        endAnswerReleased = true;
    }
    endAnswerGate.notify_all();
}

void SimCompactController::setIgnoresBootloaderRequest (bool ignores)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    ignoresBootloaderRequest = ignores;
}

bool SimCompactController::ignoresTheBootloaderRequest() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return ignoresBootloaderRequest;
}

void SimCompactController::setIgnoresFirmwareStart (bool ignores)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    ignoresFirmwareStart = ignores;
}

std::vector<uint8_t> SimCompactController::getUploadedFirmware() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return uploaded;
}

int SimCompactController::getNumFirmwareMessages() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return firmwareMessages;
}

bool SimCompactController::isUploadComplete() const
{
    const std::lock_guard<std::mutex> guard (stateLock);
    return uploadComplete;
}

void SimCompactController::setBehaviourAt (uint8_t command, int occurrence, Behaviour newBehaviour)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    // The occurrence is counted from the controller's construction, not from this call: if three
    // messages of the command have already arrived, the next one is number 4.
    triggers.push_back ({ command, occurrence, false, newBehaviour });
}

void SimCompactController::unplugAt (uint8_t command, int occurrence)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    triggers.push_back ({ command, occurrence, true, Behaviour::normal });
}

void SimCompactController::neverAnswer (uint8_t command)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    unanswered.insert (command);
}

void SimCompactController::answerAgain (uint8_t command)
{
    const std::lock_guard<std::mutex> guard (stateLock);
    unanswered.erase (command);
}

bool SimCompactController::sendKeybedNote (bool on, int channel, int note)
{
    if (model.keybedCommand == 0)
        return false;

    // The first byte holds on/off in its high nibble and the channel in its low one: note 60 on
    // channel 2 goes out as 12 3C when pressed and 02 3C when released. It uses send rather than
    // reply, so the behaviour does not alter it.
    return send (makeModelMessage (model.keybedCommand,
                                   { (uint8_t) ((on ? 0x10 : 0x00) | (channel & 0x0f)), (uint8_t) (note & 0x7f) }));
}

//==============================================================================
bool SimCompactController::runTriggers (uint8_t command)
{
    bool unplugNow = false;

    {
        const std::lock_guard<std::mutex> guard (stateLock);
        const int count = ++commandCounts[command];

        // The loop runs to the end: when several triggers match one message they all apply, and
        // the last behaviour armed wins. The exact match lets a trigger fire at most once.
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

void SimCompactController::handleMessage (const juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const auto size = (size_t) message.getSysExDataSize();
    const auto& head = model.header;

    // At least one byte must follow the header. This check also keeps std::equal and the command
    // lookup inside the message.
    if (size <= head.size() || ! std::equal (head.begin(), head.end(), body))
        return;

    const auto command = body[head.size()];
    const auto handler = handlers.find (command);
    if (handler == handlers.end())
        return;

    // Triggers run before the neverAnswer check, so a command that gets no answer is still counted
    // and can still unplug or change the behaviour.
    if (! runTriggers (command))
        return;

    {
        const std::lock_guard<std::mutex> guard (stateLock);
        // The handler is skipped as a whole, so the message has no effect either: a parameter
        // write is not stored.
        if (unanswered.count (command) != 0)
            return;
    }

    // With a five-byte header, body[5] is the command and the payload starts at body[6]. A message
    // that ends at the command has an empty payload, which the information, parameter and status
    // handlers take as a request.
    handler->second ({ message, command, std::vector<uint8_t> (body + head.size() + 1, body + size) });
}

void SimCompactController::answerProductInformation (const Request& request)
{
    if (! request.payload.empty()) // only the request form is answered
        return;

    Version bl, fw;
    {
        const std::lock_guard<std::mutex> guard (stateLock);
        bl = bootloader;
        fw = firmware;
    }

    // SysEx data bytes have to stay below 0x80, so a larger version number wraps: 130 goes out as
    // 2.
    const auto byte = [] (int v) { return (uint8_t) (v & 0x7f); };
    reply (request.message, makeModelMessage (productInformation, { byte (bl.major), byte (bl.minor), byte (bl.patch),
                                                                    byte (fw.major), byte (fw.minor), byte (fw.patch) }));
}

void SimCompactController::handleParameter (const Request& request)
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

        // Two or more bytes are neither a read nor a write, so nothing is stored or answered.
        if (! request.payload.empty())
            return;

        value = parameters[request.command];
    }

    reply (request.message, makeModelMessage (request.command, { value }));
}

void SimCompactController::answerBootloaderStatus (const Request& request)
{
    if (! request.payload.empty())
        return;

    const bool inBootloader = getMode() == Mode::bootloader;
    reply (request.message, makeModelMessage (bootloaderStatus, { (uint8_t) (inBootloader ? 1 : 0) }));
}

void SimCompactController::enterBootloader (const Request&)
{
    bool reappear = false;
    int delay = 0;

    {
        const std::lock_guard<std::mutex> guard (stateLock);

        if (ignoresBootloaderRequest)
            return;

        // The mode changes before the unplug, so whoever connects after the reappearance already
        // meets the bootloader. The request itself gets no answer.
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

    // Assigning to a std::thread that is still joinable would end the program.
    if (reappearThread.joinable())
        reappearThread.join();

    // replug joins the server thread and so cannot run on it; the wait and the replug get a thread
    // of their own.
    reappearThread = std::thread ([this, delay]
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (delay));
        replug();
    });
}

void SimCompactController::receiveFirmware (const Request& request)
{
    {
        const std::lock_guard<std::mutex> guard (stateLock);

        if (mode != Mode::bootloader) // the application does not take firmware
            return;

        if (request.command == firmwareStart && ignoresFirmwareStart)
            return;

        // A start message discards the previous upload and then goes on below, since it carries a
        // chunk itself.
        if (request.command == firmwareStart)
        {
            uploaded.clear();
            firmwareMessages = 0;
            uploadComplete = false;
        }

        auto chunk = unpack (request.payload);
        // Each message adds exactly firmwareChunk bytes: with a chunk of 32, a payload that
        // unpacks to 20 bytes is followed by 12 zeros, and a longer one is cut. Three messages
        // give 96 bytes.
        chunk.resize (model.firmwareChunk, 0);
        uploaded.insert (uploaded.end(), chunk.begin(), chunk.end());
        ++firmwareMessages;
    }

    // A refused end message completes nothing. The upload is complete before the answer goes out:
    // whoever reads the answer may look at once.
    bool restartNow = false;
    if (request.command == firmwareEnd && getBehaviour() != Behaviour::refusing && getBehaviour() != Behaviour::silent)
    {
        std::unique_lock<std::mutex> guard (stateLock);
        uploadComplete = true;

        if (returnsToApplication)
            mode = Mode::application;

        restartNow = restartsAfterUpload;
        // The wait gives up stateLock, so a test can query the controller meanwhile, but it blocks
        // the server thread and no further message is handled until the release.
        endAnswerGate.wait (guard, [this] { return ! holdsEndAnswer || endAnswerReleased; });
    }

    reply (request.message, makeModelMessage (request.command, { 0x00 }));

    // This comes after the reply because unplugging ends the connection. An answer queued by the
    // slow behaviour is dropped, as the server loop clears its queue on the way out.
    if (restartNow)
        unplug();
}
