#pragma once

#include "SimCompactController.h"

/**
    A simulated Harlun Finch: the compact controller with its 57 global settings,
    held as 16-bit values within their ranges (the arpeggiator tempo, 20 to 300, is
    answered in the three-byte form from 128 on; writes are taken in both forms),
    and its eight favourites of 64 pad values. The favourites messages (command 7F)
    address the selected favourite (identifier 5F); the pads' identifiers carry no
    favourite number. Firmware travels in 56-byte chunks.
*/
class SimFinch : public SimCompactController
{
public:
    static constexpr const char* defaultPortName = "Harlun Finch";
    static constexpr uint8_t favouritesCommand = 0x7F;
    static constexpr uint8_t selectedFavourite = 0x5F;
    static constexpr int numFavourites = 8;
    static constexpr int padValues = 64;

    explicit SimFinch (const juce::File& portFolder, const juce::String& portName = defaultPortName);
    ~SimFinch() override;

    /** A Finch SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

    /** The Finch's header and firmware chunk; its settings and favourites are its own. */
    static const Model& model();

    /** A setting: its identifier, where it starts and the range the controller keeps. */
    struct Setting
    {
        uint8_t id;
        uint16_t defaultValue, minimum, maximum;
    };

    /** The 57 settings in the order the application reads them. */
    static const std::vector<Setting>& settingsTable();

    //==============================================================================
    /** A setting as the controller holds it; -1 for an identifier that is none. */
    int getSetting (uint8_t id) const;
    void setSetting (uint8_t id, uint16_t value);
    std::map<uint8_t, uint16_t> getSettings() const;

    /** Sets every setting to a value made from its identifier and the seed, within its range. */
    void setDistinctSettings (int seed);

    /** Settings writes as they arrived (identifier, value), kept or not. */
    std::vector<std::pair<uint8_t, uint16_t>> getSettingWrites() const;

    //==============================================================================
    int getSelectedFavourite() const;
    void selectFavourite (int favourite);

    /** One pad value (identifier 0x00 to 0x3F) of a favourite (0 to 7); -1 for none. */
    int getFavouriteValue (int favourite, uint8_t id) const;
    void setFavouriteValue (int favourite, uint8_t id, uint8_t value);

    /** What the favourites page shows: the selection (5F) and the selected favourite's 64 values. */
    std::map<uint8_t, uint8_t> getShownFavourite() const;

    /** Gives every pad value of every favourite a value made from the seed, within its range. */
    void setDistinctFavourites (int seed);

    /** Favourites writes as they arrived (identifier, value), kept or not. */
    std::vector<std::pair<uint8_t, uint8_t>> getFavouriteWrites() const;

    void clearWrites();

    /** Whether a favourites value lies within what its identifier takes. */
    static bool isFavouriteValueValid (uint8_t id, int value);

private:
    void handleSetting (const Request&);
    void handleFavourite (const Request&);
    const Setting* findSetting (uint8_t id) const;

    mutable std::mutex finchLock;
    std::map<uint8_t, uint16_t> settings;
    std::vector<std::pair<uint8_t, uint16_t>> settingWrites;
    uint8_t favourites[numFavourites][padValues] {};
    int selected = 0;
    std::vector<std::pair<uint8_t, uint8_t>> favouriteWrites;
};
