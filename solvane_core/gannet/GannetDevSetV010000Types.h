#pragma once

namespace Solvane::GannetDevSetV010000Types
{
/** The Gannet's settings identifiers: each value is the parameter's SysEx command byte. */
enum GannetDevSetV010000MidiCmd : int
{
    topEncoder1 = 0x10,   // top encoders 1-8: 0x10-0x17
    leftEncoder1 = 0x18,  // left encoders 1-5: 0x18-0x1C
    rightEncoder1 = 0x1D, // right encoders 1-5: 0x1D-0x21
    fader1 = 0x22,        // faders 1-8: 0x22-0x29
    touchSlider = 0x2A
};

/** The panel elements, numbered 1 to 27 in the panel's order; element n is command 0x0F + n. */
enum GannetDevSetV010000ElemType : int
{
    elemTopEncoder1 = 1,
    elemLeftEncoder1 = 9,
    elemRightEncoder1 = 14,
    elemFader1 = 19,
    elemTouchSlider = 27
};

class GannetDevSetV010000Panel;
} // namespace Solvane::GannetDevSetV010000Types
