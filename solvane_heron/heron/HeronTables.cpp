/*
 * Builds the Heron's parameter and command tables from compact patterns. params() repeats each
 * control's pattern per instance, appends the single settings and names the rows; commands() turns
 * 48 payload layouts into item lists and notes which group carries each parameter. Both are built
 * once, and the published rows point into strings and lists those two objects own. Row order is
 * the parameter numbering, so it has to agree with the Parameter enum, the layouts and the offsets
 * the settings panels use.
 */
#include "HeronTables.h"

#include <array>
#include <string>
#include <vector>

namespace Solvane::Heron
{
// The channel rows use all 17 entries; UserMidiChannel takes the first 16 and so stops at value
// 16.
const std::uint16_t HERON_CHANNEL_UI_MAP[17] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 };
const std::uint16_t HERON_COLOUR_UI_MAP[16] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };

namespace
{
    using TableDriven::PayloadKind;

    // What a pattern position holds: its name after the instance prefix, and its default, range and map.
    struct Row
    {
        // Follows prefix and instance number in a repeated control; for a single setting it is the
        // whole name.
        const char* suffix;
        std::uint16_t defaultValue, minValue, maxValue;
        // Null, with a mapCount of 0, where the value needs no map.
        const std::uint16_t* map;
        std::size_t mapCount;
    };

    // Covers modes 0 to 4 of knobs, parts and pads; faders stop at 2 and bring their own row.
    constexpr Row mode4 { "Mode", 0, 0, 4, nullptr, 0 };
    constexpr Row plain (const char* s) { return { s, 0, 0, 127, nullptr, 0 }; }
    constexpr Row channel (const char* s) { return { s, 1, 1, 17, HERON_CHANNEL_UI_MAP, 17 }; }
    constexpr Row colour (const char* s) { return { s, 1, 1, 16, HERON_COLOUR_UI_MAP, 16 }; }
    constexpr Row ranged (const char* s, std::uint16_t d, std::uint16_t lo, std::uint16_t hi) { return { s, d, lo, hi, nullptr, 0 }; }

    // The eight name characters default to 32, an ASCII space, so an unset name is blank. This
    // vector is filled during static initialisation and has to stay above ParamTable, whose
    // initialiser copies it through withName().
    const std::vector<Row> chars { ranged ("Char1", 32, 0, 127), ranged ("Char2", 32, 0, 127), ranged ("Char3", 32, 0, 127),
                                   ranged ("Char4", 32, 0, 127), ranged ("Char5", 32, 0, 127), ranged ("Char6", 32, 0, 127),
                                   ranged ("Char7", 32, 0, 127), ranged ("Char8", 32, 0, 127) };

    // Puts the mode at position 0, the characters at 1 to 8 and the rest from 9 on. Drawbars have
    // neither mode nor name and skip this, so their position 0 is the channel.
    std::vector<Row> withName (Row first, std::vector<Row> rest)
    {
        std::vector<Row> rows { first };
        rows.insert (rows.end(), chars.begin(), chars.end());
        rows.insert (rows.end(), rest.begin(), rest.end());
        return rows;
    }

    struct Group
    {
        const char* prefix;
        int instances;
        std::vector<Row> rows;
    };

    // The patterns hold 20, 13, 4, 24 and 26 rows, so knobs start at number 0, faders at 180,
    // drawbars at 297, parts at 333 and pads at 429. Adding or moving a row shifts the later
    // numbers, and the layouts, the enum and the panels' fixed bases have to follow.
    const std::vector<Group>& groups()
    {
        static const std::vector<Group> table {
            { "Knob", 9, withName (mode4, { channel ("Channel"), ranged ("Acc", 0, 0, 2), plain ("CC"), plain ("Min"), plain ("Max"),
                                            channel ("Rel1Channel"), plain ("Rel1CC"), channel ("Rel2Channel"), plain ("Rel2CC"),
                                            channel ("Rel3Channel"), plain ("Rel3CC") }) },
            { "Fader", 9, withName (ranged ("Mode", 0, 0, 2), { channel ("Channel"), plain ("CC"), plain ("Min"), plain ("Max") }) },
            { "Drawbar", 9, { channel ("Channel"), plain ("CC"), plain ("Min"), plain ("Max") } },
            { "Part", 4, withName (mode4, { channel ("MidiChannel"), ranged ("MidiOption", 0, 0, 1), ranged ("MidiNote", 60, 0, 127),
                                            plain ("MidiOffVelocity"), plain ("MidiOnVelocity"), channel ("SwitchedChannel"),
                                            ranged ("SwitchedOption", 0, 0, 1), plain ("SwitchedCC"), plain ("SwitchedOffValue"),
                                            plain ("SwitchedOnValue"), channel ("PatchChannel"), plain ("PatchProgram"),
                                            plain ("PatchBankLSB"), plain ("PatchBankMSB"), ranged ("MMC", 0, 0, 2) }) },
            { "Pad", 16, withName (mode4, { channel ("MidiChannel"), ranged ("MidiOption", 0, 0, 1), ranged ("MidiNote", 60, 0, 127),
                                            colour ("MidiColor"), channel ("SwitchedChannel"), ranged ("SwitchedOption", 0, 0, 1),
                                            plain ("SwitchedCC"), plain ("SwitchedOffValue"), plain ("SwitchedOnValue"),
                                            colour ("SwitchedColor"), channel ("PatchChannel"), plain ("PatchProgram"),
                                            plain ("PatchBankLSB"), plain ("PatchBankMSB"), colour ("PatchColor"),
                                            ranged ("MMC", 0, 0, 2), colour ("MMCColor") }) },
        };
        return table;
    }

    // These 56 rows take numbers 845 to 900. Reserve, the last, supplies the value of the reserved
    // bytes in the payloads.
    const std::vector<Row>& singles()
    {
        static const std::vector<Row> table {
            ranged ("RibbonMode", 0, 0, 4), channel ("RibbonPitchBendChannel"), ranged ("RibbonPitchBendSensitivity", 10, 10, 90),
            channel ("RibbonThereminChannel"), ranged ("RibbonThereminScale", 0, 0, 15), ranged ("RibbonThereminKeySpan", 0, 0, 2),
            ranged ("RibbonThereminKeyLock", 0, 0, 11), ranged ("RibbonThereminOctaveShift", 0, 0, 6), plain ("RibbonThereminGlide"),
            ranged ("RibbonThereminHold", 0, 0, 1), channel ("RibbonModChannel"), ranged ("RibbonModHold", 0, 0, 1),
            ranged ("RibbonModCCNumber", 1, 1, 119), ranged ("RibbonModSensitivity", 10, 10, 90),
            channel ("DawQuantChannel"), plain ("DawQuantCC"), plain ("DawQuantOffValue"), plain ("DawQuantOnValue"),
            channel ("DawViewChannel"), plain ("DawViewCC"), plain ("DawViewOffValue"), plain ("DawViewOnValue"),
            channel ("DawHoldChannel"), ranged ("DawHoldFunction", 0, 0, 2), ranged ("DawHoldOption", 0, 0, 1),
            ranged ("KeyBoardMode", 0, 0, 1), channel ("KeyBoardChannel"), ranged ("KeyBoardTransSemitone", 0, 0, 22),
            ranged ("KeyBoardTransOctave", 0, 0, 6), ranged ("ModCVMode", 0, 0, 1), ranged ("ModCVSource", 0, 0, 3),
            ranged ("ModCVVoltage", 0, 0, 7), ranged ("GateMode", 0, 0, 1), ranged ("GateLevel", 0, 0, 2),
            ranged ("KBCVMode", 0, 0, 1), ranged ("KBCVPitchCV", 0, 0, 1), ranged ("KBCVZeroVNote", 60, 0, 127),
            ranged ("KBCVOneVNote", 60, 0, 127), ranged ("KBCVBendRange", 0, 0, 24), ranged ("PedalMode", 0, 0, 1),
            channel ("PedalChannel"), ranged ("PedalFunction", 0, 0, 2), ranged ("PedalOption", 0, 0, 1),
            ranged ("VelocityMode", 0, 0, 1), ranged ("VelocityKeyBoardCurve", 0, 0, 3), plain ("VelocityKeyBoardFixed"),
            ranged ("VelocityDrumCurve", 0, 0, 3), plain ("VelocityDrumFixed"), ranged ("AfterTouchMode", 0, 0, 1),
            ranged ("AfterTouchKeyBoard", 0, 0, 3), ranged ("AfterTouchDrum", 0, 0, 3),
            { "UserMidiChannel", 1, 1, 16, HERON_CHANNEL_UI_MAP, 16 }, ranged ("PresetIndex", 0, 0, 10),
            ranged ("DAWMode", 0, 0, 1), ranged ("USBMode", 0, 0, 2), plain ("Reserve")
        };
        return table;
    }

    struct Params
    {
        // Owns the text behind the name pointers in rows. It must not change once rows is filled,
        // and a copied Params would still point into the first one's strings.
        std::vector<std::string> names;
        std::array<ParamSpec, numParameters> rows {};

        Params()
        {
            names.reserve (numParameters);
            std::vector<Row> all;

            for (const auto& g : groups())
                for (int n = 1; n <= g.instances; ++n)
                    for (const auto& r : g.rows)
                    {
                        // Instances count from 1: number 34 comes from "Knob", n = 2 and position
                        // 14, giving "Knob2Rel1Channel". Changing a prefix or suffix changes the
                        // project-file key.
                        names.push_back (std::string (g.prefix) + std::to_string (n) + r.suffix);
                        all.push_back (r);
                    }

            for (const auto& r : singles())
            {
                names.push_back (r.suffix);
                all.push_back (r);
            }

            // 9 * 20 + 9 * 13 + 9 * 4 + 4 * 24 + 16 * 26 + 56 = 901; checked in debug builds.
            jassert ((int) all.size() == numParameters);

            // Runs once names is complete, because a growing vector could move its strings and
            // leave the c_str() pointers dangling. The second bound keeps a surplus row from being
            // written past the array.
            for (size_t p = 0; p < all.size() && p < rows.size(); ++p)
                rows[p] = { names[p].c_str(), all[p].defaultValue, all[p].minValue, all[p].maxValue, all[p].map, all[p].mapCount };
        }
    };

    const Params& params()
    {
        // Built on the first call, once even with several threads, and kept until the program
        // exits, so pointers into it stay valid.
        static const Params table;
        return table;
    }

    //==============================================================================
    // A group's payload layout: -1 the index constant, -2 a reserved byte, else the pattern position.
    constexpr int I = -1, R = -2;

    // 29 items: the absolute settings end at position 13, then each relative mode's channel and CC
    // pair is followed by two reserved bytes.
    const std::vector<int> knobLayout { I, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, R, R, 14, 15, R, R, 16, 17, R, R, 18, 19, R, R };
    // 34 items, with reserved bytes closing the note, switched, patch and MMC sections.
    const std::vector<int> partLayout { I, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, R, R, 14, 15, 16, 17, 18, R, R,
                                        19, 20, 21, 22, R, R, 23, R, R, R };
    // 35 items, the longest layout, which maxPayloadItems has to cover. Each section ends in its
    // colour: positions 12, 18, 23 and 25.
    const std::vector<int> padLayout { I, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, R, R, 13, 14, 15, 16, 17, 18, R, R,
                                       19, 20, 21, 22, 23, R, R, 24, 25, R, R };

    struct Commands
    {
        // Owns the items that resolver and command point into, so it stays untouched after the
        // constructor.
        std::vector<std::vector<PayloadItem>> lists;
        std::array<CommandSpec, numResolverRows> resolver {};
        std::array<CommandSpec, numParameters> command {};
        // Holds resolver rows; -1 remains for a parameter that no list carries, which is Reserve
        // alone.
        std::array<int, numParameters> groupOfParameter {};
        std::vector<PayloadItem> reserveList { { PayloadKind::Constant, 0 }, { PayloadKind::ParameterValue, Reserve } };

        Commands()
        {
            lists.reserve (numResolverRows);
            std::vector<std::uint8_t> commands;
            groupOfParameter.fill (-1);

            // Appends one group. The order of the calls below is the resolver order, and so the
            // order in which replies are tried.
            const auto addList = [&] (std::uint8_t cmd, std::uint8_t index, const std::vector<int>& rows)
            {
                // rows: -1 index constant, -2 reserved, else a parameter number.
                std::vector<PayloadItem> list;

                for (auto r : rows)
                {
                    if (r == I)
                        list.push_back ({ PayloadKind::Constant, index });
                    else if (r == R)
                        list.push_back ({ PayloadKind::ParameterValue, Reserve });
                    else
                    {
                        list.push_back ({ PayloadKind::ParameterValue, (std::uint16_t) r });
                        // Read before the push_back below, so the size is the row this list is
                        // about to get. The reserved branch records nothing, which keeps Reserve
                        // at -1 although many groups contain it.
                        groupOfParameter[(size_t) r] = (int) lists.size();
                    }
                }

                lists.push_back (std::move (list));
                commands.push_back (cmd);
            };

            // Turns pattern positions into parameter numbers and passes the negative markers
            // through: for the second knob first is 20, so position 14 becomes 34 while -2 stays
            // -2.
            const auto fromLayout = [] (const std::vector<int>& layout, int first)
            {
                std::vector<int> rows;
                for (auto v : layout)
                    rows.push_back (v < 0 ? v : first + v);
                return rows;
            };

            // The index byte counts from 0: Knob 1 sends 0 and Knob 9 sends 8.
            for (int n = 1; n <= 9; ++n)
                addList (0x36, (std::uint8_t) (n - 1), fromLayout (knobLayout, Knob1Mode + (n - 1) * knobRows));

            for (int n = 1; n <= 9; ++n)
            {
                // A fader and the drawbar of the same number travel in one message, so both map to
                // one resolver row. For n = 2, f is 193 and d is 301.
                const int f = Fader1Mode + (n - 1) * faderRows, d = Drawbar1Channel + (n - 1) * drawbarRows;
                std::vector<int> rows { I };
                for (int i = 0; i < 13; ++i)
                    rows.push_back (f + i);
                rows.insert (rows.end(), { R, R, d, d + 1, d + 2, d + 3, R, R });
                addList (0x37, (std::uint8_t) (n - 1), rows);
            }

            for (int n = 1; n <= 4; ++n)
                addList (0x38, (std::uint8_t) (n - 1), fromLayout (partLayout, Part1Mode + (n - 1) * partRows));

            for (int n = 1; n <= 16; ++n)
                addList (0x39, (std::uint8_t) (n - 1), fromLayout (padLayout, Pad1Mode + (n - 1) * padRows));

            // From here each group exists once and has index 0; these ten take resolver rows 38 to
            // 47.
            addList (0x3A, 0, { I, VelocityMode, VelocityKeyBoardCurve, VelocityKeyBoardFixed, VelocityDrumCurve, VelocityDrumFixed, R, R, R, R });
            addList (0x3B, 0, { I, AfterTouchMode, AfterTouchKeyBoard, AfterTouchDrum, R, R });
            addList (0x3C, 0, { I, RibbonMode, RibbonPitchBendChannel, RibbonPitchBendSensitivity, R, R, RibbonThereminChannel,
                                RibbonThereminScale, RibbonThereminKeySpan, RibbonThereminKeyLock, RibbonThereminOctaveShift,
                                RibbonThereminGlide, RibbonThereminHold, R, R, R, RibbonModChannel, RibbonModHold,
                                RibbonModCCNumber, RibbonModSensitivity });
            addList (0x3D, 0, { I, PedalMode, PedalChannel, PedalFunction, PedalOption, R, R, R });
            addList (0x3E, 0, { I, KBCVMode, KBCVPitchCV, KBCVZeroVNote, KBCVOneVNote, KBCVBendRange, R, R });
            addList (0x3F, 0, { I, KeyBoardMode, KeyBoardChannel, KeyBoardTransSemitone, KeyBoardTransOctave, R, R, R, R });
            addList (0x40, 0, { I, GateMode, GateLevel, R, R, R });
            addList (0x41, 0, { I, ModCVMode, ModCVSource, ModCVVoltage, R, R });
            // In this group and the next, a reserved byte sits between the index and the first
            // setting.
            addList (0x42, 0, { I, R, UserMidiChannel, PresetIndex, DAWMode, USBMode, R, R, R });
            addList (0x43, 0, { I, R, DawQuantChannel, DawQuantCC, DawQuantOffValue, DawQuantOnValue, R, R, R, DawViewChannel,
                                DawViewCC, DawViewOffValue, DawViewOnValue, R, R, R, DawHoldChannel, DawHoldFunction,
                                DawHoldOption, R, R, R, R, R, R, R, R, R, R, R });

            // 9 knobs, 9 faders with drawbars, 4 parts, 16 pads and 10 single groups make 48.
            jassert ((int) lists.size() == numResolverRows);

            // Runs after the last addList, when each list has its final address and size and
            // commands runs parallel to lists.
            for (size_t g = 0; g < lists.size() && g < resolver.size(); ++g)
                resolver[g] = { commands[g], lists[g].data(), lists[g].size() };

            // Parameters of one group get copies of the same row and share its item list: numbers
            // 0 to 19 all lead to Knob 1's message. Reserve, without a group, gets command 0x08
            // and reserveList.
            for (size_t p = 0; p < command.size(); ++p)
                command[p] = groupOfParameter[p] >= 0 ? resolver[(size_t) groupOfParameter[p]]
                                                      : CommandSpec { 0x08, reserveList.data(), reserveList.size() };
        }
    };

    const Commands& commands()
    {
        static const Commands table;
        return table;
    }
} // namespace

// These three initialisers run after chars and the layouts above are filled; placed higher, they
// would build the tables from empty vectors. Static initialisers in other files cannot count on
// the pointers being set yet.
const ParamSpec* const ParamTable = params().rows.data();
const CommandSpec* const CommandTable = commands().command.data();
const CommandSpec* const ResolverTable = commands().resolver.data();

int groupOf (Parameter p) noexcept
{
    // The range check comes before the lookup because a Parameter can be cast from any integer, as
    // the panels do with base plus offset.
    return (int) p >= 0 && (int) p < numParameters ? commands().groupOfParameter[(size_t) p] : -1;
}
} // namespace Solvane::Heron
