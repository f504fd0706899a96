#pragma once

#include "SimBootloaderController.h"
#include "SimCompactController.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

/**
    A simulated Beluga on the compact controller's command table (header 00 6A 3C 00 01 6D 7F,
    port "BELUGA", USB product id 0x12E0). It answers the product request with its two
    versions.

    Custom mode: two user slots, each a working copy that 17 clears, 11, 12, 13 and 16 write
    pad by pad and 1A gives its flags and eight-byte field (kept as received), and a stored
    copy that 1D commits the working copy to. Each of these is acknowledged with its own
    command (all lie in 10..20) and, by default, 01; setAcknowledgement makes it answer as other
    firmwares do (the slot, 0, nothing, anything).

    Program mode: 80 LEDs, set by 68 (palette index), 6C (all), 70 (any mix of entry types),
    and kept with the last 66, 6F text and 72 luminance; 73 stores the LEDs in a slot and
    answers 73 with byte 8 = 1 (0 when refusing).

    77 makes it leave the bus; after the set delay it comes back in its bootloader (port
    "BELUGABoot", product id 0x12E1), which acknowledges 01, 02 and 03 with byte 8 = 1 (0
    refuses) and reassembles the chunks; getBootloader() reaches it. Silence, slow answers,
    refusals and unplugging can be armed at the n-th message of any command.
*/
class SimBeluga : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "BELUGA";
    static constexpr int applicationProductId = 0x12E0;

    /** With no USB root its entry lies in the port folder's "usb". */
    explicit SimBeluga (const juce::File& portFolder, const juce::File& usbRoot = {});
    ~SimBeluga() override;

    /** A Beluga SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    static const Model& model();

    //==============================================================================
    /** Plays the controller as a person would: a pad or side button (notes 11..89) pressed with a
        velocity (0 sends a note-off), and a top button (controllers 104..111) with a value. Other
        numbers are sent as asked (a controller that sends what it should not). False when no
        application took the message. */
    bool playPad (int note, int velocity);
    bool playTopButton (int controller, int value);

    //==============================================================================
    /** One pad as the controller keeps it: the last 16, 12, 13 and 11 it was given. */
    struct Pad
    {
        std::array<uint8_t, 3> onColour {};
        std::array<uint8_t, 3> colour {};
        std::vector<uint8_t> function; // 13's bytes after the pad: function, channel, number, value; empty: none
        std::vector<uint8_t> note;     // 11's bytes after the pad: note, octave, colour index; empty: none

        bool operator== (const Pad& o) const
        {
            return onColour == o.onColour && colour == o.colour && function == o.function && note == o.note;
        }
    };

    struct Slot
    {
        std::array<Pad, 64> pads {};
        uint8_t flags = 0;
        std::vector<uint8_t> field; // 1A's eight bytes as received
        bool cleared = false;       // 17 came since the last commit
    };

    /** What slot 0 or 1 holds: committed by 1D, or still being written. */
    Slot getStoredSlot (int slot) const;
    Slot getWorkingSlot (int slot) const;
    int getNumCommits (int slot) const;

    /** The bytes after the command of each custom-mode acknowledgement, from the request's payload
        (slot first); an empty function restores 01. */
    using AcknowledgementMaker = std::function<std::vector<uint8_t> (const std::vector<uint8_t>& payload)>;
    void setAcknowledgement (AcknowledgementMaker maker);

    //==============================================================================
    /** One LED: type 0 a steady palette colour, 1 flashing, 2 pulsing (r holds the palette
        index, g 1's extra byte), 3 a colour of three 7-bit components. */
    struct Led
    {
        uint8_t type = 0, r = 0, g = 0, b = 0;
        bool operator== (const Led& o) const { return type == o.type && r == o.r && g == o.g && b == o.b; }
    };

    std::array<Led, 80> getLeds() const;
    /** The entries of every 70 message in arrival order (a frame of the light engine is one or more). */
    std::vector<int> getColourSpecEntryCounts() const;
    void clearColourSpecCounts();

    /** Every LED change (a message that sets an LED to what it already shows is none), with the
        high-resolution millisecond counter of its arrival. */
    struct LedChange
    {
        double timeMs;
        int led;
        Led value;
    };
    std::vector<LedChange> getLedChanges() const;
    bool isInProgramMode() const;
    int getLuminance() const;
    /** The last 6F: colour index, loop flag and text; empty text stops the scrolling. */
    std::vector<uint8_t> getScrollingText() const;
    int getLastStoredProgramSlot() const;

    //==============================================================================
    /** 77 unplugs it; it comes back in its bootloader after delayMs (negative: when the test calls
        reappearInBootloader). Without reappear it stays in its application, ignoring 77. */
    void setReappearsInBootloader (bool reappear, int delayMs = 0);
    void reappearInBootloader();
    /** The bootloader it came back as; null before. */
    SimBootloaderController* getBootloader() const;
    int getNumBootloaderRequests() const;

protected:
    juce::MidiMessage makeRefusal (const juce::MidiMessage& request, const juce::MidiMessage& answer) const override;

private:
    void handlePad (const Request&);
    void handleProgram (const Request&);
    void requestBootloader (const Request&);
    void acknowledge (const Request&);

    const juce::File folder, usb;
    mutable std::mutex belugaLock;
    std::array<Slot, 2> working, stored;
    std::array<int, 2> commits {};
    AcknowledgementMaker acknowledgementMaker;
    std::array<Led, 80> leds {};
    std::vector<int> colourSpecEntries;
    std::vector<LedChange> ledChanges;
    void setLed (int index, Led value);
    bool programMode = false;
    int luminance = 100;
    std::vector<uint8_t> scrollingText;
    int lastProgramSlot = -1;
    bool reappears = true;
    int reappearDelayMs = 200;
    int bootloaderRequests = 0;
    std::unique_ptr<SimBootloaderController> bootloader;
    /** Its bootloader took the upload's end: that leaves, and it comes back as its application. */
    void returnFromBootloader (SimBootloaderController& boot);
    void stopReturning();
    std::atomic<bool> closing { false };
    std::thread reappearThread;
};
