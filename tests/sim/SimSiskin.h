#pragma once

#include "SimCompactController.h"

#include <string>

/**
    A simulated Siskin on the compact controller's command table, with its own
    seven-byte header. It keeps its settings in its own wire layout: one entry per
    message form (a command, the address byte that picks a pad, knob, axis or
    effect, and the values that form carries). Requests are answered with the
    value form, writes are stored and answered the same way; ArpTempo and
    Luminance travel as three bytes. It answers the product request with two
    versions, sends 42 and 1D on its own, and resets on 7D.

    The enter-bootloader request switches it to its bootloader, whose USB product
    id is 0x1299 (0x129A in its application); there it acknowledges the firmware
    messages with byte 8 = 1 (0 when refusing) and reassembles the chunks.
*/
class SimSiskin : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "SISKIN";
    static constexpr int applicationProductId = 0x129A;
    static constexpr int bootloaderProductId = 0x1299;

    explicit SimSiskin (const juce::File& portFolder, const juce::File& usbRoot);
    ~SimSiskin() override;

    /** A Siskin SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    static const Model& model();

    //==============================================================================
    /** A setting by its name; -1 for a name it does not keep. */
    int getValue (const std::string& name) const;
    void setValue (const std::string& name, int value);
    std::map<std::string, int> getValues() const;
    /** Every setting to a value made from its position and the seed, within its range. */
    void setDistinctValues (int seed);
    void resetValues();

    /** Names written by the application, in order (a message writes all the names it carries). */
    std::vector<std::string> getWrittenNames() const;
    void clearWrittenNames();

    /** Answers every request for one message (its command and address, -1 for none) with its value form cut
        short by so many bytes at the end (a reply that lost its tail); 0: whole again. */
    void answerShort (uint8_t command, int address, size_t missingBytes);

    /** Sends a message of its own: 42 (favourite recalled) or 1D (setup changed on the controller). */
    bool sendRereadRequest (uint8_t command);

    //==============================================================================
    /** As the real one, it leaves its port and USB entry on the restart request and is back there after half a
        second with its bootloader's product id (the default); a negative delay waits for the test's replug(), and
        without reappear it switches to its bootloader in place. */
    void setReappearsInBootloader (bool reappear, int delayMs = 0);
    static constexpr int defaultReappearDelayMs = 500;
    std::vector<uint8_t> getUploadedFirmware() const;
    /** The commands of the firmware messages received, in order, and each one's data size. */
    std::vector<std::pair<uint8_t, size_t>> getFirmwareMessages() const;
    bool isUploadComplete() const;

protected:
    juce::MidiMessage makeRefusal (const juce::MidiMessage& request, const juce::MidiMessage& answer) const override;

private:
    struct Form
    {
        uint8_t command;
        int address; // -1: none
        std::vector<std::string> names;
        bool wide;
    };

    struct Range
    {
        int defaultValue, minimum, maximum;
    };

    static const std::vector<Form>& forms();
    static const std::map<std::string, Range>& ranges();

    void handleForm (const Request&);
    void enterBootloader (const Request&);
    /** The upload's end taken: it leaves its bootloader and comes back as its application. */
    void restartIntoApplication();
    void receiveFirmware (const Request&);
    juce::MidiMessage valueForm (const Form&) const;

    mutable std::mutex valuesLock;
    std::map<std::string, int> values;
    std::vector<std::string> written;
    std::map<std::pair<uint8_t, int>, size_t> answeredShort; // bytes cut off the end
    bool reappears = true;
    int reappearDelayMs = defaultReappearDelayMs;
    std::vector<uint8_t> uploaded;
    std::vector<std::pair<uint8_t, size_t>> firmwareMessages;
    bool uploadComplete = false;
};
