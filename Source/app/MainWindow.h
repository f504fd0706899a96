#pragma once

#include "AppMainWindow.h"
#include "MainComponent.h"

/** The application's window; its content is the main component. */
class MainWindow : public Solvane::AppMainWindow
{
public:
    static constexpr int defaultWidth = 800;
    static constexpr int defaultHeight = 600;
    /** The smallest the window gets: every page, window and box is laid out to fit this size. */
    static constexpr int minimumWidth = defaultWidth;
    static constexpr int minimumHeight = defaultHeight;

    /** Takes its size from "AppWidth" and "AppHeigth" in the settings (which may be null). */
    MainWindow (const juce::String& name, juce::PropertiesFile* settings);

    /** As above with a main component built by the caller (tests give it in-memory ports). */
    MainWindow (const juce::String& name, juce::PropertiesFile* settings, std::unique_ptr<MainComponent> content);

    MainComponent& getMainComponent();

    /** Asks the running application to quit. */
    void closeButtonPressed() override;

    /** Grows back to the minimum size when made smaller: without a window manager nobody holds its limits. */
    void resized() override;

    /** Makes the frame of a window manager that does not say it known, so that no move or resize asked for later
        puts the window lower by its title bar. */
    void moved() override;

private:
    bool frameKnown = false; // a window manager framed it, and JUCE knows the frame
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
