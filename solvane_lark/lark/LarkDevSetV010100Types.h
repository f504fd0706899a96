/*
 * Gives each element of the settings page two numbers, an element number and a parameter command.
 * Both enums use the same names, so a name leads from one to the other. The numbers do not:
 * Settings_InChannel is 2 in the first and 0x07 in the second.
 */
#pragma once

namespace Solvane::LarkDevSetV010100Types
{
/** The settings page's elements, numbered in the panel's order. */
enum class LarkDevSetV010100ElemType : int
{
    // Counting starts at 1, so 0 is no element. A name added in the middle shifts the numbers
    // after it, and whatever counts the elements the same way must change with it.
    Settings_OutChannel = 1, Settings_InChannel, Settings_Thru, SustainPedal_Function, SustainPedal_Mode, SustainPedal_User,
    SustainPedal_CCNum, SustainPedal_CCLow, SustainPedal_CCHigh, HoldSwitch_Function, HoldSwitch_Mode, AfterTouch_Curve,
    SMod_MIDICh, SMod_CCNum, Pitch_Pitch, Velocity_Curve, Velocity_Value, Velocity_Fixedvalue, Rate_Rate, Status_SynchMode,
    Status_BPM, Clock_Mode, Clock_Start, TapTempo_Count, Transposition_NextSeq, Transposition_ArmtoStart,
    Transposition_CenterPitch, Transposition_InputPort, Transposition_InputChannel, Transposition_Latch,
    Arpeggiator_RandomMode, Sequencer_RandomMode, Gate_Output, Pitch_Output, Pitch_OneVMidiNote, Pitch_ZeroVMidiNote,
    Pitch_NotePriority, Pitch_Range, Mod_MaxVoltage, Mod_Source, TrasportMode_Mode, TrasportMode_PlayPause,
    TrasportPlay_MIDICh, TrasportPlay_CCnum, TrasportRec_MIDICh, TrasportRec_CCnum, TrasportStop_MIDICh, TrasportStop_CCnum,
    // This is number 49, although the panel shows its command 0x57 in the first section: a number
    // does not give the place on the page.
    LED_Slider
};

/** The parameter command of each element; the two display labels have codes of their own. */
enum class LarkDevSetV010100MidiCmd : int
{
    Settings_OutChannel = 0x16, Settings_InChannel = 0x07, Settings_Thru = 0x08, SustainPedal_Function = 0x10,
    SustainPedal_Mode = 0x09, SustainPedal_User = 0x0A, SustainPedal_CCNum = 0x0D, SustainPedal_CCLow = 0x0B,
    SustainPedal_CCHigh = 0x0C, HoldSwitch_Function = 0x0F, HoldSwitch_Mode = 0x0E, AfterTouch_Curve = 0x1A, SMod_MIDICh = 0x13,
    SMod_CCNum = 0x14, Pitch_Pitch = 0x15, Velocity_Curve = 0x19, Velocity_Value = 0x29, Velocity_Fixedvalue = 0x2A,
    // 0x7000 and 0x7004 do not fit in one byte, while the other codes run from 0x07 to 0x67, so
    // the two kinds cannot clash.
    Rate_Rate = 0x28, Status_SynchMode = 0x7000, Status_BPM = 0x7004, Clock_Mode = 0x20, Clock_Start = 0x23,
    // The prefix does not follow the panel, which shows 0x24 and 0x25 under "Play", apart from the
    // other Transposition codes.
    TapTempo_Count = 0x22, Transposition_NextSeq = 0x24, Transposition_ArmtoStart = 0x25, Transposition_CenterPitch = 0x2B,
    Transposition_InputPort = 0x27, Transposition_InputChannel = 0x21, Transposition_Latch = 0x26,
    Arpeggiator_RandomMode = 0x2D, Sequencer_RandomMode = 0x2C, Gate_Output = 0x47, Pitch_Output = 0x46,
    Pitch_OneVMidiNote = 0x4A, Pitch_ZeroVMidiNote = 0x4C, Pitch_NotePriority = 0x4D, Pitch_Range = 0x50, Mod_MaxVoltage = 0x4F,
    Mod_Source = 0x4E, TrasportMode_Mode = 0x60, TrasportMode_PlayPause = 0x67, TrasportPlay_MIDICh = 0x63,
    TrasportPlay_CCnum = 0x66, TrasportRec_MIDICh = 0x62, TrasportRec_CCnum = 0x65, TrasportStop_MIDICh = 0x61,
    TrasportStop_CCnum = 0x64, LED_Slider = 0x57
};
} // namespace Solvane::LarkDevSetV010100Types
