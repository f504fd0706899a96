#pragma once

#include "SimCompactController.h"

#include <array>

/**
    A simulated Wren: the compact controller with the Wren's header and single-value settings,
    eight programmable-knob slots of four values (CC, channel, range low, range high) and eight
    sequences of up to 64 steps. Its product reply carries the application's version first. It
    answers setting requests, knob requests (command, slot), sequence information (6F sequence)
    and steps (71 sequence step, 33 bytes); it applies and echoes setting and knob writes,
    applies the channel preset (5E), and answers and carries out the two resets (76 01, 7D 01).
    Sequence writes (notes 68, 69, 6A, 6E, the step ratchet 58, length, swing and gate 6B-6D,
    the erase 73, the information 6F and 33-byte steps 71) are applied without an answer (a note
    added takes a free place of its step's eight, at velocity 127 as a standard note); notes
    and settings changed on the controller itself are reported on request. Asked into its bootloader
    (77) it leaves and, where set to, comes back under its bootloader's product id on the same
    header and takes the firmware blocks (it keeps that id until it is plugged in again).
*/
class SimWren : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "WREN";
    static constexpr int usbProductId = 0x1293;
    static constexpr int bootloaderProductId = 0x1292; // the product id it restarts into its bootloader with

    static const std::vector<uint8_t>& header();

    /** The single-value settings it keeps, in the order of the Wren's sync list, then the others. */
    static const std::vector<uint8_t>& parameterIds();

    explicit SimWren (const juce::File& portFolder, const juce::String& portName = defaultPortName);
    ~SimWren() override;

    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    //==============================================================================
    static constexpr int numSlots = 8;
    static constexpr int numSequences = 8;
    static constexpr int maxSteps = 64;

    /** A knob slot's four values: CC, channel, range low, range high. */
    using Slot = std::array<uint8_t, 4>;
    Slot getSlot (int slot) const;
    void setSlot (int slot, const Slot& values);

    struct Step
    {
        uint8_t ratchet = 1;
        std::array<uint8_t, 8> notes {}, velocities {}, attributes {};
    };

    struct Sequence
    {
        uint8_t length = 16, gate = 90, swing = 50;
        std::array<Step, maxSteps> steps {};
    };

    Sequence getSequence (int index) const;
    void setSequence (int index, const Sequence& sequence);
    void setAllSequenceLengths (uint8_t length);

    /** The last channel preset applied: scope, sequence, channel, program; empty before any. */
    std::vector<uint8_t> getChannelPreset() const;

    /** Settings (command) and knob values (command << 8 | slot) the application wrote, in order. */
    std::vector<int> getWrittenEntries() const;
    void clearWrittenEntries();

    int getNumResets() const;

    /** The sequence messages written to it, in order (command first, then the payload). */
    std::vector<std::vector<uint8_t>> getSequenceWrites() const;
    void clearSequenceWrites();

    /** A change made on the controller itself, reported to the application (68, 6A, 6B-6D). */
    bool reportNoteAdded (int sequence, int step, int note);
    bool reportNoteDeleted (int sequence, int step, int note);
    bool reportSetting (uint8_t command, int sequence, int value);

    static const Model& model();

private:
    void handleSetting (const Request&);
    void handleKnob (const Request&);
    void handleSequenceInformation (const Request&);
    void handleStep (const Request&);
    void handleReset (const Request&);
    void handleSequenceWrite (const Request&);
    void resetSettings();

    mutable std::mutex wrenLock;
    std::array<Slot, numSlots> slots {};
    std::array<Sequence, numSequences> sequences {};
    std::vector<uint8_t> channelPreset;
    std::vector<int> written;
    std::vector<std::vector<uint8_t>> sequenceWrites;
    int resets = 0;
};
