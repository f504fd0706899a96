#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/**
    What the host asks of the window that holds it: the application's main window implements
    it beside its own window class. The same three operations the main window declares, so one
    override serves both.
*/
class HostWindow
{
public:
    virtual ~HostWindow() = default;

    /** The component holding the plug-in graph (a GraphDocumentComponent), or null. */
    virtual juce::Component* getGraphHolder() = 0;

    /** Fills the canvas's background menu with the plug-ins on offer. */
    virtual void addPluginsToMenu (juce::PopupMenu& menu) = 0;

    /** The plug-in a result of that menu stands for; an empty description for any other result. */
    virtual juce::PluginDescription getChosenType (int menuResult) = 0;

    /** The topmost desktop window that is a host window, or null. */
    static HostWindow* findOnDesktop();

    /** The nearest parent of the component (itself included) that is a host window, or null. */
    static HostWindow* findAbove (juce::Component& component);
};
} // namespace Solvane::Host
