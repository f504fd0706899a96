/*
 * Builds the one table from which the settings page's widgets, stored keys, lists and messages are
 * described. Four groups of rows are joined in a fixed order: single settings, knobs, sound and
 * preset, effects. The result is built on first use and never changed afterwards, so the two
 * lookup maps can hold plain pointers into it. Knob and effect rows are computed from consecutive
 * element numbers, which ties this code to the numbering in WrenDevSetV010000Types: moving an
 * element there also moves names, selectors or keys here.
 */
#include "WrenParameterTableV010000.h"

#include <map>

namespace Solvane
{
namespace
{
    using P = WrenParameterV010000;
    using K = P::Kind;
    namespace T = WrenDevSetV010000Types;

    // Both ends are included: numbers (0, 3) gives "0,1,2,3". If first is greater than last the
    // result is an empty string.
    juce::String numbers (int first, int last)
    {
        juce::StringArray items;
        for (int i = first; i <= last; ++i)
            items.add (juce::String (i));
        return items.joinIntoString (",");
    }

    // Lists a name for each MIDI note from 0 to 127, so an item's position is its note number.
    // Octaves start at -2: note 0 is C-2, note 60 is C3 (60 / 12 - 2 = 3) and note 127 is G8.
    // Default texts in the rows must use the same spelling, for instance Eb and not D#.
    juce::String noteNames()
    {
        static const char* const names[] = { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
        juce::StringArray items;
        for (int note = 0; note < 128; ++note)
            items.add (juce::String (names[note % 12]) + juce::String (note / 12 - 2));
        return items.joinIntoString (",");
    }

    // Runs parallel to channelOrUserList(): "1" stands for 0, "16" for 15 and "User" for 65. It is
    // set up at program start, not on first use like the lists below, so the table must not be
    // asked for while other statics are still being initialised.
    const juce::String channelValuesFromZero = numbers (0, 15) + ",65";

    // Fills the struct by position, so the order must follow the members of WrenParameterV010000.
    // The slider numbers stay 0, and replyValues stays empty, which makes valuesFromDevice() fall
    // back to values.
    P combo (int element, const char* name, const char* key, const char* defaultText, const juce::String& choices,
             const char* captionName, const char* captionText, int selector, const juce::String& values,
             const char* description)
    {
        return { element, name, K::combo, key, defaultText, 0, 0, choices, 0, 0, captionName, captionText, selector, values, {}, description };
    }

    // An initialValue left at -1 means that the slider starts at its default. LED_Slider passes 80
    // and so starts there although its default is 100. A negative starting value cannot be
    // expressed this way.
    P slider (int element, const char* name, const char* key, int defaultValue, int minimum, int maximum,
              const char* captionName, const char* captionText, int selector, const char* description, int initialValue = -1)
    {
        return { element, name, K::slider, key, {}, defaultValue, initialValue < 0 ? defaultValue : initialValue, {}, minimum,
                 maximum, captionName, captionText, selector, {}, {}, description };
    }

    // The single-value settings, in the page's order.
    std::vector<P> settingRows()
    {
        using namespace WrenParameterTableV010000;
        // These are references to function statics, so the lists are made once and outlive the
        // rows, which copy them into their own strings.
        const auto& ch = channelList();
        const auto& chUser = channelOrUserList();
        const auto& notes = noteList();

        // In a combo row, choices and values are parallel lists: an item added to one needs its
        // value at the same place in the other. Values need not count from zero: in
        // SustainPedal_Function the item "Both" is third and stands for 3. The default text must
        // match an item exactly, odd spellings included, because the item is selected by its text.
        // The output channel is the exception, with no values and selection by id. Status_BPM has
        // an empty key and is therefore not stored. Changing a key would cut a setting off from
        // values already stored under it.
        return {
            combo (T::Settings_OutChannel, "Settings_OutChannel", "WREN-0001", "1", ch, "Settings_OutChannelLabel", "Out", 0x16, {}, "Output Channel"),
            combo (T::Settings_InChannel, "Settings_InChannel", "WREN-0002", "1", chUser, "Settings_InChannelLabel", "In", 0x07, channelValuesFromZero, "MIDI Channel Settings In Channel"),
            combo (T::Settings_Thru, "Settings_Thru", "WREN-0003", "Off", "Off,On", "Settings_ThruLabel", "Thru", 0x08, "0,1", "MIDI Channel Settings Thru"),
            combo (T::SustainPedal_Function, "SustainPedal_Function", "WREN-0005", "Both", "Hold Keys,Sustain Message,Both", "SustainPedal_FunctionLabel", "Function", 0x10, "1,2,3", "Sustain Pedal Function"),
            combo (T::SustainPedal_Mode, "SustainPedal_Mode", "WREN-0004", "Gate", "Gate,Toogle", "SustainPedal_ModeLabel", "Mode", 0x09, "0,1", "Sustain Pedal Mode"),
            combo (T::SustainPedal_User, "SustainPedal_User", "WREN-0008", "User", chUser, "SustainPedal_UserLabel", "Channel", 0x0A, channelValuesFromZero, "Sustain Pedal User"),
            combo (T::HoldSwitch_Function, "HoldSwitch_Function", "WREN-0007", "Both", "Hold Keys,Sustain Message,Both", "HoldSwitch_FunctionLabel", "Function", 0x0F, "1,2,3", "Hold Switch Function"),
            combo (T::HoldSwitch_Mode, "HoldSwitch_Mode", "WREN-0006", "Gate", "Gate,Toogle", "HoldSwitch_ModeLabel", "Mode", 0x0E, "0,1", "Hold Switch Mode"),
            combo (T::AfterTouch_Curve, "AfterTouch_Curve", "WREN-0012", "Linear", "Linear,Logarithmic,Anti-Logarithmic,Soft", "AfterTouch_CurveLabel", "Curve", 0x1A, "0,1,2,3", "After Touch Curve"),
            combo (T::SMod_MIDICh, "SMod_MIDICh", "WREN-0009", "User", chUser, "SMod_MIDIChLabel", "MIDI Channel", 0x13, channelValuesFromZero, "Mod MIDI Ch"),
            slider (T::SMod_CCNum, "SMod_CCNum", "WREN-0043", 0, 0, 127, "SMod_CCNumLabel", "CC Num", 0x14, "Mod CCNum"),
            combo (T::Pitch_Pitch, "Pitch_Pitch", "WREN-0010", "User", chUser, "Pitch_PitchLabel", "MIDI Channel", 0x15, channelValuesFromZero, "Pitch Pitch"),
            combo (T::Velocity_Curve, "Velocity_Curve", "WREN-0011", "Linear", "Linear,Logarithmic,Anti-Logarithmic", "Velocity_CurveLabel", "Curve", 0x19, "0,1,2", "Velocity Curve"),
            combo (T::Velocity_Value, "Velocity_Value", "WREN-0021", "as recorded", "as recorded,fixed", "Velocity_ValueLabel", "Value", 0x29, "0,1", "Velocity Value"),
            slider (T::Velocity_Fixedvalue, "Velocity_Fixedvalue", "WREN-0022", 78, 0, 127, "Velocity_FixedvalueLabel", "Fixed value", 0x2A, "Velocity Fixed value"),
            combo (T::SynStatus_SynchMode, "SynStatus_SynchMode", "WREN-0017", "INT", "INT,MIDI,USB,TRIG", "Status_SynchModeLabel", "Mode", 0x78, "0,1,2,3", "Status Sync Mode"),
            { T::Status_BPM, "Status_BPM", K::label, {}, "--", 0, 0, {}, 0, 0, "Status_BPMLabel", "BPM", T::tempoSelector, {}, {}, {} },
            combo (T::Clock_Mode, "Clock_Mode", "WREN-0013", "1 step (Gate)", "1 step (Gate),1 step (Clock),1 pulse (Korg),24ppq,48 ppq", "Clock_ModeLabel", "Mode", 0x20, "0,1,2,3,4", "Clock Mode"),
            combo (T::Clock_Start, "Clock_Start", "WREN-0018", "On Clock", "On Clock,On Gate Start", "Clock_StartLabel", "Start", 0x23, "0,1", "Clock Start"),
            combo (T::TapTempo_Count, "TapTempo_Count", "WREN-0014", "3 taps", "2 taps,3 taps,4 taps", "TapTempo_CountLabel", "Count", 0x22, "0,1,2", "TapTempo Count"),
            combo (T::Transposition_NextSeq, "Transposition_NextSeq", "WREN-0019", "End", "End,Instant Reset,Instant Continue", "Transposition_NextSeqLabel", "Next Seq", 0x24, "0,1,2", "Play Next Seq"),
            combo (T::Status_ArmToStart, "Status_ArmToStart", "WREN-0015", "Off", "Off,On", "Status_ArmToStart", "Arm to Start", 0x25, "0,1", "status Arm to Start"),
            combo (T::Transposition_CenterPitch, "Transposition_CenterPitch", "WREN-0026", "C3", notes, "Transposition_CenterPitchLabel", "Center Pitch", 0x2B, numbers (0, 127), "Transposition Center Pitch"),
            combo (T::Transposition_InputPort, "Transposition_InputPort", "WREN-0023", "MIDI", "USB,MIDI,USB&MIDI", "Transposition_InputPortLabel", "Input Port", 0x27, "0,1,2", "Transposition Input Port"),
            combo (T::Transposition_InputChannel, "Transposition_InputChannel", "WREN-0024", "4", ch + ",All,None", "Transposition_InputChannelLabel", "Input Channel", 0x21, numbers (0, 15) + ",65,126", "Transposition Input Channel"),
            combo (T::Transposition_Latch, "Transposition_Latch", "WREN-0025", "ON", "ON,OFF", "Transposition_LatchLabel", "Latch", 0x26, "0,1", "Transposition Latch"),
            combo (T::Sequencer_RandomMode, "Sequencer_RandomMode", "WREN-0016", "Tie to next", "Tie to previous,Tie to next", "Sequencer_RandomModeLabel", "Mode", 0x2C, "0,1", "Sequencer Random Mode"),
            combo (T::Gate_Output, "Gate_Output", "WREN-0033", "V-trig 5V", "S-trig,V-trig 5V,V-trig 12V", "Gate_OutputLabel", "Out level", 0x47, "0,1,2", "Gate Output"),
            combo (T::Pitch_Output, "Pitch_Output", "WREN-0027", "Volts per octave", "Volts per octave,Herz per volt", "Pitch_OutputLabel", "Mode", 0x46, "0,1", "Gate Output"),
            combo (T::Pitch_ZeroVMidiNote, "Pitch_ZeroVMidiNote", "WREN-0029", "F0", notes, "Pitch_ZeroVMidiNoteLabel", "1V MIDI Note", 0x4C, numbers (0, 127), "Gate ZeroVMidiNote"),
            combo (T::Pitch_NotePriority, "Pitch_NotePriority", "WREN-0030", "High", "Low,High,Last", "Pitch_NotePriorityLabel", "Pitch Note Priority", 0x4D, "0,1,2", "Gate NotePriority"),
            slider (T::Pitch_Range, "Pitch_Range", "WREN-0044", 2, 1, 24, "Pitch_RangeLabel", "Pitch Range", 0x50, "Gate Range"),
            combo (T::Mod_MaxVoltage, "Mod_MaxVoltage", "WREN-0031", "5 V", "5 V,6 V,7 V,8 V,9 V,10 V,11 V,12 V", "Mod_MaxVoltageLabel", "Mod Voltage", 0x4F, "5,6,7,8,9,10,11,12", "Gate Max Voltage"),
            combo (T::Mod_Source, "Mod_Source", "WREN-0032", "Mod strip", "Mod strip,Velocity,AfterTouch", "Mod_SourceLabel", "Mod Source", 0x4E, "0,1,2", "Gate Source"),
            combo (T::TrasportMode_Mode, "TrasportMode_Mode", "WREN-0036", "Off", "Off,MIDI CC,MMC,Both", "TrasportMode_ModeLabel", "Mode", 0x60, "0,1,2,3", "Mode Mode"),
            combo (T::TrasportMode_PlayPause, "TrasportMode_PlayPause", "WREN-0035", "Pause", "Pause,Reset", "TrasportMode_PlayPauseLabel", "Play/Pause", 0x67, "0,1", "Mode PlayPause"),
            combo (T::TrasportPlay_MIDICh, "TrasportPlay_MIDICh", "WREN-0038", "User", chUser, "TrasportPlay_MIDIChLabel", "Play Midi Channel", 0x63, channelValuesFromZero, "Play MIDI Ch"),
            slider (T::TrasportPlay_CCnum, "TrasportPlay_CCnum", "WREN-0047", 0, 0, 127, "TrasportPlay_CCnumLabel", "Play CC", 0x66, "Play CC num"),
            combo (T::TrasportRec_MIDICh, "TrasportRec_MIDICh", "WREN-0039", "User", chUser, "TrasportRec_MIDIChLabel", "Rec Midi Channel", 0x62, channelValuesFromZero, "Rec MIDI Ch"),
            slider (T::TrasportRec_CCnum, "TrasportRec_CCnum", "WREN-0046", 0, 0, 127, "TrasportRec_CCnumLabel", "Rec CC", 0x65, "Rec CC num"),
            combo (T::TrasportStop_MIDICh, "TrasportStop_MIDICh", "WREN-0037", "User", chUser, "TrasportStop_MIDIChLabel", "Stop Midi Channel", 0x61, channelValuesFromZero, "Stop MIDI Ch"),
            slider (T::TrasportStop_CCnum, "TrasportStop_CCnum", "WREN-0045", 0, 0, 127, "TrasportStop_CCnumLabel", "Stop CC", 0x64, "Stop CC num"),
            slider (T::LED_Slider, "LED_Slider", "WREN-0049", 100, 20, 127, "LEDs_Luminosity", "Luminosity", 0x57, "Luminosity", 80),
            combo (T::Program_CCBank, "Program_CCBank", "WREN-0053", "BANK A", "BANK A,BANK B", "", "", 0x7A, "0,1", "Programmable CC BANK"),
            combo (T::program_KnobRespMode, "program_KnobRespMode", "WREN-0054", "Absolute", "Absolute,Pass-Thru", "program_KnobRespModeComboLabel", "Mode", 0x7E, "0,1", "Programmable knob response mode"),
        };
    }

    // Each knob's five rows (mode, CC, channel, range low, range high) under the knob's names.
    void addKnobRows (std::vector<P>& rows)
    {
        // Knobs count from 0 in the code but from 1 in names and descriptions, hence n and knob
        // side by side.
        for (int knob = 0; knob < 4; ++knob)
        {
            const juce::String n (knob + 1);
            // Each knob takes five consecutive elements, so the third knob (index 2) starts 10
            // after Program_Knob1Mode. knobIndex(), knobField() and knobElement() rely on the same
            // spacing.
            const int first = T::Program_Knob1Mode + 5 * knob;

            // Takes the row by value and fills in what combo() and slider() were given as empty
            // strings. For knob index 2 and part "RangeLow" the component becomes
            // "Program_Knob3RangeLow".
            const auto add = [&] (P row, const char* part, const char* captionPart, bool described)
            {
                row.componentName = "Program_Knob" + n + part;
                // The stored key comes from the element number, so renumbering the element changes
                // the key. Padding gives at least two digits, 7 becoming "WREN-0007"; an element
                // of 100 or more would make the key one digit longer than the others.
                row.key = "WREN-00" + juce::String (row.element).paddedLeft ('0', 2);
                row.captionName = "Program_Knob" + n + captionPart;
                // Mode rows get no description, since changing Mode only refills the other four
                // widgets and sends nothing.
                if (described)
                    row.description = "Programmable Knob" + n + " " + part;
                rows.push_back (row);
            };

            // Mode shares base 0x59 with the CC row, and modeSub is what tells their selectors
            // apart. In the edit direction "Shifted" stands for 4, not 1.
            P mode = combo (first, "", "", "Normal", "Normal,Shifted", "", "Mode", T::knobSelector (0x59, knob, T::modeSub), "0,4", "");
            // Without this list valuesFromDevice() would return "0,4", in which a reply of 1 for
            // the shifted bank has no match.
            mode.replyValues = "0,1"; // a reply names the bank by its index
            add (mode, "Mode", "ModeComboLabel", false);
            add (slider (first + 1, "", "", 0, 0, 127, "", "CC", T::knobSelector (0x59, knob), ""), "CC", "CCSliderLabel", true);
            // Channels count from 1 here: item "1" stands for 1, while the channel settings in
            // settingRows() that use channelValuesFromZero give it 0. "User" is 65 in both.
            add (combo (first + 2, "", "", "User", WrenParameterTableV010000::channelOrUserList(), "", "Channel", T::knobSelector (0x5A, knob),
                        WrenParameterTableV010000::knobChannelValues(), ""),
                 "Channel", "ChannelComboLabel", true);
            add (slider (first + 3, "", "", 0, 0, 127, "", "Range Low", T::knobSelector (0x5B, knob), ""), "RangeLow", "RangeLowSliderLabel", true);
            // The last argument makes the slider start at 0 although its default is 127.
            add (slider (first + 4, "", "", 127, 0, 127, "", "Range High", T::knobSelector (0x5C, knob), "", 0), "RangeHigh",
                 "RangeHighSliderLabel", true);
        }
    }

    // The sound engine and the channel preset.
    std::vector<P> soundRows()
    {
        const auto& ch = WrenParameterTableV010000::channelList();

        // The sequence and channel rows have empty descriptions because they send nothing by
        // themselves: the callbacks read both when channel_value changes and send one message
        // under that row's name. Their values count from 1, unlike the zero-based channels in
        // settingRows().
        return {
            combo (T::Internal_sound, "Internal_sound", "WREN-0075", "Off", "Off,On", "", "", 0x5D, "0,1", "Internal Sound"),
            combo (T::sequence_presetsaving, "sequence_presetsaving", "WREN-0076", "Off", "Off,On", "", "", 0x7B, "0,1", "Sequence Preset & Effects Saving"),
            combo (T::sequence_savingMode, "sequence_savingMode", "WREN-0077", "Global", "Global,Pre-Sequence", "sequence_savingModeComboLabel", "Preset Saving Mode", 0x7C, "0,1", "Sequence Preset Saving Mode"),
            combo (T::channel_sequnece, "channel_sequnece", "WREN-0078", "1", numbers (1, 8), "channel_sequneceComboLabel", "Sequence", T::presetSequenceSelector, numbers (1, 8), ""),
            combo (T::channel_channel, "channel_channel", "WREN-0079", "1", ch, "Channel_channelComboLabel", "Channel", T::presetChannelSelector, numbers (1, 16), ""),
            slider (T::channel_value, "channel_value", "WREN-0080", 0, 0, 127, "Channel_valueSliderLabel", "Value", 0x5E, "Channel Preset value"),
            slider (T::Sound_VolumeValue, "Sound_VolumeValue", "WREN-0081", 0, 0, 127, "Sound_VolumeValueSliderLabel", "Value", 0x5F, "Sound Volume"),
        };
    }

    // The eight audio effects, one knob each.
    void addEffectRows (std::vector<P>& rows)
    {
        // The columns are the part used in component names, the caption and the ending of the
        // description. Only the first must do without spaces, as in "EQLow" beside "EQ Low".
        static const char* const effects[][3] = {
            { "Filter", "Filter", "Filter" },     { "Resonance", "Resonance", "Resonance" }, { "Reverb", "Reverb", "Reverb" },
            { "Chorus", "Chorus", "Chorus" },     { "Attack", "Attack", "Attack" },          { "Release", "Release", "Release" },
            { "EQLow", "EQ Low", "EQ Low" },      { "EQHigh", "EQ High", "EQ High" },
        };

        for (int i = 0; i < 8; ++i)
        {
            const juce::String part (effects[i][0]);
            // Element and selector both advance with i, so the order of the effects array decides
            // which effect a widget controls. EQLow, at index 6, gets Effect_FilterSlider + 6 and
            // selector 0x34. Swapping two entries would swap their messages as well.
            P effect = slider (T::Effect_FilterSlider + i, "", "", 0, 0, 127, "", effects[i][1], 0x2E + i, "");
            effect.componentName = "Effect_" + part + "Slider";
            // Unlike the knob keys, these count from a fixed 82 and not from the element number:
            // index 0 gives "WREN-0082" and index 7 "WREN-0089".
            effect.key = "WREN-00" + juce::String (82 + i);
            effect.captionName = "Effect_" + part + "SliderLabel";
            effect.description = "Audio Effect " + juce::String (effects[i][2]);
            rows.push_back (effect);
        }
    }

    std::vector<P> build()
    {
        // The groups are appended in the order in which the table promises its elements, so a new
        // group belongs where its element numbers fall.
        auto rows = settingRows();
        addKnobRows (rows);
        const auto sound = soundRows();
        rows.insert (rows.end(), sound.begin(), sound.end());
        addEffectRows (rows);

        // combo() leaves defaultValue at 0, which in a JUCE combo box means that nothing is
        // selected. The output channel is chosen by item id, so it needs 1, the id of its first
        // item.
        for (auto& row : rows)
            if (row.isOutChannel())
                row.defaultValue = 1;

        return rows;
    }
} // namespace

int WrenParameterV010000::knobIndex() const noexcept
{
    // The range test has to come first, because the division means nothing for other elements. An
    // offset of 13 from Program_Knob1Mode gives 13 / 5 = 2, the third knob.
    return element >= T::Program_Knob1Mode && element <= T::Program_Knob4RangeHigh ? (element - T::Program_Knob1Mode) / 5 : -1;
}

// The remainder counts from Mode, so subtracting 1 puts CC at 0: offset 13 gives 13 % 5 - 1 = 2,
// Range Low. The result -1 stands both for a Mode selector and for an element that is no knob, so
// callers must test knobIndex() first.
int WrenParameterV010000::knobField() const noexcept
{
    return knobIndex() >= 0 ? (element - T::Program_Knob1Mode) % 5 - 1 : -1;
}

namespace WrenParameterTableV010000
{
    const std::vector<WrenParameterV010000>& parameters()
    {
        // The vector must stay unchanged once built, since forElement() and forSelector() hand out
        // pointers into it that growth or reordering would invalidate.
        static const std::vector<WrenParameterV010000> rows = build();
        return rows;
    }

    const WrenParameterV010000* forElement (int element)
    {
        // Calling parameters() here builds the table first if nobody has asked for it yet. The
        // loop variable must be a reference, as the address of a copy would dangle.
        static const auto byElement = []
        {
            std::map<int, const WrenParameterV010000*> map;
            for (auto& p : parameters())
                map[p.element] = &p;
            return map;
        }();

        const auto found = byElement.find (element);
        // An unknown element is an ordinary result, not an error: the callbacks pass on whatever
        // elementOf() returns and leave on null.
        return found != byElement.end() ? found->second : nullptr;
    }

    const WrenParameterV010000* forSelector (int selector)
    {
        // Selectors must be unique across the whole table, the label's tempoSelector included. If
        // two rows shared one, the later row would replace the earlier without notice and the
        // earlier could no longer be found by selector.
        static const auto bySelector = []
        {
            std::map<int, const WrenParameterV010000*> map;
            for (auto& p : parameters())
                map[p.selector] = &p;
            return map;
        }();

        const auto found = bySelector.find (selector);
        return found != bySelector.end() ? found->second : nullptr;
    }

    const juce::String& channelList()
    {
        static const juce::String list = numbers (1, 16);
        return list;
    }

    const juce::String& channelOrUserList()
    {
        // "User" is the seventeenth item, so any values list paired with this one needs seventeen
        // entries, ending with the value for "User".
        static const juce::String list = numbers (1, 16) + ",User";
        return list;
    }

    const juce::String& noteList()
    {
        static const juce::String list = noteNames();
        return list;
    }

    const juce::String& knobChannelValues()
    {
        static const juce::String list = numbers (1, 16) + ",65";
        return list;
    }

    int knobElement (int knob, int field) noexcept
    {
        // Reverses knobIndex() and knobField(): knob 2 with field 2 gives offset 5 * 2 + 2 + 1 =
        // 13, and field -1 gives the knob's Mode. The arguments are not checked, so knob must be 0
        // to 3 and field -1 to 3; a field of 4 would name the next knob's Mode.
        return T::Program_Knob1Mode + 5 * knob + field + 1;
    }
} // namespace WrenParameterTableV010000
} // namespace Solvane
