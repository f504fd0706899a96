#pragma once

namespace ferrocast::widgets
{

/** How a note is played; Ratchet and Velocity only name the edits reported to the listener.

    The values are those the controllers use, so they are bit numbers in attribute masks too.
*/
enum PianoNoteAttribute : int
{
    Legato      = 2,
    Standard    = 3,
    TieStart    = 4,
    TieContinue = 5,
    TieEnd      = 6,
    Ratchet     = 7,
    Velocity    = 8
};

/** True for the three attributes that make up a tie chain. */
inline bool isTieAttribute (PianoNoteAttribute a) noexcept
{
    return a == TieStart || a == TieContinue || a == TieEnd;
}

} // namespace ferrocast::widgets
