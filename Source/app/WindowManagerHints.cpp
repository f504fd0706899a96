// JUCE's window system and the functions it calls the X server with are reached through its own switch; this file is
// built without the shared precompiled header, which includes JUCE without it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "WindowManagerHints.h"

#include "MainWindowArea.h"

#if JUCE_LINUX || JUCE_BSD
namespace
{
juce::X11Symbols::XMapWindow juceMap = nullptr;
juce::X11Symbols::XSetWMNormalHints juceSetNormalHints = nullptr;

::Window nativeWindowOf (juce::ComponentPeer& peer)
{
    return (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
}

/** The main window's native window; 0 while there is none. */
::Window mainWindow()
{
    auto* main = ferrocast::widgets::MainWindowArea::getMainWindow();
    auto* peer = main != nullptr ? main->getPeer() : nullptr;
    return peer != nullptr && &peer->getComponent() == main ? nativeWindowOf (*peer) : 0;
}

/** The application's window, when it is one a window manager handles other than the main one; null otherwise. */
juce::ComponentPeer* otherManagedWindow (::Window w)
{
    if (w == mainWindow())
        return nullptr;
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && nativeWindowOf (*peer) == w)
            return (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0 ? peer : nullptr;
    return nullptr;
}

// Both run on JUCE's connection, under its lock, in place of the call JUCE makes.
void mapTied (::Display* display, ::Window w)
{
    // Before the map: a manager reads the tie as it takes the window on.
    if (const auto main = mainWindow(); main != 0 && otherManagedWindow (w) != nullptr)
        XSetTransientForHint (display, w, main);
    juceMap (display, w);
}

void setNormalHintsPlacedByItsCorner (::Display* display, ::Window w, XSizeHints* hints)
{
    auto* peer = otherManagedWindow (w);
    if (hints == nullptr || peer == nullptr || (peer->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar) != 0)
    {
        juceSetNormalHints (display, w, hints);
        return;
    }
    auto placed = *hints;
    placed.flags |= PWinGravity;
    placed.win_gravity = StaticGravity;
    juceSetNormalHints (display, w, &placed);
}
} // namespace

void WindowManagerHints::install()
{
    // The window system loads its X functions when it starts; asked for, it is there.
    if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr)
        return;
    auto* symbols = juce::X11Symbols::getInstance();
    if (symbols->xMapWindow != &mapTied)
    {
        juceMap = symbols->xMapWindow;
        symbols->xMapWindow = &mapTied;
    }
    if (symbols->xSetWMNormalHints != &setNormalHintsPlacedByItsCorner)
    {
        juceSetNormalHints = symbols->xSetWMNormalHints;
        symbols->xSetWMNormalHints = &setNormalHintsPlacedByItsCorner;
    }
}

#else

void WindowManagerHints::install() {}

#endif
