/*
 * Declares the host's main view and three helper classes that it alone creates. The title bar's
 * buttons call back into showSidePanel, the list model supplies the rows and the drag text that
 * itemDropped reads, and the status line polls the mouse on a timer of its own. Playback can be
 * ended early with releaseGraph, after which the component still lays itself out but has no
 * keyboard or status line.
 */
#pragma once

#include "canvas/GraphEditorPanel.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace Solvane::Host
{
/**
    The host's top component: owns the graph document, plays it through the device manager, and
    lays out the title bar, the canvas, a status line, the on-screen keyboard and two side panels
    (device settings on the left, the known plug-ins on the right, dragged onto the canvas).
*/
class GraphDocumentComponent : public juce::Component,
                               public juce::DragAndDropTarget,
                               public juce::DragAndDropContainer,
                               private juce::ChangeListener
{
public:
    // The device manager and the plug-in list are kept by reference and must outlive the
    // component.
    GraphDocumentComponent (juce::AudioPluginFormatManager& formatManager, juce::AudioDeviceManager& deviceManager,
                            juce::KnownPluginList& pluginList);
    ~GraphDocumentComponent() override;

    // The position is in pixels of the canvas, not of this component.
    void createNewPlugin (const juce::PluginDescription& description, juce::Point<int> position);
    void unfocusKeyboardComponent();
    // Ends playback for good: nothing here connects the player to the devices again. Further calls
    // do nothing.
    void releaseGraph();
    void setDoublePrecision (bool doublePrecision);
    bool closeAnyOpenPluginWindows();

    // True opens the device settings, false the plug-in list.
    void showSidePanel (bool showSettings);
    void hideLastSidePanel();
    void checkAvailableWidth();
    void updateMidiOutput();

    void resized() override;
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    juce::AudioProcessorPlayer& getPlayer() { return graphPlayer; }
    juce::MidiKeyboardState& getKeyState() { return keyState; }
    juce::SidePanel& getSettingsPanel() { return settingsPanel; }
    juce::SidePanel& getPluginListPanel() { return pluginListPanel; }
    juce::ListBox& getPluginListBox() { return pluginListBox; }
    // Null once releaseGraph has run, as is getStatusBar().
    juce::MidiKeyboardComponent* getKeyboard() const { return keyboardComponent.get(); }
    juce::MidiOutput* getCurrentMidiOutput() const { return currentMidiOutput; }

    // Declared here and defined below. The unique_ptr members need the full types only where they
    // are deleted, and the destructor in the source file sees them.
    class TooltipBar;
    class TitleBarComponent;
    class PluginListBoxModel;

    TooltipBar* getStatusBar() const { return statusBar.get(); }

    // Declared before graphPanel and graphPlayer, which both refer to it, so that it is destroyed
    // after them.
    std::unique_ptr<PluginGraph> graph;
    std::unique_ptr<GraphEditorPanel> graphPanel;
    std::unique_ptr<juce::MidiKeyboardComponent> keyboardComponent;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::AudioDeviceManager& deviceManager;
    juce::KnownPluginList& pluginList;
    juce::AudioProcessorPlayer graphPlayer;
    juce::MidiKeyboardState keyState;
    // Belongs to the device manager; null while there is no default output. Kept to notice when
    // the default changes.
    juce::MidiOutput* currentMidiOutput = nullptr;
    std::unique_ptr<TooltipBar> statusBar;
    std::unique_ptr<TitleBarComponent> titleBar;
    std::unique_ptr<PluginListBoxModel> pluginListModel;
    juce::ListBox pluginListBox;
    // The last argument puts the panel on the left; the number is its starting width, which
    // checkAvailableWidth counts.
    juce::SidePanel settingsPanel { "Settings", 300, true };
    juce::SidePanel pluginListPanel { "Plugins", 250, false };
    // The panel to give up first when space runs short. It is set by showSidePanel and chosen anew
    // by hideLastSidePanel.
    juce::SidePanel* lastOpenedSidePanel = nullptr;
    bool graphReleased = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphDocumentComponent)
};

/** The status line: the tooltip of what the mouse rests on. */
class GraphDocumentComponent::TooltipBar : public juce::Component,
                                           private juce::Timer
{
public:
    TooltipBar();
    void paint (juce::Graphics& g) override;
    void timerCallback() override;
    const juce::String& getTip() const { return tip; }

private:
    // The text last painted, kept so that the timer repaints only when it changes.
    juce::String tip;
};

/** "Plugin Host" between the settings button and the plug-in list button. */
class GraphDocumentComponent::TitleBarComponent : public juce::Component,
                                                  private juce::Button::Listener
{
public:
    explicit TitleBarComponent (GraphDocumentComponent& owner);
    ~TitleBarComponent() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    juce::ShapeButton& getBurgerButton() { return burgerButton; }
    juce::ShapeButton& getPluginButton() { return pluginButton; }

private:
    GraphDocumentComponent& owner;
    juce::Label titleLabel { "titleLabel", "Plugin Host" };
    juce::ShapeButton burgerButton { "burgerButton", juce::Colours::lightgrey, juce::Colours::lightgrey, juce::Colours::white };
    juce::ShapeButton pluginButton { "pluginButton", juce::Colours::lightgrey, juce::Colours::lightgrey, juce::Colours::white };
};

/** The known plug-ins as list rows; a press on the selected row lets it be dragged. */
class GraphDocumentComponent::PluginListBoxModel : public juce::ListBoxModel,
                                                   public juce::ChangeListener,
                                                   public juce::MouseListener
{
public:
    PluginListBoxModel (juce::ListBox& owner, juce::KnownPluginList& knownPlugins);
    ~PluginListBoxModel() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    juce::ListBox& owner;
    juce::KnownPluginList& knownPlugins;
    // Set on each press and read when the box asks for a drag description, so the press decides
    // whether a drag may begin.
    bool isOverSelectedRow = false;
};
} // namespace Solvane::Host
