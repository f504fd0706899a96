#pragma once

#include <cstdint>

namespace Solvane::Heron
{
/**
    Names one parameter of the Heron's parameter table by its number (0 to 900).
    The control groups repeat one row pattern per instance; the first row of each
    group and the single rows are named here, and groupRow() finds any other.
*/
enum Parameter : std::uint16_t
{
    Knob1Mode = 0,
    Fader1Mode = 180,
    Drawbar1Channel = 297,
    Part1Mode = 333,
    Pad1Mode = 429,
    RibbonMode = 845,
    RibbonPitchBendChannel,
    RibbonPitchBendSensitivity,
    RibbonThereminChannel,
    RibbonThereminScale,
    RibbonThereminKeySpan,
    RibbonThereminKeyLock,
    RibbonThereminOctaveShift,
    RibbonThereminGlide,
    RibbonThereminHold,
    RibbonModChannel,
    RibbonModHold,
    RibbonModCCNumber,
    RibbonModSensitivity,
    DawQuantChannel,
    DawQuantCC,
    DawQuantOffValue,
    DawQuantOnValue,
    DawViewChannel,
    DawViewCC,
    DawViewOffValue,
    DawViewOnValue,
    DawHoldChannel,
    DawHoldFunction,
    DawHoldOption,
    KeyBoardMode,
    KeyBoardChannel,
    KeyBoardTransSemitone,
    KeyBoardTransOctave,
    ModCVMode,
    ModCVSource,
    ModCVVoltage,
    GateMode,
    GateLevel,
    KBCVMode,
    KBCVPitchCV,
    KBCVZeroVNote,
    KBCVOneVNote,
    KBCVBendRange,
    PedalMode,
    PedalChannel,
    PedalFunction,
    PedalOption,
    VelocityMode,
    VelocityKeyBoardCurve,
    VelocityKeyBoardFixed,
    VelocityDrumCurve,
    VelocityDrumFixed,
    AfterTouchMode,
    AfterTouchKeyBoard,
    AfterTouchDrum,
    UserMidiChannel,
    PresetIndex,
    DAWMode,
    USBMode,
    Reserve
};

/** Rows per instance of each repeated group. */
constexpr int knobRows = 20, faderRows = 13, drawbarRows = 4, partRows = 24, padRows = 26;

/** The row of a group's instance (from 1) at a position of its pattern (from 0). */
constexpr Parameter groupRow (Parameter first, int rowsPerInstance, int instance, int position) noexcept
{
    return (Parameter) (first + (instance - 1) * rowsPerInstance + position);
}
} // namespace Solvane::Heron
