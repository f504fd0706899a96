#pragma once

#include "compact/CompactParameterTable.h"

#include <vector>

namespace Solvane
{
/**
    The Lark's 49 settings elements for protocol 1.1.0, in the panel's order: each its
    widget, parameter command, stored key ("Lark-0001" and on), default and the choices
    with the wire value of each. The two display labels carry codes above the settings
    commands, which no reply reaches; they are never stored nor sent.
*/
struct LarkParameterTableV010100
{
    static const std::vector<CompactParameter>& parameters();
    static const CompactParameterTable& table();

    /** The stored keys, for telling a tree of the Lark's from any other. */
    struct Row
    {
        const char* guiId;
    };
    static const std::vector<Row>& rows();

    static constexpr int synchModeCode = 0x78;
    static constexpr int tempoCode = 0x79;
};
} // namespace Solvane
