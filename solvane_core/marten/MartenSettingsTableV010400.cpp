/*
 * Describes the Marten's single settings in one constant table, from which a setting can be found
 * by command, control name or GUI id. Small helpers build the comma-separated lists and the ids,
 * and three fixed orders say in which sequence a device tree is loaded, saved and given defaults.
 * The table and the orders are built on first use and never change, so pointers and references to
 * them stay valid for the run.
 */
#include "MartenSettingsTableV010400.h"

namespace Solvane
{
namespace
{
    // Both ends are included: 1 and 16 give "1,2,...,16". A first number above the last gives an
    // empty string.
    juce::String numbers (int first, int last)
    {
        juce::StringArray items;
        for (int i = first; i <= last; ++i)
            items.add (juce::String (i));
        return items.joinIntoString (",");
    }

    // Pads each number to four digits, so 5 becomes "MARTEN-0005" and 43 becomes "MARTEN-0043".
    // The numbers are decimal GUI ids, not commands: 16 here is the random mode's id, while
    // command 0x16 is the output channel.
    juce::StringArray ids (std::initializer_list<int> numbersInOrder)
    {
        juce::StringArray result;
        for (auto n : numbersInOrder)
            result.add ("MARTEN-" + juce::String (n).paddedLeft ('0', 4));
        return result;
    }

    // The kind is compared as text by isSlider, so the spelling matters, not the pointer.
    const char* const stringList = "combo_stringlist";
    const char* const slider = "slider";
} // namespace

// Gives 17 items with "User" last. Rows that use this list pair it with the values 1 to 16 and
// then 65, so "User" stands for 65 on the wire.
juce::String MartenSettingsTableV010400::channels17()
{
    return numbers (1, 16) + ",User";
}

// The item's position is its note number, which is why the value list beside it is simply 0 to
// 127.
juce::String MartenSettingsTableV010400::noteNames128()
{
    static const char* const names[] = { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
    juce::StringArray items;
    // The division gives the octave, shifted down by two: note 0 is C-2, note 29 is F0, note 60 is
    // C3 and note 127 is G8.
    for (int n = 0; n < 128; ++n)
        items.add (juce::String (names[n % 12]) + juce::String (n / 12 - 2));
    return items.joinIntoString (",");
}

// The display and value lists of a combo box pair up by position, so an item added to one needs
// its value at the same place in the other. The value need not equal the index: "5 V" is item 0
// but carries 5. A text default must match an item exactly, as "C3" does, and stands for 60 there.
// Slider rows leave both lists empty and hold a number as default.
const std::vector<MartenSettingRow>& MartenSettingsTableV010400::rows()
{
    static const std::vector<MartenSettingRow> table = []
    {
        const auto c17 = channels17();
        const auto c17Values = numbers (1, 16) + ",65";
        const auto n128 = noteNames128();
        const auto n128Values = numbers (0, 127);
        const juce::String functions ("Hold Keys,Sustain Message,Both");
        const juce::String functionValues ("1,2,3");

        // Item order is not uniform: the transposition latch lists ON first with value 0, whereas
        // the Off,On rows give On the value 1.
        return std::vector<MartenSettingRow> {
            { "MARTEN-0001", "Settings_OutChannel", 0x16, "Output Channel", "combo_numlist", numbers (1, 16), numbers (1, 16), "1", true },
            { "MARTEN-0002", "Settings_InChannel", 0x07, "MIDI Channel Settings In Channel", stringList, c17, c17Values, "1", true },
            { "MARTEN-0003", "Settings_Thru", 0x08, "MIDI Channel Settings Thru", stringList, "Off,On", "0,1", "Off", true },
            { "MARTEN-0004", "SustainPedal_Mode", 0x09, "Sustain Pedal Mode", stringList, "Gate,Toogle", "0,1", "Gate", true },
            { "MARTEN-0005", "SustainPedal_Function", 0x10, "Sustain Pedal Function", stringList, functions, functionValues, "Both", true },
            { "MARTEN-0006", "HoldSwitch_Mode", 0x0E, "Hold Switch Mode", stringList, "Gate,Toogle", "0,1", "Gate", true },
            { "MARTEN-0007", "HoldSwitch_Function", 0x0F, "Hold Switch Function", stringList, functions, functionValues, "Both", true },
            { "MARTEN-0008", "SustainPedal_User", 0x0A, "Sustain Pedal User", stringList, c17, c17Values, "User", true },
            { "MARTEN-0009", "SMod_MIDICh", 0x13, "Mod MIDI Ch", stringList, c17, c17Values, "User", true },
            { "MARTEN-0010", "Pitch_Pitch", 0x15, "Pitch Pitch", stringList, c17, c17Values, "User", true },
            { "MARTEN-0011", "Velocity_Curve", 0x19, "Velocity Curve", stringList, "Linear,Logarithmic,Anti-Logarithmic", "0,1,2", "Linear", true },
            { "MARTEN-0012", "AfterTouch_Curve", 0x1A, "After Touch Curve", stringList, "Linear,Logarithmic,Anti-Logarithmic,Soft", "0,1,2,3", "Linear", true },
            { "MARTEN-0013", "Clock_Mode", 0x20, "Clock Mode", stringList, "1 step (Gate),1 step (Clock),1 pulse (Korg),24ppq,48 ppq", "0,1,2,3,4", "1 step (Gate)", true },
            { "MARTEN-0014", "TapTempo_Count", 0x22, "TapTempo Count", stringList, "2 taps,3 taps,4 taps", "0,1,2", "3 taps", true },
            { "MARTEN-0015", "Status_ArmToStart", 0x25, "status Arm to Start", stringList, "Off,On", "0,1", "Off", true },
            { "MARTEN-0016", "Sequencer_RandomMode", 0x2C, "Sequencer Random Mode", stringList, "Tie to previous,Tie to next", "0,1", "Tie to next", false },
            { "MARTEN-0017", "SynStatus_SynchMode", 0x78, "Status Sync Mode", stringList, "INT,MIDI,USB,TRIG", "0,1,2,3", "INT", true },
            { "MARTEN-0018", "Clock_Start", 0x23, "Clock Start", stringList, "On Clock,On Gate Start", "0,1", "On Clock", true },
            { "MARTEN-0019", "Transposition_NextSeq", 0x24, "Play Next Seq", stringList, "End,Instant Reset,Instant Continue", "0,1,2", "End", true },
            { "MARTEN-0021", "Velocity_Value", 0x29, "Velocity Value", stringList, "as recorded,fixed", "0,1", "as recorded", true },
            { "MARTEN-0022", "Velocity_Fixedvalue", 0x2A, "Velocity Fixed value", slider, {}, {}, 78, true },
            { "MARTEN-0023", "Transposition_InputPort", 0x27, "Transposition Input Port", stringList, "USB,MIDI,USB&MIDI", "0,1,2", "MIDI", true },
            { "MARTEN-0024", "Transposition_InputChannel", 0x21, "Transposition Input Channel", stringList, numbers (1, 16) + ",All,None", numbers (1, 16) + ",65,126", "4", true },
            { "MARTEN-0025", "Transposition_Latch", 0x26, "Transposition Latch", stringList, "ON,OFF", "0,1", "ON", true },
            { "MARTEN-0026", "Transposition_CenterPitch", 0x2B, "Transposition Center Pitch", stringList, n128, n128Values, "C3", true },
            { "MARTEN-0027", "Pitch_Output", 0x46, "Gate Output", stringList, "Volts per octave,Herz per volt", "0,1", "Volts per octave", true },
            { "MARTEN-0028", "Pitch_OneVMidiNote", 0x4C, "Gate OneVMidiNote", stringList, n128, n128Values, "F0", true },
            { "MARTEN-0029", "Pitch_ZeroVMidiNote", 0x4A, "Gate ZeroVMidiNote", stringList, n128, n128Values, "F0", true },
            { "MARTEN-0030", "Pitch_NotePriority", 0x4D, "Gate NotePriority", stringList, "Low,High,Last", "0,1,2", "High", true },
            { "MARTEN-0031", "Mod_MaxVoltage", 0x4F, "Gate Max Voltage", stringList, "5 V,6 V,7 V,8 V,9 V,10 V,11 V,12 V", "5,6,7,8,9,10,11,12", "5 V", true },
            { "MARTEN-0032", "Mod_Source", 0x4E, "Gate Source", stringList, "Mod strip,Velocity,AfterTouch", "0,1,2", "Mod strip", true },
            { "MARTEN-0033", "Gate_Output", 0x47, "Gate Output", stringList, "S-trig,V-trig 5V,V-trig 10V", "0,1,2", "V-trig 5V", true },
            { "MARTEN-0035", "TrasportMode_PlayPause", 0x67, "Mode PlayPause", stringList, "Pause,Reset", "0,1", "Pause", false },
            { "MARTEN-0036", "TrasportMode_Mode", 0x60, "Mode Mode", stringList, "Off,MIDI CC,MMC,Both", "0,1,2,3", "Off", true },
            { "MARTEN-0037", "TrasportStop_MIDICh", 0x61, "Stop MIDI Ch", stringList, c17, c17Values, "User", true },
            { "MARTEN-0038", "TrasportPlay_MIDICh", 0x63, "Play MIDI Ch", stringList, c17, c17Values, "User", true },
            { "MARTEN-0039", "TrasportRec_MIDICh", 0x62, "Rec MIDI Ch", stringList, c17, c17Values, "User", true },
            { "MARTEN-0043", "SMod_CCNum", 0x14, "Mod CCNum", slider, {}, {}, 0, true },
            { "MARTEN-0044", "Pitch_Range", 0x50, "Gate Range", slider, {}, {}, 2, true },
            { "MARTEN-0045", "TrasportStop_CCnum", 0x64, "Stop CC num", slider, {}, {}, 0, true },
            { "MARTEN-0046", "TrasportRec_CCnum", 0x65, "Rec CC num", slider, {}, {}, 0, true },
            { "MARTEN-0047", "TrasportPlay_CCnum", 0x66, "Play CC num", slider, {}, {}, 0, true },
            { "MARTEN-0049", "LED_Slider", 0x57, "Luminosity", slider, {}, {}, 100, true },
        };
    }();

    return table;
}

// Commands are unique in the table, so the first match is the only one. A knob code such as 0x590A
// has no row here and gives null, so callers must check the result.
const MartenSettingRow* MartenSettingsTableV010400::forCommand (int command)
{
    for (auto& row : rows())
        if (row.command == command)
            return &row;
    return nullptr;
}

// The match is exact and case-sensitive, so a control's component name must keep the table's
// spelling, odd ones such as "TrasportMode_Mode" included.
const MartenSettingRow* MartenSettingsTableV010400::forControl (const juce::String& componentName)
{
    for (auto& row : rows())
        if (componentName == row.control)
            return &row;
    return nullptr;
}

// Keys made by knobKey have another prefix and therefore find no row.
const MartenSettingRow* MartenSettingsTableV010400::forGuiId (const juce::String& guiId)
{
    for (auto& row : rows())
        if (guiId == row.guiId)
            return &row;
    return nullptr;
}

// Covers all 43 rows, the two hidden ones included. A new row must be added to this order and to
// the other two, or it is left out of whatever walks them.
const juce::StringArray& MartenSettingsTableV010400::loadOrder()
{
    static const auto order = ids ({ 1, 2, 3, 5, 4, 8, 7, 6, 12, 9, 43, 10, 11, 21, 22, 14, 13, 18, 17, 15, 19, 26, 23, 24, 25, 16,
                                     33, 27, 28, 29, 30, 44, 31, 32, 36, 35, 38, 47, 39, 46, 37, 45, 49 });
    return order;
}

// Differs from the load order only in the run of ids 13, 14, 15, 17, 18 and 19: here sync mode and
// arm to start (17, 15) come before the clock settings.
const juce::StringArray& MartenSettingsTableV010400::saveOrder()
{
    static const auto order = ids ({ 1, 2, 3, 5, 4, 8, 7, 6, 12, 9, 43, 10, 11, 21, 22, 17, 15, 13, 18, 14, 19, 26, 23, 24, 25, 16,
                                     33, 27, 28, 29, 30, 44, 31, 32, 36, 35, 38, 47, 39, 46, 37, 45, 49 });
    return order;
}

// Places the same six ids differently again: the clock settings and next sequence (13, 18, 14, 19)
// come first, then 17 and 15.
const juce::StringArray& MartenSettingsTableV010400::defaultsOrder()
{
    static const auto order = ids ({ 1, 2, 3, 5, 4, 8, 7, 6, 12, 9, 43, 10, 11, 21, 22, 13, 18, 14, 19, 17, 15, 26, 23, 24, 25, 16,
                                     33, 27, 28, 29, 30, 44, 31, 32, 36, 35, 38, 47, 39, 46, 37, 45, 49 });
    return order;
}

// Knob 3, parameter 2 gives "ERMINE-9032". Both numbers must stay single digits, since nothing
// separates them: 1 with 11 and 11 with 1 would share a key.
juce::String MartenSettingsTableV010400::knobKey (int knob, int parameter)
{
    // Not this table's prefix: stored projects spell the knob keys so.
    return "ERMINE-90" + juce::String (knob) + juce::String (parameter);
}
} // namespace Solvane
