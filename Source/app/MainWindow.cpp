#include "MainWindow.h"
#include "MainWindowArea.h"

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
    setUsingNativeTitleBar (true);
    setContentOwned (content.release(), true);

    setResizable (true, true);
    setResizeLimits (minimumWidth, minimumHeight, 16384, 16384);
    centreWithSize (juce::jmax (minimumWidth, storedSize (settings, "AppWidth", defaultWidth)),
                    juce::jmax (minimumHeight, storedSize (settings, "AppHeigth", defaultHeight)));
    setVisible (true);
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

void MainWindow::resized()
{
    Solvane::AppMainWindow::resized();
    // The window system told of a size below the limits (a resize asked for by another program): the window takes
    // its smallest size again, which the window system then reports back.
    if (! isFullScreen() && ! isMinimised() && (getWidth() < minimumWidth || getHeight() < minimumHeight))
        setSize (juce::jmax (getWidth(), minimumWidth), juce::jmax (getHeight(), minimumHeight));
}
