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
    // The title bar first, so that the window fits around the content's own size. Its own, with its close
    // button: without a window manager nobody else draws one.
    setUsingNativeTitleBar (false);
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
