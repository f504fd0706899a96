#include "MainWindow.h"
#include "MainWindowArea.h"
#include "WindowManagerFrame.h"
#include "WindowManagerHints.h"
#include "WindowManagerKeys.h"
#include "XQueueWatch.h"
#if JUCE_LINUX || JUCE_BSD
 #include "XErrorTrap.h"
#endif

namespace
{
/** A stored size, or the default when none is stored or the stored one is unusable. */
int storedSize (juce::PropertiesFile* settings, const char* key, int fallback)
{
    const int value = settings != nullptr ? settings->getIntValue (key, fallback) : fallback;
    return value >= 100 && value <= 16384 ? value : fallback;
}
} // namespace

MainWindow::MainWindow (const juce::String& name, juce::PropertiesFile* settings)
    : MainWindow (name, settings, std::make_unique<MainComponent> (settings))
{
}

MainWindow::MainWindow (const juce::String& name, juce::PropertiesFile* settings, std::unique_ptr<MainComponent> content)
    : Solvane::AppMainWindow (name,
                              juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                              juce::DocumentWindow::allButtons)
{
   #if JUCE_LINUX || JUCE_BSD
    // A window of another program (a manager's frame) can go while this one asks about it: no such error ends the
    // program, whichever connection it comes on and whether JUCE took the program for a standalone one or not.
    XErrorTrap::keepRunningOnErrors();
   #endif
    // Every window opened from now on stays above this one, and where JUCE puts it.
    WindowManagerHints::install();
    // Keys typed after a window manager's own (Alt+Tab) come with the modifiers really held.
    WindowManagerKeys::install();
    // What a closed window uncovered is painted when the server says so, not at the pointer's next move.
    XQueueWatch::install();
    setUsingNativeTitleBar (true);
    setContentOwned (content.release(), true);

    setResizable (true, true);
    setResizeLimits (minimumWidth, minimumHeight, 16384, 16384);
    centreWithSize (juce::jmax (minimumWidth, storedSize (settings, "AppWidth", defaultWidth)),
                    juce::jmax (minimumHeight, storedSize (settings, "AppHeigth", defaultHeight)));
    // Painted once before it is shown: JUCE moves a window again to where it stands when it first paints it, and
    // once a window manager has framed it that move would take the frame's place for the window's own.
    repaint();
    if (auto* peer = getPeer())
        peer->performAnyPendingRepaintsNow();
    setVisible (true);
    frameKnown = WindowManagerFrame::state (*this);
    // Every other window, dialog and menu keeps within this one's area.
    ferrocast::widgets::MainWindowArea::setMainWindow (this);
    getMainComponent().mainWindowPlaced();
}

MainComponent& MainWindow::getMainComponent()
{
    return *dynamic_cast<MainComponent*> (getContentComponent());
}

void MainWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void MainWindow::moved()
{
    Solvane::AppMainWindow::moved();
    // Framed by a window manager (a move is the first news of it): JUCE learns the frame before it next places the window.
    if (! frameKnown)
        frameKnown = WindowManagerFrame::state (*this);
}

void MainWindow::resized()
{
    Solvane::AppMainWindow::resized();
    if (! frameKnown)
        frameKnown = WindowManagerFrame::state (*this);
    // The window system told of a size below the limits (a resize asked for by another program): the window takes
    // its smallest size again, which the window system then reports back.
    if (! isFullScreen() && ! isMinimised() && (getWidth() < minimumWidth || getHeight() < minimumHeight))
        setSize (juce::jmax (getWidth(), minimumWidth), juce::jmax (getHeight(), minimumHeight));
}
