/*
 * Describes the favourites page as data: one row per value, with its command, its names, its
 * widget style and, for combo boxes, the items and the values they stand for. The 128 note names
 * and numbers are generated as comma-separated text and shared by the sixteen note rows. The first
 * call to table() builds everything from the inside out: the widget styles and note lists, then
 * the rows, then the table over them. Each of these is kept in a function-local static, so the
 * pointers handed from one to the next stay valid, and later calls return the same table.
 */
#include "FinchFavParameterTableV010000.h"

namespace Solvane
{
namespace
{
    // Lists notes 0 to 127 in rising order, the order makeNoteValues() also uses, so that a name
    // and its number stand at the same position in both lists. The octave is the note number
    // divided by 12, less 2. Note 60 takes names[0] and 60 / 12 - 2 = 3, so "C3", the default of
    // the pad notes, stands for 60; note 127 takes names[7] and 10 - 2 = 8, giving "G8".
    juce::String makeNoteNames()
    {
        // Indexed by note % 12, with C at 0. The spelling mixes sharps and flats ("C#", but "Eb"
        // and "Bb"), and a row's default has to use the same spelling to name an item.
        static const char* const names[] = { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
        juce::StringArray all;

        // The integer division drops the remainder, so notes 60 to 71 all get octave 3 and the
        // number changes at each C.
        for (int note = 0; note < 128; ++note)
            all.add (juce::String (names[note % 12]) + juce::String (note / 12 - 2));

        // The separator is a bare comma, so no item begins with a blank and "C3" is the exact text
        // of its item.
        return all.joinIntoString (",");
    }

    // The counterpart of makeNoteNames(): the text "0,1,2" and so on up to "127", one number for
    // each name. Both loops must cover the same notes in the same order; if only one were
    // shortened or shifted, names would be paired with the wrong numbers.
    juce::String makeNoteValues()
    {
        juce::StringArray all;

        for (int note = 0; note < 128; ++note)
            all.add (juce::String (note));

        return all.joinIntoString (",");
    }

    // After the selector, the rows form four blocks of sixteen: notes, control-change numbers,
    // program-change numbers and modes. Pad n adds n - 1 to the first command of each block (0x00,
    // 0x10, 0x20, 0x30), so pad 11 has 0x0A, 0x1A, 0x2A and 0x3A. Its label is "PAD3-B", because
    // pads 9 to 16 are shown as 1 to 8 of bank B. Items and values pair up by position: the
    // selector's "1" stands for 0, whereas the mode "Gate" stands for 1.
    const std::vector<CompactParameter>& parameters()
    {
        // The rows are given the address of a style, so the styles are static and are made before
        // the rows.
        static const CompactWidgetStyle combo = CompactWidgetStyle::comboBox();

        // Whole steps over the range of a MIDI data byte, which suits control-change and
        // program-change numbers alike.
        static const CompactWidgetStyle number = CompactWidgetStyle::slider (juce::Slider::Rotary, 0.0, 127.0, 1.0)
                                                     .withTextBox (juce::Slider::TextBoxBelow, false, 40, 24);

        // These pointers are fetched on each call but matter only on the first, when the static
        // rows below are built from them.
        const char* noteNames = FinchFavParameterTableV010000::noteNames();
        const char* noteValues = FinchFavParameterTableV010000::noteValues();

        // The selector and the pad modes default to items they have ("1", "Gate"): a default that names
        // no item would leave them empty, and an update would then write a value outside their lists.
        static const std::vector<CompactParameter> all {
            { 1, 0x5F, "fav_SelFavourite_fav_select", "SelFavouritefav_select", "FINCH-005F", &combo, "Fav Select", true,
              "1,2,3,4,5,6,7,8", "0,1,2,3,4,5,6,7", "1" },
            { 2, 0x00, "fav_Note_pad1_note", "Notepad1_note", "FINCH-0000", &combo, "PAD1-A", true, noteNames, noteValues, "C3" },
            { 3, 0x01, "fav_Note_pad2_note", "Notepad2_note", "FINCH-0001", &combo, "PAD2-A", true, noteNames, noteValues, "C3" },
            { 4, 0x02, "fav_Note_pad3_note", "Notepad3_note", "FINCH-0002", &combo, "PAD3-A", true, noteNames, noteValues, "C3" },
            { 5, 0x03, "fav_Note_pad4_note", "Notepad4_note", "FINCH-0003", &combo, "PAD4-A", true, noteNames, noteValues, "C3" },
            { 6, 0x04, "fav_Note_pad5_note", "Notepad5_note", "FINCH-0004", &combo, "PAD5-A", true, noteNames, noteValues, "C3" },
            { 7, 0x05, "fav_Note_pad6_note", "Notepad6_note", "FINCH-0005", &combo, "PAD6-A", true, noteNames, noteValues, "C3" },
            { 8, 0x06, "fav_Note_pad7_note", "Notepad7_note", "FINCH-0006", &combo, "PAD7-A", true, noteNames, noteValues, "C3" },
            { 9, 0x07, "fav_Note_pad8_note", "Notepad8_note", "FINCH-0007", &combo, "PAD8-A", true, noteNames, noteValues, "C3" },
            { 10, 0x08, "fav_Note_pad9_note", "Notepad9_note", "FINCH-0008", &combo, "PAD1-B", true, noteNames, noteValues, "C3" },
            { 11, 0x09, "fav_Note_pad10_note", "Notepad10_note", "FINCH-0009", &combo, "PAD2-B", true, noteNames, noteValues, "C3" },
            { 12, 0x0A, "fav_Note_pad11_note", "Notepad11_note", "FINCH-000A", &combo, "PAD3-B", true, noteNames, noteValues, "C3" },
            { 13, 0x0B, "fav_Note_pad12_note", "Notepad12_note", "FINCH-000B", &combo, "PAD4-B", true, noteNames, noteValues, "C3" },
            { 14, 0x0C, "fav_Note_pad13_note", "Notepad13_note", "FINCH-000C", &combo, "PAD5-B", true, noteNames, noteValues, "C3" },
            { 15, 0x0D, "fav_Note_pad14_note", "Notepad14_note", "FINCH-000D", &combo, "PAD6-B", true, noteNames, noteValues, "C3" },
            { 16, 0x0E, "fav_Note_pad15_note", "Notepad15_note", "FINCH-000E", &combo, "PAD7-B", true, noteNames, noteValues, "C3" },
            { 17, 0x0F, "fav_Note_pad16_note", "Notepad16_note", "FINCH-000F", &combo, "PAD8-B", true, noteNames, noteValues, "C3" },
            { 18, 0x10, "fav_cc_pad1_cc", "ccpad1_cc", "FINCH-0010", &number, "PAD1-A", true },
            { 19, 0x11, "fav_cc_pad2_cc", "ccpad2_cc", "FINCH-0011", &number, "PAD2-A", true },
            { 20, 0x12, "fav_cc_pad3_cc", "ccpad3_cc", "FINCH-0012", &number, "PAD3-A", true },
            { 21, 0x13, "fav_cc_pad4_cc", "ccpad4_cc", "FINCH-0013", &number, "PAD4-A", true },
            { 22, 0x14, "fav_cc_pad5_cc", "ccpad5_cc", "FINCH-0014", &number, "PAD5-A", true },
            { 23, 0x15, "fav_cc_pad6_cc", "ccpad6_cc", "FINCH-0015", &number, "PAD6-A", true },
            { 24, 0x16, "fav_cc_pad7_cc", "ccpad7_cc", "FINCH-0016", &number, "PAD7-A", true },
            { 25, 0x17, "fav_cc_pad8_cc", "ccpad8_cc", "FINCH-0017", &number, "PAD8-A", true },
            { 26, 0x18, "fav_cc_pad9_cc", "ccpad9_cc", "FINCH-0018", &number, "PAD1-B", true },
            { 27, 0x19, "fav_cc_pad10_cc", "ccpad10_cc", "FINCH-0019", &number, "PAD2-B", true },
            { 28, 0x1A, "fav_cc_pad11_cc", "ccpad11_cc", "FINCH-001A", &number, "PAD3-B", true },
            { 29, 0x1B, "fav_cc_pad12_cc", "ccpad12_cc", "FINCH-001B", &number, "PAD4-B", true },
            { 30, 0x1C, "fav_cc_pad13_cc", "ccpad13_cc", "FINCH-001C", &number, "PAD5-B", true },
            { 31, 0x1D, "fav_cc_pad14_cc", "ccpad14_cc", "FINCH-001D", &number, "PAD6-B", true },
            { 32, 0x1E, "fav_cc_pad15_cc", "ccpad15_cc", "FINCH-001E", &number, "PAD7-B", true },
            { 33, 0x1F, "fav_cc_pad16_cc", "ccpad16_cc", "FINCH-001F", &number, "PAD8-B", true },
            { 34, 0x20, "fav_pc_pad1_pc", "pcpad1_pc", "FINCH-0020", &number, "PAD1-A", true },
            { 35, 0x21, "fav_pc_pad2_pc", "pcpad2_pc", "FINCH-0021", &number, "PAD2-A", true },
            { 36, 0x22, "fav_pc_pad3_pc", "pcpad3_pc", "FINCH-0022", &number, "PAD3-A", true },
            { 37, 0x23, "fav_pc_pad4_pc", "pcpad4_pc", "FINCH-0023", &number, "PAD4-A", true },
            { 38, 0x24, "fav_pc_pad5_pc", "pcpad5_pc", "FINCH-0024", &number, "PAD5-A", true },
            { 39, 0x25, "fav_pc_pad6_pc", "pcpad6_pc", "FINCH-0025", &number, "PAD6-A", true },
            { 40, 0x26, "fav_pc_pad7_pc", "pcpad7_pc", "FINCH-0026", &number, "PAD7-A", true },
            { 41, 0x27, "fav_pc_pad8_pc", "pcpad8_pc", "FINCH-0027", &number, "PAD8-A", true },
            { 42, 0x28, "fav_pc_pad9_pc", "pcpad9_pc", "FINCH-0028", &number, "PAD1-B", true },
            { 43, 0x29, "fav_pc_pad10_pc", "pcpad10_pc", "FINCH-0029", &number, "PAD2-B", true },
            { 44, 0x2A, "fav_pc_pad11_pc", "pcpad11_pc", "FINCH-002A", &number, "PAD3-B", true },
            { 45, 0x2B, "fav_pc_pad12_pc", "pcpad12_pc", "FINCH-002B", &number, "PAD4-B", true },
            { 46, 0x2C, "fav_pc_pad13_pc", "pcpad13_pc", "FINCH-002C", &number, "PAD5-B", true },
            { 47, 0x2D, "fav_pc_pad14_pc", "pcpad14_pc", "FINCH-002D", &number, "PAD6-B", true },
            { 48, 0x2E, "fav_pc_pad15_pc", "pcpad15_pc", "FINCH-002E", &number, "PAD7-B", true },
            { 49, 0x2F, "fav_pc_pad16_pc", "pcpad16_pc", "FINCH-002F", &number, "PAD8-B", true },
            { 50, 0x30, "fav_pmode_pad1_mode", "pmodepad1_mode", "FINCH-0030", &combo, "PAD1-A", true, "Gate, Toggle", "1,2", "Gate" },
            { 51, 0x31, "fav_pmode_pad2_mode", "pmodepad2_mode", "FINCH-0031", &combo, "PAD2-A", true, "Gate, Toggle", "1,2", "Gate" },
            { 52, 0x32, "fav_pmode_pad3_mode", "pmodepad3_mode", "FINCH-0032", &combo, "PAD3-A", true, "Gate, Toggle", "1,2", "Gate" },
            { 53, 0x33, "fav_pmode_pad4_mode", "pmodepad4_mode", "FINCH-0033", &combo, "PAD4-A", true, "Gate, Toggle", "1,2", "Gate" },
            { 54, 0x34, "fav_pmode_pad5_mode", "pmodepad5_mode", "FINCH-0034", &combo, "PAD5-A", true, "Gate, Toggle", "1,2", "Gate" },
            { 55, 0x35, "fav_pmode_pad6_mode", "pmodepad6_mode", "FINCH-0035", &combo, "PAD6-A", true, "Gate, Toggle", "1,2", "Gate" },
            { 56, 0x36, "fav_pmode_pad7_mode", "pmodepad7_mode", "FINCH-0036", &combo, "PAD7-A", true, "Gate, Toggle", "1,2", "Gate" },
            { 57, 0x37, "fav_pmode_pad8_mode", "pmodepad8_mode", "FINCH-0037", &combo, "PAD8-A", true, "Gate, Toggle", "1,2", "Gate" },
            { 58, 0x38, "fav_pmode_pad9_mode", "pmodepad9_mode", "FINCH-0038", &combo, "PAD1-B", true, "Gate, Toggle", "1,2", "Gate" },
            { 59, 0x39, "fav_pmode_pad10_mode", "pmodepad10_mode", "FINCH-0039", &combo, "PAD2-B", true, "Gate, Toggle", "1,2", "Gate" },
            { 60, 0x3A, "fav_pmode_pad11_mode", "pmodepad11_mode", "FINCH-003A", &combo, "PAD3-B", true, "Gate, Toggle", "1,2", "Gate" },
            { 61, 0x3B, "fav_pmode_pad12_mode", "pmodepad12_mode", "FINCH-003B", &combo, "PAD4-B", true, "Gate, Toggle", "1,2", "Gate" },
            { 62, 0x3C, "fav_pmode_pad13_mode", "pmodepad13_mode", "FINCH-003C", &combo, "PAD5-B", true, "Gate, Toggle", "1,2", "Gate" },
            { 63, 0x3D, "fav_pmode_pad14_mode", "pmodepad14_mode", "FINCH-003D", &combo, "PAD6-B", true, "Gate, Toggle", "1,2", "Gate" },
            { 64, 0x3E, "fav_pmode_pad15_mode", "pmodepad15_mode", "FINCH-003E", &combo, "PAD7-B", true, "Gate, Toggle", "1,2", "Gate" },
            { 65, 0x3F, "fav_pmode_pad16_mode", "pmodepad16_mode", "FINCH-003F", &combo, "PAD8-B", true, "Gate, Toggle", "1,2", "Gate" },
        };

        return all;
    }
} // namespace

const char* FinchFavParameterTableV010000::noteNames()
{
    // toRawUTF8() points into the string's own storage, so the string has to outlive whatever
    // keeps the pointer. A local that is not static would leave the rows with a dangling pointer;
    // this one is const as well, so its text stays where it is.
    static const juce::String names = makeNoteNames();
    return names.toRawUTF8();
}

const char* FinchFavParameterTableV010000::noteValues()
{
    // Kept in a static for the same reason as the names: the returned pointer refers to this
    // string's storage.
    static const juce::String values = makeNoteValues();
    return values.toRawUTF8();
}

// Returns a reference to one shared table, which this function owns; callers must not delete it.
const CompactParameterTable& FinchFavParameterTableV010000::table()
{
    // parameters() runs while t is being initialised, so the rows are finished before the table
    // is. Statics are destroyed in reverse order, which means the table also goes before the rows,
    // styles and note texts it was built from. If two threads make the first call together, one
    // builds the table and the other waits.
    static const CompactParameterTable t = CompactParameterTable::over (parameters());

    return t;
}
} // namespace Solvane
