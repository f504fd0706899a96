/*
 * Builds the main window around a new MainComponent that it owns, sized from the settings, or 800
 * by 600 without them. Closing it only asks the application to quit, so the application decides
 * when the window goes.
 */
#include "MainWindow.h"

MainWindow::MainWindow (const juce::String& name, juce::PropertiesFile* settings)
    : juce::DocumentWindow (name,
                            juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new MainComponent (settings), true);

    const int width = settings != nullptr ? settings->getIntValue ("AppWidth", 800) : 800;
    // Spelled as SolvaneApp::shutdown writes it; changing one side alone would lose the stored
    // height.
    const int height = settings != nullptr ? settings->getIntValue ("AppHeigth", 600) : 600;
    setResizable (true, true);
    centreWithSize (width, height);
    setVisible (true);
}

MainComponent& MainWindow::getMainComponent()
{
    return *dynamic_cast<MainComponent*> (getContentComponent());
}

void MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
