#include "BelugaDataAdapter.h"
#include "BelugaPadColors.h"

namespace Solvane
{
using namespace Beluga;

namespace
{
    // Every value of a file is an integer; a missing key reads as 0 and a fraction is cut off.
    juce::int64 readNumber (const juce::var& object, const char* key)
    {
        const auto& value = object[key];
        return value.isVoid() ? 0 : (juce::int64) value;
    }

    juce::var toVar (std::uint32_t value) { return (int) (std::int32_t) value; }

    struct Field
    {
        const char* key;
        int maximum; // the largest value this field may hold
    };

    // Limits of the one-byte pad fields: what the page can show and what may travel inside SysEx.
    constexpr Field byteFields[] { { "note", 11 }, { "octaves", 9 }, { "mode", 15 }, { "channel", 16 },
                                   { "param1", 0x7F }, { "param2", 0x7F } };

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

    bool coversPad (int type, int anchor, int pad) noexcept
    {
        const int rows = type == ChromaticKeyboard ? 2 : (type == DrumGrid ? 4 : 1);
        const int columns = type == DrumGrid ? 4 : 8;
        const int dr = pad / 8 - anchor / 8, dc = pad % 8 - anchor % 8;
        return dr >= 0 && dr < rows && dc >= 0 && dc < columns;
    }
} // namespace

juce::String BelugaDataAdapter::checkPad (const std::array<PadData, 64>& all, int index)
{
    const auto& pad = all[(size_t) index];

    if (pad.type < 0 || pad.type >= numPadFunctionTypes)
        return "unknown function " + juce::String (pad.type);

    const int values[] { pad.note, pad.octaves, pad.mode, pad.channel, pad.param1, pad.param2 };

    for (size_t i = 0; i < std::size (byteFields); ++i)
        if (values[i] > byteFields[i].maximum)
            return juce::String (byteFields[i].key) + " " + juce::String (values[i]) + " is above "
                   + juce::String (byteFields[i].maximum);

    if (pad.type == ChromaticKeyboard || pad.type == ScaleKeyboard || pad.type == DrumGrid)
    {
        const int anchor = pad.param1;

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
        modes[(size_t) i].enabled = true;
        modes[(size_t) i].group = i < 2 ? 1 : 2;
        modes[(size_t) i].function = functions[i];
    }
}

void BelugaDataAdapter::setNotePad (int pad, int noteNumber, int colourIndex)
{
    setNotePad (pad, noteNumber % 12, noteNumber / 12, colourIndex);
}

void BelugaDataAdapter::setNotePad (int pad, int semitone, int octave, int colourIndex)
{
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
    juce::Array<juce::var> padList, modeList, funcList;

    for (const auto& d : pads)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("enabled", d.enabled ? 1 : 0);
        o->setProperty ("colour", toVar (d.colour));
        o->setProperty ("onColour", toVar (d.onColour));
        o->setProperty ("type", (int) d.type);
        o->setProperty ("note", (int) d.note);
        o->setProperty ("octaves", (int) d.octaves);
        o->setProperty ("mode", (int) d.mode);
        o->setProperty ("channel", (int) d.channel);
        o->setProperty ("param1", (int) d.param1);
        o->setProperty ("param2", (int) d.param2);
        padList.add (juce::var (o));
    }

    for (const auto& m : modes)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("enabled", m.enabled ? 1 : 0);
        o->setProperty ("colour", toVar (m.colour));
        o->setProperty ("function", (int) m.function);
        o->setProperty ("group", (int) m.group);
        modeList.add (juce::var (o));
    }

    for (const auto& f : funcs)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("enabled", f.enabled ? 1 : 0);
        o->setProperty ("colour", toVar (f.colour));
        funcList.add (juce::var (o));
    }

    auto* root = new juce::DynamicObject();
    root->setProperty ("version", 1);
    root->setProperty ("pads", padList);
    root->setProperty ("modes", modeList);
    root->setProperty ("funcs", funcList);
    return juce::JSON::toString (juce::var (root), false, 15);
}

bool BelugaDataAdapter::exportToFile (const juce::File& file) const
{
    if (file.isDirectory())
        return false;

    juce::TemporaryFile temporary (file);

    return temporary.getFile().replaceWithText (toJson(), false, false, "\r\n")
           && temporary.overwriteTargetFileWithTemporary();
}

bool BelugaDataAdapter::importFromFile (const juce::File& file, juce::String* problem)
{
    if (! file.existsAsFile())
    {
        if (problem != nullptr)
            *problem = "The file does not exist.";
        return false;
    }

    return fromJson (file.loadFileAsString(), problem);
}

bool BelugaDataAdapter::fromJson (const juce::String& text, juce::String* problem)
{
    auto refuse = [problem] (const juce::String& reason)
    {
        if (problem != nullptr)
            *problem = reason;
        return false;
    };

    juce::var root;

    // An array is an object to juce::var; only a JSON object is a preset.
    if (juce::JSON::parse (text, root).failed() || root.getDynamicObject() == nullptr)
        return refuse ("The file is not a preset: it holds no JSON object.");

    // Everything is read into copies; the object changes only once all of it has passed.
    auto newPads = pads;
    auto newModes = modes;
    auto newFuncs = funcs;

    if (const auto* list = root["pads"].getArray())
    {
        for (int i = 0; i < juce::jmin (list->size(), 64); ++i)
        {
            const auto& o = list->getReference (i);

            if (! o.isObject())
                continue;

            auto& d = newPads[(size_t) i];
            d.enabled = (readNumber (o, "enabled") & 0xFF) != 0;
            d.colour = (std::uint32_t) readNumber (o, "colour");
            d.onColour = (std::uint32_t) readNumber (o, "onColour");

            const auto type = readNumber (o, "type");
            if (type < 0 || type >= numPadFunctionTypes)
                return refuse ("Pad " + juce::String (i + 1) + ": unknown function " + juce::String (type) + ".");
            d.type = (std::int32_t) type;

            std::uint8_t* bytes[] { &d.note, &d.octaves, &d.mode, &d.channel, &d.param1, &d.param2 };

            for (size_t f = 0; f < std::size (byteFields); ++f)
            {
                const auto value = readNumber (o, byteFields[f].key);

                if (value < 0 || value > byteFields[f].maximum)
                    return refuse ("Pad " + juce::String (i + 1) + ": " + byteFields[f].key + " " + juce::String (value)
                                   + " is outside 0.." + juce::String (byteFields[f].maximum) + ".");

                *bytes[f] = (std::uint8_t) value;
            }
        }
    }

    for (int i = 0; i < 64; ++i)
    {
        const auto reason = checkPad (newPads, i);

        if (reason.isNotEmpty())
            return refuse ("Pad " + juce::String (i + 1) + ": " + reason + ".");
    }

    if (const auto* list = root["modes"].getArray())
    {
        for (int i = 0; i < juce::jmin (list->size(), 8); ++i)
        {
            const auto& o = list->getReference (i);

            if (! o.isObject())
                continue;

            auto& m = newModes[(size_t) i];
            m.enabled = (readNumber (o, "enabled") & 0xFF) != 0;
            m.colour = (std::uint32_t) readNumber (o, "colour");
            m.function = (std::int32_t) readNumber (o, "function");
            m.group = (std::int32_t) readNumber (o, "group");
        }
    }

    if (const auto* list = root["funcs"].getArray())
    {
        for (int i = 0; i < juce::jmin (list->size(), 8); ++i)
        {
            const auto& o = list->getReference (i);

            if (! o.isObject())
                continue;

            auto& f = newFuncs[(size_t) i];
            f.enabled = (readNumber (o, "enabled") & 0xFF) != 0;
            f.colour = (std::uint32_t) readNumber (o, "colour");
        }
    }

    pads = newPads;
    modes = newModes;
    funcs = newFuncs;
    return true;
}
} // namespace Solvane
