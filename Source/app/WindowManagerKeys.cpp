// JUCE's window system and the functions it calls the X server with are reached through its own switch; this file is
// built without the shared precompiled header, which includes JUCE without it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "WindowManagerKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
namespace
{
juce::X11Symbols::XLookupString juceLookUp = nullptr;
unsigned int altMask = Mod1Mask;

/** The modifier bit the server sets while an Alt key is down, as its keyboard's modifier map says. */
unsigned int altMaskOf (::Display* display)
{
    const auto altKey = XKeysymToKeycode (display, XK_Alt_L);
    auto* map = XGetModifierMapping (display);
    unsigned int mask = Mod1Mask;
    if (map != nullptr && altKey != 0)
    {
        for (int modifier = Mod1MapIndex; modifier <= Mod5MapIndex; ++modifier)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (map->modifiermap[modifier * map->max_keypermod + k] == altKey)
                    mask = 1u << modifier;
    }
    if (map != nullptr)
        XFreeModifiermap (map);
    return mask;
}

// Runs on JUCE's connection, under its lock, as JUCE reads a key press; only JUCE's key handling calls it.
int lookUpWithHeldModifiers (XKeyEvent* event, const char* text, int size, KeySym* sym, XComposeStatus* status)
{
    if (event != nullptr)
    {
        // The state before this key: a modifier key pressed now is added by JUCE as it reads it.
        int held = 0;
        if ((event->state & ShiftMask) != 0)
            held |= juce::ModifierKeys::shiftModifier;
        if ((event->state & ControlMask) != 0)
            held |= juce::ModifierKeys::ctrlModifier;
        if ((event->state & altMask) != 0)
            held |= juce::ModifierKeys::altModifier;
        auto& current = juce::ModifierKeys::currentModifiers;
        current = current.withoutFlags (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier
                                        | juce::ModifierKeys::altModifier)
                      .withFlags (held);
    }
    return juceLookUp (event, text, size, sym, status);
}
} // namespace

void WindowManagerKeys::install()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return;
    auto* symbols = juce::X11Symbols::getInstance();
    if (symbols->xLookupString == &lookUpWithHeldModifiers)
        return;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        altMask = altMaskOf (display);
    }
    juceLookUp = symbols->xLookupString;
    symbols->xLookupString = &lookUpWithHeldModifiers;
}

#else

void WindowManagerKeys::install() {}

#endif
