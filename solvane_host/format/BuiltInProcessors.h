#pragma once

#include "InternalPluginFormat.h"

namespace Solvane::Host
{
/** The creators of the built-in processors, each wrapped in an InternalPlugin, in the order the
    format lists them after the graph's input and output. */
std::vector<InternalPluginFormat::Creator> builtInProcessorCreators();
} // namespace Solvane::Host
