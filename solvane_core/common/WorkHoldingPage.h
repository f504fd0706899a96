#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    A page that can hold work that exists nowhere else (in no file, not on the controller). Its device
    asks each such page it has made and hands the answers on as UnkeptWork.
*/
class WorkHoldingPage
{
public:
    virtual ~WorkHoldingPage() = default;

    /** Whether the page holds work in no file and not on the controller. */
    virtual bool holdsWorkKeptNowhereElse() const = 0;

    /** The page's control that keeps the work, as it reads ("Export"). */
    virtual juce::String getCommandThatKeepsWork() const = 0;
};
} // namespace Solvane
