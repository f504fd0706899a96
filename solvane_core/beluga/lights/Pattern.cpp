/*
 * Plays a list of frames as light changes for each press. midiProcess ends an interrupted play and
 * calls startPlay, which draws frame 0 and schedules step; step then sends only what differs from
 * the frame before and returns its next due time, or -1 when done. Loop and Mono keep their single
 * play in current, Poly keeps its plays in playing. A play is cancelled by removing its state
 * there, since step checks for it before drawing.
 */
#include "Pattern.h"

#include "LightEasing.h"
#include "LightTiming.h"

#include <cmath>

namespace Solvane::Beluga
{
Pattern::Pattern() : Device ("pattern", "Pattern") {}

Pattern::Pattern (int n, double g, double p, bool b, std::vector<Frame> f, PlaybackType m, bool inf, int root, bool w)
    : Device ("pattern", "Pattern"), repeats (n), gate (g), pinch (p), bilateral (b), frames (std::move (f)), mode (m), infinite (inf),
      rootKey (root), wrap (w)
{
}

int Pattern::placeCell (int k, int p) const
{
    if (rootKey < 0)
        return k;

    // The cell moves by the distance from the root key to the pressed key: with root 55 and press
    // 11, cell 56 lands on column 2, row 1, position 12.
    int c = p % 10 + k % 10 - rootKey % 10;
    int r = p / 10 + k / 10 - rootKey / 10;
    if (wrap)
    {
        // The remainder of a negative number is negative in C++, so 10 is added: -1 becomes 9.
        c = ((c % 10) + 10) % 10;
        r = ((r % 10) + 10) % 10;
        return c + 10 * r;
    }
    if (c >= 0 && c <= 9 && r >= 0 && r <= 9)
        return c + 10 * r;
    // Position 100 has no row of its own; it is reached just below row 0, at columns 4 and 5.
    if (r == -1 && (c == 4 || c == 5))
        return 100;
    return -1;
}

void Pattern::renderFrame (std::vector<Signal>& out, int frameNumber, const Signal& pressed, bool on) const
{
    if (frames.empty())
        return;
    const auto& frame = frames[(size_t) frameNumber % frames.size()];
    for (int k = 0; k < 101; ++k)
    {
        if (frame.screen[(size_t) k].isOff())
            continue;
        const int position = placeCell (k, pressed.position);
        if (position < 0)
            continue;
        Signal light = pressed;
        light.color = on ? frame.screen[(size_t) k] : Color();
        light.hasPosition = true;
        light.position = (std::uint8_t) position;
        out.push_back (std::move (light));
    }
}

void Pattern::renderFrameDifference (std::vector<Signal>& out, int frameNumber, const Signal& pressed) const
{
    if (frames.empty())
        return;
    const size_t n = frames.size();
    const auto& frame = frames[(size_t) frameNumber % n];
    // Adding n - 1 avoids going below zero and makes the last frame the predecessor of frame 0.
    const auto& before = frames[((size_t) frameNumber + n - 1) % n];
    for (int k = 0; k < 101; ++k)
    {
        if (frame.screen[(size_t) k] == before.screen[(size_t) k])
            continue;
        const int position = placeCell (k, pressed.position);
        if (position < 0)
            continue;
        Signal light = pressed;
        light.color = frame.screen[(size_t) k];
        light.hasPosition = true;
        light.position = (std::uint8_t) position;
        out.push_back (std::move (light));
    }
}

double Pattern::frameDuration (int frameNumber) const
{
    if (frames.empty())
        return 1.0;
    return LightTiming::period (durationMs (frames[(size_t) frameNumber % frames.size()].time) * gate);
}

double Pattern::applyPinch (double t) const
{
    double total = 0.0;
    for (size_t i = 0; i < frames.size(); ++i)
        total += frameDuration ((int) i);
    // The pinch curve spans the whole finite play, so repeats count; in Loop mode it spans one
    // pass.
    if (mode != PlaybackType::Loop && ! infinite)
        total *= repeats;
    return LightEasing::warp (t, total, pinch, bilateral);
}

void Pattern::advance (PlayingState& state, int frameNumber) const
{
    const double d = frameDuration (frameNumber);
    state.nominal += d;
    // Only the warped length of this frame is added, so with 100 ms frames the second adds
    // warp(200) - warp(100) to the due time.
    const double next = state.due + (applyPinch (state.nominal) - applyPinch (state.nominal - d));
    // A step too small to move a large clock value would be due again at once.
    state.due = next > state.due ? next : std::nextafter (state.due, INFINITY);
}

void Pattern::startPlay (const Signal& pressed, std::vector<Signal>& out)
{
    auto state = std::make_shared<PlayingState>();
    state->signal = pressed;
    if (mode == PlaybackType::Poly)
        playing.insert (state);
    else
        current = state;

    // Frame 0 goes into the caller's list, so the first step is due when that frame ends.
    renderFrame (out, 0, pressed, true);
    state->due = now();
    advance (*state, 0);
    scheduleRecurring (state->due, [this, state] { return step (state); });
}

void Pattern::drop (const std::shared_ptr<PlayingState>& state)
{
    if (current == state)
        current.reset();
    playing.erase (state);
}

void Pattern::send (std::vector<Signal> signals)
{
    SignalList list;
    list.signals = std::move (signals);
    invokeExit (std::move (list));
}

double Pattern::step (const std::shared_ptr<PlayingState>& state)
{
    // The scheduled callback shares ownership of the state, so a cancelled play can still arrive
    // here and must end itself.
    const bool live = mode == PlaybackType::Poly ? playing.count (state) > 0 : current == state;
    if (! live || frames.empty())
        return -1.0;

    const auto n = (juce::int64) frames.size();
    const int f = ++state->frame;
    std::vector<Signal> out;

    if (mode != PlaybackType::Loop)
    {
        // The frame number runs on through the repeats: three frames played twice draw 0 to 5, and
        // at 6 the lights of frame 5 are switched off.
        if (! infinite && f >= n * (juce::int64) repeats)
        {
            renderFrame (out, f - 1, state->signal, false);
            drop (state);
            send (std::move (out));
            return -1.0;
        }
        // An infinite play sends nothing at its end, so the last frame stays lit.
        if (infinite && f >= n)
        {
            drop (state);
            return -1.0;
        }
    }
    else if (f >= n)
    {
        // Drawing frame 0 whole leaves other lit cells alone, while the difference also darkens
        // those lit only in the last frame.
        if (infinite)
            renderFrame (out, 0, state->signal, true);
        else
            renderFrameDifference (out, 0, state->signal);
        state->frame = 0;
        state->due = now();
        // Each pass restarts the pinch curve from zero, matching the single-pass total in
        // applyPinch.
        state->nominal = 0.0;
        advance (*state, 0);
        send (std::move (out));
        return state->due;
    }

    renderFrameDifference (out, f, state->signal);
    advance (*state, f);
    send (std::move (out));
    return state->due;
}

void Pattern::midiProcess (SignalList list)
{
    if (frames.empty() || list.signals.empty())
        return;

    const auto n = (juce::int64) frames.size();
    std::vector<Signal> out;
    std::vector<Signal> pressed;
    std::vector<size_t> onSignals;

    for (size_t i = 0; i < list.signals.size(); ++i)
    {
        const bool off = list.signals[i].isOff();
        if (! off)
            onSignals.push_back (i);

        Signal press = list.signals[i];
        press.color = Color (63, 63, 63);
        press.hasPosition = false;
        // One entry per incoming signal, releases included, so the indices in onSignals fit this
        // list as well.
        pressed.push_back (press);

        // In Loop mode a release ends the play too; in Mono only a new press does, and Poly plays
        // run on.
        if (mode == PlaybackType::Loop || (mode == PlaybackType::Mono && ! off))
        {
            if (current != nullptr)
            {
                juce::int64 limit = n;
                if (mode == PlaybackType::Mono && ! infinite)
                    limit = n * (juce::int64) repeats;
                else if (infinite)
                    limit = n - 1;
                if (current->frame < limit)
                    renderFrame (out, current->frame, current->signal, false);
                current.reset();
            }
        }
    }

    if (! onSignals.empty())
    {
        if (mode == PlaybackType::Poly)
            for (auto i : onSignals)
                startPlay (pressed[i], out);
        else
            startPlay (pressed[onSignals.back()], out);
    }
    send (std::move (out));
}

void Pattern::stopped()
{
    // Steps already scheduled find their state gone and end without drawing.
    current.reset();
    playing.clear();
}

std::unique_ptr<Device> Pattern::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Pattern> (repeats, gate, pinch, bilateral, frames, mode, infinite, rootKey, wrap));
}
} // namespace Solvane::Beluga
