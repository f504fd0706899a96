/*
 * Hands ResetJob the name of the reset and the text for success; the waiting is left to that base
 * class.
 */
#include "PloverFactoryResetJob.h"

namespace Solvane
{
PloverFactoryResetJob::PloverFactoryResetJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : ResetJob (environmentToUse, deviceToUse, "Factory Reset",
                "The controller confirmed the factory reset: it holds its factory settings again, which are read now.")
{
}
} // namespace Solvane
