#pragma once

#include "SimController.h"
#include <functional>
#include <map>
#include <thread>

/**
    A simulated Harlun Dunlin. Each command byte has its own handler in a table, so
    more of the model's commands are added by registering handlers.

    It keeps the 35 settings parameters (requests are answered, writes are stored),
    answers the bootloader-status request, switches to its bootloader on the
    enter-bootloader request and, in its bootloader, acknowledges the firmware
    messages and reassembles what they carry. It can send output-monitor and keybed
    reports. The behaviour (silent, slow, wrong, refusing) and unplugging can be
    switched by the test at any time, or armed to happen at the n-th message of a
    command. A refusal is the answer without its last byte: for a firmware message,
    the command alone.
*/
class SimDunlin : public SimController
{
public:
    struct Version
    {
        int major = 1, minor = 0, patch = 0;
    };

    enum class Mode
    {
        application,
        bootloader
    };

    static constexpr const char* defaultPortName = "Harlun Dunlin";

    /** The five bytes that start the body of every Dunlin message. */
    static const std::vector<uint8_t>& header();

    /** The 35 settings identifiers, in the order the application reads them. */
    static const std::vector<uint8_t>& parameterIds();

    explicit SimDunlin (const juce::File& portFolder, const juce::String& portName = defaultPortName);
    ~SimDunlin() override;

    void setBootloaderVersion (Version);
    void setFirmwareVersion (Version);

    /** A Dunlin SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** The 7-in-8 packing of the Dunlin's data messages, and its inverse. */
    static std::vector<uint8_t> pack (const std::vector<uint8_t>& data);
    static std::vector<uint8_t> unpack (const std::vector<uint8_t>& packed);

    //==============================================================================
    /** A settings parameter as the controller holds it; -1 for an identifier that is none. */
    int getParameter (uint8_t id) const;
    void setParameter (uint8_t id, uint8_t value);
    std::map<uint8_t, uint8_t> getParameters() const;

    /** Sets every parameter to a value made from its identifier and the seed, within its range. */
    void setDistinctParameters (int seed);

    /** Identifiers written by the application (write form), in order. */
    std::vector<uint8_t> getWrittenIds() const;

    //==============================================================================
    Mode getMode() const;
    void setMode (Mode);

    /** With reappear set, the enter-bootloader request unplugs the controller; it comes back in its
        bootloader after the delay (a negative delay waits for the test's replug()). */
    void setReappearsInBootloader (bool reappear, int delayMs = 0);

    /** After the firmware-end message it restarts into its application (the default). */
    void setReturnsToApplicationAfterUpload (bool);

    /** The bytes of the last upload: each firmware message's unpacked chunk, concatenated. */
    std::vector<uint8_t> getUploadedFirmware() const;
    int getNumFirmwareMessages() const;
    bool isUploadComplete() const;

    //==============================================================================
    /** Switches behaviour when the n-th message (from 1) of the command arrives, before it is answered. */
    void setBehaviourAt (uint8_t command, int occurrence, Behaviour newBehaviour);

    /** Unplugs when the n-th message of the command arrives, without answering it. */
    void unplugAt (uint8_t command, int occurrence);

    //==============================================================================
    /** Output monitor: for A, B and C a scale code and a raw 16-bit level, and the running step. */
    struct MonitorReport
    {
        uint8_t scale[3] = { 1, 1, 1 };
        uint16_t raw[3] = {};
        uint8_t step = 0;
    };

    static juce::MidiMessage makeMonitorReport (const MonitorReport&);
    bool sendMonitorReport (const MonitorReport&);

    /** A key the controller plays (on) or releases, on the channel given (0-15). */
    bool sendKeybedNote (bool on, int channel, int note);

protected:
    /** A request addressed to the Dunlin: the body after the header's command byte. */
    struct Request
    {
        const juce::MidiMessage& message;
        uint8_t command;
        std::vector<uint8_t> payload;
    };

    using CommandHandler = std::function<void (const Request&)>;

    /** Handlers run on the server thread. */
    void setCommandHandler (uint8_t command, CommandHandler handler);

    void handleMessage (const juce::MidiMessage& message) override;

private:
    struct Trigger
    {
        uint8_t command;
        int occurrence;
        bool unplugs;
        Behaviour behaviour;
    };

    void answerProductInformation (const Request&);
    void handleParameter (const Request&);
    void answerBootloaderStatus (const Request&);
    void enterBootloader (const Request&);
    void receiveFirmware (const Request&);
    bool runTriggers (uint8_t command); // false: unplugged, do not answer

    std::map<uint8_t, CommandHandler> handlers; // filled in the constructor, fixed while serving

    mutable std::mutex stateLock;
    Version bootloader, firmware;
    std::map<uint8_t, uint8_t> parameters;
    std::vector<uint8_t> writtenIds;
    Mode mode = Mode::application;
    bool reappears = false;
    int reappearDelayMs = 0;
    bool returnsToApplication = true;
    std::vector<uint8_t> uploaded;
    int firmwareMessages = 0;
    bool uploadComplete = false;
    std::map<uint8_t, int> commandCounts;
    std::vector<Trigger> triggers;

    std::thread reappearThread;
};
