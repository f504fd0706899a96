/*
 * Describes the settings page of the first protocol as a flat list of placed pieces: controls with
 * a command, a range or choices, and plain labels, groups and headings. Small builder functions
 * fill in a piece each, and modifiers wrapped around them adjust single fields, so that the list
 * reads as one line per piece. The list is built once, on first use, and is const from then on;
 * the lookup by command searches it and returns a pointer into it. The key list is separate and
 * names a single stored setting.
 */
#include "LarkSettingsTableV010000.h"

namespace Solvane
{
namespace
{
    using Piece = LarkSettingsTableV010000::Piece;
    using Kind = LarkSettingsTableV010000::Kind;

    // Wire values from first to last, both included. A last below first gives an empty list, which
    // is what an empty choice list gets: count (0, -1).
    std::vector<int> count (int first, int last)
    {
        std::vector<int> values;
        for (int v = first; v <= last; ++v)
            values.push_back (v);
        return values;
    }

    // The captions that go with count() over the same bounds: numbers (5, 12, "V") gives "5V" to
    // "12V" beside the values 5 to 12.
    std::vector<juce::String> numbers (int first, int last, const char* suffix = "")
    {
        std::vector<juce::String> items;
        for (int v = first; v <= last; ++v)
            items.push_back (juce::String (v) + suffix);
        return items;
    }

    // Takes the list by value, so the caller's list stays as it was and can be extended
    // differently elsewhere. T is deduced from both arguments, which therefore have to agree: a
    // plain "User" beside a list of juce::String would not compile, hence the explicit
    // juce::String at the calls.
    template <typename T>
    std::vector<T> plus (std::vector<T> items, T extra)
    {
        items.push_back (extra);
        return items;
    }

    // One name per MIDI note in number order, so the values counted from 0 are the note numbers
    // themselves: "C-2" is 0, "C3" is 60, and "G8" is 127.
    std::vector<juce::String> noteNames()
    {
        static const char* names[] = { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
        std::vector<juce::String> items;
        for (int n = 0; n < 128; ++n)
            items.push_back (juce::String (names[n % 12]) + juce::String (n / 12 - 2));
        return items;
    }

    // Sets what every kind of piece has. Fields not named here keep the value Piece gives them
    // until a builder or modifier below sets them.
    Piece make (Kind kind, int command, const char* name, int x, int y, int width, int height, const char* caption, int captionX,
                int captionY)
    {
        Piece p;
        p.kind = kind;
        p.command = command;
        p.name = name;
        p.x = x;
        p.y = y;
        p.width = width;
        p.height = height;
        p.caption = caption;
        p.captionX = captionX;
        p.captionY = captionY;
        return p;
    }

    // A choice list whose wire values count from 0.
    Piece combo (int command, const char* name, const char* caption, int captionX, int captionY, int x, int y,
                 std::vector<juce::String> choices)
    {
        auto p = make (Kind::combo, command, name, x, y, 100, 24, caption, captionX, captionY);
        // Has to come before the move: once choices has been moved from, its size no longer tells
        // how many values are needed. Three choices give 0, 1, 2.
        p.wireValues = count (0, (int) choices.size() - 1);
        p.choices = std::move (choices);
        return p;
    }

    // For choices whose values do not simply count from 0. It builds the counted version, then
    // replaces its values; nothing compares the two lengths, so the caller has to pass one value
    // per choice, in the same order.
    Piece combo (int command, const char* name, const char* caption, int captionX, int captionY, int x, int y,
                 std::vector<juce::String> choices, std::vector<int> wireValues)
    {
        auto p = combo (command, name, caption, captionX, captionY, x, y, std::move (choices));
        p.wireValues = std::move (wireValues);
        return p;
    }

    // A slider's caption shares its top-left corner.
    Piece slider (int command, const char* name, const char* caption, int x, int y, int minimum, int maximum, float points = 10.0f)
    {
        // The position goes in twice, once for the control and once for the caption. Minimum and
        // maximum are both reachable values, and there is no wire list: the range takes its place.
        auto p = make (Kind::slider, command, name, x, y, 100, 64, caption, x, y);
        p.captionPoints = points;
        p.minimum = minimum;
        p.maximum = maximum;
        return p;
    }

    // Shows a value instead of setting one, so it gets neither choices nor a range.
    Piece valueLabel (int command, const char* name, const char* caption, int captionX, int captionY, int x, int y)
    {
        auto p = make (Kind::valueLabel, command, name, x, y, 100, 24, caption, captionX, captionY);
        p.controlFirst = true;
        return p;
    }

    // Text without a control: the text itself is kept as the caption, and the command is 0.
    // Lookups skip these pieces by their kind, not by that 0.
    Piece label (Kind kind, const char* text, int x, int y, int width, int height)
    {
        return make (kind, 0, "new label", x, y, width, height, text, 0, 0);
    }

    // Groups share a width of 200; only the height varies, 64 where a section takes two rows or
    // holds a slider.
    Piece group (const char* text, int x, int y, int height = 32) { return label (Kind::groupLabel, text, x, y, 200, height); }
    Piece heading (const char* text, int y) { return label (Kind::heading, text, 10, y, 0, 24); }

    // Like the other modifiers, takes a piece by value and returns it, so it can be wrapped around
    // a builder inside the list. A hidden piece stays in the list and is still found by its
    // command.
    Piece hidden (Piece p, const char* captionName)
    {
        p.hidden = true;
        p.captionName = captionName;
        return p;
    }

    Piece controlFirst (Piece p)
    {
        p.controlFirst = true;
        return p;
    }

    // Overrides the width of 100 that combo() gives; the position and the caption stay where they
    // were.
    Piece wide (Piece p)
    {
        p.width = 110;
        return p;
    }
} // namespace

// The list is never altered after it is built, so pointers and references into it hold until the
// program ends.
const std::vector<Piece>& LarkSettingsTableV010000::pieces()
{
    static const std::vector<Piece> all = []
    {
        // Channels are shown as 1 to 16 and sent as 0 to 15. These two lists are the base for the
        // longer ones, and each addition has to be made to the texts and the values alike.
        const auto channels = numbers (1, 16);
        const auto channelValues = count (0, 15);
        const auto userChannels = plus (channels, juce::String ("User"));
        // "User" goes out as 65, not as the 16 that counting on would give. The transposition
        // input extends the same base with "All" and 126 instead.
        const auto userValues = plus (channelValues, 65);
        const auto notes = noteNames();
        // Shared by both curve lists. Aftertouch adds "Soft" through plus(), which gets the next
        // counted value, 3, and leaves the velocity curve with its three choices.
        const std::vector<juce::String> curves { "Linear", "Logarithmic", "Anti-Logarithmic" };

        auto sustainPedalChannel = combo (0x0A, "sustainMessageMidiChCombo", "MIDI Ch", 600, 95, 700, 95, userChannels, userValues);
        // Built ahead of the list because it needs a field that no modifier sets; the same holds
        // for the caption name of the fixed velocity.
        auto bendRange = slider (0x50, "pitchBendRangeSlider", "PB Range (semitones)", 1048, 769, 1, 24, 12.0f);
        bendRange.leftJustifiedCaption = true;
        auto fixedVelocity = controlFirst (slider (0x2A, "fixedVelocitySlider", "Fixed value", 700, 297, 1, 127));
        fixedVelocity.captionName = "fixedVelocityLabel";
        auto syncClockOut = label (Kind::plainLabel, "Sync Clock Out", 0, -20, 150, 24);

        // A choice list given without values is numbered by position, so inserting or reordering
        // choices changes what is sent. "Both" in the pedal's function list shows the other case:
        // its explicit list sends 3, where counting would give 2. Placement comes from each
        // piece's own coordinates.
        return std::vector<Piece> {
            combo (0x16, "userChannelComboBox", "OUT (User)", 200, 44, 300, 44, channels, channelValues),
            combo (0x07, "midiInputChannelCombo", "IN", 400, 44, 500, 44, userChannels, userValues),
            combo (0x08, "midiThruCombo", "THRU", 600, 44, 700, 44, { "Off", "On" }),
            combo (0x09, "sustainPedalModeCombo", "Mode", 400, 95, 500, 95, { "Gate", "Toogle" }),
            combo (0x10, "sustainPedalFunctionCombo", "Function", 200, 95, 300, 95, { "Hold keys", "Sustain Message", "Both" }, { 1, 2, 3 }),
            combo (0x0E, "holdSwitchModeCombo", "Mode", 400, 142, 500, 142, { "Toggle", "Gate" }),
            combo (0x0F, "holdSwitchFunctionCombo", "Function", 200, 142, 300, 142, { "Hold Keys", "Sustain Message", "Both" }, { 1, 2, 3 }),
            sustainPedalChannel,
            slider (0x0B, "sustainMessageRangeLowSlider", "CC Low", 946, 73, 0, 127),
            slider (0x0C, "sustainMessageRangeHighSlider", "CC High\n", 1046, 73, 0, 127),
            slider (0x0D, "sustainMessageCCSlider", "CC Num", 828, 73, 0, 127),
            combo (0x13, "modWheelMidiChCombo", "MIDI Ch", 200, 224, 300, 224, userChannels, userValues),
            slider (0x14, "modWheelCCSlider", "CC Num", 500, 201, 0, 127),
            combo (0x15, "pitchBendMidiChCombo", "MIDI Ch", 200, 269, 300, 269, userChannels, userValues),
            combo (0x19, "velCurveCombo", "Curve", 200, 318, 300, 318, curves),
            combo (0x1A, "aftertouchCurveCombo", "Curve", 200, 173, 300, 173, plus (curves, juce::String ("Soft"))),
            combo (0x20, "synClockInCombo", "Mode", 200, 469, 300, 469,
                   { "1 step (Gate)", "1 step (Clock)", "1 pulse (Korg)", "24 ppq", "48 ppq" }),
            combo (0x23, "synClockStartCombo", "Start", 400, 469, 500, 469, { "On Clock", "On Gate Start" }),
            combo (0x24, "nextSeqCombo", "Next Seq", 200, 574, 300, 574, { "End", "Instant Reset", "Instant Continue" }),
            combo (0x27, "transpInputPortCombo", "Input port", 400, 607, 500, 607, { "USB", "MIDI", "USB&MIDI" }),
            wide (combo (0x21, "transpInputChannelCombo", "Input Channel", 600, 606, 700, 606, plus (channels, juce::String ("All")),
                         plus (channelValues, 126))),
            combo (0x26, "transpositionLatchCombo", "Latch", 800, 606, 900, 606, { "ON", "OFF" }),
            combo (0x2B, "transpCenterPitchCombo", "Center Pitch", 200, 605, 300, 605, notes),
            combo (0x46, "pitchCvOutputCombo", "Output", 200, 791, 300, 791, { "Volts per octave", "Hertz per volt" }),
            combo (0x4A, "zvMidiNoteCombo", "0V Midi Note", 600, 791, 700, 791, notes),
            wide (combo (0x4D, "notePriorityCombo", "Note Priority\n", 800, 791, 900, 791, { "Low", "Hi", "Last" })),
            combo (0x4E, "modCvSourceCombo", "Source", 400, 837, 500, 837, { "Mod Wheel", "Velocity", "Aftertouch" }),
            combo (0x4F, "mocCvMaxVoltageCombo", "Max voltage", 200, 837, 300, 837, numbers (5, 12, "V"), count (5, 12)),
            bendRange,
            combo (0x47, "gateCvOutCombo", "Output", 200, 742, 300, 742, { "S-trig", "V-trig 5V", "V-trig 12V" }),
            combo (0x67, "playPauseCombo", "Play/Pause", 400, 909, 500, 909, { "Pause", "Reset" }),
            combo (0x60, "transportModeCombo", "Message", 200, 909, 300, 909, { "Off", "MIDI CC", "MMC", "Both" }),
            hidden (combo (0x61, "stopChannelCombo", "MIDI Ch", 200, 1022, 300, 1022, userChannels, userValues), "stopChannelLabel"),
            hidden (combo (0x62, "recChannelCombo", "Rec Channel", 200, 1086, 300, 1086, userChannels, userValues), "recChannelLabel"),
            hidden (combo (0x63, "playChannelCombo", "MIDI Ch", 200, 957, 300, 957, userChannels, userValues), "layChannelLabel"),
            hidden (slider (0x64, "stopCCSlider", "CC Num", 500, 1005, 0, 127, 12.0f), "stopCCLabel"),
            hidden (slider (0x65, "recCCSlider", "CC Num", 500, 1066, 0, 127, 12.0f), "recCCLabel"),
            hidden (slider (0x66, "playCCSlider", "CC Num", 500, 937, 1, 127, 12.0f), "playCCLabel"),
            heading ("CONTROLLER", 11),
            combo (0x22, "tapTemoAverageComboBox", "Count", 200, 501, 300, 501, { "2 taps", "3 taps", "4 taps" }),
            controlFirst (combo (0x4C, "ovMidiNoteCombo", "1V Midi Note", 400, 791, 500, 791, notes)),
            syncClockOut,
            combo (0x29, "velocityCombo", "Value", 400, 318, 500, 318, { "as recorded", "fixed" }),
            fixedVelocity,
            combo (0x28, "tempoKnobModeCombo", "Knob mode", 200, 365, 300, 365, { "jump", "pickup" }),
            combo (0x25, "armToStartCombo", "Arm to Start", 400, 573, 500, 573, { "OFF", "ON" }),
            combo (0x2C, "tieModeCombo", "Tie Mode", 200, 669, 300, 669, { "Tie to previous", "Tie to next" }),
            combo (0x2D, "arpRandomCombo", "Random mode", 200, 637, 300, 637, { "Total", "Pattern", "Brownian" }),
            group ("MIDI Channel Settings", 0, 40),
            group ("SUSTAIN PEDAL", 0, 72, 64),
            group ("HOLD SWITCH", 0, 137),
            group ("AFTERTOUCH", 0, 169),
            group ("MOD", 0, 201, 64),
            group ("PITCH", 0, 265),
            group ("VELOCITY", 0, 297, 64),
            group ("RATE", 0, 361),
            heading ("SYNCHRONIZATION", 405),
            group ("STATUS", 0, 433),
            valueLabel (syncStatusCode, "sl_sync_status_value", "Synch Mode", 200, 437, 300, 437),
            valueLabel (tempoCode, "sl_sync_bpm_value", "BPM", 400, 437, 500, 437),
            group ("CLOCK", 3, 465),
            group ("TAP TEMPO", 0, 497),
            heading ("SEQUENCER/ARPEGGIATOR", 541),
            group ("PLAY", 0, 569),
            group ("TRANSPOSITION", 0, 601),
            group ("ARPEGGIATOR", 0, 633),
            group ("SEQUENCER", 0, 665),
            heading ("CV/GATE", 709),
            group ("GATE", 0, 737),
            group ("PITCH", 0, 769, 64),
            group ("MOD", 0, 833),
            heading ("TRANSPORT", 877),
            group ("MODE", 0, 905),
            group ("PLAY", 0, 937, 64),
            group ("STOP", 0, 1001, 64),
            group ("REC", 0, 1065, 64),
        };
    }();

    return all;
}

const Piece* LarkSettingsTableV010000::forCommand (int command)
{
    // The kind test keeps labels, groups and headings out: they all carry command 0, so without it
    // a lookup of 0 would return the first heading. With it, such a lookup finds no control.
    for (const auto& p : pieces())
        if (p.command == command && (p.kind == Kind::combo || p.kind == Kind::slider || p.kind == Kind::valueLabel))
            return &p;

    // Callers have to expect null: a command of the later protocol such as 0x57 has no control in
    // this list.
    return nullptr;
}

const std::vector<LarkSettingsTableV010000::Row>& LarkSettingsTableV010000::rows()
{
    // The one key is that of the fixed velocity in the 1.1.0 table, command 0x2A. That is the 42
    // in larkGui_codes, the only setting this protocol syncs, so the two lists belong together.
    static const std::vector<Row> all { { "Lark-0022" } };
    return all;
}
} // namespace Solvane
