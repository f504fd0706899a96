#pragma once

#include <cstddef>
#include <cstdint>

namespace Solvane::TableDriven
{
/** What one byte of a command's payload is: fixed, or the low 8 bits of a parameter's value. */
enum PayloadKind : std::int32_t
{
    Constant = 0,
    ParameterValue = 1
};

/** One payload byte of a command row. For a Constant the byte itself, else the parameter that fills it. */
struct PayloadItem
{
    PayloadKind kind;
    std::uint16_t value;
};

/** Which command carries a message and how its payload is laid out. */
struct CommandSpec
{
    std::uint8_t command;
    const PayloadItem* payload; // null without payload
    std::size_t payloadCount;   // only the low 8 bits count
};

/** A parameter's name (also its key in project files), default and range, and its combo-box map. */
struct ParamSpec
{
    const char* name;
    std::uint16_t defaultValue;
    std::uint16_t minValue;
    std::uint16_t maxValue;
    const std::uint16_t* uiMap; // combo-box index i stands for uiMap[i]; null: the index is the value
    std::size_t uiMapCount;
};

/** A parameter that travels as a full 16-bit value in three bytes: flags, bits 8-14, bits 0-6. */
struct WideParameter
{
    std::uint16_t parameter;
    std::uint8_t command;
};
} // namespace Solvane::TableDriven
