#pragma once

namespace Solvane
{
namespace WrenDevSetV010000Types
{
/** The Wren's settings elements. The nine numbers without a widget keep their places, so the
    others keep their numbers. */
enum WrenDevSetV010000ElemType
{
    Settings_OutChannel = 1,
    Settings_InChannel,
    Settings_Thru,
    SustainPedal_Function,
    SustainPedal_Mode,
    SustainPedal_User,
    Unused7,
    Unused8,
    Unused9,
    HoldSwitch_Function,
    HoldSwitch_Mode,
    AfterTouch_Curve,
    SMod_MIDICh,
    SMod_CCNum,
    Pitch_Pitch,
    Velocity_Curve,
    Velocity_Value,
    Velocity_Fixedvalue,
    Unused19,
    SynStatus_SynchMode,
    Status_BPM,
    Clock_Mode,
    Clock_Start,
    TapTempo_Count,
    Transposition_NextSeq,
    Status_ArmToStart,
    Transposition_CenterPitch,
    Transposition_InputPort,
    Transposition_InputChannel,
    Transposition_Latch,
    Unused31,
    Sequencer_RandomMode,
    Gate_Output,
    Pitch_Output,
    Unused35,
    Pitch_ZeroVMidiNote,
    Pitch_NotePriority,
    Pitch_Range,
    Mod_MaxVoltage,
    Mod_Source,
    TrasportMode_Mode,
    TrasportMode_PlayPause,
    TrasportPlay_MIDICh,
    TrasportPlay_CCnum,
    TrasportRec_MIDICh,
    TrasportRec_CCnum,
    TrasportStop_MIDICh,
    TrasportStop_CCnum,
    LED_Slider,
    Program_CCBank,
    program_KnobRespMode,
    Unused52,
    Unused53,
    Unused54,
    Program_Knob1Mode,
    Program_Knob1CC,
    Program_Knob1Channel,
    Program_Knob1RangeLow,
    Program_Knob1RangeHigh,
    Program_Knob2Mode,
    Program_Knob2CC,
    Program_Knob2Channel,
    Program_Knob2RangeLow,
    Program_Knob2RangeHigh,
    Program_Knob3Mode,
    Program_Knob3CC,
    Program_Knob3Channel,
    Program_Knob3RangeLow,
    Program_Knob3RangeHigh,
    Program_Knob4Mode,
    Program_Knob4CC,
    Program_Knob4Channel,
    Program_Knob4RangeLow,
    Program_Knob4RangeHigh,
    Internal_sound,
    sequence_presetsaving,
    sequence_savingMode,
    channel_sequnece,
    channel_channel,
    channel_value,
    Sound_VolumeValue,
    Effect_FilterSlider,
    Effect_ResonanceSlider,
    Effect_ReverbSlider,
    Effect_ChorusSlider,
    Effect_AttackSlider,
    Effect_ReleaseSlider,
    Effect_EQLowSlider,
    Effect_EQHighSlider
};

constexpr int firstElement = 1;
constexpr int lastElement = 89;

/** A parameter named by its command byte; a knob parameter by (command << 16) | (sub << 8) | knob,
    sub 0x0A for the knob's Mode selector; the channel preset's sequence and channel by
    (0x5E << 8) | 1 and 2; the tempo display by 0x7004. */
using WrenDevSetV010000MidiCmd = int;

/** The selector of a knob parameter. */
constexpr int knobSelector (int command, int knob, int sub = 0) noexcept { return (command << 16) | (sub << 8) | knob; }

constexpr int modeSub = 0x0A;
constexpr int presetSequenceSelector = 0x5E01;
constexpr int presetChannelSelector = 0x5E02;
constexpr int tempoSelector = 0x7004;
} // namespace WrenDevSetV010000Types
} // namespace Solvane
