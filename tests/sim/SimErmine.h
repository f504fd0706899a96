#pragma once

#include "SimMarten.h"

/**
    A simulated Harlun Ermine: the Marten's sequencer family on the header
    00 6A 3C 00 01 41 7F, port "Harlun ERMINE", product id 1291 (1290 in its
    bootloader). Beside the Marten's behaviour it keeps its 55 synced settings and
    three unsynced ones, two banks of eight programmable knobs, and nine rows of
    sixteen channel sound presets (global, then sequences 1 to 8), and answers the
    USB-mode setting, whose set form carries a trailing 1.
*/
class SimErmine : public SimMarten
{
public:
    static constexpr const char* defaultPortName = "Harlun ERMINE";
    static constexpr int applicationProductId = 0x1291;
    static constexpr int bootloaderProductId = 0x1290;

    explicit SimErmine (const juce::File& portFolder, const juce::String& portName = defaultPortName);
    ~SimErmine() override;

    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** The Ermine's table: header, its 55 settings in sync order (the three unsynced last), 512-byte blocks. */
    static const Model& model();

    /** Row 0 global, 1-8 the sequences; channel 1-16. */
    uint8_t getPreset (int row, int channel) const;
    void setPreset (int row, int channel, uint8_t program);

    /** Settings, knobs, presets and sequences made from the seed. */
    void setDistinctErmineSetup (int seed, int maxLength = 16);

private:
    void handlePreset (const Request&);
    void handleUsbMode (const Request&);

    std::array<uint8_t, 144> presets {};
};
