#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    The keys of a job's progress window. Its Cancel is pressed by Escape or a click, never by
    Return or Space: JUCE gives the window's only button Return as a shortcut and the keyboard
    focus, so a Return meant for a box that had just gone, or for the page below, stopped the job.
    The window itself holds the focus while it has the keys.

    A window that comes up while a message box shows never takes the keys from the box: once the
    window is up (modal, in front), cameUp brings the boxes back in front of it, with the keys. The
    window system brings the window to the front again later (its map arrives after cameUp), and
    JUCE then restacks the modal windows so that, on X, the box lands behind the window (its
    XRestackWindows puts the second window under the first): each time, once that has run, the
    boxes come in front again.

    Made with the window and dropped before it; message thread only.
*/
class ProgressWindowKeys : private juce::KeyListener,
                           private juce::ComponentListener,
                           private juce::AsyncUpdater
{
public:
    explicit ProgressWindowKeys (juce::AlertWindow& progressWindow);
    ~ProgressWindowKeys() override;

    /** The window has just entered its modal state: a box that shows stays in front of it. */
    void cameUp();

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    void componentBroughtToFront (juce::Component&) override;
    void handleAsyncUpdate() override;
    void bringBoxesToFront();

    juce::Component::SafePointer<juce::AlertWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressWindowKeys)
};
} // namespace Solvane
