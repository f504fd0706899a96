#pragma once

#include "ValueTreeDebuggerMain.h"

namespace Solvane
{

/** A developer window that shows a value tree and edits its nodes' properties. */
class ValueTreeDebugger : public juce::DocumentWindow
{
public:
    ValueTreeDebugger();
    explicit ValueTreeDebugger (juce::ValueTree& tree);
    ~ValueTreeDebugger() override;

    void setSource (juce::ValueTree& tree);
    void closeButtonPressed() override;

    ValueTreeDebuggerMain& getMain() noexcept { return *main; }

private:
    void construct();

    std::unique_ptr<ValueTreeDebuggerMain> main;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTreeDebugger)
};

} // namespace Solvane
