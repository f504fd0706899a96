#pragma once

#include "SiskinParameter.h"
#include "tabledriven/TableSpecs.h"

namespace Solvane::Siskin
{
using TableDriven::CommandSpec;
using TableDriven::ParamSpec;
using TableDriven::PayloadItem;
using TableDriven::WideParameter;

constexpr int numParameters = 144;
constexpr int numResolverRows = 98;

/** One row per parameter: name (the project-file key), default and range. */
extern const ParamSpec ParamTable[numParameters];

/** One row per parameter: the command that carries it and its payload. */
extern const CommandSpec CommandTable[numParameters];

/** The message forms the controller sends back, searched in order. */
extern const CommandSpec ResolverTable[numResolverRows];

/** The Siskin's protocol as the table-driven engine reads it. */
struct SiskinTables
{
    using Parameter = Siskin::Parameter;

    static constexpr std::uint8_t header[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };
    static constexpr int numParameters = Siskin::numParameters;
    static constexpr int numSlots = 512;
    static constexpr int numResolverRows = Siskin::numResolverRows;
    static constexpr int numWideParameters = 2;
    static constexpr bool relayoutViewedComponent = false; // the viewport itself is re-laid out
    static constexpr int storedOnlyParameter = FavouriteIndex; // it only travels in the favourite buttons' messages

    static const ParamSpec* paramTable() noexcept { return ParamTable; }
    static const CommandSpec* commandTable() noexcept { return CommandTable; }
    static const CommandSpec* resolverTable() noexcept { return ResolverTable; }
    static const WideParameter* wideParameters() noexcept;
};
} // namespace Solvane::Siskin
