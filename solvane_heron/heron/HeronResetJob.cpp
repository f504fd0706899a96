/*
 * Supplies the box texts that end a factory reset: an answered reset shows the given words under a
 * success or failure title, while an unanswered one shows a fixed warning that does not use them.
 */
#include "HeronResetJob.h"

namespace Solvane
{
HeronResetJob::HeronResetJob (AppEnvironment* environmentToUse, Device* deviceToUse, const juce::String& resetWords)
    : ResetJob (environmentToUse, deviceToUse, "Factory Reset", resetWords), reset (resetWords)
{
}

UserPrompts::BoxText HeronResetJob::describeAnswer (bool tookPlace) const
{
    return { tookPlace ? UserPrompts::Icon::info : UserPrompts::Icon::warning,
             tookPlace ? "Device reset Successful" : "Device reset Failed", reset, "OK" };
}

UserPrompts::BoxText HeronResetJob::describeUnanswered() const
{
    return { UserPrompts::Icon::warning, "Device reset", "The controller did not answer the factory reset.", "OK" };
}
} // namespace Solvane
