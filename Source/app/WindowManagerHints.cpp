// JUCE's window system and the functions it calls the X server with are reached through its own switch; this file is
// built without the shared precompiled header, which includes JUCE without it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "WindowManagerHints.h"

#include "MainWindowArea.h"

#include <array>
#include <map>

#if JUCE_LINUX || JUCE_BSD
namespace
{
juce::X11Symbols::XMapWindow juceMap = nullptr;
juce::X11Symbols::XSetWMNormalHints juceSetNormalHints = nullptr;
juce::X11Symbols::XMoveResizeWindow juceMoveResize = nullptr;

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

/** The application's window behind this native one; null when it is none of the application's. */
juce::ComponentPeer* peerOf (::Window w)
{
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && nativeWindowOf (*peer) == w)
            return peer;
    return nullptr;
}

/** The application's window, when it is one a window manager handles other than the main one; null otherwise. */
juce::ComponentPeer* otherManagedWindow (::Window w)
{
    if (w == mainWindow())
        return nullptr;
    auto* peer = peerOf (w);
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0 ? peer : nullptr;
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

/** Where JUCE last asked each window to be, as passed on (x, y, width, height). */
std::map<::Window, std::array<int, 4>> lastAsked;

/** Whether a window of the application's that a manager handles is shown already at the place and size asked, the
    place being its frame's corner as JUCE asks for it (by the frame the manager stated, or none). */
bool alreadyThere (::Display* display, ::Window w, const juce::ComponentPeer& peer, int x, int y, unsigned int width,
                   unsigned int height)
{
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, w, &attributes) == 0 || attributes.map_state != IsViewable
        || (unsigned int) attributes.width != width || (unsigned int) attributes.height != height)
        return false;
    int left = 0, top = 0;
    ::Window child = 0;
    if (XTranslateCoordinates (display, w, attributes.root, 0, 0, &left, &top, &child) == 0)
        return false;
    const auto frame = peer.getFrameSizeIfPresent();
    const auto border = frame ? frame->multipliedBy (peer.getPlatformScaleFactor()) : juce::BorderSize<int>();
    return left == x + border.getLeft() && top == y + border.getTop();
}

void moveResizeUnlessThere (::Display* display, ::Window w, int x, int y, unsigned int width, unsigned int height)
{
    // JUCE repeats a window's place when it paints after a pause. A manager answers every such request with a
    // ConfigureNotify, which JUCE takes for its title bar being dragged: it closes the menu or list that is open (the
    // click that opened it came with that paint). A request is dropped only when it repeats the last one passed on
    // and the window is there: a different one asked just before may still be on its way through the manager.
    for (auto it = lastAsked.begin(); it != lastAsked.end();)
        it = peerOf (it->first) == nullptr ? lastAsked.erase (it) : std::next (it);

    const std::array<int, 4> asked { x, y, (int) width, (int) height };
    auto* peer = peerOf (w);
    if (peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0)
    {
        const auto last = lastAsked.find (w);
        if (last != lastAsked.end() && last->second == asked && alreadyThere (display, w, *peer, x, y, width, height))
            return;
        lastAsked[w] = asked;
    }
    juceMoveResize (display, w, x, y, width, height);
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
    if (symbols->xMoveResizeWindow != &moveResizeUnlessThere)
    {
        juceMoveResize = symbols->xMoveResizeWindow;
        symbols->xMoveResizeWindow = &moveResizeUnlessThere;
    }
}

#else

void WindowManagerHints::install() {}

#endif
