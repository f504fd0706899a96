/*
 * Builds the device settings page and lays it out again whenever resized() runs. The constructor
 * makes the controls once, binds most of them to the parameter state and keeps pointers to those
 * the layout needs later. resized() then places these same controls from top to bottom, looking
 * most of them up by parameter and reading PadBank to decide which eight pads appear. Row labels
 * are matched to rows by order alone, so the rowLabel() calls in the constructor and the
 * nextLabel() calls in resized() have to change together.
 */
#include "SiskinDeviceSettingsV010000.h"

namespace Solvane
{
using namespace Siskin;

namespace
{
    // These strings are built during static initialisation, so a page must not be constructed from
    // another file's static initialiser. A comma separates the choices, and position matters: the
    // rule on ArpSwitch tests for 1, which is ON in "OFF,ON".
    const juce::String channels ("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    const juce::String offOn ("OFF,ON");
    const juce::String midiOut ("OFF,Dout,USB,Both");

    // The order is top, right, bottom, left, so 118 pixels stay free to the left of each control.
    // With 4 above and below, a combo box of 20 takes 28 pixels of height and a slider of 62 takes
    // 70.
    const juce::FlexItem::Margin controlMargin (4.0f, 0.0f, 4.0f, 118.0f);
    constexpr int comboWidth = 102, comboHeight = 20, favouriteButtonHeight = 28, sliderHeight = 62;
} // namespace

// One comma-separated list spread over adjacent literals, which the language joins without adding
// anything. Each line but the last must therefore end in a comma, or the last name of one line
// would fuse with the first of the next.
const char* const SiskinDeviceSettingsV010000::keyboardSounds =
    "Piano 1,Piano 2,Piano 3,Honky-Tonk,E.Piano 1,E.Piano 2,Harpsichord,Clavinet,Celesta,Glockenspiel,Music Box,Vibraphone,"
    "Marimba,Xylophone,Tubular Bells,Dulcimer,Organ 1,Organ 2,Organ 3,Church Organ,Reed Organ,Accordion,Harmonica,Bandoneon,"
    "Nylon Guitar,Steel Guitar,Jazz Guitar,Clean Guitar,Guitar Mutes,Overdriven Guitar,Distortion Guitar,Guitar Hoarmonics,"
    "Acoustic Bass,Fingered Bass,Picked Bass,Fretless Bass,Slap Bass 1,Slap Bass 2,Synth Bass 1,Synth Bass 2,Violin,Viola,"
    "Cello,Contrabass,Tremolo Strings,Pizzicato,Harp,Timpani,Strings,Slow Strings,Synth Strings 1,Synth Strings 2,Chori Aahs,"
    "Voice Oohs,Synth Vox,Orchestra Hit,Trumpet,Trombone,Tuba,Mute Trumpet,French Horn,Brass,Synth Brass 1,Synth Brass 2,"
    "Soprano Sax,Alto Sax,Tenor Sax,Baritone Sax,Oboe,English Horn,Bassoon,Clarinet,Piccolo,Flute,Recorder,Pan Flute,"
    "Blown Chiff,Shakuhachi,Whistle,Ocarina,Square Wave,Saw Wave,Synth Calliope,Chiff Lead,Charang,Solo Vox,5th Saw Wave,"
    "Bass & Lead,Fantasia,Warm Pad,Poly Synth,Space Voice,Bowed Glass,Metal Pad,Halo Pad,Sweep Pad,Ice Rain,Soundtrack,"
    "Crystal,Atmosphere,Brightness,Goblin,Echo Drops,Star Theme,Sitar,Banjo,Shamisen,Koto,Kakimba,Bagpipe,Fiddle,Shenai,"
    "Tinkle Bell,Agogo,Steel Drum,Wood Block,Taiko Drum,Melodic Tom,Synth Drum,Reverse Cymbal,Fret Noise,Breath Noise,"
    "Seashore,Bird,Telephone,Helicopter,Applause,Gunshot";

// Joins the names in item order, so a name's position is its item number. The result has the form
// the combo boxes take for their choices.
juce::String SiskinDeviceSettingsV010000::noteNames()
{
    static const char* const pitches[] { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
    juce::StringArray names;

    // The remainder picks the pitch and the quotient the octave, counted from -2. Item 60 gives 60
    // % 12 = 0 and 60 / 12 - 2 = 3, so "C3"; item 127 gives 7 and 8, so "G8".
    for (int i = 0; i < 128; ++i)
        names.add (juce::String (pitches[i % 12]) + juce::String (i / 12 - 2));

    return names.joinIntoString (",");
}

SiskinDeviceSettingsV010000::SiskinDeviceSettingsV010000 (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                          ParameterState* stateToUse)
    : SiskinSettingsPanel (environmentToUse, deviceToUse, stateToUse)
{
    // Makes the label of a whole row and remembers it in creation order. Labels of single controls
    // bypass this helper, so they never shift the sequence resized() walks through.
    const auto rowLabel = [this] (const juce::String& text) -> juce::Label&
    {
        auto& l = makeLabel (text);
        rowLabels.add (&l);
        return l;
    };

    // The control's own label is made here and passed straight on with the box; this page keeps no
    // pointer to it.
    const auto combo = [this] (Parameter p, const juce::String& name, const juce::String& choices,
                               const juce::String& labelText, const juce::String& labelName = {}) -> juce::ComboBox&
    {
        return makeComboBox (p, name, choices, &makeLabel (labelText, labelName));
    };

    globalTitle = &makeLabel ("GLOBAL SETTINGS", {}, true);
    rowLabel ("Transpose");
    combo (PitchBandRang, "PitchBandRangeComboBox", "0,1,2,3,4,5,6,7,8,9,10,11,12", "Pitch Band Range", "PitchBandRange");
    rowLabel ("Output");
    combo (Gate, "GateComboBox", "V-trig 5V,V-trig 10V,S-trig", "Gate");
    rowLabel ("Thru");
    combo (Din2USB, "Din2USBComboBox", offOn, "Din To USB", "Din2USB");
    combo (Din2Dout, "Din2DoutComboBox", offOn, "Din To Dout", "Din2Dout");
    combo (Dout2USB, "USB2DoutComboBox", offOn, "USB To Dout", "USB2Dout");
    rowLabel ("MidiOut");
    combo (MidiOutClock, "MidiOutComboBox", midiOut, "Clock", "MidiOutClock");
    combo (MidiOutArpNote, "MidiOutArpComboBox", midiOut, "ARP Note", "MidiOutArp");
    rowLabel ("LEDS");
    makeSlider (Luminance, "LedsSlider", 0, 255, &makeLabel ("Luminance"));

    favouritesTitle = &makeLabel ("FAVOURITES SETTINGS", "FavouritesTitle", true);
    rowLabel ("Favourites");
    // Not bound: it keeps the person's last choice, which only travels with Read and Send.
    favouritesBox = &makeComboBox (FavouriteIndex, "FavouritesComboBox",
                                   "Favourite 1,Favourite 2,Favourite 3,Favourite 4,Favourite 5,Favourite 6,Favourite 7,Favourite 8",
                                   nullptr, false);
    makeButton (FavouriteRead, "Read", "FavouritesReadButton");
    makeButton (FavouriteSend, "Send", "FavouritesSendButton");
    rowLabel ("Channel");
    combo (PadMidiChannel, "PadMidiChannelComboBox", channels, "Pad");
    combo (KeyBoardMidiChannel, "KeybedMidiChannelComboBox", channels, "KeyBoard/Controls");
    // This text and "Output" each occur twice among the row labels, so a row can't be identified
    // by its text, only by its place in the sequence.
    rowLabel ("Transpose");
    combo (Transpose, "TransposeComboBox", "-12,-11,-10,-9,-8,-7,-6,-5,-4,-3,-2,-1,0,1,2,3,4,5,6,7,8,9,10,11,12", "Transpose");
    combo (Octave, "OctaveComboBox", "-4,-3,-2,-1,0,1,2,3,4", "Octave");
    rowLabel ("Output");
    combo (CVType, "CvTypeComboBox", "V/OCT,HZ-V", "CV Type");
    rowLabel ("Sound");
    combo (KeyBoardSound, "KeybedSoundComboBox", keyboardSounds, "KeyBoard Sound");
    combo (PadSound, "padSoundComboBox", "Standard,Room,Power,Electronic,TR-808,Jazz,Brush,Orchestra,SFX,CM-64/32 Set", "Pad Sound");

    arpTitle = &makeLabel ("ARPEGGIATOR SETTINGS", {}, true);
    combo (ArpSwitch, "ArpeggiatorSwitchComboBox", offOn, "Arpeggiator");
    combo (ArpTimeDiv, "ArpTimeDivComboBox", "1/4,1/4T,1/8,1/8T,1/16,1/16T,1/32,1/32T", "TimeDiv");
    combo (ArpOctave, "ArpOctaveComboBox", "OCT 1,OCT 2,OCT 3,OCT 4", "Octave");
    combo (ArpTempoTaps, "ArpTempoTapsComboBox", "2,3,4", "TempoTaps", "Tempo Taps");
    combo (ArpClock, "ArpClockComboBox", "Internal,MIDI,USB", "Clock");
    combo (ArpMode, "ArpModeComboBox", "UP,DOWN,EXCL,INCL,ORDR,RAND", "Mode");
    makeSlider (ArpTempo, "ArpTempoSlider", 20, 300, &makeLabel ("Tempo"));
    combo (ArpLatch, "ArpLatchComboBox", offOn, "Latch");
    combo (ArpSwing, "ArpSwingComboBox", "OFF,50%,55%,57%,59%,61%,64%,67%,70%,73%,75%", "Swing");
    combo (ArpTrigger, "ArpTriggerModeComboBox", "Free Start,Step Aligned", "Trigger Mode", "TriggerMode");

    // Ties the arpeggiator settings to ArpSwitch being 1. The loop relies on ArpTimeDiv to
    // ArpTrigger being consecutive in the enumeration, with ArpSwitch outside that range. It has
    // to follow the creation of these controls, because control() looks them up; the current value
    // is passed along as the starting state.
    for (int p = ArpTimeDiv; p <= ArpTrigger; ++p)
        coordinator.bindEnabled (ArpSwitch, 1, control ((Parameter) p), valueOf (ArpSwitch));

    padTitle = &makeLabel ("PAD SETTINGS", {}, true);
    combo (PadBank, "padBankComboBox", "Bank A,Bank B", "BANK");

    // Indices 0 to 7 are bank A and 8 to 15 bank B. For k = 10, n is 3 and the bank is B, so the
    // names start with "Knob3BankB" and the parameter is PAD1BankANote + 30. The names say "Knob"
    // although the controls belong to pads.
    for (int k = 0; k < 16; ++k)
    {
        const int n = k % 8 + 1;
        const juce::String bank (k < 8 ? "A" : "B");
        const auto base = "Knob" + juce::String (n) + "Bank" + bank;

        // Title and note box are appended in the same pass, so index k means the same pad in both
        // arrays. resized() depends on that.
        padTitles.add (&makeLabel ("Pad" + juce::String (n) + " - Bank " + bank, base + "Title"));
        // The note parameters of neighbouring pads lie three apart in the enumeration, hence the
        // factor 3.
        padNoteBoxes.add (generatePadNoteComboBox (PAD1BankANote + 3 * k, base + "NoteComboBox", &makeLabel ("Note", base + "Note")));
    }

    // The layout shows the chosen bank; this rule only starts the relayout when PadBank changes.
    coordinator.bindVisible (PadBank, 0, padNoteBoxes[0], valueOf (PadBank));

    resetTitle = &makeLabel ("Reset", {}, false);
    makeButton (FactoryReset, "FactoryReset", "FactoryResetButton");
}

SiskinDeviceSettingsV010000::~SiskinDeviceSettingsV010000() = default;

juce::ComboBox* SiskinDeviceSettingsV010000::generatePadNoteComboBox (int parameter, juce::String name, juce::Label* label)
{
    // The list is built on the first call and shared by the boxes made after it, instead of
    // joining 128 names for each pad.
    static const auto notes = noteNames();
    return &makeComboBox ((Parameter) parameter, name, notes, label);
}

void SiskinDeviceSettingsV010000::resized()
{
    // The scroll position is kept before beginLayout() starts a new arrangement, and
    // finishLayout() closes it after the last row. Rows appear in the order they are added between
    // the two.
    keepScrollPosition();
    beginLayout();

    using Align = juce::FlexBox::AlignItems;
    // Pairs a parameter's existing control with its size and margin. Nothing is created here, so
    // the layout can run any number of times.
    const auto c = [this] (Parameter p, int width = comboWidth, int height = comboHeight) -> Control
    {
        return { control (p), width, height, controlMargin };
    };
    const auto sliderControl = [&] (Parameter p) { return c (p, comboWidth, sliderHeight); };
    // Restarts at the first row label on each layout. Each nextLabel() call uses up one label, and
    // the ten calls below match the ten rowLabel() calls in the constructor, so a labelled row
    // added or moved here needs the same change there.
    int row = 0;
    const auto nextLabel = [&] { return rowLabels[row++]; };

    addTitle (*globalTitle);
    addRow (nextLabel(), { c (PitchBandRang) }, Align::flexStart);
    addRow (nextLabel(), { c (Gate) }, Align::flexStart);
    addRow (nextLabel(), { c (Din2USB), c (Din2Dout), c (Dout2USB) }, Align::flexStart);
    addRow (nextLabel(), { c (MidiOutClock), c (MidiOutArpNote) }, Align::flexStart);
    addRow (nextLabel(), { sliderControl (Luminance) }, Align::flexStart);

    addTitle (*favouritesTitle);
    // The favourites box comes from its stored pointer, while the two buttons are looked up by
    // parameter and given a height of 28 instead of the combo box's 20.
    addRow (nextLabel(), { { favouritesBox, comboWidth, comboHeight, controlMargin },
                           c (FavouriteRead, comboWidth, favouriteButtonHeight), c (FavouriteSend, comboWidth, favouriteButtonHeight) },
            Align::flexStart);
    addRow (nextLabel(), { c (PadMidiChannel), c (KeyBoardMidiChannel) }, Align::flexStart);
    addRow (nextLabel(), { c (Transpose), c (Octave) }, Align::flexStart);
    addRow (nextLabel(), { c (CVType) }, Align::flexStart);
    addRow (nextLabel(), { c (KeyBoardSound), c (PadSound) }, Align::flexStart);

    addTitle (*arpTitle);
    // From here on rows pass nullptr or their own title. The ten row labels are used up by now, so
    // nextLabel() would run past the end of the array.
    addRow (nullptr, { c (ArpSwitch) }, Align::flexStart);
    addRow (nullptr, { c (ArpTimeDiv), c (ArpOctave), c (ArpTempoTaps), c (ArpClock), c (ArpMode), sliderControl (ArpTempo),
                       c (ArpLatch), c (ArpSwing), c (ArpTrigger) },
            Align::flexStart);

    addTitle (*padTitle);
    addRow (nullptr, { c (PadBank) }, Align::flexStart);

    // Any value other than 0 counts as bank B, which keeps the index arithmetic below within the
    // 16 pads.
    const int shownBank = valueOf (PadBank) != 0 ? 1 : 0;

    for (int k = shownBank * 8; k < shownBank * 8 + 8; ++k)
    {
        // Visibility is set here for the title and the box, since the rule on PadBank names only
        // the first note box and the others may still be hidden from the previous layout.
        padTitles[k]->setVisible (true);
        padNoteBoxes[k]->setVisible (true);
        addRow (padTitles[k], { { padNoteBoxes[k], comboWidth, comboHeight, controlMargin } }, Align::center);
    }

    // Covers the other eight pads: with bank B shown, (1 - 1) * 8 gives 0 to 7. They get no row,
    // so without hiding them they would stay on screen at their old positions.
    for (int k = (1 - shownBank) * 8; k < (1 - shownBank) * 8 + 8; ++k)
    {
        padTitles[k]->setVisible (false);
        padNoteBoxes[k]->setVisible (false);
    }

    addTitle (*resetTitle);
    addRow (nullptr, { c (FactoryReset) }, Align::flexStart);

    finishLayout();
}
} // namespace Solvane
