/*
 * Holds the Ermine's settings table, which ties a stored id and a control name to a command byte,
 * the choices and the default, and finds its rows by command or by control name. Choices are
 * comma-joined strings: item n of the shown texts belongs to item n of the wire values, so both
 * lists need the same count and order. The table is built once, and lookups return pointers into
 * it. Knob and preset values have no rows; their storage keys are computed from their positions
 * instead.
 */
#include "ErmineSettingsTableV010800.h"

namespace Solvane
{
// Both ends are included: numbers (1, 3) gives "1,2,3". If first is greater than last, the result
// is an empty string.
juce::String ErmineSettingsTableV010800::numbers (int first, int last)
{
    juce::StringArray items;
    for (int i = first; i <= last; ++i)
        items.add (juce::String (i));
    return items.joinIntoString (",");
}

juce::String ErmineSettingsTableV010800::channelsWithUser() { return numbers (1, 16) + ",User"; }
// Pairs with channelsWithUser(): seventeen items each, with User as 65, so change the two
// together. The number has no fixed text across the table: the Transposition_InputChannel row
// pairs 65 with All and 126 with None.
juce::String ErmineSettingsTableV010800::channelValuesWithUser() { return numbers (1, 16) + ",65"; }

// The position in the list is the MIDI note number, which is why these names pair with numbers (0,
// 127). Note 60 gives 60 % 12 = 0 and 60 / 12 - 2 = 3, so C3; the list runs from C-2 to G8.
juce::String ErmineSettingsTableV010800::noteNames128()
{
    // Sharps and flats are mixed, and a default in the table has to use the spelling found here:
    // note 63 is Eb3, and "D#3" equals no item.
    static const char* names[] = { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
    juce::StringArray items;
    for (int i = 0; i < 128; ++i)
        items.add (juce::String (names[i % 12]) + juce::String (i / 12 - 2));
    return items.joinIntoString (",");
}

// The last field is true in three rows, commands 0x2C, 0x67 and 0x7E, which are exactly the ones
// left out of getErmineGuiV010800_codes(); the other 55 rows match that list one for one. A new
// row should keep this agreement. Slider rows hold "lowest,highest" where combo rows hold their
// texts, leave the wire values empty and give a number as default. The combo_stringlist rows give
// their default as text, spelled as one of their items.
const std::vector<ErmineSettingRow>& ErmineSettingsTableV010800::rows()
{
    using T = ErmineSettingsTableV010800;
    // Static because rows() runs on each lookup, and these strings need building just once. They
    // must stay above the table, whose initialiser reads them.
    static const juce::String chU = T::channelsWithUser(), chUv = T::channelValuesWithUser(), ch = T::numbers (1, 16),
                              notes = T::noteNames128(), noteValues = T::numbers (0, 127);
    // These wire values start at 1, so an item's index is not its value: Both has index 2 and goes
    // out as 3. The Mod_MaxVoltage row is similar, with "8 V" at index 3 and value 8.
    static const juce::String hkItems = "Hold Keys,Sustain Message,Both", hkValues = "1,2,3";
    static const char* cs = "combo_stringlist";
    static const char* sl = "slider";

    // The control names are lookup keys, odd spelling and capitals included, as in
    // TrasportStop_CCnum beside SMod_CCNum. Renaming one here makes forControl() return null for
    // callers that still use the old name.
    static const std::vector<ErmineSettingRow> table {
        { "ERMINE-0001", "Settings_OutChannel", "MIDI Channel Settings", "Out", 0x16, "Output Channel", "combo_numlist", ch, ch, 1, false },
        { "ERMINE-0002", "Settings_InChannel", "MIDI Channel Settings", "In", 0x07, "MIDI Channel Settings In Channel", cs, chU, chUv, "1", false },
        { "ERMINE-0003", "Settings_Thru", "MIDI Channel Settings", "Thru", 0x08, "MIDI Channel Settings Thru", cs, "Off,On", "0,1", "Off", false },
        { "ERMINE-0004", "SustainPedal_Mode", "Sustain Pedal", "Mode", 0x09, "Sustain Pedal Mode", cs, "Gate,Toogle", "0,1", "Gate", false },
        { "ERMINE-0005", "SustainPedal_Function", "Sustain Pedal", "Function", 0x10, "Sustain Pedal Function", cs, hkItems, hkValues, "Both", false },
        { "ERMINE-0006", "HoldSwitch_Mode", "Hold Switch", "Mode", 0x0E, "Hold Switch Mode", cs, "Gate,Toogle", "0,1", "Gate", false },
        { "ERMINE-0007", "HoldSwitch_Function", "Hold Switch", "Function", 0x0F, "Hold Switch Function", cs, hkItems, hkValues, "Both", false },
        { "ERMINE-0008", "SustainPedal_User", "Sustain Pedal", "Channel", 0x0A, "Sustain Pedal User", cs, chU, chUv, "User", false },
        { "ERMINE-0009", "SMod_MIDICh", "Modulation slider", "MIDI Channel", 0x13, "Mod MIDI Ch", cs, chU, chUv, "User", false },
        { "ERMINE-0010", "Pitch_Pitch", "Pitch slider", "MIDI Channel", 0x15, "Pitch Pitch", cs, chU, chUv, "User", false },
        { "ERMINE-0011", "Velocity_Curve", "Velocity", "Curve", 0x19, "Velocity Curve", cs, "Linear,Logarithmic,Anti-Logarithmic", "0,1,2", "Linear", false },
        { "ERMINE-0012", "AfterTouch_Curve", "AfterTouch", "Curve", 0x1A, "After Touch Curve", cs, "Linear,Logarithmic,Anti-Logarithmic,Soft", "0,1,2,3", "Linear", false },
        { "ERMINE-0013", "Clock_Mode", "Trig Clock", "Mode", 0x20, "Clock Mode", cs, "1 step (Gate),1 step (Clock),1 pulse (Korg),24ppq,48 ppq", "0,1,2,3,4", "1 step (Gate)", false },
        { "ERMINE-0014", "TapTempo_Count", "TAP tempo", "Count", 0x22, "TapTempo Count", cs, "2 taps,3 taps,4 taps", "0,1,2", "3 taps", false },
        { "ERMINE-0015", "Status_ArmToStart", "Synchronization status", "Arm to Start", 0x25, "status Arm to Start", cs, "Off,On", "0,1", "Off", false },
        { "ERMINE-0016", "Sequencer_RandomMode", "Tie", "Mode", 0x2C, "Sequencer Random Mode", cs, "Tie to previous,Tie to next", "0,1", "Tie to next", true },
        { "ERMINE-0017", "SynStatus_SynchMode", "Synchronization status", "Mode", 0x78, "Status Sync Mode", cs, "INT,MIDI,USB,TRIG", "0,1,2,3", "INT", false },
        { "ERMINE-0018", "Clock_Start", "Trig Clock", "Start", 0x23, "Clock Start", cs, "On Clock,On Gate Start", "0,1", "On Clock", false },
        { "ERMINE-0019", "Transposition_NextSeq", "Play", "Next Seq", 0x24, "Play Next Seq", cs, "End,Instant Reset,Instant Continue", "0,1,2", "End", false },
        { "ERMINE-0021", "Velocity_Value", "Velocity", "Value", 0x29, "Velocity Value", cs, "as recorded,fixed", "0,1", "as recorded", false },
        { "ERMINE-0022", "Velocity_Fixedvalue", "Velocity", "Fixed value", 0x2A, "Velocity Fixed value", sl, "0,127", "", 78, false },
        { "ERMINE-0023", "Transposition_InputPort", "Transposition", "Input Port", 0x27, "Transposition Input Port", cs, "USB,MIDI,USB&MIDI", "0,1,2", "MIDI", false },
        { "ERMINE-0024", "Transposition_InputChannel", "Transposition", "Input Channel", 0x21, "Transposition Input Channel", cs, ch + ",All,None", ch + ",65,126", "4", false },
        { "ERMINE-0025", "Transposition_Latch", "Transposition", "Latch", 0x26, "Transposition Latch", cs, "ON,OFF", "0,1", "ON", false },
        { "ERMINE-0026", "Transposition_CenterPitch", "Transposition", "Center Pitch", 0x2B, "Transposition Center Pitch", cs, notes, noteValues, "C3", false },
        { "ERMINE-0027", "Pitch_Output", "Gate, Pitch and Mod", "Mode", 0x46, "Gate Output", cs, "Volts per octave,Herz per volt", "0,1", "Volts per octave", false },
        { "ERMINE-0028", "Pitch_OneVMidiNote", "Gate, Pitch and Mod", "1V MIDI Note", 0x4C, "Gate OneVMidiNote", cs, notes, noteValues, "F0", false },
        { "ERMINE-0029", "Pitch_ZeroVMidiNote", "Gate, Pitch and Mod", "0V MIDI Note", 0x4A, "Gate ZeroVMidiNote", cs, notes, noteValues, "F0", false },
        { "ERMINE-0030", "Pitch_NotePriority", "Gate, Pitch and Mod", "Pitch Note Priority", 0x4D, "Gate NotePriority", cs, "Low,High,Last", "0,1,2", "High", false },
        { "ERMINE-0031", "Mod_MaxVoltage", "Gate, Pitch and Mod", "Mod Voltage", 0x4F, "Gate Max Voltage", cs, "5 V,6 V,7 V,8 V,9 V,10 V,11 V,12 V", "5,6,7,8,9,10,11,12", "5 V", false },
        { "ERMINE-0032", "Mod_Source", "Gate, Pitch and Mod", "Mod Source", 0x4E, "Gate Source", cs, "Mod strip,Velocity,AfterTouch", "0,1,2", "Mod strip", false },
        { "ERMINE-0033", "Gate_Output", "Gate, Pitch and Mod", "Out level", 0x47, "Gate Output", cs, "S-trig,V-trig 5V,V-trig 10V", "0,1,2", "V-trig 5V", false },
        { "ERMINE-0035", "TrasportMode_PlayPause", "Transport Mode", "Play/Pause", 0x67, "Mode PlayPause", cs, "Pause,Reset", "0,1", "Pause", true },
        { "ERMINE-0036", "TrasportMode_Mode", "Transport Mode", "Mode", 0x60, "Mode Mode", cs, "Off,MIDI CC,MMC,Both", "0,1,2,3", "Off", false },
        { "ERMINE-0037", "TrasportStop_MIDICh", "Stop", "Stop Midi Channel", 0x61, "Stop MIDI Ch", cs, chU, chUv, "User", false },
        { "ERMINE-0038", "TrasportPlay_MIDICh", "Play", "Play Midi Channel", 0x63, "Play MIDI Ch", cs, chU, chUv, "User", false },
        { "ERMINE-0039", "TrasportRec_MIDICh", "Rec", "Rec Midi Channel", 0x62, "Rec MIDI Ch", cs, chU, chUv, "User", false },
        { "ERMINE-0043", "SMod_CCNum", "Modulation slider", "CC Num", 0x14, "Mod CCNum", sl, "0,127", "", 0, false },
        { "ERMINE-0044", "Pitch_Range", "Gate, Pitch and Mod", "Pitch Range", 0x50, "Gate Range", sl, "1,24", "", 2, false },
        { "ERMINE-0045", "TrasportStop_CCnum", "Stop", "Stop CC", 0x64, "Stop CC num", sl, "0,127", "", 0, false },
        { "ERMINE-0046", "TrasportRec_CCnum", "Rec", "Rec CC", 0x65, "Rec CC num", sl, "0,127", "", 0, false },
        { "ERMINE-0047", "TrasportPlay_CCnum", "Play", "Play CC", 0x66, "Play CC num", sl, "0,127", "", 0, false },
        { "ERMINE-0049", "LED_Slider", "LEDS", "Luminosity", 0x57, "Luminosity", sl, "20,127", "", 100, false },
        { "ERMINE-0051", "Settings_UsbDetection", "USB Mode", "USB Mode", 0x51, "USB Detection Settings", cs, "Auto,Host,Device", "0,1,2", "Auto", false },
        { "ERMINE-0053", "Program_CCBank", "PROGRAMMABLE KNOBS", "CC Bank", 0x7A, "Programmable CC BANK", cs, "BANK A,BANK B", "0,1", "BANK A", false },
        { "ERMINE-0054", "program_KnobRespMode", "Knob Response Mode", "Mode", 0x7E, "Programmable knob response mode", cs, "Absolute,Pass-Thru", "0,1", "Absolute", true },
        { "ERMINE-0075", "Internal_sound", "INTERNAL SOUND", "Internal Sound", 0x5D, "Internal Sound", cs, "Off,On", "0,1", "Off", false },
        { "ERMINE-0076", "sequence_presetsaving", "SEQUENCE SOUND CONFIGURATIONS", "Presets & Effects Saving", 0x7B, "Sequence Preset & Effects Saving", cs, "Off,On", "0,1", "Off", false },
        { "ERMINE-0077", "sequence_savingMode", "SEQUENCE SOUND CONFIGURATIONS", "Presets & Effects Saving Mode", 0x7C, "Sequence Preset Saving Mode", cs, "Global,Pre-Sequence", "0,1", "Global", false },
        { "ERMINE-0081", "Sound_VolumeValue", "Volume", "Value", 0x5F, "Sound Volume", sl, "0,100", "", 0, false },
        { "ERMINE-0082", "Effect_FilterSlider", "Effect", "Filter", 0x2E, "Audio Effect Filter", sl, "0,127", "", 0, false },
        { "ERMINE-0083", "Effect_ResonanceSlider", "Effect", "Resonance", 0x2F, "Audio Effect Resonance", sl, "0,127", "", 0, false },
        { "ERMINE-0084", "Effect_ReverbSlider", "Effect", "Reverb", 0x30, "Audio Effect Reverb", sl, "0,127", "", 0, false },
        { "ERMINE-0085", "Effect_ChorusSlider", "Effect", "Chorus", 0x31, "Audio Effect Chorus", sl, "0,127", "", 0, false },
        { "ERMINE-0086", "Effect_AttackSlider", "Effect", "Attack", 0x32, "Audio Effect Attack", sl, "0,127", "", 0, false },
        { "ERMINE-0087", "Effect_ReleaseSlider", "Effect", "Release", 0x33, "Audio Effect Release", sl, "0,127", "", 0, false },
        { "ERMINE-0088", "Effect_EQLowSlider", "Effect", "EQ Low", 0x34, "Audio Effect EQ Low", sl, "0,127", "", 0, false },
        { "ERMINE-0089", "Effect_EQHighSlider", "Effect", "EQ High", 0x35, "Audio Effect EQ High", sl, "0,127", "", 0, false },
    };
    return table;
}

// No two rows share a command, so the first match is the only one. Codes outside the table give
// null, among them Channel_Preset (0x5E) and the page's internal ids such as 0x5E01, so check the
// result before using it.
const ErmineSettingRow* ErmineSettingsTableV010800::forCommand (int command)
{
    // The loop variable must stay a reference: with a copy, the returned address would point to a
    // local that is gone after the return.
    for (auto& row : rows())
        if (row.command == command)
            return &row;
    return nullptr;
}

// The comparison is exact and case-sensitive, and a control without a row, such as one for a knob
// or preset value, gives null. The pointer stays valid while the program runs, because the table
// is static and never resized.
const ErmineSettingRow* ErmineSettingsTableV010800::forControl (const juce::String& componentName)
{
    for (auto& row : rows())
        if (componentName == row.control)
            return &row;
    return nullptr;
}

// The digits are joined without separators, so each number must be a single digit to keep keys
// distinct. Bank 1, knob 7, parameter 3 gives "ERMINE-9173", the value at index 1 * 32 + 7 * 4 + 3
// = 63 of the page's knob array.
juce::String ErmineSettingsTableV010800::knobKey (int bank, int knob, int parameter)
{
    return "ERMINE-9" + juce::String (bank) + juce::String (knob) + juce::String (parameter);
}

// The channel index counts from 0 and may have two digits, so the row must be a single digit: row
// 1 with channel index 12 gives "ERMINE-33112", and a row 11 with index 2 would give the same key.
// The nine rows, 0 to 8, stay within that. Changing the format would leave values stored under the
// old keys unfound.
juce::String ErmineSettingsTableV010800::presetKey (int row, int channelIndex)
{
    return "ERMINE-33" + juce::String (row) + juce::String (channelIndex);
}
} // namespace Solvane
