#pragma once

#include "SimBootloaderController.h"
#include "SimCompactController.h"

#include <array>
#include <condition_variable>

/**
    A simulated Harlun Plover on the compact controller's command table: header
    00 6A 3C 7F 64, port "Harlun Plover", USB product id 12cf (12ce in its bootloader,
    which SimBootloaderController's Plover row plays).

    It keeps every device setting, the output port, the Trackloom settings, the four
    tracks (MIDI control Alpha and Beta as a flag and a value) and the eight settings of
    each of the 50 controls (33, 34, 35 and 37 as signed 16-bit values). Requests come
    in the 7- and 8-byte forms and are answered with the value; writes are stored. It
    reports its operating mode on request of the test, answers each export request
    with one 04 message of the current page, acknowledges each imported message (01
    next, 02 end at a chosen count), takes the erase commands, resets on 7A with the
    right guard and answers 7A, and on 77 unplugs and comes back in its bootloader.
    From any n-th message on it can go silent, slow, refusing or be unplugged.
*/
class SimPlover : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "Harlun Plover";
    static constexpr int applicationProductId = 0x12cf;
    static constexpr int bootloaderProductId = 0x12ce;
    static constexpr int numControls = 50;

    explicit SimPlover (const juce::File& portFolder);
    ~SimPlover() override;

    static const Model& model();
    /** A Plover SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    //==============================================================================
    /** 29, 2A, 2B: the value; 2C, 2D: flag << 8 | value. -1 for no such track. */
    int getTrackValue (uint8_t command, int track) const;
    void setTrackValue (uint8_t command, int track, int value);
    /** Command 31 to 38 of a control; -1 for none. */
    int getControlValue (int control, uint8_t command) const;
    void setControlValue (int control, uint8_t command, int value);

    /** Every setting to a valid value made from the seed. */
    void setDistinctSetup (int seed);
    /** Back to the factory settings. */
    void resetSetup();

    /** Sends an operating-mode report on its own. */
    bool reportOperatingMode (uint8_t mode);

    //==============================================================================
    /** The export answers: the n-th (from 0) answer for a page; its result byte as given. */
    static juce::MidiMessage presetAnswer (uint8_t page, int index, uint8_t result = 0);
    int getExportRequests() const;
    /** Imported messages, as received. */
    std::vector<juce::MidiMessage> getImported() const;
    /** With n > 0 the n-th imported message is acknowledged with 02 (end); 0: always 01. */
    void setImportEndsAt (int n);
    /** Result byte of the export answers from the n-th request on (0: never refused). */
    void setExportRefusedFrom (int n);
    /** The erase, page-mode and play-state commands received, in order. */
    std::vector<uint8_t> getCommandsOfNote() const;
    int getFactoryResets() const;

    //==============================================================================
    /** On 77 it unplugs and its bootloader appears after the delay (a negative delay: it never appears). */
    void setNeverRestarts (bool never);
    void setBootloaderDelay (int ms);
    /** Its bootloader, once it restarted into it; nullptr before. */
    SimBootloaderController* getBootloader() const;

    /** Switches behaviour when the n-th message of any command arrives (from 1). */
    void setBehaviourAtMessage (int n, Behaviour newBehaviour);
    /** Unplugs when the n-th message of any command arrives, without answering it. */
    void unplugAtMessage (int n);

protected:
    void handleMessage (const juce::MidiMessage& message) override;

private:
    void handleTrack (const Request&);
    void handleControl (const Request&);
    void handleExport (const Request&);
    void handleImport (const Request&);
    void handleNoted (const Request&);
    void handleReset (const Request&);
    void handleRestart (const Request&);

    const juce::File folder;
    mutable std::mutex dataLock;
    std::array<std::array<int, 4>, 5> tracks {};
    std::array<std::array<int, 8>, numControls> controls {};
    uint8_t pageMode = 0x0B;
    int exportRequests = 0, exportRefusedFrom = 0;
    std::map<uint8_t, int> exportIndex;
    std::vector<juce::MidiMessage> imported;
    int importEndsAt = 0;
    std::vector<uint8_t> noted;
    int factoryResets = 0;
    bool neverRestarts = false;
    int bootloaderDelayMs = 50;
    int messageCount = 0, behaviourAt = 0, unplugAt = 0;
    Behaviour behaviourThen = Behaviour::normal;
    std::unique_ptr<SimBootloaderController> bootloader;
    /** Its bootloader took the upload's end: that leaves, and it comes back as its application. */
    void returnFromBootloader (SimBootloaderController& boot);
    void stopReturning();
    std::atomic<bool> closing { false };
    std::thread restartThread;
    std::condition_variable restartWake; // with dataLock: the destructor cuts the restart's pause short
    bool shuttingDown = false;           // under dataLock
};
