#pragma once

namespace ferrocast::widgets
{

/** Told about the grid's time signature and asked before the play position moves. */
class MidiGridListener
{
public:
    virtual ~MidiGridListener() = default;

    virtual void timeSignatureChanged (int numBars, int timeDivision) = 0;

    /** Returns true to accept the new position (a fraction of the bar area, 0 to 1). */
    virtual bool playingPositionChanged (float position) = 0;
};

} // namespace ferrocast::widgets
