#pragma once

#include "SimCompactController.h"

/**
    A simulated Heron with its seven-byte header (any byte 6 is taken). It keeps
    its setup as 48 command groups in its own wire layout, reserved bytes
    included: a request [command, index] is answered with the group's value form,
    a value form is stored and answered the same way. It answers the product
    request 08 00 with 09 00 major minor patch, resets one preset or all on 44 p
    and answers 44 p 00, and sends groups of its own on demand.

    03 30 restarts it into its bootloader (USB product id 0x12DA, 0x12DB in its
    application); there it records every SysEx it receives and answers each with
    a Heron message (foreign bytes when refusing).
*/
class SimHeron : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "VESTRA HERON";
    static constexpr int applicationProductId = 0x12DB;
    static constexpr int bootloaderProductId = 0x12DA;

    SimHeron (const juce::File& portFolder, const juce::File& usbRoot);
    ~SimHeron() override;

    /** A Heron SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** The group commands and how many instances and payload bytes each has. */
    struct GroupKind
    {
        uint8_t command;
        int instances;
        size_t items;
    };
    static const std::vector<GroupKind>& groupKinds();

    //==============================================================================
    void setVersion (Version);

    /** A group's payload (index first, reserved bytes included); empty for none. */
    std::vector<uint8_t> getGroup (uint8_t command, int index) const;
    void setGroupByte (uint8_t command, int index, size_t position, uint8_t value);
    /** Every value byte of every group to a value made from its place and the seed (0 to 127). */
    void setDistinctValues (int seed);
    /** Every value byte to 0; the eight name bytes of the named controls to spaces. */
    void resetValues();

    /** Group writes received, as (command, index), in order. */
    std::vector<std::pair<uint8_t, int>> getWrites() const;
    void clearWrites();
    /** The presets reset by 44 p, in order. */
    std::vector<int> getResets() const;

    /** Answers every request for one group with another group's value form (a confused controller). */
    void answerWithGroup (uint8_t command, int index, uint8_t answerCommand, int answerIndex);

    /** Answers every request for one group with its value form cut short by so many bytes at the end (a reply
        that lost its tail); 0: whole again. */
    void answerShort (uint8_t command, int index, size_t missingBytes);

    /** Sends a group's value form of its own accord, or any Heron message. */
    bool sendGroup (uint8_t command, int index);

    //==============================================================================
    /** As the real one, it leaves its port and USB entry on the restart request and is back there after half a
        second with its bootloader's product id (the default); a negative delay waits for the test's replug(), and
        without reappear it switches to its bootloader in place. */
    void setReappearsInBootloader (bool reappear, int delayMs = 0);
    static constexpr int defaultReappearDelayMs = 500;
    /** The simulated firmware files end with a message of this command: its bootloader, once it has taken it, restarts
        into its application (the file's own end, which the upload carries as it does every message). */
    static constexpr uint8_t uploadEndCommand = 0x73;
    /** The SysEx messages received in the bootloader, as raw bytes. */
    std::vector<std::vector<uint8_t>> getFirmwareMessages() const;

protected:
    void handleMessage (const juce::MidiMessage& message) override;
    juce::MidiMessage makeRefusal (const juce::MidiMessage& request, const juce::MidiMessage& answer) const override;

private:
    void handleGroup (const Request&);
    void enterBootloader (const Request&);
    /** The upload's end taken: it leaves its bootloader and comes back as its application. */
    void restartIntoApplication();
    juce::MidiMessage valueForm (uint8_t command, int index) const;

    mutable std::mutex groupsLock;
    std::map<std::pair<uint8_t, int>, std::vector<uint8_t>> groups;
    std::vector<std::pair<uint8_t, int>> writes;
    std::map<std::pair<uint8_t, int>, std::pair<uint8_t, int>> answeredWith;
    std::map<std::pair<uint8_t, int>, size_t> answeredShort; // bytes cut off the end
    std::vector<int> resets;
    Version version;
    bool reappears = true;
    int reappearDelayMs = defaultReappearDelayMs;
    std::vector<std::vector<uint8_t>> firmwareMessages;
};
