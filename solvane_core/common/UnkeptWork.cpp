#include "UnkeptWork.h"

namespace Solvane
{
UnkeptWork::UnkeptWork (juce::String modelName, juce::String pageName, juce::String keepingCommand)
    : model (std::move (modelName)), page (std::move (pageName)), command (std::move (keepingCommand))
{
}

juce::String UnkeptWork::describePage() const
{
    return "the " + model + "'s " + page + " page";
}

juce::String UnkeptWork::describeHowToKeep (bool controllerPluggedIn) const
{
    const auto onThePage = command + " on " + describePage();

    // An unplugged controller's pages are not shown: the page's own command cannot be reached until then.
    if (! controllerPluggedIn)
        return "plug the " + model + " in again (its pages show only while it is plugged in) and choose " + onThePage;

    return "choose " + onThePage;
}
} // namespace Solvane
