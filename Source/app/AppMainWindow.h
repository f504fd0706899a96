#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane
{
/**
    The application's main window type. The plug-in host that would fill these in is
    not part of the application, so the defaults are what it gets: no graph holder
    and no plug-ins to offer.
*/
class AppMainWindow : public juce::DocumentWindow
{
public:
    using juce::DocumentWindow::DocumentWindow;

    /** The plug-in graph's holder; the application has none. */
    virtual juce::Component* getGraphHolder() { return nullptr; }

    /** Adds the available plug-ins to a menu; there are none to add. */
    virtual void addPluginsToMenu (juce::PopupMenu&) {}

    /** The plug-in a menu item of addPluginsToMenu stands for; with no plug-ins, none. */
    virtual juce::PluginDescription getChosenType (int /*menuId*/) { return {}; }
};
} // namespace Solvane
