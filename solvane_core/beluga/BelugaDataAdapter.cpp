/*
 * Turns a layout into JSON text and back, and decides which texts may become a layout. Reading
 * passes a chain of gates: isSafeToParse scans the raw text, JUCE parses it, the record readers
 * check types and ranges through readField, and checkPad tests pads against the anchors they name.
 * The gates work on copies that replace the object's three arrays at the very end, so a refusal
 * leaves the layout as it was. Writing goes straight from the arrays to text. The protected
 * setters fill in records for the built-in presets.
 */
#include "BelugaDataAdapter.h"
#include "BelugaPadColors.h"
#include "UserFileWriter.h"

#include <cmath>
#include <limits>

namespace Solvane
{
using namespace Beluga;

namespace
{
    // A value as the person would write it in the file, kept short.
    juce::String describe (const juce::var& value)
    {
        if (value.isVoid() || value.isUndefined())
            return "null";
        if (value.isArray())
            return "a list";
        if (value.getDynamicObject() != nullptr)
            return "an object";
        // The text ends up inside a one-line message, so a long value is cut to its first 24
        // characters plus three dots.
        const auto text = juce::JSON::toString (value, true);
        return text.length() > 24 ? text.substring (0, 24) + "..." : text;
    }

    // Every value of a file is a whole number (true and false too, for "enabled"); a missing key reads as 0.
    bool readField (const juce::var& object, const char* key, juce::int64 minimum, juce::int64 maximum, juce::int64& result,
                    juce::String& reason)
    {
        const auto& value = object[key];
        const auto* holder = object.getDynamicObject();
        bool whole = true;

        // A key that is missing reads as 0; one that is there holds null, which is no number.
        if (holder == nullptr || ! holder->hasProperty (key))
            result = 0;
        else if (value.isInt() || value.isInt64())
            result = (juce::int64) value;
        else if (value.isBool() && juce::String (key) == "enabled")
            result = (bool) value ? 1 : 0;
        else if (value.isDouble() && std::isfinite ((double) value) && std::floor ((double) value) == (double) value
                 && std::abs ((double) value) < 1.0e15)
            result = (juce::int64) (double) value;
        else
            whole = false;

        // The order of these tests matters: when whole is false, result was never set here and
        // callers pass it uninitialised. After a false return it must not be used, since it is
        // either unset or out of range. A double such as 60.0 arrives as 60, while 60.5 is
        // refused; below 1.0e15 a double holds whole numbers exactly, so the cast loses nothing.
        if (whole && result >= minimum && result <= maximum)
            return true;

        reason = "\"" + juce::String (key) + "\" must be a whole number from " + juce::String (minimum) + " to "
                 + juce::String (maximum) + ", not " + describe (value) + ".";
        return false;
    }

    // A top button's function and group are kept as the file has them (the page and the upload read
    // them as "above 0" and "the same group"); only their type is checked.
    bool readInt32 (const juce::var& object, const char* key, juce::int64& result, juce::String& reason)
    {
        // Staying within 32 bits here is what lets readMode narrow the result to int32_t without
        // changing it.
        return readField (object, key, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), result, reason);
    }

    // Colours are written as signed 32-bit numbers; an unsigned one is the same colour.
    bool readColour (const juce::var& object, const char* key, juce::int64& result, juce::String& reason)
    {
        // The range joins both spellings, -2147483648 to 4294967295. The later cast to uint32_t
        // folds them together: -1 and 4294967295 both become 0xFFFFFFFF.
        return readField (object, key, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(), result, reason);
    }

    // Writes the signed spelling, so 0xFF000000 goes out as -16777216; readColour and the cast
    // after it restore the same bits.
    juce::var toVar (std::uint32_t value) { return (int) (std::int32_t) value; }

    // The keys a preset is written with, made once: each name made afresh is looked up in JUCE's
    // string pool, for every field of every pad, which cost as much as the writing itself.
    struct Keys
    {
        const juce::Identifier enabled { "enabled" }, colour { "colour" }, onColour { "onColour" }, type { "type" },
            note { "note" }, octaves { "octaves" }, mode { "mode" }, channel { "channel" }, param1 { "param1" },
            param2 { "param2" }, function { "function" }, group { "group" }, version { "version" }, pads { "pads" },
            modes { "modes" }, funcs { "funcs" };
    };

    const Keys& keys()
    {
        static const Keys made;
        return made;
    }

    // Name and upper limit of a pad field that fits one byte; the lower limit is 0 throughout.
    struct Field
    {
        const char* key;
        int maximum; // the largest value this field may hold
    };

    // Limits of the one-byte pad fields: what the page can show and what may travel inside SysEx.
    constexpr Field byteFields[] { { "note", 11 }, { "octaves", 9 }, { "mode", 15 }, { "channel", 16 },
                                   { "param1", 0x7F }, { "param2", 0x7F } };

    // One record of a preset file each: every field checked before the record takes any.
    bool readPad (const juce::var& o, Beluga::PadData& d, juce::String& reason)
    {
        juce::int64 enabled, colour, onColour, type;

        if (! readField (o, "enabled", 0, 1, enabled, reason) || ! readColour (o, "colour", colour, reason)
            || ! readColour (o, "onColour", onColour, reason) || ! readField (o, "type", 0, numPadFunctionTypes - 1, type, reason))
            return false;

        // Paired with byteFields by position, as is the values array in checkPad. A field added,
        // removed or moved in one must change in all three, or a value is checked against another
        // field's limit and stored in the wrong place.
        std::uint8_t* bytes[] { &d.note, &d.octaves, &d.mode, &d.channel, &d.param1, &d.param2 };
        juce::int64 values[std::size (byteFields)];

        for (size_t f = 0; f < std::size (byteFields); ++f)
            if (! readField (o, byteFields[f].key, 0, byteFields[f].maximum, values[f], reason))
                return false;

        d.enabled = enabled != 0;
        d.colour = (std::uint32_t) colour;
        d.onColour = (std::uint32_t) onColour;
        d.type = (std::int32_t) type;
        // The narrowing keeps the value, because no limit in byteFields is above 0x7F.
        for (size_t f = 0; f < std::size (byteFields); ++f)
            *bytes[f] = (std::uint8_t) values[f];
        return true;
    }

    bool readMode (const juce::var& o, Beluga::ModeData& m, juce::String& reason)
    {
        juce::int64 enabled, colour, function, group;

        if (! readField (o, "enabled", 0, 1, enabled, reason) || ! readColour (o, "colour", colour, reason)
            || ! readInt32 (o, "function", function, reason) || ! readInt32 (o, "group", group, reason))
            return false;

        m.enabled = enabled != 0;
        m.colour = (std::uint32_t) colour;
        m.function = (std::int32_t) function;
        m.group = (std::int32_t) group;
        return true;
    }

    bool readFunc (const juce::var& o, Beluga::FuncData& f, juce::String& reason)
    {
        juce::int64 enabled, colour;

        if (! readField (o, "enabled", 0, 1, enabled, reason) || ! readColour (o, "colour", colour, reason))
            return false;

        f.enabled = enabled != 0;
        f.colour = (std::uint32_t) colour;
        return true;
    }

    // Tells whether a group of this type, with its top left pad at anchor, fits on the 8 by 8
    // grid. A chromatic keyboard takes two full rows, so it starts in column 0 no lower than row
    // 6. A drum grid is 4 by 4: anchor 36 (row 4, column 4) just fits, 37 would run past the right
    // edge.
    bool isAnchorCorner (int type, int anchor) noexcept
    {
        const int row = anchor / 8, column = anchor % 8;

        switch (type)
        {
            case ChromaticKeyboard: return column == 0 && row <= 6;
            case ScaleKeyboard: return column == 0;
            case DrumGrid: return column <= 4 && row <= 4;
            default: return true;
        }
    }

    // Rows and columns are compared apart, so that a group cannot wrap into the next row. For a
    // drum grid at anchor 9 (row 1, column 1), pad 36 (row 4, column 4) is 3 down and 3 across and
    // belongs to it; pad 37 is 4 across and does not.
    bool coversPad (int type, int anchor, int pad) noexcept
    {
        const int rows = type == ChromaticKeyboard ? 2 : (type == DrumGrid ? 4 : 1);
        const int columns = type == DrumGrid ? 4 : 8;
        const int dr = pad / 8 - anchor / 8, dc = pad % 8 - anchor % 8;
        return dr >= 0 && dr < rows && dc >= 0 && dc < columns;
    }
} // namespace

// JUCE's JSON reader overflows on a number of many digits and recurses once per level of nesting.
// A preset holds short integers three levels deep; a text that could upset the reader is no preset.
bool BelugaDataAdapter::isSafeToParse (const juce::String& text)
{
    constexpr int maximumLength = 1 << 20, maximumDepth = 8, maximumDigits = 15;

    if (text.length() > maximumLength)
        return false;

    int depth = 0, digits = 0;
    juce::juce_wchar quote = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        // Inside a string, brackets and digits mean nothing to the reader's depth or numbers, so
        // they are passed over until the closing quote.
        if (quote != 0)
        {
            // The character after a backslash is skipped whatever it is; otherwise an escaped
            // quote would seem to end the string and the rest would be counted wrongly.
            if (c == '\\')
            {
                if (p.isEmpty())
                    break;
                p.getAndAdvance();
            }
            else if (c == quote)
                quote = 0;
            continue;
        }

        // Counts digits in an unbroken run: 15 pass, the 16th refuses the text. Anything else
        // outside a string, a decimal point included, starts the count again.
        if (c >= '0' && c <= '9')
        {
            if (++digits > maximumDigits)
                return false;
            continue;
        }

        digits = 0;

        // The opening mark is remembered because only the same one closes the string: the
        // apostrophe in "it's" does not.
        if (c == '"' || c == '\'')
            quote = c;
        else if ((c == '{' || c == '[') && ++depth > maximumDepth)
            return false;
        else if (c == '}' || c == ']')
            --depth;
    }

    // A true result does not mean valid JSON, as an unclosed string gets here too; fromJson still
    // has to handle a failed parse.
    return true;
}

// The reason comes back without pad number or full stop, which fromJson adds around it.
juce::String BelugaDataAdapter::checkPad (const std::array<PadData, 64>& all, int index)
{
    const auto& pad = all[(size_t) index];

    if (pad.type < 0 || pad.type >= numPadFunctionTypes)
        return "unknown function " + juce::String (pad.type);

    const int values[] { pad.note, pad.octaves, pad.mode, pad.channel, pad.param1, pad.param2 };

    // Testing the upper limit is enough, since these fields are unsigned bytes.
    for (size_t i = 0; i < std::size (byteFields); ++i)
        if (values[i] > byteFields[i].maximum)
            return juce::String (byteFields[i].key) + " " + juce::String (values[i]) + " is above "
                   + juce::String (byteFields[i].maximum);

    // Pads of these three types belong to a group and keep the index of its top left pad in
    // param1. The anchor must be a possible corner, its group must reach this pad, and the anchor
    // pad must have the same type.
    if (pad.type == ChromaticKeyboard || pad.type == ScaleKeyboard || pad.type == DrumGrid)
    {
        const int anchor = pad.param1;

        // The test against 63 has to come first: param1 may be as high as 127, and the last
        // condition uses it as an index into the 64 pads.
        if (anchor > 63 || ! isAnchorCorner (pad.type, anchor) || ! coversPad (pad.type, anchor, index)
            || all[(size_t) anchor].type != pad.type)
            return "anchor pad " + juce::String (anchor) + " cannot hold this pad's group";
    }

    return {};
}

void BelugaDataAdapter::setTopButtons (int f0, int f1, int f2, int f3)
{
    const int functions[] { f0, f1, f2, f3 };

    for (int i = 0; i < 4; ++i)
    {
        // Colours are left alone, as are top buttons 4 to 7.
        modes[(size_t) i].enabled = true;
        modes[(size_t) i].group = i < 2 ? 1 : 2;
        modes[(size_t) i].function = functions[i];
    }
}

// Note 60 becomes semitone 0 of octave 5. Numbers from 0 to 119 keep the octave within the 9 that
// checkPad accepts.
void BelugaDataAdapter::setNotePad (int pad, int noteNumber, int colourIndex)
{
    setNotePad (pad, noteNumber % 12, noteNumber / 12, colourIndex);
}

void BelugaDataAdapter::setNotePad (int pad, int semitone, int octave, int colourIndex)
{
    // Both indexes are used as they come, so pad must be 0..63 and colourIndex must lie within
    // PadColors. The pad's onColour, mode, channel and parameters keep their values.
    auto& d = pads[(size_t) pad];
    d.enabled = true;
    d.type = MidiNote;
    d.note = (std::uint8_t) semitone;
    d.octaves = (std::uint8_t) octave;
    d.colour = PadColors[(size_t) colourIndex];
}

//==============================================================================
juce::String BelugaDataAdapter::toJson() const
{
    const auto& k = keys();
    juce::Array<juce::var> padList, modeList, funcList;

    // Records carry no index of their own: their place in the list is what tells fromJson which
    // pad they describe.
    for (const auto& d : pads)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty (k.enabled, d.enabled ? 1 : 0);
        o->setProperty (k.colour, toVar (d.colour));
        o->setProperty (k.onColour, toVar (d.onColour));
        o->setProperty (k.type, (int) d.type);
        o->setProperty (k.note, (int) d.note);
        o->setProperty (k.octaves, (int) d.octaves);
        o->setProperty (k.mode, (int) d.mode);
        o->setProperty (k.channel, (int) d.channel);
        o->setProperty (k.param1, (int) d.param1);
        o->setProperty (k.param2, (int) d.param2);
        // The var takes shared ownership of the raw object, which is why nothing here deletes it.
        padList.add (juce::var (o));
    }

    for (const auto& m : modes)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty (k.enabled, m.enabled ? 1 : 0);
        o->setProperty (k.colour, toVar (m.colour));
        o->setProperty (k.function, (int) m.function);
        o->setProperty (k.group, (int) m.group);
        modeList.add (juce::var (o));
    }

    for (const auto& f : funcs)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty (k.enabled, f.enabled ? 1 : 0);
        o->setProperty (k.colour, toVar (f.colour));
        funcList.add (juce::var (o));
    }

    auto* root = new juce::DynamicObject();
    root->setProperty (k.version, 1);
    root->setProperty (k.pads, padList);
    root->setProperty (k.modes, modeList);
    root->setProperty (k.funcs, funcList);
    return juce::JSON::toString (juce::var (root), false, 15);
}

juce::Result BelugaDataAdapter::exportToFile (const juce::File& file) const
{
    return UserFileWriter::writeText (file, toJson(), "\r\n");
}

bool BelugaDataAdapter::importFromFile (const juce::File& file, juce::String* problem)
{
    if (! file.existsAsFile())
    {
        if (problem != nullptr)
            *problem = "The file does not exist.";
        return false;
    }

    // A file that cannot be read loads as empty text, which fromJson refuses because it holds no
    // JSON object.
    return fromJson (file.loadFileAsString(), problem);
}

bool BelugaDataAdapter::fromJson (const juce::String& text, juce::String* problem)
{
    // Stores the reason if the caller wants one and returns false, so a check can report and leave
    // in one statement.
    auto refuse = [problem] (const juce::String& reason)
    {
        if (problem != nullptr)
            *problem = reason;
        return false;
    };

    juce::var root;

    if (! isSafeToParse (text))
        return refuse ("The file is not a preset: it is too large, too deeply nested or holds a number too long.");

    // An array is an object to juce::var; only a JSON object is a preset.
    if (juce::JSON::parse (text, root).failed() || root.getDynamicObject() == nullptr)
        return refuse ("The file is not a preset: it holds no JSON object.");

    // Everything is read into copies; the object changes only once all of it has passed.
    auto newPads = pads;
    auto newModes = modes;
    auto newFuncs = funcs;

    // Each record and each field is checked for its type and range before anything is taken.
    auto readList = [&] (const char* key, const char* recordName, int count, auto&& readRecord) -> bool
    {
        const auto& value = root[key];

        // A list that is missing or null keeps the layout's present records, unlike a field
        // missing from a record, which reads as 0.
        if (value.isVoid())
            return true;

        const auto* list = value.getArray();

        if (list == nullptr)
            return refuse (juce::String ("\"") + key + "\" must be a list, not " + describe (value) + ".");

        // A shorter list is accepted and a longer one is read up to count. Ten pads in the file
        // replace the first ten and leave the other 54 as they are.
        for (int i = 0; i < juce::jmin (list->size(), count); ++i)
        {
            const auto& o = list->getReference (i);
            const auto name = juce::String (recordName) + " " + juce::String (i + 1);

            if (o.getDynamicObject() == nullptr)
                return refuse (name + " must be an object, not " + describe (o) + ".");

            juce::String reason;
            if (! readRecord (o, i, reason))
                return refuse (name + ": " + reason);
        }

        return true;
    };

    // The chain stops at the first list that fails, so problem keeps the reason that refuse stored
    // for it.
    const bool read =
        readList ("pads", "Pad", 64, [&newPads] (const juce::var& o, int i, juce::String& reason)
                  { return readPad (o, newPads[(size_t) i], reason); })
        && readList ("modes", "Top button", 8, [&newModes] (const juce::var& o, int i, juce::String& reason)
                     { return readMode (o, newModes[(size_t) i], reason); })
        && readList ("funcs", "Side button", 8, [&newFuncs] (const juce::var& o, int i, juce::String& reason)
                     { return readFunc (o, newFuncs[(size_t) i], reason); });

    if (! read)
        return false;

    // All 64 pads are checked, not just those in the file, because a pad that was kept may depend
    // on one that was replaced. If a file of ten pads turns index 0 into a note while index 10 is
    // still a chromatic keyboard anchored at 0, the types differ and the message names "Pad 11".
    for (int i = 0; i < 64; ++i)
    {
        const auto reason = checkPad (newPads, i);

        if (reason.isNotEmpty())
            return refuse ("Pad " + juce::String (i + 1) + ": " + reason + ".");
    }

    // Nothing below can refuse any more, so the three arrays change together.
    pads = newPads;
    modes = newModes;
    funcs = newFuncs;
    return true;
}
} // namespace Solvane
