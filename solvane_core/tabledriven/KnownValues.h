#pragma once

#include "ParameterEngine.h"
#include "common/ValuesOrigin.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Solvane::TableDriven
{
/**
    What a table-driven model's values are known as, value by value: each parameter's key (its
    table name, the key project files keep it under), the values one message carries, and whether
    all of them are known (read, loaded or set) so that the message may go. A message carries
    several values (a pad's three, an axis's four, a Heron group): it goes only when none of them
    would put a default the controller never reported in its place.
*/
template <typename Model>
struct KnownValues
{
    using Parameter = typename Model::Parameter;
    using Engine = ParameterEngine<Model>;
    /** The parameters a parameter's value message carries. */
    using Carried = std::function<std::vector<Parameter> (Parameter)>;

    static juce::String keyOf (Parameter p) { return Model::paramTable()[(int) p].name; }

    /** Every key the model writes into a project tree, in table order. */
    static juce::StringArray allKeys()
    {
        juce::StringArray keys;
        for (int p = 0; p < Model::numParameters; ++p)
            keys.add (Model::paramTable()[p].name);
        return keys;
    }

    /** The engine's value form: a wide parameter alone, else the values of its command row. */
    static std::vector<Parameter> carriedByCommand (Parameter p)
    {
        if ((int) p < 0 || (int) p >= Model::numParameters)
            return {};

        for (int i = 0; i < Model::numWideParameters; ++i)
            if (Model::wideParameters()[i].parameter == (std::uint16_t) p)
                return { p };

        std::vector<Parameter> carried;
        const auto& row = Model::commandTable()[(int) p];
        for (size_t i = 0; i < (row.payloadCount & 0xff); ++i)
            if (row.payload[i].kind == ParameterValue && (int) row.payload[i].value < Model::numParameters)
                carried.push_back ((Parameter) row.payload[i].value);

        return carried;
    }

    /** The keys of the carried values that are not known; empty when the message may go. */
    static juce::StringArray notKnownOf (const ValuesOrigin& origin, const std::vector<Parameter>& carried)
    {
        juce::StringArray keys;
        for (auto p : carried)
            if (! origin.isKnown (keyOf (p)))
                keys.addIfNotAlreadyThere (keyOf (p));
        return keys;
    }

    /** Marks read what a reply of this command and length gave, unless the reply is shorter than a row
        it gave values from: a group comes whole or not at all, so a reply cut short leaves all of it
        as known as it was. */
    static void markRead (ValuesOrigin& origin, std::uint8_t command, int length, const std::vector<Parameter>& taken)
    {
        if (! carriesWholeRows (command, length, taken))
            return;

        for (auto p : taken)
            origin.markRead (keyOf (p));
    }

    /** Whether the reply is as long as each row of its command it gave a value from (rows of one command
        differ by their leading constants, so only the rows it matched gave any). */
    static bool carriesWholeRows (std::uint8_t command, int length, const std::vector<Parameter>& taken)
    {
        for (int r = 0; r < Model::numResolverRows; ++r)
        {
            const auto& row = Model::resolverTable()[r];
            const int rowLength = (int) (row.payloadCount & 0xff);

            if (row.command != command || length >= rowLength)
                continue;

            for (int i = 0; i < rowLength; ++i)
                if (row.payload[i].kind == ParameterValue
                    && std::find (taken.begin(), taken.end(), (Parameter) row.payload[i].value) != taken.end())
                    return false;
        }

        return true;
    }
};
} // namespace Solvane::TableDriven
