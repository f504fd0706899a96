#pragma once

#include "Device.h"
#include "FadeTable.h"

#include <unordered_map>
#include <vector>

namespace Solvane::Beluga
{
/** Runs a pressed key through a gradient of colour stops, once (Mono) or until release (Loop). */
class Fade : public Device
{
public:
    using FadeInfo = FadeTable::Entry;

    Fade();
    Fade (Time time, double gate, FadePlaybackType playMode, std::vector<Color> colors, std::vector<double> positions,
          std::vector<FadeType> types);

    /** Rebuilds the table from the parameters and the tempo (every list does so first). */
    void generate();

    void midiProcess (SignalList list) override;
    void stopped() override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    Time time;
    double gate = 1.0;
    FadePlaybackType playMode = FadePlaybackType::Mono;
    std::vector<Color> colors { Color (63, 63, 63), Color() };
    std::vector<double> positions { 0.0, 1.0 };
    std::vector<FadeType> types { 0 };

    std::vector<FadeInfo> table;
    /** Presses by key (the signal in black); a press runs only while its count is the latest. */
    std::unordered_map<Signal, int, SignalHash> generations;
};
} // namespace Solvane::Beluga
