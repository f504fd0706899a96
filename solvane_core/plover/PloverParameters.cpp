/*
 * Holds the table that describes each Plover parameter and the lookups over it. The table is built
 * once, on first use, and is then only read. A parameter with choices keeps its texts and its
 * values in two parallel lists, and textOf and valueOf translate by looking up an index in one and
 * reading the other. The functions that narrow the choices by mode or source return the same texts
 * as the table, so a text picked from a shorter list still translates to the right value.
 */
#include "PloverParameters.h"
#include "PloverMessages.h"

namespace Solvane::Plover
{
namespace
{
    // Only commas separate, so texts with spaces such as "SYNC IN" stay whole.
    juce::StringArray split (const char* list) { return juce::StringArray::fromTokens (list, ",", "\""); }

    // For values that do not simply count up from 0. The list has to have as many entries as the
    // choices, in the same order.
    juce::Array<int> numbers (const char* list)
    {
        juce::Array<int> result;
        for (auto& s : split (list))
            result.add (s.trim().getIntValue());
        return result;
    }

    // Gives 0 to count - 1, for choices whose value is their position. The count has to match the
    // number of texts, or the texts left over have no value.
    juce::Array<int> counting (int count)
    {
        juce::Array<int> result;
        for (int i = 0; i < count; ++i)
            result.add (i);
        return result;
    }

    juce::String hexKey (int command)
    {
        // At least two upper-case hex digits: command 10 gives "PLOVER-000A".
        return "PLOVER-00" + juce::String::toHexString (command).paddedLeft ('0', 2).toUpperCase();
    }

    Parameter choice (int code, int page, const char* list, juce::Array<int> values, const char* description, const char* defaultText)
    {
        Parameter p { code, hexKey (code), page, split (list), std::move (values), description, 0 };
        // The default is given as text and translated once both lists are in place. This matters
        // where texts look like numbers: the quantization default "2" stands at index 10, so its
        // value is 10. A text missing from the list would give -1.
        p.defaultValue = p.valueOf (defaultText);
        return p;
    }

    const char* const channels16 = "CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16";
    // Paired by position with controlValues below: DELAY is 122, OFF is 124 and CC is 0.
    const char* const controlChoices = "DELAY,RATCHET,OFF,PROG CH,AFT TCH,PITCH BEND,CC";
    const char* const controlValues = "122,123,124,125,126,127,0";

    std::vector<Parameter> makeTable()
    {
        std::vector<Parameter> t;

        // The Trackloom's page-wide settings, in the order project files write them.
        t.push_back (choice (startOn, trackloomPage, "GATE,CLOCK", counting (2), "Synchronization Start On", "GATE"));
        t.push_back (choice (outputClockRate, trackloomPage, "1 PPQ,2 PPQ,4 PPQ,24 PPQ,48 PPQ", counting (5), "Synchronization Output", "24 PPQ"));
        t.push_back (choice (synchronizationMode, trackloomPage, "INT,SYNC IN,MIDI IN,USB IN", counting (4), "Synchronization Mode", "INT"));
        t.push_back (choice (clockOutPort, trackloomPage, "OFF,A,B,AB,U,U A,U B,U AB,IN", counting (9), "Synchronization Clock Out Port", "OFF"));
        // USER comes first but has the value 127, which puts the others one behind their position:
        // OFF is 0, MAJ is 1 and INVERT is 15.
        t.push_back (choice (scaleMessage, trackloomPage,
                             "USER,OFF,MAJ,MIN,DORIAN,PHRYGN,LYDIAN,MIXOLYD,LOCRIAN,WHOLE T,MIN7,DIM7,OCT W H,OCT H W,MAJ PENT,MIN PENT,INVERT",
                             numbers ("127,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"), "Scale", "OFF"));
        t.push_back (choice (scaleBase, trackloomPage, "C,Db,D,Eb,E,F,Gb,G,Ab,A,Bb,B", counting (12), "Scale Base", "C"));
        // 31 choices: OFF, the 16 channels, TRACK at 17, then the 13 ranges of four channels from
        // 18 to 30.
        t.push_back (choice (transposeEnable, trackloomPage,
                             "OFF,CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16,TRACK,"
                             "CH: 1-4,CH: 2-5,CH: 3-6,CH: 4-7,CH: 5-8,CH: 6-9,CH: 7-10,CH: 8-11,CH: 9-12,CH: 10-13,CH: 11-14,CH: 12-15,CH: 13-16",
                             counting (31), "Scale Transpose Enable", "OFF"));
        t.push_back (choice (triggerEnable, trackloomPage, "OFF,CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16",
                             counting (17), "Scale Trigger Enable", "OFF"));
        t.push_back (choice (quantizationMode, trackloomPage, "96,t32,32,t16,16,t8,8,t4,4,t2,2,t1bar,1bar,t2bar,2bar,4bar", counting (16),
                             "Quantization Mode", "2"));
        t.push_back (choice (quantizationMixer, trackloomPage, "OFF,ON", counting (2), "Quantization Mixer", "OFF"));

        // The four tracks, command by command, then the value beside each MIDI control.
        const auto track = [&t] (int command, const char* list, juce::Array<int> values, const char* what, const char* defaultText)
        {
            for (int i = 0; i < numTracks; ++i)
            {
                auto p = choice (trackCode (command, i), trackloomPage, list, values,
                                 ("Track" + juce::String (i + 1) + " " + what).toRawUTF8(), defaultText);
                // Replaces the key that choice made from the track's own code. All four tracks
                // share the command's key and differ in the number at the end: command 10 on the
                // first track gives "PLOVER-000A-1".
                p.key = hexKey (command) + "-" + juce::String (i + 1);
                t.push_back (p);
            }
        };

        const auto sliders = [&t] (int command, const char* what)
        {
            for (int i = 0; i < numTracks; ++i)
            {
                // A plain number from 0 to 127 without choices. Its code is that of the control
                // beside it plus sliderOffset, and its key is that control's key with "-S" added,
                // so both stay distinct.
                Parameter p { trackCode (command, i) + sliderOffset, hexKey (command) + "-" + juce::String (i + 1) + "-S", trackloomPage, {}, {},
                              "Track" + juce::String (i + 1) + " " + what + " Slider", 0, 0, 127 };
                t.push_back (p);
            }
        };

        track (trackMode, "CHORD,DRUM", counting (2), "Mode", "CHORD");
        track (trackPort, "IN,A,B,AB,U,U A,U B,U AB", counting (8), "Port", "U");
        track (trackChannel, channels16, counting (16), "Channel", "CH 1");
        track (controlAlpha, controlChoices, numbers (controlValues), "MIDI Control Alpha", "OFF");
        sliders (controlAlpha, "MIDI Control Alpha");
        track (controlBeta, controlChoices, numbers (controlValues), "MIDI Control Beta", "OFF");
        sliders (controlBeta, "MIDI Control Beta");

        // The controller page.
        t.push_back (choice (midiOutputPort, controllerPage, "U,A,B,AB,U A,U B,U AB", numbers ("4,1,2,3,5,6,7"), "MIDI Output Port", "U"));

        // The device settings.
        t.push_back (choice (footSwitch1, deviceSettingsPage, "CTRL,TQX", counting (2), "Foot Switch1", "CTRL"));
        t.push_back (choice (footSwitch2, deviceSettingsPage, "CTRL,TQX", counting (2), "Foot Switch2", "CTRL"));
        t.push_back (choice (operatingMode, deviceSettingsPage, "USB,STDL,MIXED", counting (3), "Operating Mode", "USB"));
        t.push_back (choice (thruSource, deviceSettingsPage, "OFF,MIDI IN,USB IN", counting (3), "MIDI Through Source", "OFF"));
        // The values jump from 3 for F AB to 9 for A, so positions cannot be used as values here.
        t.push_back (choice (thruDestination, deviceSettingsPage, "OFF,F A,F B,F AB,A,B,AB", numbers ("0,1,2,3,9,10,11"),
                             "MIDI Through Destination", "OFF"));
        t.push_back ({ ledsLuminosity, hexKey (ledsLuminosity), deviceSettingsPage, {}, {}, "Luminosity", 15, 0, 15 });

        return t;
    }
} // namespace

bool Parameter::isValidValue (int value) const noexcept
{
    // Numbers are checked against both limits, inclusive. Choices have to be in the list, so a
    // value in a gap, such as 4 for the MIDI through destination, is refused.
    return isNumber() ? (value >= minimum && value <= maximum) : values.contains (value);
}

juce::String Parameter::textOf (int value) const
{
    const int index = values.indexOf (value);
    // An unknown value gives an empty text; the second check covers a value that has no text
    // beside it.
    return index >= 0 && index < choices.size() ? choices[index] : juce::String();
}

int Parameter::valueOf (const juce::String& text) const
{
    const int index = choices.indexOf (text);
    // The text has to match exactly, including case. The result -1 means that it is not among the
    // choices.
    return index >= 0 && index < values.size() ? values[index] : -1;
}

const std::vector<Parameter>& parameters()
{
    // Built on the first call and never changed afterwards, so references and pointers into it
    // stay valid.
    static const std::vector<Parameter> table = makeTable();
    return table;
}

const Parameter* findParameter (int code)
{
    // A linear search that returns the first entry with the code; codes therefore have to be
    // unique for each entry to be reachable.
    for (auto& p : parameters())
        if (p.code == code)
            return &p;
    return nullptr;
}

juce::StringArray clockOutPortChoicesForMode (int mode)
{
    // The modes are the operating mode's values: 0 USB, 1 STDL, 2 MIXED. Any other number gets the
    // USB list. IN is in the full table but in none of these lists, so a page shows it as plain
    // text.
    return split (mode == 2 ? "OFF,A,B,AB,U,U A,U B,U AB" : mode == 1 ? "OFF,A,B,AB" : "OFF,U");
}

juce::StringArray trackPortChoicesForMode (int mode)
{
    return split (mode == 2 ? "U,IN,A,B,AB,U A,U B,U AB" : mode == 1 ? "U,IN,A,B,AB" : "U,IN");
}

juce::StringArray outputPortChoicesForMode (int mode)
{
    // STDL offers no U here, although U is the parameter's default.
    return split (mode == 2 ? "U,A,B,AB,U A,U B,U AB" : mode == 1 ? "A,B,AB" : "U");
}

juce::StringArray thruDestinationChoicesForSource (int source)
{
    // Sources 1 and 2 are MIDI IN and USB IN; with the source off, OFF is the only destination.
    return split (source == 1 || source == 2 ? "OFF,F A,F B,F AB,A,B,AB" : "OFF");
}

bool isWideControlCommand (int command) noexcept
{
    return command == controllerParameter || command == controllerValueMin || command == controllerValueMax
           || command == controllerOption;
}

juce::String controlCommandDescription (int command)
{
    switch (command)
    {
        case controllerType: return "Controller Type";
        case controllerChannel: return "Controller Channel";
        case controllerParameter: return "Controller Parameter";
        case controllerValueMin: return "Controller Value 1";
        case controllerValueMax: return "Controller Value 2";
        case controllerMode: return "Controller Mode";
        case controllerOption: return "Controller Option";
        case controllerDisplay: return "Controller Display";
        default: return {};
    }
}

juce::String controlName (int control)
{
    if (control >= 0 && control < 16)
        return "Button " + juce::String (control + 1);
    if (control >= 16 && control < 48)
        return "Encoder Button " + juce::String (control - 15);
    if (control == 48)
        return "Foot Switch 1";
    if (control == 49)
        return "Foot Switch 2";
    // A number outside 0 to 49 has no name and gives an empty text.
    return {};
}
} // namespace Solvane::Plover
