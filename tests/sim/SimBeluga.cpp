/*
 * Plays a pad controller on a simulated port: the constructor routes its SysEx commands to a
 * handler for the two pad slots, one for the LEDs and program state, and one for the restart into
 * the bootloader. The handlers write state under belugaLock, and the getters copy it out under the
 * same lock for tests. A restart unplugs the application, makes the bootloader on reappearThread,
 * and plugs the application in again once the bootloader reports the end of an upload. The
 * destructor has to break that circle before any member goes.
 */
#include "SimBeluga.h"

namespace
{
constexpr uint8_t midiNote = 0x11;
constexpr uint8_t keyColour = 0x12;
constexpr uint8_t padFunction = 0x13;
constexpr uint8_t keyOnColour = 0x16;
constexpr uint8_t resetPads = 0x17;
constexpr uint8_t modeFunction = 0x1A;
constexpr uint8_t savePads = 0x1D;
constexpr uint8_t programModeCommand = 0x66;
constexpr uint8_t ledColour = 0x68;
constexpr uint8_t fillAllCommand = 0x6C;
constexpr uint8_t showAscii = 0x6F;
constexpr uint8_t colourSpec = 0x70;
constexpr uint8_t luminanceCommand = 0x72;
constexpr uint8_t saveProgram = 0x73;
constexpr uint8_t enterBootloaderRequest = 0x77;
} // namespace

const SimCompactController::Model& SimBeluga::model()
{
    // A function-local static, because the constructor passes it to the base class before this
    // object's own members exist.
    static const Model table { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F }, {}, 154, 0 };
    return table;
}

SimBeluga::SimBeluga (const juce::File& portFolder, const juce::File& usbRoot)
    : SimCompactController (portFolder, defaultPortName, model(), applicationProductId),
      folder (portFolder),
      usb (usbRoot == juce::File() ? portFolder.getChildFile ("usb") : usbRoot)
{
    // Handlers and the USB root are in place before replug(), so a message that arrives once the
    // port is there finds its handler.
    for (auto command : { midiNote, keyColour, padFunction, keyOnColour, resetPads, modeFunction, savePads })
        setCommandHandler (command, [this] (const Request& r) { handlePad (r); });

    for (auto command : { programModeCommand, ledColour, fillAllCommand, showAscii, colourSpec, luminanceCommand, saveProgram })
        setCommandHandler (command, [this] (const Request& r) { handleProgram (r); });

    setCommandHandler (enterBootloaderRequest, [this] (const Request& r) { requestBootloader (r); });

    setUsbRoot (usb);
    replug();
}

// The order matters: returns are stopped, the port goes, and reappearThread is joined before the
// bootloader is destroyed, because that thread uses this object and may still store a bootloader.
SimBeluga::~SimBeluga()
{
    stopReturning(); // first: a return under way would plug it in again
    unplug();

    if (reappearThread.joinable())
        reappearThread.join();

    shutDown();

    const std::lock_guard<std::mutex> guard (belugaLock);
    bootloader.reset();
}

juce::MidiMessage SimBeluga::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (model().header, command, payload);
}

//==============================================================================
void SimBeluga::acknowledge (const Request& request)
{
    // The maker is copied under the lock and called outside it, so a test's function may call
    // getters that take belugaLock themselves.
    AcknowledgementMaker maker;
    {
        const std::lock_guard<std::mutex> guard (belugaLock);
        maker = acknowledgementMaker;
    }
    reply (request.message, makeMessage (request.command, maker ? maker (request.payload) : std::vector<uint8_t> { 0x01 }));
}

void SimBeluga::setAcknowledgement (AcknowledgementMaker maker)
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    acknowledgementMaker = std::move (maker);
}

// Writes one pad command into the working copy of the slot named by the first payload byte. A
// payload of the wrong size or a pad above 63 returns before anything is changed or acknowledged.
void SimBeluga::handlePad (const Request& request)
{
    const auto& p = request.payload;

    if (p.empty() || p[0] > 1)
        return; // no slot of its own: not answered

    {
        const std::lock_guard<std::mutex> guard (belugaLock);
        auto& slot = working[p[0]];

        switch (request.command)
        {
            case resetPads:
                if (p.size() != 1)
                    return;
                slot = Slot {};
                slot.cleared = true;
                break;

            case savePads:
                if (p.size() != 1)
                    return;
                // The working copy is left as it is, so later writes build on what was just
                // committed. Pad writes reach the stored copy through this step alone.
                stored[p[0]] = slot;
                ++commits[p[0]];
                break;

            case modeFunction:
                if (p.size() != 11)
                    return;
                // Byte 0 is the slot, bytes 1 to 8 are the field and byte 9 the flags; byte 10
                // must be present but is not kept.
                slot.field.assign (p.begin() + 1, p.begin() + 9);
                slot.flags = p[9];
                break;

            case keyColour:
            case keyOnColour:
                // Slot, pad and three colour bytes: 00 05 7F 00 00 gives pad 5 of slot 0 the
                // colour 7F 00 00, as colour or onColour depending on the command.
                if (p.size() != 5 || p[1] > 63)
                    return;
                (request.command == keyColour ? slot.pads[p[1]].colour : slot.pads[p[1]].onColour) = { p[2], p[3], p[4] };
                break;

            case padFunction:
                if (p.size() != 6 || p[1] > 63)
                    return;
                slot.pads[p[1]].function.assign (p.begin() + 2, p.end());
                // A pad holds either a function or a note, so setting one clears the other.
                slot.pads[p[1]].note.clear();
                break;

            case midiNote:
                if (p.size() != 5 || p[1] > 63)
                    return;
                slot.pads[p[1]].note.assign (p.begin() + 2, p.end());
                slot.pads[p[1]].function.clear();
                break;

            default:
                return;
        }
    }

    // Reached only by accepted requests, and outside the block above because acknowledge() takes
    // belugaLock again.
    acknowledge (request);
}

void SimBeluga::handleProgram (const Request& request)
{
    const auto& p = request.payload;
    // Held for the whole switch, since setLed() writes the LEDs and their change list without
    // locking.
    const std::lock_guard<std::mutex> guard (belugaLock);

    switch (request.command)
    {
        case programModeCommand:
            if (p.size() == 1)
                programMode = p[0] != 0;
            break;

        case ledColour:
            // setLed() does not check its index, so the limit of 80 has to be tested by its
            // callers.
            if (p.size() == 2 && p[0] < 80)
                setLed (p[0], { 0, p[1], 0, 0 });
            break;

        case fillAllCommand:
            if (p.size() == 1)
                for (int i = 0; i < 80; ++i)
                    setLed (i, { 0, p[0], 0, 0 });
            break;

        case showAscii:
            // Two bytes are enough: the text after the colour index and loop flag may be empty.
            if (p.size() >= 2)
                scrollingText = p;
            break;

        case colourSpec:
            // One count per message, begun at 0, so a message without a complete entry still shows
            // up in the list.
            colourSpecEntries.push_back (0);

            // Walks entries of differing length. For 03 05 7F 00 00 01 06 10 20, the first takes
            // five bytes and sets LED 5 to 7F 00 00; the next starts at i = 5, takes four and
            // gives LED 6 type 1 with r = 10 and g = 20. Then i is 9, the payload's size, and the
            // count is 2.
            for (size_t i = 0; i + 2 < p.size();)
            {
                const uint8_t type = p[i];
                const size_t length = type == 3 ? 5 : (type == 1 ? 4 : 3);

                // An entry cut short ends the walk uncounted; the entries before it stay applied.
                if (i + length > p.size())
                    break;

                // An entry for an LED beyond 79 sets nothing but is still counted and stepped
                // over, so the next one is read from its right place.
                if (p[i + 1] < 80)
                {
                    Led led { type == 3 || type == 1 ? type : (uint8_t) 2, p[i + 2], 0, 0 };
                    if (length >= 4)
                        led.g = p[i + 3];
                    if (length == 5)
                        led.b = p[i + 4];
                    setLed (p[i + 1], led);
                }

                ++colourSpecEntries.back();
                i += length;
            }
            break;

        case luminanceCommand:
            if (p.size() == 1)
                luminance = p[0];
            break;

        case saveProgram:
            if (p.size() == 1)
            {
                lastProgramSlot = p[0];
                // The one command in this switch that is answered; the others change state
                // silently.
                reply (request.message, makeMessage (saveProgram, { 0x01 }));
            }
            break;

        default:
            break;
    }
}

juce::MidiMessage SimBeluga::makeRefusal (const juce::MidiMessage& request, const juce::MidiMessage& answer) const
{
    const auto* body = request.getSysExData();

    // The header fills body bytes 0 to 6, so byte 7 is the command: a refused 17 is answered with
    // 17 00. Anything too short to hold a command is left to the base class.
    if (request.isSysEx() && request.getSysExDataSize() > 7)
        return makeMessage (body[7], { 0x00 });

    return SimCompactController::makeRefusal (request, answer);
}

//==============================================================================
SimBeluga::Slot SimBeluga::getStoredSlot (int slot) const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    // Slot numbers are clamped rather than rejected: -1 reads slot 0 and 5 reads slot 1.
    return stored[(size_t) juce::jlimit (0, 1, slot)];
}

SimBeluga::Slot SimBeluga::getWorkingSlot (int slot) const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return working[(size_t) juce::jlimit (0, 1, slot)];
}

int SimBeluga::getNumCommits (int slot) const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return commits[(size_t) juce::jlimit (0, 1, slot)];
}

// Call with belugaLock held and an index below 80. A value the LED already has leaves no entry in
// the change list.
void SimBeluga::setLed (int index, Led value)
{
    if (leds[(size_t) index] == value)
        return;
    leds[(size_t) index] = value;
    ledChanges.push_back ({ juce::Time::getMillisecondCounterHiRes(), index, value });
}

std::vector<SimBeluga::LedChange> SimBeluga::getLedChanges() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return ledChanges;
}

std::array<SimBeluga::Led, 80> SimBeluga::getLeds() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return leds;
}

bool SimBeluga::isInProgramMode() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return programMode;
}

int SimBeluga::getLuminance() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return luminance;
}

std::vector<uint8_t> SimBeluga::getScrollingText() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return scrollingText;
}

int SimBeluga::getLastStoredProgramSlot() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return lastProgramSlot;
}

//==============================================================================
void SimBeluga::setReappearsInBootloader (bool reappear, int delayMs)
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    reappears = reappear;
    reappearDelayMs = delayMs;
}

void SimBeluga::requestBootloader (const Request&)
{
    bool reappear = false;
    int delay = 0;
    {
        const std::lock_guard<std::mutex> guard (belugaLock);
        // Counted even when nothing follows. Once a bootloader object exists, further requests are
        // counted and otherwise ignored.
        ++bootloaderRequests;
        reappear = reappears && bootloader == nullptr;
        delay = reappearDelayMs;
    }

    if (! reappear || ! isPlugged())
        return;

    // Restarting drops the connection; the bootloader comes back under its own port name and product id.
    unplug();

    // With a negative delay it stays off the bus until the test calls reappearInBootloader()
    // itself.
    if (delay < 0)
        return;

    // Assigning to a std::thread that is still joinable would terminate the program.
    if (reappearThread.joinable())
        reappearThread.join();

    // Set before the thread starts, so the thread's own reset to false cannot come first.
    setRestarting (true);
    reappearThread = std::thread ([this, delay]
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (delay));
        reappearInBootloader();
        setRestarting (false);
    });
}

void SimBeluga::reappearInBootloader()
{
    auto made = std::make_unique<SimBootloaderController> (folder, SimBootloaderController::row ("Beluga"));

    // The bootloader's constructor plugs it in under the port folder's "usb", so another root is
    // set while it is unplugged.
    if (usb != folder.getChildFile ("usb"))
    {
        made->unplug();
        made->setUsbRoot (usb);
        made->replug();
    }
    made->setOnUploadEnd ([this, boot = made.get()] { returnFromBootloader (*boot); });
    const std::lock_guard<std::mutex> guard (belugaLock);
    // A bootloader already there is kept, so pointers from getBootloader() stay valid until the
    // destructor; the surplus one is destroyed on return, after the lock is released.
    if (bootloader == nullptr)
        bootloader = std::move (made);
}

SimBootloaderController* SimBeluga::getBootloader() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return bootloader.get();
}

int SimBeluga::getNumBootloaderRequests() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return bootloaderRequests;
}

std::vector<int> SimBeluga::getColourSpecEntryCounts() const
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    return colourSpecEntries;
}

void SimBeluga::clearColourSpecCounts()
{
    const std::lock_guard<std::mutex> guard (belugaLock);
    colourSpecEntries.clear();
}

bool SimBeluga::playPad (int note, int velocity)
{
    const auto n = juce::jlimit (0, 127, note);
    // A velocity of 0 or less becomes a note-off; higher ones are clamped, so 200 is sent as 127.
    return send (velocity > 0 ? juce::MidiMessage::noteOn (1, n, (juce::uint8) juce::jlimit (1, 127, velocity))
                              : juce::MidiMessage::noteOff (1, n, (juce::uint8) 0));
}

bool SimBeluga::playTopButton (int controller, int value)
{
    return send (juce::MidiMessage::controllerEvent (1, juce::jlimit (0, 127, controller), juce::jlimit (0, 127, value)));
}

void SimBeluga::returnFromBootloader (SimBootloaderController& boot)
{
    if (closing || staysInBootloaderAfterUpload())
        return;

    // The bootloader leaves the bus before the application comes back. Its object stays, merely
    // unplugged, as this call comes from its own callback.
    boot.unplug();
    replugAfter (20, [this] { setMode (Mode::application); });
}

void SimBeluga::stopReturning()
{
    // Set first, so a return that starts from now on gives up at once.
    closing = true;
    SimBootloaderController* boot = nullptr;
    {
        const std::lock_guard<std::mutex> guard (belugaLock);
        boot = bootloader.get();
    }
    if (boot != nullptr)
    {
        boot->setOnUploadEnd ({});
        boot->unplug(); // its server thread, which may be in the restart, has ended
    }
    // Last, because a return that got past the closing test earlier may already have scheduled a
    // replug.
    stopReplugging();
}
