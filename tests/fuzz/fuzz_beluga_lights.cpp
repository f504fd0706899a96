// Builds a project whose track holds a chain made from the input (filters, colour and layer operators,
// Group, Multi, Choke and Preview, nested), then plays presses, releases, stops, edits and clock steps
// from the rest of the input. Nothing may crash, and every LED message must stay well framed.
#include "beluga/lights/Choke.h"
#include "beluga/lights/Clear.h"
#include "beluga/lights/ColorFilter.h"
#include "beluga/lights/Group.h"
#include "beluga/lights/KeyFilter.h"
#include "beluga/lights/Layer.h"
#include "beluga/lights/LayerFilter.h"
#include "beluga/lights/MacroFilter.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Output.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Preview.h"
#include "beluga/lights/Project.h"
#include "beluga/lights/Refresh.h"
#include "beluga/lights/Switch.h"
#include "beluga/lights/Tone.h"
#include "common/AppEnvironment.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Solvane::Beluga;

namespace
{
/** Checks every message the engine sends. */
struct CheckingEnvironment : Solvane::AppEnvironment
{
    // Nothing but sent MIDI is of interest here, so the rest of the interface is stubbed out with
    // empty bodies and a null device list.
    void setDeviceFirmwareVersion (int, int) override {}
    juce::StringArray* getSupportedDeviceInfo (int) override { return nullptr; }
    void foundConnectedDevice (int, const juce::MidiDeviceInfo*, const juce::MidiDeviceInfo*) override {}
    void disconnectedDevice (int) override {}
    void checkConnectedDevices() override {}
    void triggerEndBackgroundUpdate() override {}
    void setValueTreeDebuggerSource (juce::ValueTree&) override {}
    void resetRequestedCounter() override {}

    // Runs inside the engine's own call, so an abort here stops at the event that produced the bad
    // message.
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String&) override
    {
        const auto* raw = message.getRawData();
        const int size = message.getRawDataSize();

        // F0, seven header bytes, 70 or 6C, whole entries of five bytes, F7.
        if (size < 11 || raw[0] != 0xF0 || raw[size - 1] != 0xF7)
            std::abort();

        // Ten bytes are framing, header and command, so 15 bytes carry one entry and 200 bytes
        // carry the largest allowed count, 38. The entry rule is applied to 70 messages only;
        // others need just one byte after the command.
        if (raw[8] == 0x70 && ((size - 10) % 5 != 0 || (size - 10) / 5 > 38 || (size - 10) / 5 < 1))
            std::abort();

        // Between F0 and F7 a byte with the top bit set would be read as a MIDI status byte and
        // break the message.
        for (int i = 1; i < size - 1; ++i)
            if (raw[i] >= 0x80)
                std::abort();
    }
};

// Hands out the input from front to back. Reading past the end gives zeros instead of failing, so
// a builder cut short still finishes, and the same input makes the same project.
struct Reader
{
    const std::uint8_t* data;
    size_t size;
    size_t at = 0;

    bool done() const { return at >= size; }
    int byte() { return at < size ? data[at++] : 0; }

    // Most significant byte first: FF FF FF FE gives -2. The copy keeps the bit pattern, so
    // negative and extreme values turn up too.
    int int32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | (std::uint32_t) byte();
        int result;
        std::memcpy (&result, &v, sizeof (result));
        return result;
    }

    /** A small int most of the time, now and then any. */
    int value() { return byte() < 200 ? byte() - 20 : int32(); }

    // 230 of 256 kinds give a multiple of 3 from -384 to 381. The others take eight raw bytes as
    // the bits of a double, which can be NaN, infinite or huge.
    double real()
    {
        const int kind = byte();
        if (kind < 230)
            return (byte() - 128) * 3.0;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | (std::uint64_t) byte();
        double d;
        std::memcpy (&d, &bits, sizeof (d));
        return d;
    }
};

// Declared ahead because chains and operators build each other recursively.
std::unique_ptr<Chain> makeChain (Reader& in, int depth);

std::unique_ptr<Device> makeOperator (Reader& in, int depth)
{
    switch (in.byte() % 15)
    {
        case 0:
        {
            std::array<bool, 101> flags {};
            for (int i = in.byte() % 20; i > 0; --i)
                flags[(size_t) (in.byte() % 101)] = true;
            if (in.byte() % 4 == 0)
                flags.fill (true);
            return std::make_unique<KeyFilter> (flags);
        }
        // The first value is read into a local because C++ leaves the order of evaluating
        // arguments open; two reads in one call could swap between compilers and change what a
        // saved input means.
        case 1: { const int t = in.value(); return std::make_unique<LayerFilter> (t, in.value()); }
        case 2:
        {
            std::array<bool, 100> flags {};
            for (int i = in.byte() % 10; i > 0; --i)
                flags[(size_t) (in.byte() % 100)] = true;
            return std::make_unique<MacroFilter> (in.value(), flags);
        }
        case 3: { const int t = in.value(); return std::make_unique<Switch> (t, in.value()); }
        // Braces evaluate from left to right, so these two reads need no locals.
        case 4: return std::make_unique<Refresh> (std::array<bool, 4> { in.byte() % 2 == 0, in.byte() % 2 == 0, true, false });
        case 5: return std::make_unique<Output> (in.value());
        case 6: return std::make_unique<Clear> ((ClearType) (in.byte() % 4));
        case 7: return std::make_unique<Paint> (Color::unpack (in.int32()));
        case 8:
        {
            const double h = in.real(), sh = in.real(), sl = in.real(), vh = in.real();
            return std::make_unique<Tone> (h, sh, sl, vh, in.real());
        }
        case 9:
        {
            const double h = in.real(), s = in.real(), v = in.real(), ht = in.real(), st = in.real();
            return std::make_unique<ColorFilter> (h, s, v, ht, st, in.real());
        }
        case 10: { const int t = in.value(); const auto b = (BlendingType) (in.byte() % 5); return std::make_unique<Layer> (t, b, in.value()); }
        case 11:
        case 12:
        {
            // Chains nest down to depth 4, where a plain Paint takes the place of a Group or
            // Multi. This bounds the recursion however long the input is.
            if (depth > 3)
                return std::make_unique<Paint> (Color (1, 2, 3));

            std::vector<std::unique_ptr<Chain>> chains;
            for (int i = in.byte() % 4; i > 0; --i)
                chains.push_back (makeChain (in, depth + 1));

            if (in.byte() % 2 == 0)
                return std::make_unique<Group> (std::move (chains));

            auto pre = in.byte() % 2 == 0 ? makeChain (in, depth + 1) : nullptr;
            auto multi = std::make_unique<Multi> (std::move (pre), std::move (chains), (MultiType) (in.byte() % 6));
            // The local vector has been moved from, so the routes are set through the Multi. Each
            // chain gets up to three keys from 0 to 100, and repeats are harmless.
            for (auto& chain : multi->chains)
                for (int i = in.byte() % 4; i > 0; --i)
                    chain->routeKeys[(size_t) (in.byte() % 101)] = true;
            return multi;
        }
        case 13:
            return std::make_unique<Choke> (in.byte() % 3, depth > 3 ? nullptr : makeChain (in, depth + 1));
        default:
            return std::make_unique<Preview>();
    }
}

std::unique_ptr<Chain> makeChain (Reader& in, int depth)
{
    auto chain = std::make_unique<Chain>();
    chain->enabled = in.byte() % 8 != 0;

    // Up to four operators, fewer if the input runs out, so spent input adds no trailing filler.
    for (int i = in.byte() % 5; i > 0 && ! in.done(); --i)
    {
        auto op = makeOperator (in, depth);
        op->enabled = in.byte() % 8 != 0;
        chain->devices.push_back (std::move (op));
    }

    return chain;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    Reader in { data, size };
    CheckingEnvironment env;
    auto ownedClock = std::make_unique<ManualLightClock>();
    auto* clock = ownedClock.get();

    {
        // The project takes over the clock, so the raw pointer is used only within this block. The
        // environment is declared outside it and outlives the project that holds its address.
        Project project (&env, std::move (ownedClock));

        for (int t = 1 + in.byte() % 2; t > 0; --t)
        {
            auto& track = project.addTrack ("Track");
            // Only the operators are kept; the built chain's own enabled flag is dropped.
            auto built = makeChain (in, 0);
            for (auto& op : built->devices)
                track.chain->devices.push_back (std::move (op));
            // The operators went straight into the list, not through insert(), so the routing is
            // redone once the list is complete.
            track.chain->reroute();
        }

        int events = 0;

        // The cap keeps a long input from running too long.
        while (! in.done() && ++events < 2000)
        {
            const int kind = in.byte() % 8;
            auto& track = *project.tracks[(size_t) (in.byte() % (int) project.tracks.size())];

            switch (kind)
            {
                // Keys reach 109, beyond the 101 a KeyFilter holds, so out-of-range presses are
                // tried as well.
                case 0: case 1: case 2: project.handleInput (in.byte() % 110, true, in.byte() % 128); break;
                case 3: project.handleInput (in.byte() % 110, false, 0); break;
                case 4: track.stopAll(); break;
                case 5: clock->advance (in.byte() * (in.byte() % 4 == 0 ? 100.0 : 1.0)); break;
                case 6: if (! track.chain->devices.empty())
                        {
                            // The check for an empty chain also keeps this modulo from dividing by
                            // zero.
                            auto& op = track.chain->devices[(size_t) (in.byte() % (int) track.chain->devices.size())];
                            op->enabled = ! op->enabled;
                        }
                        break;
                // From 20 to 1040.
                default: project.runtime.bpm = 20 + in.byte() * 4; break;
            }
        }

        // Lets pending work fire after the last event, with its messages still checked. The limit
        // of 200 ends the loop even if firing keeps scheduling more.
        for (int i = 0; i < 200 && clock->fireNext(); ++i)
        {
        }
    }

    return 0;
}
