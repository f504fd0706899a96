/*
 * Keeps global settings as 16-bit values and eight favourites of 64 pad bytes, and answers
 * messages that read or write one value at a time. Each setting has its own command, all leading
 * to one handler; pad values share a single command and always concern the selected favourite.
 * Payload length tells reads from writes. Writes are logged before they are checked, so a test can
 * also see the rejected ones. One mutex guards all of this state, and the handlers release it
 * before replying.
 */
#include "SimFinch.h"

namespace
{
constexpr uint8_t noteDefault = 60;
constexpr uint8_t gateMode = 1;

bool isModeId (uint8_t id) { return id >= 0x30 && id <= 0x3F; }

// Pad identifiers fall in bands: 0x05 gives 60, 0x12 gives 0 and 0x31 gives 1. They are numbered
// separately from the settings, where 0x30 is an ordinary 0 to 127 value.
uint8_t defaultPadValue (uint8_t id)
{
    if (id <= 0x0F)
        return noteDefault;

    return isModeId (id) ? gateMode : 0;
}
} // namespace

const SimCompactController::Model& SimFinch::model()
{
    // The parameter list is empty because the settings live in this class, where a value such as
    // 300 fits.
    static const Model table { { 0x00, 0x6a, 0x3c, 0x7f, 0x46 }, {}, 56, 0 };
    return table;
}

const std::vector<SimFinch::Setting>& SimFinch::settingsTable()
{
    static const std::vector<Setting> table = []
    {
        std::vector<Setting> t {
            { 0x19, 12, 0, 24 }, { 0x1A, 3, 0, 6 }, { 0x1B, 0, 0, 15 }, { 0x1C, 0, 0, 15 }, { 0x1D, 0, 0, 1 },
            { 0x10, 0, 0, 1 }, { 0x14, 0, 0, 2 }, { 0x16, 120, 20, 300 }, { 0x11, 0, 0, 7 }, { 0x15, 0, 0, 5 },
            { 0x12, 0, 0, 3 }, { 0x13, 3, 3, 4 }, { 0x17, 0, 0, 1 }, { 0x18, 0, 0, 10 }, { 0x24, 2, 1, 6 },
            { 0x1E, 1, 1, 3 }, { 0x20, 0, 0, 127 }, { 0x21, 0, 0, 127 }, { 0x1F, 1, 1, 3 }, { 0x22, 0, 0, 127 },
            { 0x23, 0, 0, 127 },
        };

        // Each round adds one identifier from each of three adjoining blocks; k = 2 gives 0x32,
        // 0x3E and 0x4A. A thirteenth round would run into the next block and repeat its
        // identifiers.
        for (uint8_t k = 0; k < 12; ++k)
        {
            t.push_back ({ (uint8_t) (0x30 + k), 0, 0, 127 });
            t.push_back ({ (uint8_t) (0x3C + k), 0, 0, 127 });
            t.push_back ({ (uint8_t) (0x48 + k), 127, 0, 127 });
        }

        return t;
    }();

    return table;
}

SimFinch::SimFinch (const juce::File& portFolder, const juce::String& portName)
    : SimCompactController (portFolder, portName, model())
{
    // Every table entry gets both a value and a handler, so handleSetting() always finds its
    // command in the map.
    for (const auto& s : settingsTable())
    {
        settings[s.id] = s.defaultValue;
        setCommandHandler (s.id, [this] (const Request& r) { handleSetting (r); });
    }

    for (auto& favourite : favourites)
        for (uint8_t id = 0; id < padValues; ++id)
            favourite[id] = defaultPadValue (id);

    setCommandHandler (favouritesCommand, [this] (const Request& r) { handleFavourite (r); });
    replug();
}

SimFinch::~SimFinch()
{
    // Done in the destructor body, while the lock and data used by the handlers still exist;
    // members are destroyed only afterwards.
    shutDown();
}

juce::MidiMessage SimFinch::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (model().header, command, payload);
}

//==============================================================================
const SimFinch::Setting* SimFinch::findSetting (uint8_t id) const
{
    for (const auto& s : settingsTable())
        if (s.id == id)
            return &s;

    return nullptr;
}

int SimFinch::getSetting (uint8_t id) const
{
    const std::lock_guard<std::mutex> guard (finchLock);
    const auto found = settings.find (id);
    return found != settings.end() ? found->second : -1;
}

void SimFinch::setSetting (uint8_t id, uint16_t value)
{
    const std::lock_guard<std::mutex> guard (finchLock);
    // Unknown identifiers are dropped, since operator[] would otherwise add them to the map.
    // Unlike a write by message, the value is not checked against the range.
    if (settings.count (id) != 0)
        settings[id] = value;
}

std::map<uint8_t, uint16_t> SimFinch::getSettings() const
{
    const std::lock_guard<std::mutex> guard (finchLock);
    return settings;
}

void SimFinch::setDistinctSettings (int seed)
{
    const std::lock_guard<std::mutex> guard (finchLock);

    for (const auto& s : settingsTable())
    {
        const int span = (int) s.maximum - (int) s.minimum + 1;
        // With seed 1, the tempo 0x16 (22) has a span of 281: 23 * 37 = 851, remainder 8, so it
        // becomes 28. The seed must not make id + seed negative, or the remainder could fall below
        // the minimum.
        settings[s.id] = (uint16_t) (s.minimum + (((int) s.id + seed) * 37) % span);
    }
}

std::vector<std::pair<uint8_t, uint16_t>> SimFinch::getSettingWrites() const
{
    const std::lock_guard<std::mutex> guard (finchLock);
    return settingWrites;
}

int SimFinch::getSelectedFavourite() const
{
    const std::lock_guard<std::mutex> guard (finchLock);
    return selected;
}

void SimFinch::selectFavourite (int favourite)
{
    const std::lock_guard<std::mutex> guard (finchLock);
    // Out-of-range choices are ignored here and in handleFavourite(), so selected is always a
    // valid index and is used elsewhere without a check.
    if (favourite >= 0 && favourite < numFavourites)
        selected = favourite;
}

int SimFinch::getFavouriteValue (int favourite, uint8_t id) const
{
    const std::lock_guard<std::mutex> guard (finchLock);
    if (favourite < 0 || favourite >= numFavourites || id >= padValues)
        return -1;

    return favourites[favourite][id];
}

void SimFinch::setFavouriteValue (int favourite, uint8_t id, uint8_t value)
{
    const std::lock_guard<std::mutex> guard (finchLock);
    if (favourite >= 0 && favourite < numFavourites && id < padValues)
        favourites[favourite][id] = value;
}

std::map<uint8_t, uint8_t> SimFinch::getShownFavourite() const
{
    const std::lock_guard<std::mutex> guard (finchLock);
    // 0x5F lies above the last pad identifier, 0x3F, so the selection cannot collide with a pad
    // value in the map.
    std::map<uint8_t, uint8_t> shown { { selectedFavourite, (uint8_t) selected } };

    for (uint8_t id = 0; id < padValues; ++id)
        shown[id] = favourites[selected][id];

    return shown;
}

void SimFinch::setDistinctFavourites (int seed)
{
    const std::lock_guard<std::mutex> guard (finchLock);

    // Mode identifiers get 1 or 2, the only values they accept. The others get 0 to 127: with seed
    // 1, identifier 0 is 20 in favourite 0 and 49 in favourite 1. The seed should not be negative.
    for (int f = 0; f < numFavourites; ++f)
        for (uint8_t id = 0; id < padValues; ++id)
            favourites[f][id] = isModeId (id) ? (uint8_t) (1 + (id + f + seed) % 2)
                                              : (uint8_t) (((id + 1) * 13 + f * 29 + seed * 7) % 128);
}

std::vector<std::pair<uint8_t, uint8_t>> SimFinch::getFavouriteWrites() const
{
    const std::lock_guard<std::mutex> guard (finchLock);
    return favouriteWrites;
}

void SimFinch::clearWrites()
{
    const std::lock_guard<std::mutex> guard (finchLock);
    settingWrites.clear();
    favouriteWrites.clear();
}

bool SimFinch::isFavouriteValueValid (uint8_t id, int value)
{
    // Tested first, because 0x5F is beyond padValues and would be refused by the next check.
    if (id == selectedFavourite)
        return value >= 0 && value < numFavourites;

    if (id >= padValues)
        return false;

    return isModeId (id) ? (value == 1 || value == 2) : (value >= 0 && value <= 127);
}

//==============================================================================
void SimFinch::handleSetting (const Request& request)
{
    if (getMode() != Mode::application)
        return;

    const auto* setting = findSetting (request.command);
    const auto& payload = request.payload;
    uint16_t value = 0;

    {
        const std::lock_guard<std::mutex> guard (finchLock);

        if (payload.size() == 1 || payload.size() == 3) // the write forms: stored, not answered
        {
            // In the three-byte form, bit 0 of the first byte is bit 15 of the value and bit 1 is
            // bit 7; the other bytes hold bits 8-14 and 0-6. { 2, 0, 0x48 } gives 128 + 72 = 200.
            const auto written = payload.size() == 1
                                     ? (uint16_t) payload[0]
                                     : (uint16_t) ((payload[0] & 1) << 15 | payload[1] << 8 | ((payload[0] >> 1) & 1) << 7 | payload[2]);
            settingWrites.emplace_back (request.command, written);

            // A value out of range leaves the old one in place, and the sender is not told.
            if (setting != nullptr && written >= setting->minimum && written <= setting->maximum)
                settings[request.command] = written;

            return;
        }

        // Only an empty payload is a read; two bytes, or four and more, are ignored.
        if (! payload.empty())
            return;

        value = settings[request.command];
    }

    // The form follows the value, not the setting: a tempo of 120 goes out as one byte, 300 as {
    // 0, 1, 0x2C }. This is the exact reverse of the decoding above.
    if (value < 128)
        reply (request.message, makeModelMessage (request.command, { (uint8_t) value }));
    else
        reply (request.message, makeModelMessage (request.command, { (uint8_t) (((value >> 7) & 1) << 1 | ((value >> 15) & 1)),
                                                                     (uint8_t) ((value >> 8) & 0x7f), (uint8_t) (value & 0x7f) }));
}

void SimFinch::handleFavourite (const Request& request)
{
    if (getMode() != Mode::application || request.payload.empty())
        return;

    const auto id = request.payload[0];
    uint8_t value = 0;

    {
        const std::lock_guard<std::mutex> guard (finchLock);

        if (request.payload.size() == 2) // the write form: stored, not answered
        {
            const auto written = request.payload[1];
            favouriteWrites.emplace_back (id, written);

            if (isFavouriteValueValid (id, written))
            {
                // A write to 0x5F redirects the pad writes that follow: { 0x5F, 3 } then { 0x05,
                // 64 } changes pad value 5 of favourite 3.
                if (id == selectedFavourite)
                    selected = written;
                else
                    favourites[selected][id] = written;
            }

            return;
        }

        // Also keeps an unknown identifier from indexing past the 64 pad values.
        if (request.payload.size() != 1 || (id != selectedFavourite && id >= padValues))
            return;

        value = id == selectedFavourite ? (uint8_t) selected : favourites[selected][id];
    }

    reply (request.message, makeModelMessage (favouritesCommand, { id, value }));
}
