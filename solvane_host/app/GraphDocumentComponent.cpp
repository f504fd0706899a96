/*
 * Connects a plug-in graph to the audio and MIDI devices and builds the window content around it.
 * The audio device drives graphPlayer, which runs the graph, while notes from outside and from the
 * screen meet in the player's message collector. A plug-in travels from the list to the canvas as
 * text: the list model writes the row number, itemDropped looks it up and createNewPlugin adds the
 * result to the graph. What the constructor registers, releaseGraph and then the destructor take
 * off again.
 */
#include "GraphDocumentComponent.h"
#include "HostApplication.h"

namespace Solvane::Host
{
namespace
{
bool readDoublePrecisionSetting()
{
    if (auto* settings = HostApplication::getUserSettings())
        return settings->getBoolValue ("doublePrecisionProcessing", false);

    return false;
}

juce::Path burgerShape()
{
    juce::Path p;

    // Bars 4 high start 8 apart, which leaves gaps of 4: 6 to 10, 14 to 18 and 22 to 26.
    for (auto top : { 6.0f, 14.0f, 22.0f })
        p.addRoundedRectangle (2.0f, top, 28.0f, 4.0f, 2.0f);

    return p;
}

juce::Path pluginListShape()
{
    juce::Path p;

    auto quad = [&p] (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d)
    {
        p.startNewSubPath (a);
        p.lineTo (b);
        p.lineTo (c);
        p.lineTo (d);
        p.closeSubPath();
    };

    // Each pair is the top corner of a cube drawn as top, left and right face, one cube above two.
    // The faces stay apart so that the edges show: for x = 11 the left one ends at 10.04 and the
    // right one starts at 11.96.
    for (auto [x, y] : { std::pair { 11.0f, 0.0f }, std::pair { 5.0f, 10.0f }, std::pair { 17.0f, 10.0f } })
    {
        quad ({ x - 4.04f, y + 2.33f }, { x, y }, { x + 4.04f, y + 2.33f }, { x, y + 4.66f });
        quad ({ x - 5.0f, y + 4.0f }, { x - 0.96f, y + 6.33f }, { x - 0.96f, y + 10.99f }, { x - 5.0f, y + 8.66f });
        quad ({ x + 5.0f, y + 4.0f }, { x + 5.0f, y + 8.66f }, { x + 0.96f, y + 10.99f }, { x + 0.96f, y + 6.33f });
    }

    return p;
}
} // namespace

GraphDocumentComponent::GraphDocumentComponent (juce::AudioPluginFormatManager& formatManager,
                                                juce::AudioDeviceManager& dm, juce::KnownPluginList& kpl)
    : graph (std::make_unique<PluginGraph> (formatManager)),
      deviceManager (dm),
      pluginList (kpl),
      graphPlayer (readDoublePrecisionSetting())
{
    pluginListBox.setRowHeight (40);

    updateMidiOutput();

    graphPanel = std::make_unique<GraphEditorPanel> (*graph);
    addAndMakeVisible (graphPanel.get());
    graphPlayer.setProcessor (&graph->graph);
    // On-screen keys go into the same collector as the MIDI inputs registered below, so the graph
    // receives both as one stream.
    keyState.addListener (&graphPlayer.getMidiMessageCollector());

    keyboardComponent = std::make_unique<juce::MidiKeyboardComponent> (keyState, juce::MidiKeyboardComponent::horizontalKeyboard);
    addAndMakeVisible (keyboardComponent.get());

    statusBar = std::make_unique<TooltipBar>();
    addAndMakeVisible (statusBar.get());

    graphPanel->updateComponents();

    titleBar = std::make_unique<TitleBarComponent> (*this);
    addAndMakeVisible (titleBar.get());

    pluginListModel = std::make_unique<PluginListBoxModel> (pluginListBox, pluginList);
    pluginListBox.setModel (pluginListModel.get());
    pluginListBox.setRowHeight (40);

    // The list box is a member, so false keeps the panel from deleting it. The device selector is
    // made with new and passes to its panel.
    pluginListPanel.setContent (&pluginListBox, false);
    settingsPanel.setContent (new juce::AudioDeviceSelectorComponent (deviceManager, 0, 2, 0, 2, true, true, true, false));

    addAndMakeVisible (pluginListPanel);
    addAndMakeVisible (settingsPanel);

    deviceManager.addChangeListener (graphPanel.get());
    deviceManager.addAudioCallback (&graphPlayer);
    deviceManager.addMidiInputDeviceCallback ({}, &graphPlayer.getMidiMessageCollector());
    deviceManager.addChangeListener (this);
}

GraphDocumentComponent::~GraphDocumentComponent()
{
    // The bus layout window finds its graph through this component as it closes: while it is whole.
    graph->closeAnyOpenPluginWindows();

    if (currentMidiOutput != nullptr)
        currentMidiOutput->stopBackgroundThread();

    releaseGraph();
    keyState.removeListener (&graphPlayer.getMidiMessageCollector());

    // The device manager and the plug-in list outlive this component: nothing of it may stay
    // registered with them.
    deviceManager.removeChangeListener (this);
    // The model adds itself as a mouse listener but does not take itself off, so that happens here
    // while both objects exist. The box must also let go of the model before it is deleted.
    pluginListBox.removeMouseListener (pluginListModel.get());
    pluginListBox.setModel (nullptr);
    pluginListModel.reset();
    pluginListPanel.setContent (nullptr, false);
}

// Turns canvas pixels into fractions of the canvas size: at 800 by 400, (200, 300) becomes (0.25,
// 0.75). Without the casts, integer division would turn positions inside the canvas into 0.
void GraphDocumentComponent::createNewPlugin (const juce::PluginDescription& description, juce::Point<int> position)
{
    graph->addPlugin (description, { position.x / (double) graphPanel->getWidth(), position.y / (double) graphPanel->getHeight() });
}

void GraphDocumentComponent::unfocusKeyboardComponent()
{
    juce::Component::unfocusAllComponents();
}

// Cuts the graph off from the devices. The flag makes a second call do nothing, so this can run
// ahead of the destructor, which calls it too. The audio callback is removed before the player
// loses its processor.
void GraphDocumentComponent::releaseGraph()
{
    if (graphReleased)
        return;

    graphReleased = true;
    deviceManager.removeAudioCallback (&graphPlayer);
    deviceManager.removeMidiInputDeviceCallback ({}, &graphPlayer.getMidiMessageCollector());

    if (graphPanel != nullptr)
        deviceManager.removeChangeListener (graphPanel.get());

    // The keyboard refers to keyState, which is declared after it and so destroyed before it.
    // Deleting the keyboard here lets its destructor still find a live keyState.
    keyboardComponent.reset();
    statusBar.reset();
    graphPlayer.setProcessor (nullptr);
}

void GraphDocumentComponent::setDoublePrecision (bool doublePrecision)
{
    graphPlayer.setDoublePrecisionProcessing (doublePrecision);
}

bool GraphDocumentComponent::closeAnyOpenPluginWindows()
{
    return graph->closeAnyOpenPluginWindows();
}

// Takes strips off the edges and gives the canvas the rest: 600 high leaves 600 - 40 - 80 - 20 =
// 460. After releaseGraph the keyboard and status line are null, but their strips stay reserved so
// the canvas does not jump.
void GraphDocumentComponent::resized()
{
    auto r = getLocalBounds();

    titleBar->setBounds (r.removeFromTop (40));

    if (keyboardComponent != nullptr)
        keyboardComponent->setBounds (r.removeFromBottom (80));
    else
        r.removeFromBottom (80);

    if (statusBar != nullptr)
        statusBar->setBounds (r.removeFromBottom (20));
    else
        r.removeFromBottom (20);

    graphPanel->setBounds (r);
    checkAvailableWidth();
}

// The width check runs before lastOpenedSidePanel is updated, so it closes the panel opened
// earlier. With settings open at a width of 600, showing the plug-in list leaves 600 - 550 = 50,
// less than 150, and settings closes.
void GraphDocumentComponent::showSidePanel (bool showSettings)
{
    auto& panel = showSettings ? settingsPanel : pluginListPanel;
    panel.showOrHide (true);
    checkAvailableWidth();
    lastOpenedSidePanel = &panel;
}

void GraphDocumentComponent::hideLastSidePanel()
{
    if (lastOpenedSidePanel != nullptr)
        lastOpenedSidePanel->showOrHide (false);

    if (settingsPanel.isPanelShowing())
        lastOpenedSidePanel = &settingsPanel;
    else if (pluginListPanel.isPanelShowing())
        lastOpenedSidePanel = &pluginListPanel;
    else
        lastOpenedSidePanel = nullptr;
}

// Acts only while both panels show. At their starting widths of 300 and 250, both can stay open
// from a total width of 700 upwards.
void GraphDocumentComponent::checkAvailableWidth()
{
    if (settingsPanel.isPanelShowing() && pluginListPanel.isPanelShowing())
        if (getWidth() - (settingsPanel.getWidth() + pluginListPanel.getWidth()) < 150)
            hideLastSidePanel();
}

// The comparison keeps device changes that leave the default output alone from starting it again.
// The thread is started first because the player's timed blocks of messages are sent from it.
void GraphDocumentComponent::updateMidiOutput()
{
    auto* defaultOutput = deviceManager.getDefaultMidiOutput();

    if (defaultOutput != currentMidiOutput)
    {
        currentMidiOutput = defaultOutput;

        if (currentMidiOutput != nullptr)
            currentMidiOutput->startBackgroundThread();

        graphPlayer.setMidiOutput (currentMidiOutput);
    }
}

void GraphDocumentComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateMidiOutput();
}

// The prefix has to match the text written by getDragSourceDescription, since itemDropped reads
// the row number from behind it.
bool GraphDocumentComponent::isInterestedInDragSource (const SourceDetails& details)
{
    return dynamic_cast<juce::ListBox*> (details.sourceComponent.get()) != nullptr
           && details.description.toString().startsWith ("PLUGIN");
}

void GraphDocumentComponent::itemDropped (const SourceDetails& details)
{
    if (pluginListPanel.getBounds().contains (details.localPosition))
        return;

    // "PLUGIN: 3" gives 3. The types are fetched once so that the range check and the read use the
    // same copy; a row outside it gives an empty description.
    const auto index = details.description.toString().fromFirstOccurrenceOf ("PLUGIN: ", false, false).getIntValue();
    const auto types = pluginList.getTypes();
    const auto description = juce::isPositiveAndBelow (index, types.size()) ? types.getReference (index) : juce::PluginDescription();

    // The node is centred where the drop lands on the canvas, which lies below the title bar.
    const auto onCanvas = graphPanel->getLocalPoint (this, details.localPosition);
    createNewPlugin (description, onCanvas);
}

//==============================================================================
GraphDocumentComponent::TooltipBar::TooltipBar()
{
    startTimer (100);
}

void GraphDocumentComponent::TooltipBar::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font ((float) getHeight() * 0.7f, juce::Font::bold));
    g.drawFittedText (tip, 10, 0, getWidth() - 12, getHeight(), juce::Justification::centredLeft, 1, 0.0f);
}

// Asks the component directly under the main pointer, not its parents. While a button is held on
// it or a modal component blocks it, the new tip stays empty and the line is cleared.
void GraphDocumentComponent::TooltipBar::timerCallback()
{
    juce::String newTip;
    auto source = juce::Desktop::getInstance().getMainMouseSource();

    if (auto* underMouse = source.getComponentUnderMouse())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (underMouse))
            if (! (underMouse->isMouseButtonDown() || underMouse->isCurrentlyBlockedByAnotherModalComponent()))
                newTip = client->getTooltip();

    if (newTip != tip)
    {
        tip = newTip;
        repaint();
    }
}

//==============================================================================
GraphDocumentComponent::TitleBarComponent::TitleBarComponent (GraphDocumentComponent& o)
    : owner (o)
{
    // An opaque component must cover its whole area itself, which the fillAll in paint() does as
    // long as the background colour is opaque.
    setOpaque (true);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (burgerButton);
    addAndMakeVisible (pluginButton);

    burgerButton.setShape (burgerShape(), true, true, false);
    pluginButton.setShape (pluginListShape(), true, true, false);
    burgerButton.addListener (this);
    pluginButton.addListener (this);
}

GraphDocumentComponent::TitleBarComponent::~TitleBarComponent()
{
    burgerButton.removeListener (this);
    pluginButton.removeListener (this);
}

void GraphDocumentComponent::TitleBarComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId).darker (0.4f));
}

void GraphDocumentComponent::TitleBarComponent::resized()
{
    auto r = getLocalBounds();

    burgerButton.setBounds (r.removeFromLeft (40).withSizeKeepingCentre (20, 20));
    pluginButton.setBounds (r.removeFromRight (40).withSizeKeepingCentre (20, 20));

    titleLabel.setFont (juce::Font ((float) getHeight() * 0.5f, juce::Font::plain));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setBounds (r);
}

void GraphDocumentComponent::TitleBarComponent::buttonClicked (juce::Button* button)
{
    owner.showSidePanel (button == &burgerButton);
}

//==============================================================================
GraphDocumentComponent::PluginListBoxModel::PluginListBoxModel (juce::ListBox& lb, juce::KnownPluginList& kpl)
    : owner (lb), knownPlugins (kpl)
{
    knownPlugins.addChangeListener (this);
    // True includes events of nested components; presses land on the row components rather than on
    // the box itself.
    owner.addMouseListener (this, true);
}

GraphDocumentComponent::PluginListBoxModel::~PluginListBoxModel()
{
    knownPlugins.removeChangeListener (this);
}

int GraphDocumentComponent::PluginListBoxModel::getNumRows()
{
    return knownPlugins.getNumTypes();
}

void GraphDocumentComponent::PluginListBoxModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    g.fillAll (selected ? juce::Colour (0xff42a2c8) : juce::Colour (0xff263238));

    // The box can still paint a row that has just left the list, before updateContent has run.
    if (row < knownPlugins.getNumTypes())
    {
        g.setColour (selected ? juce::Colours::black : juce::Colours::white);
        g.drawFittedText (knownPlugins.getTypes()[row].name, { 0, 0, width, height - 2 }, juce::Justification::centred, 1, 0.0f);
    }

    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.drawRect (0, height - 1, width, 1);
}

// An empty description keeps the box from starting a drag. Otherwise only the first selected row
// is named, even if several are selected.
juce::var GraphDocumentComponent::PluginListBoxModel::getDragSourceDescription (const juce::SparseSet<int>& rows)
{
    if (! isOverSelectedRow)
        return {};

    return juce::String ("PLUGIN: " + juce::String (rows[0]));
}

void GraphDocumentComponent::PluginListBoxModel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    owner.updateContent();
}

// Presses on rows arrive in the row's coordinates, so the event is converted to those of the box,
// which getRowPosition uses too. With rows 40 high, unscrolled and without a header, row 2 starts
// at y = 80.
void GraphDocumentComponent::PluginListBoxModel::mouseDown (const juce::MouseEvent& e)
{
    isOverSelectedRow = owner.getRowPosition (owner.getSelectedRow(), true)
                            .contains (e.getEventRelativeTo (&owner).getMouseDownPosition());
}
} // namespace Solvane::Host
