#include "ValueTreeDebugger.h"

namespace Solvane
{

ValueTreeDebugger::ValueTreeDebugger()
    : juce::DocumentWindow ("Value Tree Debugger", juce::Colours::lightgrey, juce::DocumentWindow::allButtons)
{
    construct();
}

ValueTreeDebugger::ValueTreeDebugger (juce::ValueTree& tree)
    : juce::DocumentWindow ("Value Tree Debugger", juce::Colours::lightgrey, juce::DocumentWindow::allButtons)
{
    construct();
    main->setTree (tree);
}

ValueTreeDebugger::~ValueTreeDebugger()
{
    main->setTree ({});
    clearContentComponent();
    main.reset();
}

void ValueTreeDebugger::construct()
{
    // The native title bar first, so that the window fits around the content's own size.
    setUsingNativeTitleBar (true);
    main = std::make_unique<ValueTreeDebuggerMain>();
    setContentNonOwned (main.get(), true);
    setResizable (true, false);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

void ValueTreeDebugger::setSource (juce::ValueTree& tree)
{
    main->setTree (tree);
}

void ValueTreeDebugger::closeButtonPressed()
{
    setVisible (false);
}

} // namespace Solvane
