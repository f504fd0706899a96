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

    /** The strip at the main window's top that windows and lists leave free (its menu bar); null: none. */
    static void setKeptFree (juce::Component* strip);

    /** The main window's bounds on the screen, within its display; the main display's area without one. */
    static juce::Rectangle<int> get();

    /** The part of the area below the strip kept free: where windows and lists are placed, so that the menu
        titles stay visible and clickable. */
    static juce::Rectangle<int> getBelowKeptFree();

    /** The component of the main window below the strip kept free that holds the point on the screen, in which
        the lists opened there are shown; null when the point lies elsewhere or nothing is kept free. */
    static juce::Component* getHolderBelowKeptFree (juce::Point<int> screenPoint);

    /** Bounds of the wanted size no larger than the area below the strip kept free, centred there when they were
        not inside it. */
    static juce::Rectangle<int> fit (juce::Rectangle<int> wanted);

    /** Moves and shrinks a window on the desktop into the area below the strip kept free. */
    static void fitWindow (juce::Component& window);

    /** Places a window on the desktop in the middle of the area below the strip kept free, no larger than it. */
    static void centreWindow (juce::Component& window);

private:
    static juce::Component::SafePointer<juce::Component>& mainWindow();
    static juce::Component::SafePointer<juce::Component>& keptFree();
};
} // namespace ferrocast::widgets
