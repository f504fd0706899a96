#pragma once

#include "SimController.h"
#include <condition_variable>
#include <functional>
#include <map>
#include <set>
#include <thread>

/**
    A simulated compact controller (a Dunlin, Petrel, Gannet or Finch): what they
    share, driven by a table of the model's header, parameters and firmware chunk
    size. Each command byte has its own handler in a table, so a model adds its own
    commands by registering handlers.

    It keeps the model's parameters (requests are answered, writes are stored),
    answers the bootloader-status request, switches to its bootloader on the
    enter-bootloader request and, in its bootloader, acknowledges the firmware
    messages and reassembles what they carry. The behaviour (silent, slow, wrong,
    refusing) and unplugging can be switched by the test at any time, or armed to
    happen at the n-th message of a command. A refusal is the answer without its
    last byte: for a firmware message, the command alone.

    A leaf class calls replug() at the end of its constructor and unplug() at the
    start of its destructor (SimController's rule).
*/
class SimCompactController : public SimController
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

    /** A parameter the controller holds: where it starts and what range it keeps. setDistinctParameters
        gives it minimum + ((id + seed) x stride) mod (maximum - minimum + 1). */
    struct Parameter
    {
        uint8_t id;
        uint8_t defaultValue;
        uint8_t minimum;
        uint8_t maximum;
        int stride;
    };

    struct Model
    {
        std::vector<uint8_t> header;       // the five bytes that start every message body
        std::vector<Parameter> parameters; // in the order the application reads them
        size_t firmwareChunk;              // bytes of firmware one message carries
        uint8_t keybedCommand;             // the keybed note report; 0: none
    };

    SimCompactController (const juce::File& portFolder, const juce::String& portName, const Model& model, int usbProductId = -1);
    ~SimCompactController() override;

    const Model& getModel() const noexcept { return model; }

    void setBootloaderVersion (Version);
    void setFirmwareVersion (Version);

    /** A SysEx on the given header: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (const std::vector<uint8_t>& header, uint8_t command, const std::vector<uint8_t>& payload);

    /** A message of this model. */
    juce::MidiMessage makeModelMessage (uint8_t command, const std::vector<uint8_t>& payload = {}) const;

    /** The 7-in-8 packing of the data messages, and its inverse. */
    static std::vector<uint8_t> pack (const std::vector<uint8_t>& data);
    static std::vector<uint8_t> unpack (const std::vector<uint8_t>& packed);

    //==============================================================================
    /** A parameter as the controller holds it; -1 for an identifier that is none. */
    int getParameter (uint8_t id) const;
    void setParameter (uint8_t id, uint8_t value);
    std::map<uint8_t, uint8_t> getParameters() const;

    /** Sets every parameter to a value made from its identifier and the seed, within its range. */
    void setDistinctParameters (int seed);

    /** Identifiers written by the application (write form), in order. */
    std::vector<uint8_t> getWrittenIds() const;
    void clearWrittenIds();

    //==============================================================================
    Mode getMode() const;
    void setMode (Mode);

    /** With reappear set, the enter-bootloader request unplugs the controller; it comes back in its
        bootloader after the delay (a negative delay waits for the test's replug()). */
    void setReappearsInBootloader (bool reappear, int delayMs = 0);

    /** After the firmware-end message it restarts into its application (the default). */
    void setReturnsToApplicationAfterUpload (bool);

    /** As a real controller does: it acknowledges the firmware-end message, then restarts at once, which
        unplugs it until the test's replug(). */
    void setRestartsAfterUpload (bool);

    /** Holds the answer to the firmware-end message until releaseEndAnswer(), so that a test can order
        what the application does around it. */
    void setHoldsEndAnswer (bool);
    void releaseEndAnswer();

    /** A controller that never restarts: the enter-bootloader request leaves it in its application,
        so every status poll is answered with 0. */
    void setIgnoresBootloaderRequest (bool);
    bool ignoresTheBootloaderRequest() const;

    /** A bootloader that never acknowledges (nor takes) the firmware-start message. */
    void setIgnoresFirmwareStart (bool);

    /** The bytes of the last upload: each firmware message's unpacked chunk, concatenated. */
    std::vector<uint8_t> getUploadedFirmware() const;
    int getNumFirmwareMessages() const;
    bool isUploadComplete() const;

    //==============================================================================
    /** Switches behaviour when the n-th message (from 1) of the command arrives, before it is answered. */
    void setBehaviourAt (uint8_t command, int occurrence, Behaviour newBehaviour);

    /** Unplugs when the n-th message of the command arrives, without answering it. */
    void unplugAt (uint8_t command, int occurrence);

    /** Receives every message of the command and answers none, while answering all others (a controller
        that gives its version but not its status). */
    void neverAnswer (uint8_t command);

    /** Answers the command again after neverAnswer. */
    void answerAgain (uint8_t command);

    //==============================================================================
    /** A key the controller plays (on) or releases, on the channel given (0-15); false without a keybed. */
    bool sendKeybedNote (bool on, int channel, int note);

protected:
    /** A request addressed to the controller: the body after the header's command byte. */
    struct Request
    {
        const juce::MidiMessage& message;
        uint8_t command;
        std::vector<uint8_t> payload;
    };

    using CommandHandler = std::function<void (const Request&)>;

    /** Handlers run on the server thread; register them in the constructor. */
    void setCommandHandler (uint8_t command, CommandHandler handler);

    void handleMessage (const juce::MidiMessage& message) override;

    /** Stops serving for good: call at the start of the leaf class's destructor. */
    void shutDown();

    Version getBootloaderVersion() const;
    Version getFirmwareVersion() const;

    /** The restart into the bootloader, for a model that adds to it. */
    void enterBootloader (const Request&);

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
    void receiveFirmware (const Request&);
    bool runTriggers (uint8_t command); // false: unplugged, do not answer

    const Model& model;
    std::map<uint8_t, CommandHandler> handlers; // filled in the constructors, fixed while serving

    mutable std::mutex stateLock;
    Version bootloader, firmware;
    std::map<uint8_t, uint8_t> parameters;
    std::vector<uint8_t> writtenIds;
    Mode mode = Mode::application;
    bool reappears = false;
    int reappearDelayMs = 0;
    bool returnsToApplication = true;
    bool restartsAfterUpload = false;
    bool holdsEndAnswer = false, endAnswerReleased = false;
    std::condition_variable endAnswerGate;
    bool ignoresBootloaderRequest = false;
    bool ignoresFirmwareStart = false;
    std::vector<uint8_t> uploaded;
    int firmwareMessages = 0;
    bool uploadComplete = false;
    std::map<uint8_t, int> commandCounts;
    std::set<uint8_t> unanswered;
    std::vector<Trigger> triggers;

    std::thread reappearThread;
};
