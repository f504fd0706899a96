#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/** The screen area of the application's main window, within which every other window, dialog and menu is
    placed: one that outgrew it would leave controls where a person at the default 800 x 600 cannot reach. */
class MainWindowArea
{
public:
    /** The window whose area counts; null: none (the main display's area counts). */
    static void setMainWindow (juce::Component* window);
    static juce::Component* getMainWindow();

    /** The main window's bounds on the screen, within its display; the main display's area without one. */
    static juce::Rectangle<int> get();

    /** Bounds of the wanted size no larger than the area, centred on the area when they were not inside it. */
    static juce::Rectangle<int> fit (juce::Rectangle<int> wanted);

    /** Moves and shrinks a window on the desktop into the area. */
    static void fitWindow (juce::Component& window);

private:
    static juce::Component::SafePointer<juce::Component>& mainWindow();
};
} // namespace ferrocast::widgets
