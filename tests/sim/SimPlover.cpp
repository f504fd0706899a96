/*
 * Answers a controller's SysEx commands from memory: single settings through the base class, five
 * values for each of four tracks and eight for each control. Messages enter at handleMessage(),
 * which counts them for planned failures, and pass through the base class to the handlers
 * registered in the constructor. Exports and imports use made-up presets and counters that tests
 * can read or limit. A restart request removes the port and starts a thread that brings up a
 * separate bootloader simulator; when its upload ends, this port returns in application mode.
 * dataLock guards the tables, counters and bootloader pointer.
 */
#include "SimPlover.h"

namespace
{
constexpr uint8_t presetData = 0x04, exportGlobal = 0x06, exportPreset = 0x07, exportPage = 0x08, exportAll = 0x09;
constexpr uint8_t trackloomMode = 0x0B, controllerMode = 0x0C, playState = 0x16;
constexpr uint8_t eraseGlobal = 0x10, erasePages = 0x12, eraseAll = 0x15;
constexpr uint8_t operatingMode = 0x1F, factoryReset = 0x7A, enterBootloaderRequest = 0x77;
// Track commands run from 0x29 to 0x2D and control commands from 0x31 to 0x38, so the command
// minus the first one is the table index: 0x2C is row 3 and 0x34 is column 3.
constexpr uint8_t firstTrack = 0x29, alpha = 0x2C, beta = 0x2D, firstControl = 0x31;
const uint8_t resetGuard[] = { 0x52, 0x53, 0x54 };

// These four commands, columns 2, 3, 4 and 6, carry a signed value in three bytes; the other
// control commands use one.
bool isWide (uint8_t command) { return command == 0x33 || command == 0x34 || command == 0x35 || command == 0x37; }

// The values each single setting can take on the controller.
const std::map<uint8_t, std::vector<int>>& settingValues()
{
    // Lists and not ranges, because some settings have gaps: 0x25 takes 0, 5, 17, 18 and 30.
    // setDistinctSetup() picks from them, so no list may be empty.
    static const std::map<uint8_t, std::vector<int>> table {
        { 0x17, { 0, 1 } }, { 0x18, { 0, 1, 2, 3, 4 } }, { 0x20, { 0, 1, 2, 3 } }, { 0x21, { 0, 1, 2, 3, 4, 5, 6, 7, 8 } },
        { 0x23, { 127, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } }, { 0x24, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 0x25, { 0, 5, 17, 18, 30 } }, { 0x26, { 0, 1, 9, 16 } }, { 0x27, { 0, 3, 10, 15 } }, { 0x28, { 0, 1 } },
        { 0x1B, { 0, 1 } }, { 0x1C, { 0, 1 } }, { 0x1D, { 0, 1, 2, 3, 9, 10, 11 } }, { 0x1E, { 1, 2 } }, { 0x1F, { 0, 1, 2 } },
        { 0x40, { 0, 3, 7, 12, 15 } }, { 0x30, { 1, 2, 3, 4, 5, 6, 7 } },
    };
    return table;
}
} // namespace

const SimCompactController::Model& SimPlover::model()
{
    // The single settings; defaults are the controller's factory settings.
    static const Model table { { 0x00, 0x6A, 0x3C, 0x7F, 0x64 },
                               {
                                   { 0x1B, 0, 0, 1, 1 }, { 0x1C, 0, 0, 1, 1 }, { 0x1D, 0, 0, 11, 1 }, { 0x1E, 0, 0, 2, 1 },
                                   { 0x1F, 0, 0, 2, 1 }, { 0x40, 15, 0, 15, 1 }, { 0x30, 4, 1, 7, 1 },
                                   { 0x17, 0, 0, 1, 1 }, { 0x18, 3, 0, 4, 1 }, { 0x19, 0, 0, 4, 1 }, { 0x20, 0, 0, 3, 1 },
                                   { 0x21, 0, 0, 8, 1 }, { 0x23, 0, 0, 127, 1 }, { 0x24, 0, 0, 11, 1 }, { 0x25, 0, 0, 30, 1 },
                                   { 0x26, 0, 0, 16, 1 }, { 0x27, 10, 0, 15, 1 }, { 0x28, 0, 0, 1, 1 },
                               },
                               128,
                               0 };
    return table;
}

SimPlover::SimPlover (const juce::File& portFolder)
    : SimCompactController (portFolder, defaultPortName, model(), applicationProductId), folder (portFolder)
{
    // Fills the tables before replug() at the end opens the port, so the first request already
    // finds factory values.
    resetSetup();

    for (uint8_t c = firstTrack; c <= beta; ++c)
        setCommandHandler (c, [this] (const Request& r) { handleTrack (r); });
    for (uint8_t c = firstControl; c <= 0x38; ++c)
        setCommandHandler (c, [this] (const Request& r) { handleControl (r); });
    for (auto c : { exportGlobal, exportPreset, exportPage, exportAll })
        setCommandHandler (c, [this] (const Request& r) { handleExport (r); });
    setCommandHandler (presetData, [this] (const Request& r) { handleImport (r); });
    // These commands are recorded for the test and get no answer.
    for (auto c : { trackloomMode, controllerMode, playState, eraseGlobal, erasePages, eraseAll })
        setCommandHandler (c, [this] (const Request& r) { handleNoted (r); });
    setCommandHandler (factoryReset, [this] (const Request& r) { handleReset (r); });
    setCommandHandler (enterBootloaderRequest, [this] (const Request& r) { handleRestart (r); });

    setUsbRoot (portFolder.getChildFile ("usb"));
    replug();
}

SimPlover::~SimPlover()
{
    stopReturning(); // first: a return under way would plug it in again
    shutDown();
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        // Set under the lock the waiting thread holds while it tests the flag, so the wake-up
        // cannot slip in between test and sleep. Otherwise the join below could wait out the whole
        // delay.
        shuttingDown = true;
    }
    restartWake.notify_all();
    // The lock must be free here, as the restart thread may need it to finish. The bootloader is
    // destroyed after the join, when that thread can no longer store one.
    if (restartThread.joinable())
        restartThread.join();
    const std::lock_guard<std::mutex> guard (dataLock);
    bootloader.reset();
}

juce::MidiMessage SimPlover::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (model().header, command, payload);
}

//==============================================================================
int SimPlover::getTrackValue (uint8_t command, int track) const
{
    // Out of range gives -1. Rows 3 and 4 hold a flag in bit 8 above a value, so flag 1 with 124
    // reads as 256 + 124 = 380.
    if (command < firstTrack || command > beta || track < 0 || track > 3)
        return -1;
    const std::lock_guard<std::mutex> guard (dataLock);
    return tracks[(size_t) (command - firstTrack)][(size_t) track];
}

void SimPlover::setTrackValue (uint8_t command, int track, int value)
{
    if (command < firstTrack || command > beta || track < 0 || track > 3)
        return;
    const std::lock_guard<std::mutex> guard (dataLock);
    tracks[(size_t) (command - firstTrack)][(size_t) track] = value;
}

int SimPlover::getControlValue (int control, uint8_t command) const
{
    // Wide columns can hold -1 themselves, so the result alone does not tell a bad index from a
    // stored value.
    if (control < 0 || control >= numControls || command < firstControl || command > 0x38)
        return -1;
    const std::lock_guard<std::mutex> guard (dataLock);
    return controls[(size_t) control][(size_t) (command - firstControl)];
}

void SimPlover::setControlValue (int control, uint8_t command, int value)
{
    if (control < 0 || control >= numControls || command < firstControl || command > 0x38)
        return;
    const std::lock_guard<std::mutex> guard (dataLock);
    controls[(size_t) control][(size_t) (command - firstControl)] = value;
}

void SimPlover::setDistinctSetup (int seed)
{
    int i = 0;
    // The map runs in order of id, so a seed gives each setting the same value every time. With
    // seed 1, 0x17 takes entry 1 % 2 = 1 and 0x18 takes entry (1 + 3) % 5 = 4.
    for (auto& [id, allowed] : settingValues())
        setParameter (id, (uint8_t) allowed[(size_t) (seed + 3 * i++) % allowed.size()]);

    const std::lock_guard<std::mutex> guard (dataLock);
    for (int t = 0; t < 4; ++t)
    {
        tracks[0][(size_t) t] = (seed + t) % 2;
        tracks[1][(size_t) t] = (seed + 3 * t) % 8;
        tracks[2][(size_t) t] = (seed + 5 * t) % 16;
        // Alternately a choice of its own and "CC" with a value.
        tracks[3][(size_t) t] = (t + seed) % 2 == 0 ? (1 << 8) | (122 + (seed + t) % 6) : (0 << 8) | ((seed * 7 + t * 11) % 128);
        tracks[4][(size_t) t] = (t + seed) % 2 == 1 ? (1 << 8) | (122 + (seed + 2 * t) % 6) : (0 << 8) | ((seed * 5 + t * 13) % 128);
    }

    for (int c = 0; c < numControls; ++c)
    {
        auto& v = controls[(size_t) c];
        // For seeds from 0 up, the one-byte columns stay within 0 to 127, while column 2 can run
        // from -100 to 299 and column 4 can be -1, which needs the sign and upper bits of the wide
        // coding. Control 4 with seed 1 gets (148 + 1) % 400 - 100 = 49 in column 2.
        v[0] = (c + seed) % 2 == 0 ? 2 : 0;
        v[1] = (c + seed) % 16;
        v[2] = ((c * 37 + seed) % 400) - 100;
        v[3] = (c + seed) % 128;
        v[4] = (c * 3 + seed) % 2 == 0 ? -1 : (c * 5 + seed) % 128;
        v[5] = (c + seed) % 3;
        v[6] = (c * 7 + seed) % 128;
        v[7] = (c + seed) % 2;
    }
}

void SimPlover::resetSetup()
{
    // Shared by the constructor and the factory reset. It takes dataLock further down, so callers
    // must not hold it.
    for (const auto& p : model().parameters)
        setParameter (p.id, p.defaultValue);

    const std::lock_guard<std::mutex> guard (dataLock);
    for (int t = 0; t < 4; ++t)
    {
        tracks[0][(size_t) t] = 0;
        tracks[1][(size_t) t] = 4;
        tracks[2][(size_t) t] = t;
        tracks[3][(size_t) t] = (1 << 8) | 124;
        tracks[4][(size_t) t] = (1 << 8) | 124;
    }

    for (auto& v : controls)
        v = { 0, 0, 0, 0, 127, 0, 1, 0 };
}

bool SimPlover::reportOperatingMode (uint8_t mode)
{
    // Stored before it is reported, so a request that follows the report reads the same mode.
    setParameter (operatingMode, mode);
    return send (makeMessage (operatingMode, { mode }));
}

//==============================================================================
juce::MidiMessage SimPlover::presetAnswer (uint8_t page, int index, uint8_t result)
{
    // The index is split into two 7-bit halves: 200 becomes 1 and 72. The sixteen bytes after the
    // result depend on index and page, so a test can tell neighbouring presets apart.
    std::vector<uint8_t> payload { page, 0x00, (uint8_t) ((index >> 7) & 0x7F), (uint8_t) (index & 0x7F), result };
    for (int i = 0; i < 16; ++i)
        payload.push_back ((uint8_t) ((index * 31 + i * 7 + page) & 0x7F));
    return makeMessage (presetData, payload);
}

int SimPlover::getExportRequests() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return exportRequests;
}

std::vector<juce::MidiMessage> SimPlover::getImported() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return imported;
}

void SimPlover::setImportEndsAt (int n)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    // From the nth stored import on, handleImport() answers 0x02 in place of 0x01. Imports already
    // stored count too, and zero or less switches this off.
    importEndsAt = n;
}

void SimPlover::setExportRefusedFrom (int n)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    // Counted over all export requests so far: with 3, the first two succeed and the third and
    // later ones are refused. Zero or less refuses none.
    exportRefusedFrom = n;
}

std::vector<uint8_t> SimPlover::getCommandsOfNote() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return noted;
}

int SimPlover::getFactoryResets() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return factoryResets;
}

void SimPlover::setNeverRestarts (bool never)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    neverRestarts = never;
}

void SimPlover::setBootloaderDelay (int ms)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    // Read when the restart request arrives, so a later change does not affect a restart under
    // way. With a negative value the port leaves and no bootloader is started.
    bootloaderDelayMs = ms;
}

SimBootloaderController* SimPlover::getBootloader() const
{
    // Null until the restart thread has stored the bootloader. The simulator keeps ownership, so
    // the pointer must not be used once the simulator is destroyed.
    const std::lock_guard<std::mutex> guard (dataLock);
    return bootloader.get();
}

void SimPlover::setBehaviourAtMessage (int n, Behaviour newBehaviour)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    // The count is compared for equality, so the change happens once, and a number already passed
    // has no effect.
    behaviourAt = n;
    behaviourThen = newBehaviour;
}

void SimPlover::unplugAtMessage (int n)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    unplugAt = n;
}

//==============================================================================
void SimPlover::handleMessage (const juce::MidiMessage& message)
{
    bool unplugNow = false;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        ++messageCount;
        // Switched before the message is passed on, so message n itself already meets the new
        // behaviour.
        if (behaviourAt > 0 && messageCount == behaviourAt)
            setBehaviour (behaviourThen);
        unplugNow = unplugAt > 0 && messageCount == unplugAt;
    }

    // Message n is lost with the connection: it reaches no handler and gets no answer.
    if (unplugNow)
    {
        unplug();
        return;
    }

    SimCompactController::handleMessage (message);
}

void SimPlover::handleTrack (const Request& r)
{
    // Requests: [track] or [track, 0]; sets: [track, value, 0] or, for 2C and 2D, [track, flag, value, 0].
    const bool pair = r.command == alpha || r.command == beta;
    if (r.payload.empty() || r.payload[0] > 3 || getMode() != Mode::application)
        return;

    const auto track = (size_t) r.payload[0];
    const auto row = (size_t) (r.command - firstTrack);
    // Since [track, 0] counts as a request, a value of 0 can be set just by the longer form,
    // [track, 0, 0].
    const bool request = r.payload.size() == 1 || (r.payload.size() == 2 && r.payload[1] == 0);

    if (! request)
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        // Flag and value are joined into one number: [2, 1, 124, 0] stores 256 + 124 = 380 for
        // track 2. A pair that is too short changes nothing.
        if (pair && r.payload.size() >= 3)
            tracks[row][track] = (r.payload[1] != 0 ? 1 << 8 : 0) | r.payload[2];
        else if (! pair && r.payload.size() >= 2)
            tracks[row][track] = r.payload[1];
        return;
    }

    int value = 0;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        value = tracks[row][track];
    }

    // Splits the stored number again: 380 goes out as 1 and 124.
    if (pair)
        reply (r.message, makeMessage (r.command, { (uint8_t) track, (uint8_t) (value >> 8), (uint8_t) (value & 0x7F) }));
    else
        reply (r.message, makeMessage (r.command, { (uint8_t) track, (uint8_t) (value & 0x7F) }));
}

void SimPlover::handleControl (const Request& r)
{
    if (r.payload.empty() || r.payload[0] >= numControls || getMode() != Mode::application)
        return;

    const auto control = (size_t) r.payload[0];
    const auto column = (size_t) (r.command - firstControl);
    const bool wide = isWide (r.command);
    // The same rule as for tracks: a lone trailing 0 still asks for the value.
    const bool request = r.payload.size() == 1 || (r.payload.size() == 2 && r.payload[1] == 0);

    if (! request)
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        if (wide && r.payload.size() >= 4)
        {
            // The first byte holds the two bits that do not fit into 7-bit data: bit 0 is bit 15
            // of the value and bit 1 is bit 7. So 3, 0x7F, 0x1C gives 0xFF9C, and the cast to
            // int16_t below turns that into -100.
            const auto f = r.payload[1];
            const auto v = (uint16_t) (((f & 1) << 15) | ((r.payload[2] & 0x7F) << 8) | (((f >> 1) & 1) << 7) | (r.payload[3] & 0x7F));
            controls[control][column] = (int16_t) v;
        }
        else if (! wide)
        {
            // The second byte exists here, because a payload of one byte was taken as a request.
            controls[control][column] = (int8_t) r.payload[1];
        }
        return;
    }

    int value = 0;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        value = controls[control][column];
    }

    if (wide)
    {
        // The reverse of the decoding above: 200 is 0x00C8 and goes out as 2, 0, 72.
        const auto v = (uint16_t) (int16_t) value;
        reply (r.message, makeMessage (r.command, { (uint8_t) control, (uint8_t) (((v >> 15) & 1) | (((v >> 7) & 1) << 1)),
                                                    (uint8_t) ((v >> 8) & 0x7F), (uint8_t) (v & 0x7F) }));
    }
    else
    {
        reply (r.message, makeMessage (r.command, { (uint8_t) control, (uint8_t) (value & 0x7F) }));
    }
}

void SimPlover::handleExport (const Request& r)
{
    if (! r.payload.empty() || getMode() != Mode::application)
        return;

    uint8_t page = 0;
    int index = 0;
    bool refused = false;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        page = pageMode;
        ++exportRequests;
        // Counted separately for each page mode, so after a change of mode and back the numbering
        // goes on where it stopped. A refused request uses up an index as well.
        index = exportIndex[page]++;
        refused = exportRefusedFrom > 0 && exportRequests >= exportRefusedFrom;
    }

    reply (r.message, presetAnswer (page, index, refused ? 0x10 : 0x00));
}

void SimPlover::handleImport (const Request& r)
{
    if (r.payload.empty() || getMode() != Mode::application)
        return;

    bool end = false;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        // Stored before the limit is tested, so the message answered with 0x02 is in the list too.
        // With a limit of 2, the first import gets 0x01 and the second 0x02.
        imported.push_back (r.message);
        end = importEndsAt > 0 && (int) imported.size() >= importEndsAt;
    }

    reply (r.message, makeMessage (presetData, { r.payload[0], (uint8_t) (end ? 0x02 : 0x01) }));
}

void SimPlover::handleNoted (const Request& r)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    noted.push_back (r.command);
    // The last mode command received becomes the page number that handleExport() counts under and
    // puts into its answers.
    if (r.command == trackloomMode || r.command == controllerMode)
        pageMode = r.command;
}

void SimPlover::handleReset (const Request& r)
{
    // Only the guarded command resets.
    if (r.payload.size() < 3 || ! std::equal (std::begin (resetGuard), std::end (resetGuard), r.payload.begin()))
        return;

    // Called outside the block below because it takes the same non-recursive lock. The count rises
    // after the reset and before the answer, so a test that sees either one finds factory values.
    resetSetup();
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        ++factoryResets;
    }
    reply (r.message, makeMessage (factoryReset, { 0x00 }));
}

void SimPlover::handleRestart (const Request&)
{
    int delay = 0;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        // The request then has no effect at all: mode and port stay as they are.
        if (neverRestarts)
            return;
        delay = bootloaderDelayMs;
    }

    setMode (Mode::bootloader);
    // Restarting drops the connection; the bootloader comes back under the same port name.
    unplug();

    // A negative delay means it stays away. The joinable() test also protects the assignment
    // below, since replacing a joinable std::thread ends the program.
    if (delay < 0 || restartThread.joinable())
        return; // it is on its way already

    // Set before the thread starts, so there is no moment when the port is gone and no restart is
    // reported.
    setRestarting (true);
    restartThread = std::thread ([this, delay, root = getUsbRoot()]
    {
        {
            // The restart's pause, cut short when the simulator goes: then no bootloader comes.
            std::unique_lock<std::mutex> guard (dataLock);
            // wait_for() returns the predicate's value: true when the simulator is closing, false
            // when the pause has run out. Waking early for no reason does not end the wait.
            if (restartWake.wait_for (guard, std::chrono::milliseconds (delay), [this] { return shuttingDown; }))
            {
                setRestarting (false);
                return;
            }
        }
        auto boot = std::make_unique<SimBootloaderController> (folder, SimBootloaderController::row ("Plover"));
        // The bootloader shows under the USB root the Plover was given, where the application looks.
        if (root != juce::File())
            boot->setUsbRoot (root);
        // Takes the raw pointer before boot is moved; the move leaves the object where it is. The
        // callback thus needs neither the lock nor the member, which may still be empty when it
        // runs.
        boot->setOnUploadEnd ([this, made = boot.get()] { returnFromBootloader (*made); });
        const std::lock_guard<std::mutex> guard (dataLock);
        bootloader = std::move (boot);
        // Cleared after the bootloader is stored, so whoever sees the restart finished finds it
        // through getBootloader().
        setRestarting (false);
    });
}

void SimPlover::returnFromBootloader (SimBootloaderController& boot)
{
    if (closing || staysInBootloaderAfterUpload())
        return;

    // The bootloader's port has to go first, because both simulators use the same port name.
    boot.unplug();
    replugAfter (20, [this] { setMode (Mode::application); });
}

void SimPlover::stopReturning()
{
    // Set before anything else, so that an upload ending from now on no longer starts a return.
    closing = true;
    SimBootloaderController* boot = nullptr;
    {
        // Held just to read the pointer, not during unplug() below, which waits for the
        // bootloader's server thread.
        const std::lock_guard<std::mutex> guard (dataLock);
        boot = bootloader.get();
    }
    if (boot != nullptr)
    {
        boot->setOnUploadEnd ({});
        boot->unplug(); // its server thread, which may be in the restart, has ended
    }
    // Comes last: a return that got past the check of closing may have scheduled a replug, and
    // with the server thread ended no further one can follow.
    stopReplugging();
}
