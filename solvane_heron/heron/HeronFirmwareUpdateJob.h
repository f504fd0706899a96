#pragma once

#include "common/WorkerJob.h"

#include <vector>

namespace Solvane
{
/**
    Sends a ".syx" firmware file to the Heron's bootloader message by message:
    every complete F0 ... F7 message of the file, unchanged, each after the
    controller has answered the one before with a Heron message (the product
    reply does not count). Every message puts the device in the wait for an
    answer, so the hub's response time ends a silent upload. A file with no
    complete message, or with a byte above 7F inside one, is refused before
    anything is sent.
*/
class HeronFirmwareUpdateJob : public WorkerJob
{
public:
    HeronFirmwareUpdateJob (AppEnvironment* environment, Device* device, const juce::String& path);

    bool tick() override;
    void cancelled() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** A reply of the controller while the upload runs: the SysEx body and its length. */
    void processIncomingMidi (const std::uint8_t* data, int length);

    bool isWaiting() const noexcept { return waiting; }
    int getSent() const noexcept { return sent; }
    int getTotal() const noexcept { return (int) messages.size(); }
    const juce::String& getFailure() const noexcept { return failure; }

    /** The file's complete SysEx messages in order; bytes outside them and an unclosed tail are dropped. */
    static std::vector<juce::MidiMessage> parseSysExMessages (const juce::File& file);
    static std::vector<juce::MidiMessage> parseSysExMessages (const std::uint8_t* data, size_t size);

    /** Why the messages cannot go to the controller; empty when they can. */
    static juce::String findFault (const std::vector<juce::MidiMessage>& messages);

    /** A fault findFault names, as the reason a file is no firmware for the Heron. */
    static juce::String whyNotFirmware (const juce::String& fault);

    static constexpr int tickIntervalMs = 10;

private:
    /** reason goes to the log, forPerson to the message the hub shows. */
    bool fail (const juce::String& reason, const juce::String& forPerson);

    const juce::String path;
    std::vector<juce::MidiMessage> messages;
    bool started = false;
    bool waiting = false;
    bool finished = false;
    bool over = false;
    int sent = 0;
    juce::String failure;
};
} // namespace Solvane
