#pragma once

#include "SimCompactController.h"

#include <array>

/**
    A simulated Harlun Marten: the compact controller on the Marten's header
    00 6A 3C 00 01 40 7F, port "MARTEN", product id 128f. It keeps its 43
    settings, eight programmable knobs of four bytes and eight sequences of notes;
    answers the product, bootloader-status, setting, knob, sequence-information and
    step requests, and applies every set the editor sends. It can send the tempo
    report and note, length and step edits of its own.

    On the restart request it leaves, and comes back on the same port with product
    id 128e in its bootloader, where it answers the product and status requests,
    acknowledges every firmware message and reassembles the file exactly. Refusing,
    it ignores the restart request.
*/
class SimMarten : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "MARTEN";
    static constexpr int applicationProductId = 0x128f;
    static constexpr int bootloaderProductId = 0x128e;

    struct Note
    {
        uint8_t note = 60, velocity = 127, attribute = 3;
        bool operator== (const Note& o) const { return note == o.note && velocity == o.velocity && attribute == o.attribute; }
    };

    struct Step
    {
        uint8_t ratchet = 1;
        std::vector<Note> notes;
        bool operator== (const Step& o) const { return ratchet == o.ratchet && notes == o.notes; }
    };

    struct Sequence
    {
        uint8_t length = 16, gate = 80, swing = 0;
        std::map<int, Step> steps; // only steps with notes
        bool operator== (const Sequence& o) const
        {
            return length == o.length && gate == o.gate && swing == o.swing && steps == o.steps;
        }
    };

    explicit SimMarten (const juce::File& portFolder, const juce::String& portName = defaultPortName);

    /** What sets another step-sequencer controller of the family apart: its table, product ids and knob banks. */
    struct Variant
    {
        const Model& model;
        int applicationProductId;
        int bootloaderProductId;
        int knobBanks;
        int firmwareMajor, firmwareMinor, firmwarePatch;
        bool stepsHaveRatchet = true; // step records carry the ratchet after sequence and step
    };
    ~SimMarten() override;

    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** The Marten's table: header, its 43 settings in sync order (the two unsynced last), 512-byte blocks. */
    static const Model& model();

    //==============================================================================
    /** The knobs of the first bank: 4 x slot + parameter. */
    std::array<uint8_t, 32> getKnobs() const;
    void setKnob (int slot, int parameter, uint8_t value);

    uint8_t getBankKnob (int bank, int slot, int parameter) const;
    void setBankKnob (int bank, int slot, int parameter, uint8_t value);

    Sequence getSequence (int seq) const;
    void setSequence (int seq, const Sequence&);
    std::array<Sequence, 8> getSequences() const;

    /** Settings, knobs and sequences made from the seed, each within what the controller holds. */
    void setDistinctSetup (int seed, int maxLength = 16);

    //==============================================================================
    bool sendTempo (float bpm);
    bool sendAddNote (int seq, int step, int note);
    bool sendDeleteNote (int seq, int step, int note);
    bool sendLength (int seq, int length);
    bool sendStepRecord (int seq, int step);

    //==============================================================================
    /** The firmware file as reassembled from the last upload, byte for byte. */
    std::vector<uint8_t> getFirmwareFile() const;
    /** The data bytes each firmware message carried, in order (command, size). */
    std::vector<std::pair<uint8_t, int>> getFirmwareMessages() const;

    /** How long it stays away when restarting into its bootloader; negative: until the test replugs. */
    void setRestartDelay (int milliseconds) { restartDelayMs = milliseconds; }

protected:
    SimMarten (const juce::File& portFolder, const juce::String& portName, const Variant& variant);

    mutable std::mutex dataLock;

    /** The gates and swings setDistinctSetup picks from: what the model's editor can show. */
    std::vector<uint8_t> distinctGates { 0, 10, 20, 40, 60, 80 };
    std::vector<uint8_t> distinctSwings { 0, 54, 56, 58, 60, 62, 65, 68, 72, 76, 80 };

    void handleFirmware (const Request&);

private:
    void handleKnob (const Request&);
    void handleSequenceInfo (const Request&);
    void handleStep (const Request&);
    void handleSequenceEdit (const Request&);
    void restartIntoBootloader (const Request&);
    /** The upload's end taken: it leaves its bootloader and comes back as its application. */
    void restartIntoApplication();
    juce::MidiMessage stepRecord (int seq, int step) const;

    const int knobBanks;
    const int bootloaderPid, applicationPid;
    const bool stepsHaveRatchet;
    std::array<uint8_t, 64> knobs {}; // 32 x bank + 4 x slot + parameter
    std::array<Sequence, 8> sequences {};
    std::vector<uint8_t> firmwareFile;
    std::vector<std::pair<uint8_t, int>> firmwareMessages;
    std::atomic<int> restartDelayMs { 20 };
};
