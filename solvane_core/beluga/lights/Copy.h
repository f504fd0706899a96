#pragma once

#include "CopyPath.h"
#include "Device.h"
#include "Offset.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Solvane::Beluga
{
/** Multiplies a press across the grid along a list of offsets: all at once, as an animation along
    the offsets or along lines and arcs between them, or at a random target (that keeps jumping
    while held). Per position it counts the copies that hold it lit and lets the last one release it. */
class Copy : public Device
{
public:
    using Pt = CopyPath::Pt;

    Copy();
    Copy (Time time, double gate, double pinch, bool bilateral, bool reverse, bool infinite, CopyType copyMode, GridType grid, bool wrap,
          std::vector<Offset> offsets, std::vector<int> angles);

    void midiProcess (SignalList list) override;
    void stopped() override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    SignalList copyCalc (const Signal& signal, bool emit);
    void screenOutput (std::vector<Signal> signals, bool emit);
    std::vector<int> buildValidOffsets (const Signal& signal) const;
    void interpolatePath (std::vector<int>& out, double x0, double y0, double x1, double y1, int angle) const;

    Time time;
    double gate = 1.0;
    double pinch = 0.0;
    bool bilateral = false;
    bool reverse = false;
    /** Kept in files and copies; nothing reads it yet. */
    bool infinite = false;
    CopyType copyMode = CopyType::Static;
    GridType grid = GridType::Full;
    bool wrap = false;
    std::vector<Offset> offsets;
    std::vector<int> angles;

    std::unordered_map<Signal, int, SignalHash> litCounts;
    std::unordered_map<Signal, int, SignalHash> randomPicks;
    std::unordered_set<Signal, SignalHash> heldKeys;
    juce::Random random;

private:
    bool isRandom() const { return copyMode == CopyType::RandSingle || copyMode == CopyType::RandLoop; }
    double stepInterval() const;
    SignalList animate (const Signal& signal, bool emit, std::vector<int> path);
    SignalList randomLoop (const Signal& signal, const std::vector<int>& valid);

    /** Which random loop is the live one for a key: a second press ends the loop of the first. */
    std::unordered_map<Signal, int, SignalHash> loopGenerations;
};
} // namespace Solvane::Beluga
