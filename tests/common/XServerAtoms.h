#pragma once

/**
    A bare X server (Xvfb without a window manager) has not interned the window-manager
    atoms that JUCE looks up with "only if exists"; JUCE then sets properties with atom 0
    and the server rejects them. Interning them once makes windows work under Xvfb.
    Does nothing without a DISPLAY.
*/
void internWindowManagerAtoms();
