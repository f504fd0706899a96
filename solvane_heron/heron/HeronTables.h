#pragma once

#include "heron/HeronParameter.h"
#include "tabledriven/TableSpecs.h"

namespace Solvane::Heron
{
using TableDriven::CommandSpec;
using TableDriven::ParamSpec;
using TableDriven::PayloadItem;
using TableDriven::WideParameter;

constexpr int numParameters = 901;
constexpr int numResolverRows = 48;
constexpr int maxPayloadItems = 35;

/** One row per parameter: name (the project-file key), default, range and combo-box map. */
extern const ParamSpec* const ParamTable;

/** One row per parameter: the command group that carries it. */
extern const CommandSpec* const CommandTable;

/** The 48 command groups, in the order replies are tried. */
extern const CommandSpec* const ResolverTable;

/** Combo index i stands for value i + 1. */
extern const std::uint16_t HERON_CHANNEL_UI_MAP[17];
extern const std::uint16_t HERON_COLOUR_UI_MAP[16];

/** The resolver row of the group that carries the parameter; -1 for none (Reserve). */
int groupOf (Parameter p) noexcept;

/** The Heron's protocol as the table-driven engine reads it. */
struct HeronTables
{
    using Parameter = Heron::Parameter;

    static constexpr std::uint8_t header[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 };
    static constexpr int numParameters = Heron::numParameters;
    static constexpr int numSlots = 1024;
    static constexpr int numResolverRows = Heron::numResolverRows;
    static constexpr int numWideParameters = 0;
    static constexpr bool relayoutViewedComponent = true; // the Device Map's panel sizes itself to its rows
    static constexpr int storedOnlyParameter = -1; // every edit travels in its group

    static const ParamSpec* paramTable() noexcept { return ParamTable; }
    static const CommandSpec* commandTable() noexcept { return CommandTable; }
    static const CommandSpec* resolverTable() noexcept { return ResolverTable; }
    static const WideParameter* wideParameters() noexcept { return nullptr; }
};
} // namespace Solvane::Heron
