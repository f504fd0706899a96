#pragma once

#include "BelugaFuncData.h"
#include "BelugaModeData.h"
#include "BelugaPadData.h"

#include <juce_core/juce_core.h>

#include <array>

namespace Solvane
{
/**
    One custom-mode layout: 64 pads, 8 top buttons and 8 side buttons. Each built-in preset
    derives from it and fills its own layout in restoreData; a layout also travels as a
    ".beluga" JSON file.

    A file is taken whole or not at all: every field is checked against what the pads, the
    page and the controller can hold (types, notes, octaves, modes, channels, anchors of
    keyboards and drum grids, bytes that travel inside SysEx), and a file that breaks any of
    them changes nothing.
*/
class BelugaDataAdapter
{
public:
    BelugaDataAdapter() = default;
    virtual ~BelugaDataAdapter() = default;

    /** Writes the preset's built-in layout; fields it does not name keep their values. */
    virtual void restoreData() {}

    /** The item of the page's "Channel" selector that goes with this preset: 0 "ALL", 1..16. */
    virtual int getDefaultChannel() { return 0; }

    /** Writes the layout as JSON, the way every person's file is written (UserFileWriter). */
    juce::Result exportToFile (const juce::File& file) const;

    /** Reads a preset file into this object; false, with the reason in problem, when the file is no
        preset or holds a value this layout cannot take. Nothing changes then. */
    bool importFromFile (const juce::File& file, juce::String* problem = nullptr);

    /** The file's JSON text, and reading it back; importFromFile and exportToFile use these. */
    juce::String toJson() const;
    bool fromJson (const juce::String& text, juce::String* problem = nullptr);

    /** Whether JUCE's JSON reader can be given this text without harm (a size, depth and digit check). */
    static bool isSafeToParse (const juce::String& text);

    /** The reason a pad record cannot stand in this layout (pads gives the anchors' types); empty when it can. */
    static juce::String checkPad (const std::array<Beluga::PadData, 64>& pads, int index);

    std::array<Beluga::PadData, 64> pads {};
    std::array<Beluga::ModeData, 8> modes {};
    std::array<Beluga::FuncData, 8> funcs {};

protected:
    /** Top buttons 0..3 on, in groups 1, 1, 2, 2, with these functions; every preset writes them. */
    void setTopButtons (int f0, int f1, int f2, int f3);

    /** A note pad, enabled, with the given note number and colour of the pad palette. */
    void setNotePad (int pad, int noteNumber, int colourIndex);
    void setNotePad (int pad, int semitone, int octave, int colourIndex);

    JUCE_LEAK_DETECTOR (BelugaDataAdapter)
};
} // namespace Solvane
