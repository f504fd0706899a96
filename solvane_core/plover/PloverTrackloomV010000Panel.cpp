/*
 * Builds the widgets of the Trackloom page from one static table. The constructor walks the table
 * in order and hands each row to the base panel's add function for its kind: the rows before the
 * first name with a "#" are built once, the rest four times with the track number filled in. The
 * page's value bindings find the widgets by these component names, so a name changed in the table
 * must be changed there too.
 */
#include "PloverTrackloomV010000Panel.h"

namespace Solvane
{
namespace
{
    using Row = PloverTrackloomV010000Panel::Row;
    using K = Row::Kind;

    // The lists are comma separated, so a choice text cannot hold a comma itself.
    const char* const channels16 = "CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16";
    // The last choice matters to the page, which shows the value slider after the list when the
    // controller reports "CC".
    const char* const midiControls = "DELAY,RATCHET,OFF,PROG CH,AFT TCH,PITCH BEND,CC";

    // Replaces each "#" by the track number: "Track#_Port_ComboBox" with track 2 becomes
    // "Track2_Port_ComboBox". A text without "#" comes back unchanged.
    juce::String forTrack (const char* text, int track)
    {
        return juce::String (text).replace ("#", juce::String (track));
    }
} // namespace

// Row order decides what is repeated: everything from the first "#" name to the end belongs to a
// track, so a shared row must stand before the "Track#" group.
const std::vector<Row>& PloverTrackloomV010000Panel::getRows()
{
    // Built on the first call and kept until the program ends, so references and iterators into it
    // stay valid. The items of Export_ComboBox must keep the order of the page's getExportJobs,
    // which pairs jobs with items by position.
    static const std::vector<Row> rows {
        { K::title, "Import", "IMPORT", nullptr, nullptr },
        { K::group, "", "", nullptr, nullptr },
        { K::button, "Import", "Import_Button", nullptr, nullptr },
        { K::title, "Export", "EXPORT", nullptr, nullptr },
        { K::group, "", "", nullptr, nullptr },
        { K::combo, "Export_ComboBox", "Type", "Current Preset,All Preset,Current Pages,Global Data", "Current Preset" },
        { K::button, "Export", "Export_Button", nullptr, nullptr },
        { K::title, "Erase", "ERASE", nullptr, nullptr },
        { K::group, "", "", nullptr, nullptr },
        { K::combo, "Erase_ComboBox", "Type", "All Pages,Global", "Global" },
        { K::button, "Erase", "Erase_Button", nullptr, nullptr },
        { K::title, "Synchronization", "SYNCHRONIZATION", nullptr, nullptr },
        { K::group, "Synchronization Status", "Synchronization Status", nullptr, nullptr },
        { K::combo, "Sync_Mode_ComboBox", "Mode", "INT,SYNC IN,MIDI IN,USB IN", "INT" },
        { K::combo, "Sync_output_ComboBox", "Output", "1 PPQ,2 PPQ,4 PPQ,24 PPQ,48 PPQ", "24 PPQ" },
        { K::combo, "Sync_StartOn_ComboBox", "Start On", "GATE,CLOCK", "GATE" },
        { K::group, "Clock Out", "Clock Out", nullptr, nullptr },
        { K::combo, "Sync_port_ComboBox", "Port", "OFF,U", "OFF" },
        { K::title, "Scale Settings", "SCALE SETTINGS", nullptr, nullptr },
        { K::group, "Scale", "Scale", nullptr, nullptr },
        { K::combo, "Scale_Scale_ComboBox", "Scale",
          "USER,OFF,MAJ,MIN,DORIAN,PHRYGN,LYDIAN,MIXOLYD,LOCRIAN,WHOLE T,MIN7,DIM7,OCT W H,OCT H W,MAJ PENT,MIN PENT,INVERT", "OFF" },
        { K::combo, "Scale_ScaleBase_ComboBox", "Scale Base", "C,Db,D,Eb,E,F,Gb,G,Ab,A,Bb,B", "C" },
        { K::group, "Transpose", "Transpose", nullptr, nullptr },
        { K::combo, "Transpose_Mode_ComboBox", "Mode",
          "OFF,CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16,TRACK,"
          "CH: 1-4,CH: 2-5,CH: 3-6,CH: 4-7,CH: 5-8,CH: 6-9,CH: 7-10,CH: 8-11,CH: 9-12,CH: 10-13,CH: 11-14,CH: 12-15,CH: 13-16",
          "OFF" },
        { K::group, "Trigger", "Trigger", nullptr, nullptr },
        { K::combo, "Trigger_Mode_ComboBox", "Mode",
          "OFF,CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16", "OFF" },
        { K::title, "Quantization", "QUANTIZATION", nullptr, nullptr },
        { K::group, "", "", nullptr, nullptr },
        { K::combo, "Quantization_Mode_ComboBox", "Mode", "96,t32,32,t16,16,t8,8,t4,4,t2,2,t1bar,1bar,t2bar,2bar,4bar", "2" },
        { K::combo, "Quantization_Mixer_ComboBox", "Mixer", "OFF,ON", "OFF" },
        { K::title, "Track Settings", "TRACK SETTINGS", nullptr, nullptr },
        // One track; the constructor repeats these rows for tracks 1 to 4.
        { K::group, "Track#", "Track#", nullptr, nullptr },
        { K::combo, "Track#_Mode_ComboBox", "Mode", "CHORD,DRUM", "CHORD" },
        { K::combo, "Track#_Port_ComboBox", "Port", "U,IN", "U" },
        { K::combo, "Track#_Channel_ComboBox", "Channel", channels16, "CH 1" },
        { K::lineBreak, "", "", nullptr, nullptr },
        { K::combo, "Track#_MidiCtrlAlpha_ComboBox", "MIDI Ctrl Alpha", midiControls, "OFF" },
        { K::slider, "Track#_MidiCtrlAlpha_Slider", "Value", nullptr, nullptr },
        { K::combo, "Track#_MidiCtrlBeta_ComboBox", "MIDI Ctrl Beta", midiControls, "OFF" },
        { K::slider, "Track#_MidiCtrlBeta_Slider", "Value", nullptr, nullptr },
    };
    return rows;
}

PloverTrackloomV010000Panel::PloverTrackloomV010000Panel (PloverPanelListener& pageCallbacks) : PloverPanel (pageCallbacks)
{
    const auto& rows = getRows();
    // Only names are searched, not texts. The line break in the track block has an empty name but
    // lies after this point, so it is repeated as well.
    const auto trackStart = std::find_if (rows.begin(), rows.end(), [] (const Row& r)
                                          { return juce::String (r.name).contains ("#"); });

    // Adds the widget of one row. The switch has no default: a new kind builds nothing until it
    // gets a case here.
    auto build = [this] (const Row& r, int track)
    {
        const auto name = forTrack (r.name, track);
        const auto text = forTrack (r.text, track);

        switch (r.kind)
        {
            case K::title:     addTitle (name, text); break;
            case K::group:     addGroup (name, text); break;
            case K::lineBreak: addLineBreak(); break;
            case K::combo:     addCombo (name, text, text, r.choices, r.initial); break;
            // The value spans 0 to 127, the range of a MIDI data byte.
            case K::slider:    addSlider (name, text, text, 0, 127, 0, false); break;
            case K::button:    addButton (name, text); break;
        }
    };

    // Track 0 is only a filler: none of these rows holds a "#", so the number never shows.
    for (auto r = rows.begin(); r != trackStart; ++r)
        build (*r, 0);

    // Track by track, so that a track's widgets stay together after its group caption: 9 rows for
    // 4 tracks make 36 additions, eight of them sliders.
    for (int track = 1; track <= 4; ++track)
        for (auto r = trackStart; r != rows.end(); ++r)
            build (*r, track);
}

PloverTrackloomV010000Panel::~PloverTrackloomV010000Panel() = default;
} // namespace Solvane
