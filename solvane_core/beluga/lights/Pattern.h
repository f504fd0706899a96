#pragma once

#include "Device.h"
#include "Frame.h"

#include <memory>
#include <set>
#include <vector>

namespace Solvane::Beluga
{
/** Plays a frame animation per press, where it was painted or moved so that `rootKey` lands on
    the pressed key: once (Mono), once per key (Poly) or while held (Loop). Presses do not pass. */
class Pattern : public Device
{
public:
    struct PlayingState
    {
        Signal signal;
        int frame = 0;
        double nominal = 0.0; // the frame durations shown so far
        double due = 0.0;
    };

    Pattern();
    Pattern (int repeats, double gate, double pinch, bool bilateral, std::vector<Frame> frames, PlaybackType mode, bool infinite,
             int rootKey, bool wrap);

    void midiProcess (SignalList list) override;
    void stopped() override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    void startPlay (const Signal& pressed, std::vector<Signal>& out);
    void renderFrame (std::vector<Signal>& out, int frameNumber, const Signal& pressed, bool on) const;
    void renderFrameDifference (std::vector<Signal>& out, int frameNumber, const Signal& pressed) const;
    double applyPinch (double t) const;

    /** Where cell k lands for a press at position p, or -1 when it is left out. */
    int placeCell (int k, int p) const;

    int repeats = 1;
    double gate = 1.0;
    double pinch = 0.0;
    bool bilateral = false;
    std::vector<Frame> frames { Frame() };
    PlaybackType mode = PlaybackType::Mono;
    bool infinite = false;
    int rootKey = -1;
    bool wrap = false;

    std::shared_ptr<PlayingState> current;
    std::set<std::shared_ptr<PlayingState>> playing;

private:
    double frameDuration (int frameNumber) const;
    void advance (PlayingState& state, int frameNumber) const;
    double step (const std::shared_ptr<PlayingState>& state);
    void drop (const std::shared_ptr<PlayingState>& state);
    void send (std::vector<Signal> signals);
};
} // namespace Solvane::Beluga
