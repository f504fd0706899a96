#include "BuiltInProcessors.h"
#include "InternalPlugin.h"

namespace Solvane::Host
{
std::vector<InternalPluginFormat::Creator> builtInProcessorCreators()
{
    return {};
}
} // namespace Solvane::Host
