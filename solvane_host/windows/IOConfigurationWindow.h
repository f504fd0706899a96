#pragma once

#include "NumberedBoxes.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
class GraphDocumentComponent;
class GraphEditorPanel;
class HostWindow;

/**
    The bus layout of one node's processor: an input half and an output half, each a row of bus
    buttons with "+" and "-", the chosen bus's name, layout and "Enabled". The processor is
    suspended while the window is open; an accepted change disconnects the node and rebuilds the
    canvas, so its pins match its buses.
*/
class IOConfigurationWindow : public juce::AudioProcessorEditor
{
public:
    explicit IOConfigurationWindow (juce::AudioProcessor& processor);
    ~IOConfigurationWindow() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    class InputOutputConfig;

    InputOutputConfig* getConfig (bool isInput) const { return isInput ? inConfig.get() : outConfig.get(); }

    void update();

    HostWindow* getMainWindow() const;
    GraphDocumentComponent* getGraphEditor() const;
    juce::AudioProcessorGraph* getGraph() const;
    juce::AudioProcessorGraph::NodeID getNodeID() const;

private:
    juce::Label title;
    std::unique_ptr<InputOutputConfig> inConfig, outConfig;
};

class IOConfigurationWindow::InputOutputConfig : public juce::Component,
                                                 private juce::ComboBox::Listener,
                                                 private juce::Button::Listener,
                                                 private NumberedBoxes::Listener
{
public:
    InputOutputConfig (IOConfigurationWindow& owner, bool isInput);
    ~InputOutputConfig() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void updateBusButtons();
    void updateBusLayout();

    juce::ComboBox& getLayouts() { return layouts; }
    juce::ToggleButton& getEnabledToggle() { return enabledToggle; }
    juce::Label& getBusName() { return busName; }
    NumberedBoxes& getBusButtons() { return busButtons; }
    int getCurrentBus() const { return currentBus; }

    void addColumn() override;
    void removeColumn() override;
    void columnSelected (int columnId) override;

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button* button) override;
    InputOutputConfig* other() const;

    IOConfigurationWindow& owner;
    juce::Label ioLabel, busName, nameLabel, layoutLabel;
    juce::ToggleButton enabledToggle { "Enabled" };
    juce::ComboBox layouts;
    NumberedBoxes busButtons;
    const bool isInput;
    int currentBus = 0;
};
} // namespace Solvane::Host
