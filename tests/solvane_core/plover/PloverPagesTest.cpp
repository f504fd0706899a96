/*
 * Drives three device pages through their JUCE widgets and checks both directions of traffic.
 * Tables of expected widgets are compared with each page's panel, then edits and button clicks go
 * in and the messages collected in environment.sent are compared byte for byte. Replies passed to
 * deliver go the other way: the page must show them and send nothing back. The tests share the
 * fixture's device, its list of sent messages and its queue of prompt answers, so answers are
 * queued before the click that asks and the sent list is cleared before a step is judged.
 */
#include "PloverPagesFixture.h"

using namespace Solvane;

namespace
{
// One expected widget. The kind decides which of the other fields are read; those that don't apply
// are nullptr.
struct WidgetRow
{
    const char* kind; // "title", "caption", "combo", "slider", "button"
    const char* name;
    const char* text;    // label text, or a button's tooltip
    // The whole list joined by commas, compared as one string, so the order of the items counts as
    // much as their wording.
    const char* choices; // combo boxes
    const char* selected;
};

// Shared by the Channel rows. The Trigger row spells its list out because OFF comes before the
// channels there.
const char* const ch16 = "CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16";
const char* const ctl = "DELAY,RATCHET,OFF,PROG CH,AFT TCH,PITCH BEND,CC";

// The Trackloom page's widgets, written out from its documentation (track 1; tracks 2 to 4 alike).
const WidgetRow trackloomRows[] = {
    { "title", "Import", "IMPORT", nullptr, nullptr },
    { "button", "Import", "Import_Button", nullptr, nullptr },
    { "title", "Export", "EXPORT", nullptr, nullptr },
    { "combo", "Export_ComboBox", "Type", "Current Preset,All Preset,Current Pages,Global Data", "Current Preset" },
    { "button", "Export", "Export_Button", nullptr, nullptr },
    { "title", "Erase", "ERASE", nullptr, nullptr },
    { "combo", "Erase_ComboBox", "Type", "All Pages,Global", "Global" },
    { "button", "Erase", "Erase_Button", nullptr, nullptr },
    { "title", "Synchronization", "SYNCHRONIZATION", nullptr, nullptr },
    { "caption", "Synchronization Status", "Synchronization Status", nullptr, nullptr },
    { "combo", "Sync_Mode_ComboBox", "Mode", "INT,SYNC IN,MIDI IN,USB IN", "INT" },
    { "combo", "Sync_output_ComboBox", "Output", "1 PPQ,2 PPQ,4 PPQ,24 PPQ,48 PPQ", "24 PPQ" },
    { "combo", "Sync_StartOn_ComboBox", "Start On", "GATE,CLOCK", "GATE" },
    { "caption", "Clock Out", "Clock Out", nullptr, nullptr },
    { "combo", "Sync_port_ComboBox", "Port", "OFF,U", "OFF" },
    { "title", "Scale Settings", "SCALE SETTINGS", nullptr, nullptr },
    { "caption", "Scale", "Scale", nullptr, nullptr },
    { "combo", "Scale_Scale_ComboBox", "Scale",
      "USER,OFF,MAJ,MIN,DORIAN,PHRYGN,LYDIAN,MIXOLYD,LOCRIAN,WHOLE T,MIN7,DIM7,OCT W H,OCT H W,MAJ PENT,MIN PENT,INVERT", "OFF" },
    { "combo", "Scale_ScaleBase_ComboBox", "Scale Base", "C,Db,D,Eb,E,F,Gb,G,Ab,A,Bb,B", "C" },
    { "caption", "Transpose", "Transpose", nullptr, nullptr },
    { "combo", "Transpose_Mode_ComboBox", "Mode",
      "OFF,CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16,TRACK,CH: 1-4,CH: 2-5,"
      "CH: 3-6,CH: 4-7,CH: 5-8,CH: 6-9,CH: 7-10,CH: 8-11,CH: 9-12,CH: 10-13,CH: 11-14,CH: 12-15,CH: 13-16", "OFF" },
    { "caption", "Trigger", "Trigger", nullptr, nullptr },
    { "combo", "Trigger_Mode_ComboBox", "Mode", "OFF,CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16", "OFF" },
    { "title", "Quantization", "QUANTIZATION", nullptr, nullptr },
    { "combo", "Quantization_Mode_ComboBox", "Mode", "96,t32,32,t16,16,t8,8,t4,4,t2,2,t1bar,1bar,t2bar,2bar,4bar", "2" },
    { "combo", "Quantization_Mixer_ComboBox", "Mixer", "OFF,ON", "OFF" },
    { "title", "Track Settings", "TRACK SETTINGS", nullptr, nullptr },
    { "caption", "Track1", "Track1", nullptr, nullptr },
    { "combo", "Track1_Mode_ComboBox", "Mode", "CHORD,DRUM", "CHORD" },
    { "combo", "Track1_Port_ComboBox", "Port", "U,IN", "U" },
    { "combo", "Track1_Channel_ComboBox", "Channel", ch16, "CH 1" },
    { "combo", "Track1_MidiCtrlAlpha_ComboBox", "MIDI Ctrl Alpha", ctl, "OFF" },
    { "slider", "Track1_MidiCtrlAlpha_Slider", "Value", nullptr, nullptr },
    { "combo", "Track1_MidiCtrlBeta_ComboBox", "MIDI Ctrl Beta", ctl, "OFF" },
    { "slider", "Track1_MidiCtrlBeta_Slider", "Value", nullptr, nullptr },
    { "combo", "Track4_Channel_ComboBox", "Channel", ch16, "CH 1" },
    { "slider", "Track4_MidiCtrlBeta_Slider", "Value", nullptr, nullptr },
};

// The port list and the choices here are those of a page that has not yet been told of another
// operating mode.
const WidgetRow controllerRows[] = {
    { "title", "Import", "IMPORT", nullptr, nullptr },
    { "button", "Import", "Import_Button", nullptr, nullptr },
    { "title", "Export", "EXPORT", nullptr, nullptr },
    { "combo", "Export_ComboBox", "Type", "Current Preset,All Preset", "Current Preset" },
    { "button", "Export", "Export_Button", nullptr, nullptr },
    { "title", "Erase", "ERASE", nullptr, nullptr },
    { "combo", "Erase_ComboBox", "Type", "All Preset", "All Preset" },
    { "button", "Erase", "Erase_Button", nullptr, nullptr },
    { "title", "MIDI Output", "MIDI OUTPUT", nullptr, nullptr },
    { "combo", "MidiOutput_PortCombo", "Port", "U", "U" }, // operating mode USB: "U" alone
    { "title", "Foot Switch", "FOOT SWITCH", nullptr, nullptr },
    { "button", "Foot Switch 1", "Foot Switch_Button", nullptr, nullptr },
    { "button", "Foot Switch 2", "Foot Switch_Button", nullptr, nullptr },
    { "title", "Controller Buttons", "CONTROLLER BUTTONS SECTION", nullptr, nullptr },
    { "title", "Controller Encoder", "CONTROLLER ENCODER SECTION", nullptr, nullptr },
};

// The destination list holds OFF alone because the source starts at OFF; other sources bring more
// items.
const WidgetRow settingsRows[] = {
    { "title", "Operating mode", "OPERATING MODE", nullptr, nullptr },
    { "caption", "Operating mode Status", "Operating Mode Status", nullptr, nullptr },
    { "combo", "operating_mode", "Mode", "USB,STDL,MIXED", "USB" },
    { "title", "MIDI Through Settings", "MIDI THROUGH SETTINGS", nullptr, nullptr },
    { "caption", "MIDI Through", "MIDI Through", nullptr, nullptr },
    { "combo", "midi_throught_source", "Source", "OFF,MIDI IN,USB IN", "OFF" },
    { "combo", "midi_throught_destination", "Destination", "OFF", "OFF" },
    { "title", "Foot Switch", "FOOT SWITCH", nullptr, nullptr },
    { "combo", "foot_switch_1", "Foot Switch 1", "CTRL,TQX", "CTRL" },
    { "combo", "foot_switch_2", "Foot Switch 2", "CTRL,TQX", "CTRL" },
    { "title", "LEDS", "LEDS", nullptr, nullptr },
    { "slider", "Luminosity", "Luminosity", nullptr, nullptr },
    { "title", "Factory Reset", "FACTORY RESET", nullptr, nullptr },
    { "button", "Factory Reset", "", nullptr, nullptr },
};

// Finds the label that was attached to a control, by the attachment and not by name, since several
// captions share a text such as "Mode" or "Value". Looks at direct children of the panel and gives
// nullptr when no label is attached.
juce::Label* captionOf (juce::Component& panel, juce::Component& control)
{
    for (auto* child : panel.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            if (label->getAttachedComponent() == &control)
                return label;
    return nullptr;
}

// Checks a table row by row; N is deduced, so rows can be added freely. It must return void
// because the ASSERT macros return from it. A failed ASSERT ends this table, but the calling test
// carries on with its own checks.
template <size_t N>
void expectWidgets (PloverPanel& panel, const WidgetRow (&rows)[N])
{
    for (const auto& r : rows)
    {
        // Wrapped in juce::String so that the comparisons below look at the text and not at
        // pointers.
        const juce::String kind (r.kind), name (r.name);
        // Names the row in a failure message, since the line number is the same for each row of a
        // kind.
        SCOPED_TRACE (name);

        if (kind == "title" || kind == "caption")
        {
            auto* label = panel.getLabel (name);
            ASSERT_NE (label, nullptr);
            EXPECT_EQ (label->getText(), juce::String (r.text));
            // This is the label's own visible flag, so it can be true although the page is not on
            // screen.
            EXPECT_TRUE (label->isVisible());
        }
        else if (kind == "combo")
        {
            auto* combo = panel.getCombo (name);
            ASSERT_NE (combo, nullptr);
            juce::StringArray items;
            for (int i = 0; i < combo->getNumItems(); ++i)
                items.add (combo->getItemText (i));
            // One comparison covers number, order and wording of the items.
            EXPECT_EQ (items.joinIntoString (","), juce::String (r.choices));
            EXPECT_EQ (combo->getText(), juce::String (r.selected));
            // Ids start at 1 because JUCE takes id 0 to mean that nothing is selected.
            EXPECT_EQ (combo->getItemId (0), 1);
            auto* caption = captionOf (panel, *combo);
            ASSERT_NE (caption, nullptr);
            EXPECT_EQ (caption->getText(), juce::String (r.text));
        }
        else if (kind == "slider")
        {
            // Visibility is not checked for sliders, because a row may name a knob that starts
            // hidden, such as Track1_MidiCtrlAlpha_Slider.
            auto* slider = panel.getSlider (name);
            ASSERT_NE (slider, nullptr);
            EXPECT_EQ (slider->getSliderStyle(), juce::Slider::Rotary);
            EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxRight);
            EXPECT_EQ (slider->getTextBoxWidth(), 40);
            EXPECT_EQ (slider->getTextBoxHeight(), 24);
            EXPECT_EQ (slider->getInterval(), 1.0);
            auto* caption = captionOf (panel, *slider);
            ASSERT_NE (caption, nullptr);
            EXPECT_EQ (caption->getText(), juce::String (r.text));
        }
        else
        {
            // Any kind not matched above ends up here, so a misspelt kind is looked up as a
            // button. The name doubles as the button's text and the row's text is its tooltip.
            auto* button = dynamic_cast<juce::TextButton*> (panel.getButton (name));
            ASSERT_NE (button, nullptr);
            EXPECT_EQ (button->getButtonText(), name);
            EXPECT_EQ (button->getTooltip(), juce::String (r.text));
            // Both toggle states are checked, as JUCE keeps a separate text colour for each.
            EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colour (0xFFFFB608));
            EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId), juce::Colour (0xFFFFB608));
        }
    }
}

// Counts direct children of type T, subclasses included; widgets nested deeper are not counted.
template <typename T>
int countChildren (juce::Component& c)
{
    int n = 0;
    for (auto* child : c.getChildren())
        n += dynamic_cast<T*> (child) != nullptr ? 1 : 0;
    return n;
}
} // namespace

//==============================================================================
class PloverPageWidgets : public PloverPagesFixture
{
};

// The table spells out track 1 and samples track 4, so the counts after it are what catches a
// missing or surplus widget on the other tracks.
TEST_F (PloverPageWidgets, TrackloomWidgetsAsDocumented)
{
    auto& panel = trackloom().getPanel();
    expectWidgets (panel, trackloomRows);

    // 32 combo captions, 8 knob captions, 7 titles and 9 section captions (Synchronization Status,
    // Clock Out, Scale, Transpose, Trigger and Track1 to Track4) make 56.
    EXPECT_EQ (countChildren<juce::Label> (panel), 56);
    // 12 lists for the page as a whole plus 5 for each of 4 tracks: mode, port, channel and the
    // two MIDI controls.
    EXPECT_EQ (countChildren<juce::ComboBox> (panel), 32);
    EXPECT_EQ (countChildren<juce::Slider> (panel), 8);
    EXPECT_EQ (countChildren<juce::TextButton> (panel), 3);

    // The eight value knobs start hidden, captions with them; every title is 18 pixels, plain.
    for (int t = 1; t <= 4; ++t)
        for (auto which : { "Alpha", "Beta" })
        {
            // Builds names such as "Track1_MidiCtrlAlpha_Slider", two for each track.
            auto* knob = panel.getSlider ("Track" + juce::String (t) + "_MidiCtrl" + which + "_Slider");
            ASSERT_NE (knob, nullptr);
            EXPECT_FALSE (knob->isVisible());
            EXPECT_FALSE (captionOf (panel, *knob)->isVisible());
        }
    for (auto title : { "Import", "Export", "Erase", "Synchronization", "Scale Settings", "Quantization", "Track Settings" })
        EXPECT_EQ (panel.getLabel (title)->getFont().getHeight(), 18.0f) << title;
}

TEST_F (PloverPageWidgets, ControllerWidgetsAsDocumented)
{
    auto& panel = controller().getPanel();
    expectWidgets (panel, controllerRows);

    // Buttons are fetched by an index from 0 but labelled from 1, so the first and last of each
    // group are checked for an offset error: 15 shows "16" and 31 is named "32".
    EXPECT_EQ (panel.getControllerButton (0).getButtonText(), "1");
    EXPECT_EQ (panel.getControllerButton (15).getButtonText(), "16");
    EXPECT_EQ (panel.getEncoderButton (0).text, "1");
    EXPECT_EQ (panel.getEncoderButton (31).getName(), "32");
    EXPECT_EQ (panel.getControllerButton (3).findColour (juce::TextButton::textColourOffId), juce::Colour (0xFFFFB608));
}

TEST_F (PloverPageWidgets, DeviceSettingsWidgetsAsDocumented)
{
    auto& panel = settings().getPanel();
    expectWidgets (panel, settingsRows);

    auto* luminosity = panel.getSlider ("Luminosity");
    EXPECT_EQ (luminosity->getMinimum(), 0.0);
    EXPECT_EQ (luminosity->getMaximum(), 15.0);
    // The knob starts at the top of its range, not at 0.
    EXPECT_EQ (luminosity->getValue(), 15.0);
    EXPECT_NE (panel.getLabel ("Foot Switch")->getFont().getHeight(), 18.0f); // the one title in the default font
}

//==============================================================================
// Each edit of a page, one table row: the widget, the choice (or knob value), the bytes after the
// header and the description.
class PloverPageEdits : public PloverPagesFixture
{
protected:
    // Makes an edit as a user would. A name that is no combo box is taken for a slider, and the
    // choice is then read as a number, so "33" sets 33.0. The synchronous notification runs the
    // listeners before this returns. The choice must differ from what the widget shows, because
    // JUCE does not notify for an unchanged value.
    void choose (PloverPanel& panel, const juce::String& name, const juce::String& choice)
    {
        if (auto* combo = panel.getCombo (name))
        {
            const auto index = itemsOf (*combo).indexOf (choice);
            // indexOf gives -1 for a missing item, which would otherwise clear the selection. The
            // ASSERT leaves this helper, not the test that called it.
            ASSERT_GE (index, 0) << name << " lacks " << choice;
            combo->setSelectedItemIndex (index, juce::sendNotificationSync);
        }
        else
        {
            auto* slider = panel.getSlider (name);
            ASSERT_NE (slider, nullptr) << name;
            slider->setValue (choice.getDoubleValue(), juce::sendNotificationSync);
        }
    }
};

// The rows run in order against one device and build on each other. Track2's knob is set to 33
// first, and the later CC row expects that value, 0x21, in its message. The source is changed
// after the destinations it offers have been chosen, and the operating mode comes last because
// STDL takes the "U" items out of port lists used earlier.
TEST_F (PloverPageEdits, EveryPageSendsTheExactMessage)
{
    // Every value read, as after a whole sync: a message that would carry one never read does not go.
    for (const auto& p : Solvane::Plover::parameters())
        device.getValuesOrigin().markRead (p.key);
    deliver (plover ({ 0x1F, 0x02 })); // MIXED: every port is on offer
    deliver (plover ({ 0x1E, 0x01 })); // MIDI IN: every destination is on offer
    environment.sent.clear();

    const struct
    {
        // Index into panels below: 0 Trackloom, 1 controller, 2 settings.
        int page;
        const char* widget;
        // An item's text, or a number as text when the widget is a knob.
        const char* choice;
        // Parameter first, then for track settings the track counted from 0, then the value.
        // Values need not be list positions: USER heads the scale list but goes as 0x7F, so INVERT
        // at position 16 goes as 0x0F. For the MIDI controls a 1 precedes a fixed choice (RATCHET
        // gives 01 7B), while a 0 precedes the knob's value under CC.
        Bytes bytes; // after 00 6A 3C 7F 64
        const char* description;
    } cases[] = {
        { 0, "Sync_Mode_ComboBox", "USB IN", { 0x20, 0x03 }, "Synchronization Mode" },
        { 0, "Sync_output_ComboBox", "48 PPQ", { 0x18, 0x04 }, "Synchronization Output" },
        { 0, "Sync_StartOn_ComboBox", "CLOCK", { 0x17, 0x01 }, "Synchronization Start On" },
        { 0, "Sync_port_ComboBox", "U AB", { 0x21, 0x07 }, "Synchronization Clock Out Port" },
        { 0, "Scale_Scale_ComboBox", "USER", { 0x23, 0x7F }, "Scale" },
        { 0, "Scale_Scale_ComboBox", "INVERT", { 0x23, 0x0F }, "Scale" },
        { 0, "Scale_ScaleBase_ComboBox", "B", { 0x24, 0x0B }, "Scale Base" },
        { 0, "Transpose_Mode_ComboBox", "CH: 13-16", { 0x25, 0x1E }, "Scale Transpose Enable" },
        { 0, "Trigger_Mode_ComboBox", "CH 16", { 0x26, 0x10 }, "Scale Trigger Enable" },
        { 0, "Quantization_Mode_ComboBox", "4bar", { 0x27, 0x0F }, "Quantization Mode" },
        { 0, "Quantization_Mixer_ComboBox", "ON", { 0x28, 0x01 }, "Quantization Mixer" },
        { 0, "Track3_Mode_ComboBox", "DRUM", { 0x29, 0x02, 0x01, 0x00 }, "Track3 Mode" },
        { 0, "Track1_Port_ComboBox", "IN", { 0x2A, 0x00, 0x00, 0x00 }, "Track1 Port" },
        { 0, "Track4_Port_ComboBox", "U B", { 0x2A, 0x03, 0x06, 0x00 }, "Track4 Port" },
        { 0, "Track2_Channel_ComboBox", "CH 10", { 0x2B, 0x01, 0x09, 0x00 }, "Track2 Channel" },
        { 0, "Track2_MidiCtrlAlpha_ComboBox", "RATCHET", { 0x2C, 0x01, 0x01, 0x7B, 0x00 }, "Track2 MIDI Control Alpha" },
        { 0, "Track2_MidiCtrlAlpha_Slider", "33", { 0x2C, 0x01, 0x00, 0x21, 0x00 }, "Track2 MIDI Control Alpha Slider" },
        { 0, "Track2_MidiCtrlAlpha_ComboBox", "CC", { 0x2C, 0x01, 0x00, 0x21, 0x00 }, "Track2 MIDI Control Alpha" },
        { 0, "Track3_MidiCtrlBeta_ComboBox", "PITCH BEND", { 0x2D, 0x02, 0x01, 0x7F, 0x00 }, "Track3 MIDI Control Beta" },
        { 0, "Track4_MidiCtrlBeta_Slider", "127", { 0x2D, 0x03, 0x00, 0x7F, 0x00 }, "Track4 MIDI Control Beta Slider" },
        { 1, "MidiOutput_PortCombo", "U AB", { 0x30, 0x07 }, "MIDI Output Port" },
        { 1, "MidiOutput_PortCombo", "A", { 0x30, 0x01 }, "MIDI Output Port" },
        { 2, "foot_switch_1", "TQX", { 0x1B, 0x01 }, "Foot Switch1" },
        { 2, "foot_switch_2", "TQX", { 0x1C, 0x01 }, "Foot Switch2" },
        { 2, "midi_throught_destination", "AB", { 0x1D, 0x0B }, "MIDI Through Destination" },
        { 2, "midi_throught_destination", "F B", { 0x1D, 0x02 }, "MIDI Through Destination" },
        { 2, "midi_throught_source", "USB IN", { 0x1E, 0x02 }, "MIDI Through Source" },
        { 2, "Luminosity", "7", { 0x40, 0x07 }, "Luminosity" },
        { 2, "operating_mode", "STDL", { 0x1F, 0x01 }, "Operating Mode" },
    };

    // The order must match the page numbers in the table.
    PloverPanel* panels[] = { &trackloom().getPanel(), &controller().getPanel(), &settings().getPanel() };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.widget + juce::String (" ") + c.choice);
        // Cleared for each row, so the count of one below belongs to this edit alone.
        environment.sent.clear();
        choose (*panels[c.page], c.widget, c.choice);
        settle();

        // Full SysEx frame: F0, the five header bytes, the row's bytes, F7. Luminosity 7 becomes
        // F0 00 6A 3C 7F 64 40 07 F7.
        Bytes expected { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
        expected.insert (expected.end(), c.bytes.begin(), c.bytes.end());
        expected.push_back (0xF7);

        // Exactly one message, neither a duplicate nor a side effect on another parameter; the
        // index 0 below also relies on it.
        ASSERT_EQ (environment.sent.size(), 1u);
        EXPECT_EQ (sentBytes()[0], expected);
        EXPECT_EQ (environment.sent[0].description, juce::String (c.description));
    }
}

// Edits made during a sync are dropped, and the Export and Erase lists merely pick what their
// buttons will do. The last edit shows that sending does work, so the empty lists before it mean
// something.
TEST_F (PloverPageEdits, NothingIsSentWhileASyncRunsOrForTheActionLists)
{
    device.setStatus (DEVICE_SYNCING);
    choose (trackloom().getPanel(), "Scale_ScaleBase_ComboBox", "D");
    choose (settings().getPanel(), "Luminosity", "3");
    settle();
    EXPECT_TRUE (environment.sent.empty());

    device.setStatus (DEVICE_READY);
    choose (trackloom().getPanel(), "Export_ComboBox", "All Preset");
    choose (trackloom().getPanel(), "Erase_ComboBox", "All Pages");
    choose (controller().getPanel(), "Export_ComboBox", "All Preset");
    settle();
    EXPECT_TRUE (environment.sent.empty());

    choose (trackloom().getPanel(), "Scale_ScaleBase_ComboBox", "E");
    settle();
    // A single message proves that the edits made during the sync were not held back and sent
    // later. E is the fifth note from C, so its value is 4.
    EXPECT_EQ (sentBytes(), std::vector<Bytes> { wire ({ 0x24, 0x04 }) });
}

//==============================================================================
class PloverPageReplies : public PloverPagesFixture
{
};

// Incoming values must reach the widgets without being taken for edits; the check at the end
// covers every reply delivered in the test.
TEST_F (PloverPageReplies, RepliesShowWithoutEcho)
{
    deliver (plover ({ 0x23, 0x7F }));
    // Track and channel both count from 0 in the message, so 02 0C is track 3, CH 13.
    deliver (plover ({ 0x2B, 0x02, 0x0C }));
    // The 00 after the track means CC, so 0x40 becomes the knob's value, 64, and the knob appears.
    deliver (plover ({ 0x2D, 0x03, 0x00, 0x40 }));
    deliver (plover ({ 0x40, 0x05 }));
    deliver (plover ({ 0x1B, 0x01 }));

    auto& t = trackloom().getPanel();
    EXPECT_EQ (t.getCombo ("Scale_Scale_ComboBox")->getText(), "USER");
    EXPECT_EQ (t.getCombo ("Track3_Channel_ComboBox")->getText(), "CH 13");
    EXPECT_EQ (t.getCombo ("Track4_MidiCtrlBeta_ComboBox")->getText(), "CC");
    EXPECT_TRUE (t.getSlider ("Track4_MidiCtrlBeta_Slider")->isVisible());
    EXPECT_EQ (t.getSlider ("Track4_MidiCtrlBeta_Slider")->getValue(), 64.0);
    EXPECT_EQ (settings().getPanel().getSlider ("Luminosity")->getValue(), 5.0);
    EXPECT_EQ (settings().getPanel().getCombo ("foot_switch_1")->getText(), "TQX");

    // What a page shows is what it gives the sync to write; codes it has no widget for read 0.
    EXPECT_EQ (trackloom().getGuiElemMidiValue (0x23), 0x7F);
    // For a track setting the code is the parameter followed by the track from 0: 0x2B02 is the
    // channel of track 3.
    EXPECT_EQ (trackloom().getGuiElemMidiValue (0x2B02), 0x0C);
    EXPECT_EQ (trackloom().getGuiElemMidiValue (0x19), 0);
    EXPECT_EQ (trackloom().getGuiElemMidiValue (0x22), 0);
    EXPECT_EQ (trackloom().getGuiElemMidiValue (0x40), 0); // another page's
    EXPECT_EQ (settings().getGuiElemMidiValue (0x40), 5);

    // A 1 after the track selects a fixed choice, here AFT TCH, which has no value to set, so the
    // knob hides again.
    deliver (plover ({ 0x2D, 0x03, 0x01, 0x7E }));
    EXPECT_EQ (t.getCombo ("Track4_MidiCtrlBeta_ComboBox")->getText(), "AFT TCH");
    EXPECT_FALSE (t.getSlider ("Track4_MidiCtrlBeta_Slider")->isVisible());

    EXPECT_TRUE (environment.sent.empty());
}

// Walks through MIXED, STDL and USB. Each change refills the port lists, and a selection must
// outlive that, even one the new list lacks, without being sent as an edit.
TEST_F (PloverPageReplies, OperatingModeRebuildsPortListsAndSendsNothing)
{
    deliver (plover ({ 0x1F, 0x02 }));
    // In these port values A counts 1, B 2 and U 4, so "U A" is 5 and "AB" is 3.
    deliver (plover ({ 0x2A, 0x01, 0x05 })); // track 2 port "U A"
    deliver (plover ({ 0x30, 0x03 }));       // output "AB"

    auto& t = trackloom().getPanel();
    EXPECT_EQ (itemsOf (*t.getCombo ("Sync_port_ComboBox")).joinIntoString (","), "OFF,A,B,AB,U,U A,U B,U AB");
    EXPECT_EQ (t.getCombo ("Track2_Port_ComboBox")->getText(), "U A");

    deliver (plover ({ 0x1F, 0x01 }));
    EXPECT_EQ (itemsOf (*t.getCombo ("Sync_port_ComboBox")).joinIntoString (","), "OFF,A,B,AB");
    // The track list still has U and IN in STDL, unlike the clock and controller lists, which lose
    // their U items.
    EXPECT_EQ (itemsOf (*t.getCombo ("Track1_Port_ComboBox")).joinIntoString (","), "U,IN,A,B,AB");
    EXPECT_EQ (itemsOf (controller().getPanel().getPortCombo()).joinIntoString (","), "A,B,AB");
    EXPECT_EQ (controller().getPanel().getPortCombo().getText(), "AB"); // kept: "AB" is on offer
    EXPECT_EQ (t.getCombo ("Track2_Port_ComboBox")->getText(), "U A"); // kept, though not on offer

    deliver (plover ({ 0x1F, 0x00 }));
    EXPECT_EQ (itemsOf (controller().getPanel().getPortCombo()).joinIntoString (","), "U");
    EXPECT_EQ (itemsOf (*t.getCombo ("Track4_Port_ComboBox")).joinIntoString (","), "U,IN");

    // Pumping first gives a notification that is still queued the chance to show up as a sent
    // message.
    pumpMessages (50);
    EXPECT_TRUE (environment.sent.empty()); // a rebuilt list writes nothing
}

// The value of a destination that is not yet on offer has to be remembered, otherwise a sync,
// which delivers it before the source, would lose it.
TEST_F (PloverPageReplies, DestinationFollowsTheSourceAndSurvivesTheSyncOrder)
{
    auto& s = settings().getPanel();

    // The sync's order: destination (9, "A") before the source that offers it.
    deliver (plover ({ 0x1D, 0x09 }));
    // 9 has no item yet, so the list shows OFF until the source arrives and brings "A".
    EXPECT_EQ (s.getCombo ("midi_throught_destination")->getText(), "OFF");
    deliver (plover ({ 0x1E, 0x01 }));
    EXPECT_EQ (itemsOf (*s.getCombo ("midi_throught_destination")).joinIntoString (","), "OFF,F A,F B,F AB,A,B,AB");
    EXPECT_EQ (s.getCombo ("midi_throught_source")->getText(), "MIDI IN");
    EXPECT_EQ (s.getCombo ("midi_throught_destination")->getText(), "A");

    // With the source off the shown destination falls back to OFF, whereas a port list keeps a
    // selection it no longer offers.
    deliver (plover ({ 0x1E, 0x00 }));
    EXPECT_EQ (itemsOf (*s.getCombo ("midi_throught_destination")).joinIntoString (","), "OFF");
    EXPECT_EQ (s.getCombo ("midi_throught_destination")->getText(), "OFF");

    pumpMessages (50);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (PloverPageReplies, DefaultsAndFilesShowAndSendNothing)
{
    // Moves the output off its default first, to "1 PPQ", so that "24 PPQ" below can come from the
    // defaults alone.
    deliver (plover ({ 0x18, 0x00 }));
    device.setDefaultValues();
    pumpMessages (50);
    EXPECT_EQ (trackloom().getPanel().getCombo ("Sync_output_ComboBox")->getText(), "24 PPQ");
    EXPECT_EQ (trackloom().getPanel().getCombo ("Track3_Channel_ComboBox")->getText(), "CH 1");
    EXPECT_TRUE (environment.sent.empty());

    // Properties are named by the parameter's hex code and, for track settings, the track counted
    // from 1, unlike the messages. Lists are stored as item text; the "-S" entry holds the knob's
    // number.
    juce::ValueTree tree ("Project");
    // MIXED is the mode that offers the "U A" and "U B" stored below.
    tree.setProperty ("PLOVER-001F", "MIXED", nullptr);
    tree.setProperty ("PLOVER-002A-2", "U A", nullptr);
    tree.setProperty ("PLOVER-0030", "U B", nullptr);
    tree.setProperty ("PLOVER-002C-1-S", 64.0, nullptr);
    ASSERT_TRUE (imp().setDeviceValues (&tree));
    pumpMessages (50);
    EXPECT_EQ (trackloom().getPanel().getCombo ("Track2_Port_ComboBox")->getText(), "U A");
    EXPECT_EQ (controller().getPanel().getPortCombo().getText(), "U B");
    EXPECT_EQ (trackloom().getPanel().getSlider ("Track1_MidiCtrlAlpha_Slider")->getValue(), 64.0);
    EXPECT_EQ (trackloom().getPanel().getSlider ("Track2_MidiCtrlAlpha_Slider")->getValue(), 0.0); // missing: as it was
    EXPECT_TRUE (environment.sent.empty());
}

//==============================================================================
class PloverPageActions : public PloverPagesFixture
{
};

// Becoming visible inside a parent is what sends the mode message. Adding and removing the page
// stands in for switching tabs.
TEST_F (PloverPageActions, ShowingAPageSwitchesTheControllerWhenReady)
{
    juce::Component editor;

    device.setStatus (DEVICE_SYNCING);
    editor.addAndMakeVisible (trackloom());
    // Taken out again so that the next add is a fresh showing, this time with the device ready.
    editor.removeChildComponent (&trackloom());
    EXPECT_TRUE (environment.sent.empty());

    device.setStatus (DEVICE_READY);
    editor.addAndMakeVisible (trackloom());
    editor.removeChildComponent (&trackloom());
    editor.addAndMakeVisible (controller());
    editor.removeChildComponent (&controller());

    // Two showings, two messages: hiding a page sends nothing, and the showing during the sync is
    // not made up for later.
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x0B }), wire ({ 0x0C }) }));
    EXPECT_EQ (sentDescriptions(), juce::StringArray ({ "Trackloom Mode", "Controller Mode" }));
}

TEST_F (PloverPageActions, EraseAsksFirst)
{
    const struct
    {
        int page;
        const char* eraseChoice;
        const char* question;
        int command;
        const char* description;
    } cases[] = {
        { 0, "All Pages", "Are you sure you want to erase all pages?", 0x12, "Earse All Pages" },
        { 0, "Global", "Are you sure you want to erase global data?", 0x10, "Earse Global" },
        { 1, "All Preset", "Are you sure you want to erase all preset?", 0x15, "Earse All Preset" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.question);
        // The casts give both branches one type, as the two panels are different classes; the
        // result is a reference to the panel itself, not a copy.
        PloverPanel& panel = c.page == 0 ? (PloverPanel&) trackloom().getPanel() : (PloverPanel&) controller().getPanel();
        auto* list = panel.getCombo ("Erase_ComboBox");
        // Selected silently, because the click reads the list and the selection by itself is not
        // under test.
        list->setSelectedItemIndex (itemsOf (*list).indexOf (c.eraseChoice), juce::dontSendNotification);

        // Refusing comes first, then confirming, with the same selection, so the answer is the
        // sole difference between silence and an erase.
        for (bool confirm : { false, true })
        {
            environment.sent.clear();
            prompts.shown.clear();
            // Queued before the click, since the question is answered inside the click's handler.
            prompts.okAnswers.push_back (confirm);
            panel.getButton ("Erase")->triggerClick();
            // The click comes as a message; the question, the answer and the erase all follow in its handler.
            ASSERT_TRUE (pumpUntil ([&] { return ! prompts.shown.empty(); })) << "the erase never asked";
            // Compares the end of the message, leaving room for text ahead of the question.
            EXPECT_TRUE (prompts.shown.back().message.endsWith (c.question));
            if (confirm)
            {
                EXPECT_EQ (sentBytes(), std::vector<Bytes> { wire ({ c.command }) });
                EXPECT_EQ (sentDescriptions(), juce::StringArray (c.description));
            }
            else
            {
                EXPECT_TRUE (environment.sent.empty());
            }
        }
    }
}

// "Current Preset" and "All Preset" use the same request on both pages, 0x07 and 0x09. What tells
// them apart is the mode message sent ahead and the number of the job, so both are checked.
TEST_F (PloverPageActions, ExportListItemsStartTheirJobs)
{
    TempFolder folder;
    const struct
    {
        int page;
        const char* item;
        // Job numbers are not list positions: "All Preset" is second in the Trackloom list but job
        // 2, and "Current Pages" is third but job 1.
        int job;
        int request;
        int mode;
    } cases[] = {
        { 0, "Current Preset", 0, 0x07, 0x0B },
        { 0, "All Preset", 2, 0x09, 0x0B },
        { 0, "Current Pages", 1, 0x08, 0x0B },
        { 0, "Global Data", 3, 0x06, 0x0B },
        { 1, "Current Preset", 4, 0x07, 0x0C },
        { 1, "All Preset", 5, 0x09, 0x0C },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.item);
        PloverPanel& panel = c.page == 0 ? (PloverPanel&) trackloom().getPanel() : (PloverPanel&) controller().getPanel();
        auto* list = panel.getCombo ("Export_ComboBox");
        list->setSelectedItemIndex (itemsOf (*list).indexOf (c.item), juce::dontSendNotification);

        environment.sent.clear();
        // The job number gives each row a file of its own in the temporary folder.
        prompts.fileAnswers.push_back (folder / ("export" + juce::String (c.job) + ".syx"));
        panel.getButton ("Export")->triggerClick();
        // Waits for both messages, the mode and then the request, before looking at the job.
        ASSERT_TRUE (pumpUntil ([&] { return environment.sent.size() >= 2; }, 60000));

        ASSERT_NE (imp().getTransferJob(), nullptr);
        EXPECT_EQ ((int) imp().getTransferJob()->getJob(), c.job);
        EXPECT_EQ (sentBytes()[0], wire ({ c.mode }));
        EXPECT_EQ (sentBytes()[1], wire ({ c.request }));
        // Ends this transfer before the next row clears the sent list and starts another.
        imp().getTransferThread()->stop();
    }

    // Cancelling the chooser starts nothing: once the chooser has been answered, nothing is sent.
    environment.sent.clear();
    // The list still holds the choosers of the loop, so a new one shows up as a growing count. No
    // file answer is queued this time, which stands for cancelling.
    const auto choosersBefore = prompts.shown.size();
    trackloom().getPanel().getButton ("Export")->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.shown.size() > choosersBefore; })) << "the chooser never opened";
    pumpMessages (50);
    EXPECT_TRUE (environment.sent.empty());
}

// The same button is clicked twice, refused and then confirmed. The second wait looks for a sent
// message, because the question from the first click is still on record.
TEST_F (PloverPageActions, FactoryResetAsksFirst)
{
    auto* reset = settings().getPanel().getButton ("Factory Reset");

    prompts.okAnswers.push_back (false);
    reset->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.wasShown ("Reset"); })) << "the reset never asked";
    // Lets the refusal take effect before checking that nothing went out.
    pumpMessages (30);
    EXPECT_TRUE (environment.sent.empty());

    prompts.okAnswers.push_back (true);
    reset->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! environment.sent.empty(); }, 60000));
    EXPECT_EQ (environment.sent[0].description, "Factory Reset");
    // Index 6 is the first byte after F0 and the five header bytes, where the command sits.
    EXPECT_EQ (sentBytes()[0][6], 0x7A);
    // F0, five header bytes, the command, four more bytes and F7 make 12; the four are checked by
    // count and not by value.
    EXPECT_EQ (sentBytes()[0].size(), 12u);
}
