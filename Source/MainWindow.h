#pragma once

#include "MainComponent.h"

/** The application's window; its content is the main component. */
class MainWindow : public juce::DocumentWindow
{
public:
    MainWindow (const juce::String& name, juce::PropertiesFile* settings);

    MainComponent& getMainComponent();
    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
