#include "LightFiles.h"

#include "Copy.h"
#include "Delay.h"
#include "Fade.h"
#include "Flip.h"
#include "Hold.h"
#include "LightFileReader.h"
#include "Loop.h"
#include "Move.h"
#include "Pattern.h"
#include "Project.h"
#include "Rotate.h"
#include "Choke.h"
#include "Clear.h"
#include "ColorFilter.h"
#include "Group.h"
#include "KeyFilter.h"
#include "Layer.h"
#include "LayerFilter.h"
#include "MacroFilter.h"
#include "Multi.h"
#include "Output.h"
#include "Paint.h"
#include "Preview.h"
#include "Refresh.h"
#include "Switch.h"
#include "Tone.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Solvane::Beluga
{
namespace
{
    using Reader = LightFileReader;
    using juce::var;

    // JUCE counts arrays as objects too.
    bool isObject (const var& value)
    {
        return value.getDynamicObject() != nullptr;
    }

    constexpr int kMaxFree = 30000;
    constexpr int kMaxCopyFree = 5000;
    // JSON nesting the parser may meet: a container level is an object, its "chains" list and one chain.
    constexpr int kMaxJsonNesting = 8 * Reader::kMaxDepth;

    //==============================================================================
    // Value forms

    var colorsToVar (const std::vector<Color>& colors)
    {
        var list;
        list.resize (0);
        for (const auto& color : colors)
            list.append (color.pack());
        return list;
    }

    template <typename T>
    var listToVar (const std::vector<T>& values)
    {
        var list;
        list.resize (0);
        for (const auto& value : values)
            list.append (value);
        return list;
    }

    Time readTime (const var& object, const juce::Identifier& key, const Time& current, int maxFree, Reader& reader)
    {
        if (! reader.ok() || ! object.hasProperty (key))
            return current;
        const auto& value = object[key];
        if (! isObject (value))
            return reader.fail (key.toString(), "is not a time object"), current;

        Time time = current;
        time.mode = reader.readBool (value, "mode", current.mode);
        time.step = reader.readMendedInt (value, "step", 0, 9, current.step, 5);
        time.free = reader.readInt (value, "free", 1, maxFree, current.free);
        return time;
    }

    Offset readOffset (const var& value, const juce::String& key, Reader& reader)
    {
        Offset offset;
        if (! reader.ok())
            return offset;
        if (! isObject (value))
            return reader.fail (key, "holds an entry that is not an offset"), offset;
        offset.x = reader.readMendedInt (value, "x", -9, 9, 0, 0);
        offset.y = reader.readMendedInt (value, "y", -9, 9, 0, 0);
        offset.abs = reader.readBool (value, "abs", false);
        offset.ax = reader.readMendedInt (value, "ax", 0, 9, 5, 5);
        offset.ay = reader.readMendedInt (value, "ay", 0, 9, 5, 5);
        return offset;
    }

    std::vector<Color> readColors (const var& object, const juce::Identifier& key, std::vector<Color> current, Reader& reader)
    {
        const auto* list = reader.readArray (object, key);
        if (list == nullptr)
            return current;
        std::vector<Color> colors;
        for (const auto& entry : *list)
            colors.push_back (serial::unpackColor (reader.readColourValue (entry, key.toString())));
        return colors;
    }

    /** The first `count` entries of a list of flags; the rest keep their value. */
    template <size_t N>
    void readFlags (const var& object, const juce::Identifier& key, std::array<bool, N>& flags, Reader& reader)
    {
        const auto* list = reader.readArray (object, key);
        if (list == nullptr)
            return;
        for (int i = 0; i < std::min ((int) N, list->size()); ++i)
        {
            const var entry (new juce::DynamicObject());
            entry.getDynamicObject()->setProperty ("v", list->getReference (i));
            flags[(size_t) i] = reader.readBool (entry, "v", false);
        }
    }

    std::unique_ptr<Device> readDevice (const var& value, Reader& reader);

    std::unique_ptr<Chain> readChain (const var& value, const juce::String& key, Reader& reader)
    {
        auto chain = std::make_unique<Chain>();
        const auto* list = value.getArray();
        if (list == nullptr || ! reader.ok())
            return chain;
        if (list->size() > Reader::kMaxEntries)
        {
            reader.fail (key, "holds more than " + juce::String (Reader::kMaxEntries) + " operators");
            return chain;
        }
        // An empty chain nests nothing (every Multi writes its preprocess chain, mostly empty).
        if (! list->isEmpty())
        {
            if (! reader.enter (key))
                return chain;
            for (const auto& entry : *list)
            {
                auto device = readDevice (entry, reader);
                if (! reader.ok())
                    break;
                if (device != nullptr)
                    chain->devices.push_back (std::move (device));
            }
            reader.leave();
        }
        chain->reroute();
        return chain;
    }

    std::vector<std::unique_ptr<Chain>> readChains (const var& object, const juce::Identifier& key, Reader& reader)
    {
        std::vector<std::unique_ptr<Chain>> chains;
        const auto* list = reader.readArray (object, key);
        if (list == nullptr)
            return chains;
        for (const auto& entry : *list)
        {
            chains.push_back (readChain (entry, key.toString(), reader));
            if (! reader.ok())
                break;
        }
        return chains;
    }

    var chainsToVar (const std::vector<std::unique_ptr<Chain>>& chains)
    {
        var list;
        list.resize (0);
        for (const auto& chain : chains)
            list.append (serializeChain (chain.get()));
        return list;
    }

    //==============================================================================
    // The operator kinds: type id, display name, default, writer, reader. Each reader starts from
    // the default and keeps it for every key that is missing.

    struct Kind
    {
        const char* typeId;
        const char* displayName;
        std::unique_ptr<Device> (*make)();
        void (*write) (const Device&, var&);
        void (*read) (const var&, Device&, Reader&);
    };

    template <typename T>
    std::unique_ptr<Device> make()
    {
        return std::make_unique<T>();
    }

    using serial::put;

    void writeMove (const Device& d, var& o)
    {
        const auto& m = static_cast<const Move&> (d);
        put (o, "offset", serial::offsetToVar (m.offset));
        put (o, "grid", (int) m.grid);
        put (o, "wrap", m.wrap);
    }

    void readMove (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Move&> (d);
        if (o.hasProperty ("offset"))
            m.offset = readOffset (o["offset"], "offset", r);
        m.grid = (GridType) r.readInt (o, "grid", 0, 1, (int) m.grid);
        m.wrap = r.readBool (o, "wrap", m.wrap);
    }

    template <typename T>
    void writeModeBypass (const Device& d, var& o)
    {
        const auto& m = static_cast<const T&> (d);
        put (o, "mode", (int) m.mode);
        put (o, "bypass", m.bypass);
    }

    template <typename T, int lastMode>
    void readModeBypass (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<T&> (d);
        m.mode = (decltype (m.mode)) r.readInt (o, "mode", 0, lastMode, (int) m.mode);
        m.bypass = r.readBool (o, "bypass", m.bypass);
    }

    void writeDelay (const Device& d, var& o)
    {
        const auto& m = static_cast<const Delay&> (d);
        put (o, "time", serial::timeToVar (m.time));
        put (o, "gate", m.gate);
    }

    void readDelay (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Delay&> (d);
        m.time = readTime (o, "time", m.time, kMaxFree, r);
        m.gate = r.readDouble (o, "gate", 0.01, 4.0, m.gate);
    }

    void writeLoop (const Device& d, var& o)
    {
        const auto& m = static_cast<const Loop&> (d);
        put (o, "rate", serial::timeToVar (m.rate));
        put (o, "gate", m.gate);
        put (o, "repeats", m.repeats);
        put (o, "hold", m.hold);
    }

    void readLoop (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Loop&> (d);
        m.rate = readTime (o, "rate", m.rate, kMaxFree, r);
        m.gate = r.readDouble (o, "gate", 0.01, 4.0, m.gate);
        m.repeats = r.readInt (o, "repeats", 1, 128, m.repeats);
        m.hold = r.readBool (o, "hold", m.hold);
    }

    void writeHold (const Device& d, var& o)
    {
        const auto& m = static_cast<const Hold&> (d);
        put (o, "time", serial::timeToVar (m.time));
        put (o, "gate", m.gate);
        put (o, "holdMode", (int) m.holdMode);
        put (o, "release", m.release);
    }

    void readHold (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Hold&> (d);
        m.time = readTime (o, "time", m.time, kMaxFree, r);
        m.gate = r.readDouble (o, "gate", 0.01, 4.0, m.gate);
        m.holdMode = (HoldType) r.readInt (o, "holdMode", 0, 2, (int) m.holdMode);
        m.release = r.readBool (o, "release", m.release);
    }

    void writeCopy (const Device& d, var& o)
    {
        const auto& m = static_cast<const Copy&> (d);
        put (o, "time", serial::timeToVar (m.time));
        put (o, "gate", m.gate);
        put (o, "pinch", m.pinch);
        put (o, "bilateral", m.bilateral);
        put (o, "reverse", m.reverse);
        put (o, "infinite", m.infinite);
        put (o, "copyMode", (int) m.copyMode);
        put (o, "grid", (int) m.grid);
        put (o, "wrap", m.wrap);
        var offsets;
        offsets.resize (0);
        for (const auto& offset : m.offsets)
            offsets.append (serial::offsetToVar (offset));
        put (o, "offsets", offsets);
        put (o, "angles", listToVar (m.angles));
    }

    void readCopy (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Copy&> (d);
        m.time = readTime (o, "time", m.time, kMaxCopyFree, r);
        m.gate = r.readDouble (o, "gate", 0.01, 4.0, m.gate);
        m.pinch = r.readDouble (o, "pinch", -2.0, 2.0, m.pinch);
        m.bilateral = r.readBool (o, "bilateral", m.bilateral);
        m.reverse = r.readBool (o, "reverse", m.reverse);
        m.infinite = r.readBool (o, "infinite", m.infinite);
        m.copyMode = (CopyType) r.readInt (o, "copyMode", 0, 4, (int) m.copyMode);
        m.grid = (GridType) r.readInt (o, "grid", 0, 1, (int) m.grid);
        m.wrap = r.readBool (o, "wrap", m.wrap);
        if (const auto* list = r.readArray (o, "offsets"))
            for (const auto& entry : *list)
                m.offsets.push_back (readOffset (entry, "offsets", r));
        if (const auto* list = r.readArray (o, "angles"))
        {
            for (int i = 0; i < list->size(); ++i)
            {
                // Bends of a half turn or more have no finite arc.
                const var entry (new juce::DynamicObject());
                entry.getDynamicObject()->setProperty ("angles", list->getReference (i));
                m.angles.push_back (r.readInt (entry, "angles", -150, 150, 0));
            }
        }
    }

    void writePattern (const Device& d, var& o)
    {
        const auto& m = static_cast<const Pattern&> (d);
        put (o, "repeats", m.repeats);
        put (o, "gate", m.gate);
        put (o, "pinch", m.pinch);
        put (o, "bilateral", m.bilateral);
        put (o, "mode", (int) m.mode);
        put (o, "infinite", m.infinite);
        put (o, "rootKey", m.rootKey);
        put (o, "wrap", m.wrap);
        var frames;
        frames.resize (0);
        for (const auto& frame : m.frames)
        {
            auto f = serial::obj();
            put (f, "time", serial::timeToVar (frame.time));
            put (f, "screen", colorsToVar ({ frame.screen.begin(), frame.screen.end() }));
            frames.append (f);
        }
        put (o, "frames", frames);
    }

    void readPattern (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Pattern&> (d);
        m.repeats = r.readInt (o, "repeats", 1, 128, m.repeats);
        m.gate = r.readDouble (o, "gate", 0.01, 4.0, m.gate);
        m.pinch = r.readDouble (o, "pinch", -2.0, 2.0, m.pinch);
        m.bilateral = r.readBool (o, "bilateral", m.bilateral);
        m.mode = (PlaybackType) r.readInt (o, "mode", 0, 2, (int) m.mode);
        m.infinite = r.readBool (o, "infinite", m.infinite);
        m.rootKey = r.readInt (o, "rootKey", -1, 100, m.rootKey);
        m.wrap = r.readBool (o, "wrap", m.wrap);
        if (const auto* list = r.readArray (o, "frames"))
        {
            m.frames.clear();
            for (const auto& entry : *list)
            {
                if (! isObject (entry))
                {
                    r.fail ("frames", "holds an entry that is not a frame");
                    break;
                }
                Frame frame;
                frame.time = readTime (entry, "time", frame.time, kMaxFree, r);
                if (const auto* screen = r.readArray (entry, "screen"))
                    for (int k = 0; k < std::min (101, screen->size()); ++k)
                        frame.screen[(size_t) k] = serial::unpackColor (r.readColourValue (screen->getReference (k), "screen"));
                m.frames.push_back (frame);
            }
            if (m.frames.empty())
                m.frames.emplace_back();
        }
    }

    void writeFade (const Device& d, var& o)
    {
        const auto& m = static_cast<const Fade&> (d);
        put (o, "time", serial::timeToVar (m.time));
        put (o, "gate", m.gate);
        put (o, "playMode", (int) m.playMode);
        put (o, "colors", colorsToVar (m.colors));
        put (o, "positions", listToVar (m.positions));
        put (o, "types", listToVar (m.types));
    }

    void readFade (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Fade&> (d);
        m.time = readTime (o, "time", m.time, kMaxFree, r);
        m.gate = r.readDouble (o, "gate", 0.01, 4.0, m.gate);
        m.playMode = (FadePlaybackType) r.readInt (o, "playMode", 0, 1, (int) m.playMode);
        m.colors = readColors (o, "colors", m.colors, r);
        if (const auto* list = r.readArray (o, "positions"))
        {
            m.positions.clear();
            for (int i = 0; i < list->size() && r.ok(); ++i)
            {
                const var entry (new juce::DynamicObject());
                entry.getDynamicObject()->setProperty ("positions", list->getReference (i));
                m.positions.push_back (r.readDouble (entry, "positions", 0.0, 1.0, 0.0));
            }
        }
        if (const auto* list = r.readArray (o, "types"))
        {
            m.types.clear();
            for (int i = 0; i < list->size() && r.ok(); ++i)
            {
                const var entry (new juce::DynamicObject());
                entry.getDynamicObject()->setProperty ("types", list->getReference (i));
                m.types.push_back (r.readInt (entry, "types", 0, 6, 0));
            }
        }
        if (r.ok())
        {
            const auto problem = FadeTable::checkStops (m.colors.size(), m.positions, m.types);
            if (problem.isNotEmpty())
                r.fail ("colors", problem);
        }
    }


    // Filters, routing, colour and layer operators; the ranges are those the editors offer.

    template <size_t N>
    var flagsToVar (const std::array<bool, N>& flags)
    {
        var list;
        list.resize (0);
        for (auto flag : flags)
            list.append (flag);
        return list;
    }

    std::unique_ptr<Device> makePaint() { return std::make_unique<Paint> (Color (63, 63, 63)); }
    std::unique_ptr<Device> makeOutput() { return std::make_unique<Output> (-1); }
    std::unique_ptr<Device> makeClear() { return std::make_unique<Clear> (ClearType::Lights); }
    std::unique_ptr<Device> makeChoke() { return std::make_unique<Choke> (1, std::make_unique<Chain>()); }

    void writePaint (const Device& d, var& o) { put (o, "color", static_cast<const Paint&> (d).color.pack()); }

    void readPaint (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Paint&> (d);
        m.color = serial::unpackColor (r.readColour (o, "color", m.color.pack()));
    }

    void writeTone (const Device& d, var& o)
    {
        const auto& m = static_cast<const Tone&> (d);
        put (o, "hue", m.hue);
        put (o, "satHigh", m.satHigh);
        put (o, "satLow", m.satLow);
        put (o, "valHigh", m.valHigh);
        put (o, "valLow", m.valLow);
    }

    void readTone (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Tone&> (d);
        m.hue = r.readDouble (o, "hue", -180.0, 180.0, m.hue);
        m.satHigh = r.readDouble (o, "satHigh", 0.0, 1.0, m.satHigh);
        m.satLow = r.readDouble (o, "satLow", 0.0, 1.0, m.satLow);
        m.valHigh = r.readDouble (o, "valHigh", 0.0, 1.0, m.valHigh);
        m.valLow = r.readDouble (o, "valLow", 0.0, 1.0, m.valLow);
    }

    void writeColorFilter (const Device& d, var& o)
    {
        const auto& m = static_cast<const ColorFilter&> (d);
        put (o, "hue", m.hue);
        put (o, "saturation", m.saturation);
        put (o, "value", m.value);
        put (o, "hueT", m.hueT);
        put (o, "satT", m.satT);
        put (o, "valT", m.valT);
    }

    void readColorFilter (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<ColorFilter&> (d);
        m.hue = r.readDouble (o, "hue", -180.0, 180.0, m.hue);
        m.saturation = r.readDouble (o, "saturation", 0.0, 1.0, m.saturation);
        m.value = r.readDouble (o, "value", 0.0, 1.0, m.value);
        m.hueT = r.readDouble (o, "hueT", 0.0, 1.0, m.hueT);
        m.satT = r.readDouble (o, "satT", 0.0, 1.0, m.satT);
        m.valT = r.readDouble (o, "valT", 0.0, 1.0, m.valT);
    }

    void writeKeyFilter (const Device& d, var& o) { put (o, "filter", flagsToVar (static_cast<const KeyFilter&> (d).filter)); }
    void readKeyFilter (const var& o, Device& d, Reader& r) { readFlags (o, "filter", static_cast<KeyFilter&> (d).filter, r); }

    void writeLayerFilter (const Device& d, var& o)
    {
        const auto& m = static_cast<const LayerFilter&> (d);
        put (o, "target", m.target);
        put (o, "range", m.range);
    }

    void readLayerFilter (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<LayerFilter&> (d);
        m.target = r.readInt (o, "target", -100, 100, m.target);
        m.range = r.readInt (o, "range", 0, 200, m.range);
    }

    void writeMacroFilter (const Device& d, var& o)
    {
        const auto& m = static_cast<const MacroFilter&> (d);
        put (o, "macro", m.macro);
        put (o, "filter", flagsToVar (m.filter));
    }

    void readMacroFilter (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<MacroFilter&> (d);
        m.macro = r.readInt (o, "macro", 1, 4, m.macro);
        readFlags (o, "filter", m.filter, r);
    }

    void writeLayer (const Device& d, var& o)
    {
        const auto& m = static_cast<const Layer&> (d);
        put (o, "target", m.target);
        put (o, "blending", (int) m.blending);
        put (o, "range", m.range);
    }

    void readLayer (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Layer&> (d);
        m.target = r.readInt (o, "target", -100, 100, m.target);
        m.blending = (BlendingType) r.readInt (o, "blending", 0, 3, (int) m.blending);
        m.range = r.readInt (o, "range", 1, 200, m.range);
    }

    void writeSwitch (const Device& d, var& o)
    {
        const auto& m = static_cast<const Switch&> (d);
        put (o, "target", m.target);
        put (o, "value", m.value);
    }

    void readSwitch (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Switch&> (d);
        m.target = r.readInt (o, "target", 1, 4, m.target);
        m.value = r.readInt (o, "value", 1, 100, m.value);
    }

    void writeRefresh (const Device& d, var& o) { put (o, "macros", flagsToVar (static_cast<const Refresh&> (d).macros)); }
    void readRefresh (const var& o, Device& d, Reader& r) { readFlags (o, "macros", static_cast<Refresh&> (d).macros, r); }

    void writeOutput (const Device& d, var& o) { put (o, "target", static_cast<const Output&> (d).target); }

    void readOutput (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Output&> (d);
        m.target = r.readInt (o, "target", -1, 15, m.target);
    }

    void writeClear (const Device& d, var& o) { put (o, "mode", (int) static_cast<const Clear&> (d).mode); }

    void readClear (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Clear&> (d);
        m.mode = (ClearType) r.readInt (o, "mode", 0, 2, (int) m.mode);
    }

    // Containers: their chains recurse through the chain reader, which bounds the nesting.

    void writeGroup (const Device& d, var& o) { put (o, "chains", chainsToVar (static_cast<const Group&> (d).chains)); }

    void readGroup (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Group&> (d);
        if (o.hasProperty ("chains"))
            m.chains = readChains (o, "chains", r);
    }

    void writeMulti (const Device& d, var& o)
    {
        const auto& m = static_cast<const Multi&> (d);
        put (o, "mode", (int) m.mode);
        put (o, "preprocess", serializeChain (m.preprocess.get()));
        put (o, "chains", chainsToVar (m.chains));
    }

    void readMulti (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Multi&> (d);
        m.mode = (MultiType) r.readInt (o, "mode", 0, 4, (int) m.mode);
        if (o.hasProperty ("preprocess"))
            m.preprocess = readChain (o["preprocess"], "preprocess", r);
        if (o.hasProperty ("chains"))
            m.chains = readChains (o, "chains", r);
    }

    void writeChoke (const Device& d, var& o)
    {
        const auto& m = static_cast<const Choke&> (d);
        put (o, "target", m.target);
        put (o, "chain", serializeChain (m.chain.get()));
    }

    void readChoke (const var& o, Device& d, Reader& r)
    {
        auto& m = static_cast<Choke&> (d);
        m.target = r.readInt (o, "target", 1, 16, m.target);
        if (o.hasProperty ("chain"))
            m.chain = readChain (o["chain"], "chain", r);
    }

    void writeNothing (const Device&, var&) {}
    void readNothing (const var&, Device&, Reader&) {}

    const Kind kinds[] = {
        { "paint", "Paint", makePaint, writePaint, readPaint },
        { "tone", "Tone", make<Tone>, writeTone, readTone },
        { "colorfilter", "Color Filter", make<ColorFilter>, writeColorFilter, readColorFilter },
        { "move", "Move", make<Move>, writeMove, readMove },
        { "flip", "Flip", make<Flip>, writeModeBypass<Flip>, readModeBypass<Flip, 3> },
        { "rotate", "Rotate", make<Rotate>, writeModeBypass<Rotate>, readModeBypass<Rotate, 2> },
        { "keyfilter", "Key Filter", make<KeyFilter>, writeKeyFilter, readKeyFilter },
        { "layerfilter", "Layer Filter", make<LayerFilter>, writeLayerFilter, readLayerFilter },
        { "macrofilter", "Macro Filter", make<MacroFilter>, writeMacroFilter, readMacroFilter },
        { "layer", "Layer", make<Layer>, writeLayer, readLayer },
        { "switch", "Switch", make<Switch>, writeSwitch, readSwitch },
        { "refresh", "Refresh", make<Refresh>, writeRefresh, readRefresh },
        { "output", "Output", makeOutput, writeOutput, readOutput },
        { "clear", "Clear", makeClear, writeClear, readClear },
        { "delay", "Delay", make<Delay>, writeDelay, readDelay },
        { "loop", "Loop", make<Loop>, writeLoop, readLoop },
        { "hold", "Hold", make<Hold>, writeHold, readHold },
        { "copy", "Copy", make<Copy>, writeCopy, readCopy },
        { "pattern", "Pattern", make<Pattern>, writePattern, readPattern },
        { "fade", "Fade", make<Fade>, writeFade, readFade },
        { "group", "Group", make<Group>, writeGroup, readGroup },
        { "multi", "Multi", make<Multi>, writeMulti, readMulti },
        { "choke", "Choke", makeChoke, writeChoke, readChoke },
        { "preview", "Preview", make<Preview>, writeNothing, readNothing },
    };

    const Kind* kindOfType (const juce::String& typeId)
    {
        for (const auto& kind : kinds)
            if (typeId == kind.typeId)
                return &kind;
        return nullptr;
    }

    std::unique_ptr<Device> readDevice (const var& value, Reader& reader)
    {
        if (! isObject (value) || ! reader.ok())
            return nullptr;
        const auto* kind = kindOfType (value["type"].toString());
        if (kind == nullptr)
            return nullptr;

        auto device = kind->make();
        const auto outer = reader.getSubject();
        reader.setSubject (outer.isEmpty() ? juce::String (kind->displayName) : outer + ", " + kind->displayName);
        kind->read (value, *device, reader);
        device->enabled = reader.readBool (value, "enabled", true);
        device->collapsed = reader.readBool (value, "collapsed", false);
        reader.setSubject (outer);
        if (! reader.ok())
            return nullptr;
        return device;
    }

    /** Whether JSON text would take JUCE's parser where it must not go: brackets nested deeper than
        it should recurse, or an integer part too long for the 64-bit value it accumulates (signed
        overflow). Works on the bytes: brackets, quotes, backslashes and digits are ASCII and never
        part of a longer UTF-8 sequence. */
    bool unsafeForParser (const char* text, size_t size)
    {
        constexpr int kMaxIntegerDigits = 18;
        int depth = 0;
        int digits = 0;
        bool integerPart = false;
        bool inString = false;
        for (size_t i = 0; i < size; ++i)
        {
            const char c = text[i];
            if (inString)
            {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c >= '0' && c <= '9')
            {
                if (digits == 0)
                {
                    const char before = i > 0 ? text[i - 1] : ' ';
                    const char twoBefore = i > 1 ? text[i - 2] : ' ';
                    const bool exponentSign = (before == '-' || before == '+') && (twoBefore == 'e' || twoBefore == 'E');
                    integerPart = ! (before == '.' || before == 'e' || before == 'E' || exponentSign);
                }
                if (++digits > kMaxIntegerDigits && integerPart)
                    return true;
                continue;
            }
            digits = 0;
            if (c == '"')
                inString = true;
            else if (c == '[' || c == '{')
            {
                if (++depth > kMaxJsonNesting)
                    return true;
            }
            else if (c == ']' || c == '}')
                --depth;
        }
        return false;
    }
} // namespace

//==============================================================================
namespace serial
{
    var obj()
    {
        return var (new juce::DynamicObject());
    }

    void put (var& object, const juce::Identifier& key, const var& value)
    {
        if (auto* o = object.getDynamicObject())
            o->setProperty (key, value);
    }

    var timeToVar (const Time& time)
    {
        auto o = obj();
        put (o, "mode", time.mode);
        put (o, "step", time.step);
        put (o, "free", time.free);
        return o;
    }

    Time varToTime (const var& value)
    {
        Time time;
        time.mode = (bool) value["mode"];
        const int step = (int) value["step"];
        time.step = step < 0 || step > 9 ? 5 : step;
        time.free = (int) value["free"];
        time.freeMin = 0;
        time.freeMax = 2147483647;
        return time;
    }

    var offsetToVar (const Offset& offset)
    {
        auto o = obj();
        put (o, "x", offset.x);
        put (o, "y", offset.y);
        put (o, "abs", offset.abs);
        put (o, "ax", offset.ax);
        put (o, "ay", offset.ay);
        return o;
    }

    Offset varToOffset (const var& value)
    {
        LightFileReader reader;
        return readOffset (value, "offset", reader);
    }

    Color unpackColor (int value)
    {
        return Color::unpack (value);
    }
} // namespace serial

//==============================================================================
juce::var serializeDevice (const Device* device)
{
    if (device == nullptr)
        return {};
    auto o = serial::obj();
    put (o, "type", device->typeId);
    put (o, "enabled", device->enabled);
    put (o, "collapsed", device->collapsed);
    if (const auto* kind = kindOfType (device->typeId))
        kind->write (*device, o);
    return o;
}

juce::var serializeChain (const Chain* chain)
{
    var list;
    list.resize (0);
    if (chain != nullptr)
        for (const auto& device : chain->devices)
            list.append (serializeDevice (device.get()));
    return list;
}

juce::var serializeTrack (const Track* track)
{
    if (track == nullptr)
        return {};
    auto o = serial::obj();
    put (o, "name", track->name);
    put (o, "enabled", track->enabled);
    put (o, "chain", serializeChain (track->chain.get()));
    return o;
}

juce::var serializeProject (const Project* project)
{
    if (project == nullptr)
        return {};
    auto o = serial::obj();
    put (o, "bpm", project->runtime.bpm);
    var macros;
    macros.resize (0);
    for (auto m : project->runtime.macros)
        macros.append (m);
    put (o, "macros", macros);
    var tracks;
    tracks.resize (0);
    for (const auto& track : project->tracks)
        tracks.append (serializeTrack (track.get()));
    put (o, "tracks", tracks);
    return o;
}

std::unique_ptr<Device> deserializeDevice (const juce::var& value, juce::String& error)
{
    Reader reader;
    auto device = readDevice (value, reader);
    error = reader.getError();
    return device;
}

std::unique_ptr<Device> deserializeDevice (const juce::var& value)
{
    juce::String error;
    return deserializeDevice (value, error);
}

std::unique_ptr<Chain> deserializeChain (const juce::var& value, juce::String& error)
{
    Reader reader;
    auto chain = readChain (value, "chain", reader);
    error = reader.getError();
    if (! reader.ok())
        return std::make_unique<Chain>();
    return chain;
}

std::unique_ptr<Chain> deserializeChain (const juce::var& value)
{
    juce::String error;
    return deserializeChain (value, error);
}

namespace
{
    struct TrackContent
    {
        juce::String name;
        bool enabled = true;
        std::vector<std::unique_ptr<Device>> devices;
    };

    TrackContent readTrack (const var& value, const juce::String& currentName, Reader& reader)
    {
        TrackContent content;
        content.name = value.hasProperty ("name") ? value["name"].toString() : currentName;
        content.enabled = reader.readBool (value, "enabled", true);
        if (const auto* list = reader.readArray (value, "chain"))
        {
            if (reader.enter ("chain"))
            {
                for (const auto& entry : *list)
                {
                    auto device = readDevice (entry, reader);
                    if (! reader.ok())
                        break;
                    if (device != nullptr)
                        content.devices.push_back (std::move (device));
                }
                reader.leave();
            }
        }
        return content;
    }

    void fillTrack (Track& track, TrackContent content)
    {
        track.name = content.name;
        track.enabled = content.enabled;
        auto& devices = track.chain->devices;
        while (! devices.empty())
            devices.pop_back();
        for (auto& device : content.devices)
        {
            device->runtime = track.chain->runtime;
            devices.push_back (std::move (device));
        }
        track.chain->reroute();
    }
} // namespace

bool applyTrackToVarTarget (const juce::var& value, Track* track, juce::String& error)
{
    error.clear();
    if (track == nullptr || ! isObject (value))
        return false;
    Reader reader;
    reader.setSubject ("Track");
    auto content = readTrack (value, track->name, reader);
    if (! reader.ok())
    {
        error = reader.getError();
        return false;
    }
    fillTrack (*track, std::move (content));
    return true;
}

bool applyTrackToVarTarget (const juce::var& value, Track* track)
{
    juce::String error;
    return applyTrackToVarTarget (value, track, error);
}

bool applyProject (const juce::var& value, Project& project, juce::String& error)
{
    error.clear();
    if (! isObject (value))
    {
        error = "The file holds no light-effect project.";
        return false;
    }

    Reader reader;
    reader.setSubject ("Project");

    int bpm = 120;
    if (value.hasProperty ("bpm"))
    {
        double number = 0.0;
        if (! Reader::numberOf (value["bpm"], number) || ! std::isfinite (number))
            reader.fail ("bpm", "is not a finite number");
        else
            bpm = (int) std::clamp (std::trunc (number), 20.0, 999.0);
    }

    auto macros = project.runtime.macros;
    if (const auto* list = reader.readArray (value, "macros"))
    {
        for (int i = 0; i < std::min (4, list->size()); ++i)
        {
            double number = 0.0;
            if (! Reader::numberOf (list->getReference (i), number))
                continue;
            if (! std::isfinite (number))
            {
                reader.fail ("macros", "holds a number that is not finite");
                break;
            }
            const double whole = std::trunc (number);
            if (whole >= 1.0 && whole <= 100.0)
                macros[(size_t) i] = (int) whole;
        }
    }

    std::vector<std::unique_ptr<Track>> tracks;
    if (const auto* list = reader.readArray (value, "tracks"))
    {
        for (const auto& entry : *list)
        {
            auto track = std::make_unique<Track> (&project.runtime, &project.output, "Track");
            if (isObject (entry))
            {
                reader.setSubject ("Track " + juce::String ((int) tracks.size() + 1));
                auto content = readTrack (entry, track->name, reader);
                if (! reader.ok())
                    break;
                fillTrack (*track, std::move (content));
            }
            tracks.push_back (std::move (track));
        }
    }

    if (! reader.ok())
    {
        error = reader.getError();
        return false;
    }

    for (auto& track : project.tracks)
        track->stopAll();
    while (! project.tracks.empty())
        project.tracks.pop_back();
    project.runtime.bpm = bpm;
    project.runtime.macros = macros;
    for (auto& track : tracks)
        project.tracks.push_back (std::move (track));
    if (project.tracks.empty())
        project.addTrack ("New Track");
    return true;
}

std::unique_ptr<Device> makeDeviceByName (const juce::String& displayName)
{
    for (const auto& kind : kinds)
        if (displayName == kind.displayName)
            return kind.make();
    return nullptr;
}

juce::StringArray deviceDisplayNames()
{
    juce::StringArray names;
    for (const auto& kind : kinds)
        names.add (kind.displayName);
    return names;
}

juce::String toFileText (const juce::var& value)
{
    // One pass over the bytes: String::replace rebuilds the string per line, quadratic in a 1 MB file.
    const auto text = juce::JSON::toString (value, false, 15);
    const auto* bytes = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();
    juce::MemoryOutputStream out (size + size / 16 + 16);
    for (size_t i = 0; i < size; ++i)
    {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out.writeByte ('\r');
        out.writeByte (bytes[i]);
    }
    return out.toUTF8();
}

juce::var parseFileData (const void* data, size_t size)
{
    auto bytes = static_cast<const char*> (data);
    if (size >= 3 && (unsigned char) bytes[0] == 0xef && (unsigned char) bytes[1] == 0xbb && (unsigned char) bytes[2] == 0xbf)
    {
        bytes += 3;
        size -= 3;
    }
    // JUCE's text walks past the end of a malformed UTF-8 sequence; its parser recurses once per
    // bracket and accumulates integers without an overflow check.
    if (size > (size_t) std::numeric_limits<int>::max() || ! juce::CharPointer_UTF8::isValidString (bytes, (int) size)
        || unsafeForParser (bytes, size))
        return {};
    return juce::JSON::parse (juce::String::fromUTF8 (bytes, (int) size));
}

juce::var parseFileText (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    return parseFileData (utf8, std::strlen (utf8));
}
} // namespace Solvane::Beluga
