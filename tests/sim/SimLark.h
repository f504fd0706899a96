#pragma once

#include "SimMarten.h"

/**
    A simulated Harlun Lark (protocol 1.1.0, or 1.0.0 on request): the sequencer controller on the header
    00 6A 3C 7F 42, port "Harlun Lark", no USB product id. It keeps its 47 settings in their
    wire ranges and eight sequences as the simulated Marten keeps them, answers the product,
    bootloader-status, setting, sequence-information and step requests and applies every
    set and sequence edit.

    Its bootloader runs on the same port: the restart request switches it there (unless it
    refuses, when every status poll says 0), where it answers the status poll with 1,
    acknowledges each firmware message and reassembles the file; after the last message it
    runs its application again.
*/
class SimLark : public SimMarten
{
public:
    static constexpr const char* defaultPortName = "Harlun Lark";

    /** The firmware it runs: 1.1.0, or 1.0.0, whose step records carry no ratchet. */
    enum class Protocol
    {
        v010100,
        v010000
    };

    explicit SimLark (const juce::File& portFolder, const juce::String& portName = defaultPortName,
                      Protocol protocol = Protocol::v010100);
    ~SimLark() override;

    /** The Lark's table: header, its 47 settings in sync order, 56-byte blocks. */
    static const Model& model();

    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** The clock source report (1 Internal, 2 MIDI, 3 USB, 4 SYNC IN), packed. */
    bool sendClockSource (int source);
    bool sendSwing (int seq, int swing);
    bool sendGate (int seq, int gate);

    /** Keeps running its application on the restart request, so every status poll is answered 0. */
    void setRefusesRestart (bool refuses) { refusesRestart = refuses; }

    /** Answers each write it applies (a setting, a note or step edit, a sequence's information, a step
        record, an erase) with its header and command alone, 6 bytes, as a later firmware may. */
    void setAcknowledgesWritesAlone (bool acknowledges) { acknowledgesWrites = acknowledges; }

    /** Answers a read of these settings with the command alone, as one it does not keep. */
    void setUnkeptSettings (const std::vector<uint8_t>& commands);

    /** The acknowledgements of the command alone it has sent. */
    int getBareAcknowledgements() const { return bareAcknowledgements; }

protected:
    void handleMessage (const juce::MidiMessage& message) override;

private:
    void enterBootloaderInPlace (const Request&);
    bool isWrite (uint8_t command, int payloadSize) const;

    std::atomic<bool> refusesRestart { false };
    std::atomic<bool> acknowledgesWrites { false };
    std::atomic<int> bareAcknowledgements { 0 };
    std::vector<uint8_t> unkeptSettings; // under dataLock
};
