/*
 * Holds the settings panel of protocol 1.1.0 as data: one row per element, joining a widget style
 * to its command, stored key, choice texts and wire values. The first request for the rows builds
 * the styles, then the choice texts, then the rows pointing at both; the table is built over those
 * rows, and the key list is drawn from the table's stored rows. Each stage is a function static,
 * so it is built once and destroyed only after whatever was built from it. Nothing is altered
 * afterwards, which keeps the raw pointers in the rows valid.
 */
#include "LarkParameterTableV010100.h"

namespace Solvane
{
namespace
{
    // Both bounds are included: numbers (0, 15) gives sixteen items, "0" to "15". There is no
    // comma at the end, so a caller can append ",User" directly; a last below first gives an empty
    // text.
    juce::String numbers (int first, int last)
    {
        juce::StringArray items;
        for (int i = first; i <= last; ++i)
            items.add (juce::String (i));
        return items.joinIntoString (",");
    }

    // The position of a name is its MIDI note number. Note 60 takes names[0] and 60 / 12 - 2 = 3,
    // so "C3"; the list runs from "C-2" (0) to "G8" (127). Rows name defaults such as "C3" and
    // "F0" in this spelling, so changing it here means changing them too.
    juce::String noteNames()
    {
        static const char* names[] = { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
        juce::StringArray items;
        for (int i = 0; i < 128; ++i)
            items.add (juce::String (names[i % 12]) + juce::String (i / 12 - 2));
        return items.joinIntoString (",");
    }

    // The texts live as long as the table that points at them.
    struct Lists
    {
        // A text list and its value list pair by position and need the same number of items.
        // Channels are shown from 1 but sent from 0: "1" goes out as 0, "16" as 15.
        juce::String outChannels = numbers (1, 16), outValues = numbers (0, 15);
        // "User" is the seventeenth choice, and its value 65 does not continue the count, so it
        // has to be appended to both lists.
        juce::String channels = numbers (1, 16) + ",User", channelValues = numbers (0, 15) + ",65";
        juce::String inputChannels = numbers (1, 16) + ",All,None", inputChannelValues = numbers (0, 15) + ",65,126";
        juce::String notes = noteNames(), noteValues = numbers (0, 127);
    };

    const Lists& lists()
    {
        // Built on the first call and const from then on: the rows keep raw pointers into these
        // strings, and changing a string could leave them dangling.
        static const Lists all;
        return all;
    }

    // Moves in whole steps of 1. The value passed here serves as the row's default, because the
    // knob rows carry neither choices nor a default text; it belongs within minimum to maximum.
    CompactWidgetStyle knob (double minimum, double maximum, int value)
    {
        return CompactWidgetStyle::slider (juce::Slider::Rotary, minimum, maximum, 1.0)
            .withTextBox (juce::Slider::TextBoxRight, false, 40, 24)
            .withValue (value);
    }
} // namespace

const std::vector<CompactParameter>& LarkParameterTableV010100::parameters()
{
    // The styles are static because the rows store their addresses. Rows share them: changing
    // combo reaches every choice row, and knob127 serves five CC rows, so a row that needs another
    // range or default needs a style of its own.
    static const CompactWidgetStyle combo = CompactWidgetStyle::comboBox();
    static const CompactWidgetStyle label = CompactWidgetStyle::valueLabel();
    // The third number is the default: CC Num starts from 64, CC High from 127, the fixed velocity
    // from 78 and the pitch range from 2.
    static const CompactWidgetStyle knob127 = knob (0, 127, 0), ccNum = knob (0, 127, 64), ccHigh = knob (0, 127, 127),
                                    fixedVelocity = knob (0, 127, 78), pitchRange = knob (1, 24, 2);
    static const CompactWidgetStyle luminosity = []
    {
        auto s = knob (20, 127, 100);
        s.initialValue = 80.0; // the panel starts lower than the defaults put it
        return s;
    }();

    // Has to stay a reference to the static lists. A local Lists would be destroyed on return,
    // while the rows go on pointing into its strings.
    const auto& l = lists();
    // In a row, choices and wire values are comma-separated and matched by position: "Hold
    // Keys,Sustain Message,Both" with "1,2,3" makes "Both" 3. A new choice needs its value at the
    // same place, and a choice text cannot contain a comma itself.
    const char* ch = l.channels.toRawUTF8();
    const char* chV = l.channelValues.toRawUTF8();
    // For notes the position equals the wire value, so the default "C3" stands for 60 and "F0" for
    // 29 (29 % 12 = 5, 29 / 12 - 2 = 0).
    const char* notes = l.notes.toRawUTF8();
    const char* noteV = l.noteValues.toRawUTF8();

    // element, command, component, description, key, style, label, attached, choices, wire values, default
    static const std::vector<CompactParameter> rows {
        { 1, 0x16, "Settings_OutChannel", "Output Channel", "Lark-0001", &combo, "Out", true, l.outChannels.toRawUTF8(), l.outValues.toRawUTF8() },
        { 2, 0x07, "Settings_InChannel", "MIDI Channel Settings In Channel", "Lark-0002", &combo, "In", true, ch, chV, "1" },
        { 3, 0x08, "Settings_Thru", "MIDI Channel Settings Thru", "Lark-0003", &combo, "Thru", true, "Off,On", "0,1", "Off" },
        { 4, 0x10, "SustainPedal_Function", "Sustain Pedal Function", "Lark-0005", &combo, "Function", true, "Hold Keys,Sustain Message,Both", "1,2,3", "Both" },
        { 5, 0x09, "SustainPedal_Mode", "Sustain Pedal Mode", "Lark-0004", &combo, "Mode", true, "Gate,Toogle", "0,1", "Gate" },
        { 6, 0x0A, "SustainPedal_User", "Sustain Pedal User", "Lark-0008", &combo, "Channel", true, ch, chV, "User" },
        { 7, 0x0D, "SustainPedal_CCNum", "Sustain Pedal CCNum", "Lark-0042", &ccNum, "CC Num", true },
        { 8, 0x0B, "SustainPedal_CCLow", "Sustain Pedal CCLow", "Lark-0040", &knob127, "CC Low", true },
        { 9, 0x0C, "SustainPedal_CCHigh", "Sustain Pedal CCHigh", "Lark-0041", &ccHigh, "CC High", true },
        { 10, 0x0F, "HoldSwitch_Function", "Hold Switch Function", "Lark-0007", &combo, "Function", true, "Hold Keys,Sustain Message,Both", "1,2,3", "Both" },
        { 11, 0x0E, "HoldSwitch_Mode", "Hold Switch Mode", "Lark-0006", &combo, "Mode", true, "Gate,Toogle", "0,1", "Gate" },
        { 12, 0x1A, "AfterTouch_Curve", "After Touch Curve", "Lark-0012", &combo, "Curve", true, "Linear,Logarithmic,Anti-Logarithmic,Soft", "0,1,2,3", "Linear" },
        { 13, 0x13, "SMod_MIDICh", "Mod MIDI Ch", "Lark-0009", &combo, "MIDI Channel", true, ch, chV, "User" },
        { 14, 0x14, "SMod_CCNum", "Mod CCNum", "Lark-0043", &knob127, "CC Num", true },
        { 15, 0x15, "Pitch_Pitch", "Pitch Pitch", "Lark-0010", &combo, "MIDI Channel", true, ch, chV, "User" },
        { 16, 0x19, "Velocity_Curve", "Velocity Curve", "Lark-0011", &combo, "Curve", true, "Linear,Logarithmic,Anti-Logarithmic", "0,1,2", "Linear" },
        { 17, 0x29, "Velocity_Value", "Velocity Value", "Lark-0021", &combo, "Value", true, "as recorded,fixed", "0,1", "as recorded" },
        { 18, 0x2A, "Velocity_Fixedvalue", "Velocity Fixed value", "Lark-0022", &fixedVelocity, "Fixed value", true },
        { 19, 0x28, "Rate_Rate", "Rate Rate", "Lark-0020", &combo, "Mode", true, "Jump,Pickup", "0,1", "Jump" },
        { 20, synchModeCode, "Status_SynchMode", "", "", &label, "Mode", true },
        { 21, tempoCode, "Status_BPM", "", "", &label, "BPM", true },
        { 22, 0x20, "Clock_Mode", "Clock Mode", "Lark-0013", &combo, "Mode", true, "1 step (Gate),1 step (Clock),1 pulse (Korg),24ppq,48 ppq", "0,1,2,3,4", "1 step (Gate)" },
        { 23, 0x23, "Clock_Start", "Clock Start", "Lark-0018", &combo, "Start", true, "On Clock,On Gate Start", "0,1", "On Clock" },
        { 24, 0x22, "TapTempo_Count", "TapTempo Count", "Lark-0014", &combo, "Count", true, "2 taps,3 taps,4 taps", "0,1,2", "3 taps" },
        { 25, 0x24, "Transposition_NextSeq", "Play Next Seq", "Lark-0019", &combo, "Next Seq", true, "End,Instant Reset,Instant Continue", "0,1,2", "End" },
        { 26, 0x25, "Transposition_ArmtoStart", "Play Arm to Start", "Lark-0015", &combo, "Arm to Start", true, "Off,On", "0,1", "Off" },
        { 27, 0x2B, "Transposition_CenterPitch", "Transposition Center Pitch", "Lark-0026", &combo, "Center Pitch", true, notes, noteV, "C3" },
        { 28, 0x27, "Transposition_InputPort", "Transposition Input Port", "Lark-0023", &combo, "Input Port", true, "USB,MIDI,USB&MIDI", "0,1,2", "MIDI" },
        { 29, 0x21, "Transposition_InputChannel", "Transposition Input Channel", "Lark-0024", &combo, "Input Channel", true, l.inputChannels.toRawUTF8(), l.inputChannelValues.toRawUTF8(), "4" },
        { 30, 0x26, "Transposition_Latch", "Transposition Latch", "Lark-0025", &combo, "Latch", true, "ON,OFF", "0,1", "ON" },
        { 31, 0x2D, "Arpeggiator_RandomMode", "Arpeggiator Random Mode", "Lark-0017", &combo, "Random Mode", true, "Total,Pattern,Brownian", "0,1,2", "Total" },
        { 32, 0x2C, "Sequencer_RandomMode", "Sequencer Random Mode", "Lark-0016", &combo, "Mode", true, "Tie to previous,Tie to next", "0,1", "Tie to next" },
        { 33, 0x47, "Gate_Output", "Gate Output", "Lark-0033", &combo, "Out level", true, "S-trig,V-trig 5V,V-trig 12V", "0,1,2", "V-trig 5V" },
        { 34, 0x46, "Pitch_Output", "Gate Output", "Lark-0027", &combo, "Mode", true, "Volts per octave,Herz per volt", "0,1", "Volts per octave" },
        { 35, 0x4A, "Pitch_OneVMidiNote", "Gate OneVMidiNote", "Lark-0028", &combo, "0V MIDI Note", true, notes, noteV, "F0" },
        { 36, 0x4C, "Pitch_ZeroVMidiNote", "Gate ZeroVMidiNote", "Lark-0029", &combo, "1V MIDI Note", true, notes, noteV, "F0" },
        { 37, 0x4D, "Pitch_NotePriority", "Gate NotePriority", "Lark-0030", &combo, "Pitch Note Priority", true, "Low,High,Last", "0,1,2", "High" },
        { 38, 0x50, "Pitch_Range", "Gate Range", "Lark-0044", &pitchRange, "Pitch Range", true },
        { 39, 0x4F, "Mod_MaxVoltage", "Gate Max Voltage", "Lark-0031", &combo, "Mod Voltage", true, "5 V,6 V,7 V,8 V,9 V,10 V,11 V,12 V", "5,6,7,8,9,10,11,12", "5 V" },
        { 40, 0x4E, "Mod_Source", "Gate Source", "Lark-0032", &combo, "Mod Source", true, "Mod strip,Velocity,AfterTouch", "0,1,2", "Mod strip" },
        { 41, 0x60, "TrasportMode_Mode", "Mode Mode", "Lark-0036", &combo, "Mode", true, "Off,MIDI CC,MMC,Both", "0,1,2,3", "Off" },
        { 42, 0x67, "TrasportMode_PlayPause", "Mode PlayPause", "Lark-0035", &combo, "Play/Pause", true, "Pause,Reset", "0,1", "Pause" },
        { 43, 0x63, "TrasportPlay_MIDICh", "Play MIDI Ch", "Lark-0038", &combo, "Play Midi Channel", true, ch, chV, "User" },
        { 44, 0x66, "TrasportPlay_CCnum", "Play CC num", "Lark-0047", &knob127, "Play CC", true },
        { 45, 0x62, "TrasportRec_MIDICh", "Rec MIDI Ch", "Lark-0039", &combo, "Rec Midi Channel", true, ch, chV, "User" },
        { 46, 0x65, "TrasportRec_CCnum", "Rec CC num", "Lark-0046", &knob127, "Rec CC", true },
        { 47, 0x61, "TrasportStop_MIDICh", "Stop MIDI Ch", "Lark-0037", &combo, "Stop Midi Channel", true, ch, chV, "User" },
        { 48, 0x64, "TrasportStop_CCnum", "Stop CC num", "Lark-0045", &knob127, "Stop CC", true },
        { 49, 0x57, "LED_Slider", "Luminosity", "Lark-0049", &luminosity, "Luminosity", true },
    };

    return rows;
}

const CompactParameterTable& LarkParameterTableV010100::table()
{
    // parameters() has finished building before this table has, so the rows also outlive the table
    // when the program ends.
    static const CompactParameterTable t = CompactParameterTable::over (parameters());
    return t;
}

const std::vector<LarkParameterTableV010100::Row>& LarkParameterTableV010100::rows()
{
    // Taken from the table instead of being listed again, so a newly stored row appears here
    // without another edit.
    static const std::vector<Row> keys = []
    {
        std::vector<Row> r;
        // Copies only the pointer to the key. The keys are string literals in the rows, so the
        // pointer stays good for the whole run.
        for (const auto* p : table().stored())
            r.push_back ({ p->key });
        return r;
    }();
    return keys;
}
} // namespace Solvane
