/*
 * Lets the user change the buses of one processor while that processor is suspended. The
 * constructor stops it and builds a panel for input and one for output; the destructor prepares it
 * again and lets it run. A panel edits the bus at its currentBus, then refreshes itself as needed
 * and its counterpart, because a change on one side can alter the other. It ends with update(),
 * which drops the node's connections and redraws the graph panel. The graph is looked up through
 * the main window at each use, so a missing one is tolerated.
 */
#include "IOConfigurationWindow.h"
#include "app/GraphDocumentComponent.h"
#include "app/HostWindow.h"

namespace Solvane::Host
{
IOConfigurationWindow::IOConfigurationWindow (juce::AudioProcessor& p)
    : juce::AudioProcessorEditor (&p), title ("title", p.getName())
{
    setOpaque (true);
    title.setFont (title.getFont().boldened());
    addAndMakeVisible (title);

    {
        // Under the callback lock no block is in progress, and suspending first keeps new blocks
        // away from the released resources.
        const juce::ScopedLock lock (p.getCallbackLock());
        p.suspendProcessing (true);
        p.releaseResources();
    }

    // A side without buses still gets a panel if one can be added; otherwise the pointer stays
    // null, which the code below checks.
    if (p.getBusCount (true) > 0 || p.canAddBus (true))
    {
        inConfig = std::make_unique<InputOutputConfig> (*this, true);
        addAndMakeVisible (inConfig.get());
    }

    if (p.getBusCount (false) > 0 || p.canAddBus (false))
    {
        outConfig = std::make_unique<InputOutputConfig> (*this, false);
        addAndMakeVisible (outConfig.get());
    }

    // Margins of 20, a title of 14 and two panels of 160 need 354 pixels; with one panel it is
    // 194.
    setSize (400, (inConfig != nullptr && outConfig != nullptr) ? 360 : 200);
}

IOConfigurationWindow::~IOConfigurationWindow()
{
    auto& p = *getAudioProcessor();

    if (auto* graph = getGraph())
    {
        // The graph's lock is held throughout, so its callback can't run while the processor
        // changes state. The processor is prepared with the graph's rate and block size before the
        // graph itself, and both leave suspension only after their own preparation.
        const juce::ScopedLock lock (graph->getCallbackLock());
        graph->suspendProcessing (true);
        graph->releaseResources();
        p.prepareToPlay (graph->getSampleRate(), graph->getBlockSize());
        p.suspendProcessing (false);
        graph->prepareToPlay (graph->getSampleRate(), graph->getBlockSize());
        graph->suspendProcessing (false);
    }
    else
    {
        // Without a graph the processor would stay suspended with its resources released.
        const auto rate = p.getSampleRate() > 0 ? p.getSampleRate() : 44100.0;
        // A processor that has not been prepared reports zero, which is no usable size, hence the
        // default.
        const auto block = p.getBlockSize() > 0 ? p.getBlockSize() : 512;
        const juce::ScopedLock lock (p.getCallbackLock());
        p.prepareToPlay (rate, block);
        p.suspendProcessing (false);
    }

    outConfig.reset();
    inConfig.reset();
}

void IOConfigurationWindow::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void IOConfigurationWindow::resized()
{
    auto r = getLocalBounds().reduced (10);
    title.setBounds (r.removeFromTop (14));
    r.reduce (10, 0);

    if (inConfig != nullptr)
        inConfig->setBounds (r.removeFromTop (160));

    if (outConfig != nullptr)
        outConfig->setBounds (r.removeFromTop (160));
}

HostWindow* IOConfigurationWindow::getMainWindow() const
{
    return HostWindow::findOnDesktop();
}

GraphDocumentComponent* IOConfigurationWindow::getGraphEditor() const
{
    // The cast gives null when the window holds some other component, and getGraph passes that on
    // as null.
    if (auto* window = getMainWindow())
        return dynamic_cast<GraphDocumentComponent*> (window->getGraphHolder());

    return nullptr;
}

juce::AudioProcessorGraph* IOConfigurationWindow::getGraph() const
{
    if (auto* editor = getGraphEditor())
        if (editor->graph != nullptr)
            return &editor->graph->graph;

    return nullptr;
}

juce::AudioProcessorGraph::NodeID IOConfigurationWindow::getNodeID() const
{
    // Finds the node by comparing processor pointers. A default NodeID means there is no graph or
    // the processor is not in it, and update() tests for that.
    if (auto* graph = getGraph())
        for (auto* node : graph->getNodes())
            if (node->getProcessor() == getAudioProcessor())
                return node->nodeID;

    return {};
}

void IOConfigurationWindow::update()
{
    const auto id = getNodeID();

    if (auto* graph = getGraph())
        if (id != juce::AudioProcessorGraph::NodeID())
            graph->disconnectNode (id, juce::AudioProcessorGraph::UpdateKind::sync);

    if (auto* editor = getGraphEditor())
        if (editor->graphPanel != nullptr)
            editor->graphPanel->updateComponents();
}

//==============================================================================
IOConfigurationWindow::InputOutputConfig::InputOutputConfig (IOConfigurationWindow& o, bool input)
    : owner (o),
      ioLabel ("ioLabel", input ? "Input Configuration" : "Output Configuration"),
      nameLabel ("nameLabel", "Bus Name:"),
      layoutLabel ("layoutLabel", "Channel Layout:"),
      busButtons (*this, false, false),
      isInput (input)
{
    for (auto* label : { &ioLabel, &nameLabel, &layoutLabel })
        label->setFont (label->getFont().boldened());

    enabledToggle.setClickingTogglesState (true);
    layouts.addListener (this);
    enabledToggle.addListener (this);

    addAndMakeVisible (layoutLabel);
    addAndMakeVisible (layouts);
    addAndMakeVisible (enabledToggle);
    addAndMakeVisible (ioLabel);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (busName);
    addAndMakeVisible (busButtons);

    // Comes after the child components are in place, and fills them from the processor's present
    // buses.
    updateBusButtons();
    updateBusLayout();
}

IOConfigurationWindow::InputOutputConfig::~InputOutputConfig()
{
    layouts.removeListener (this);
    enabledToggle.removeListener (this);
}

void IOConfigurationWindow::InputOutputConfig::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void IOConfigurationWindow::InputOutputConfig::resized()
{
    auto r = getLocalBounds().reduced (10);
    ioLabel.setBounds (r.removeFromTop (14));
    r.reduce (10, 0);
    r.removeFromTop (16);

    busButtons.setBounds (r.removeFromTop (60));

    auto nameRow = r.removeFromTop (24);
    nameLabel.setBounds (nameRow.removeFromLeft (100));
    enabledToggle.setBounds (nameRow.removeFromRight (80));
    busName.setBounds (nameRow);

    auto layoutRow = r.removeFromTop (24);
    layoutLabel.setBounds (layoutRow.removeFromLeft (100));
    layouts.setBounds (layoutRow);
}

IOConfigurationWindow::InputOutputConfig* IOConfigurationWindow::InputOutputConfig::other() const
{
    return owner.getConfig (! isInput);
}

void IOConfigurationWindow::InputOutputConfig::updateBusButtons()
{
    auto& processor = *owner.getAudioProcessor();
    auto& header = busButtons.getHeader();
    header.removeAllColumns();

    // Column ids start at 1 because a table header doesn't allow 0; bus 0 is column 1, and
    // columnSelected subtracts the 1 again.
    for (int i = 1; i <= processor.getBusCount (isInput); ++i)
        header.addColumn ({}, i, 40);

    header.addColumn ({}, NumberedBoxes::plusButtonColumnId, 20);
    header.addColumn ({}, NumberedBoxes::minusButtonColumnId, 20);

    busButtons.setCanAddColumn (processor.canAddBus (isInput));
    busButtons.setCanRemoveColumn (processor.canRemoveBus (isInput));
    busButtons.updateContent();
    busButtons.setSelected (currentBus + 1);
}

void IOConfigurationWindow::InputOutputConfig::updateBusLayout()
{
    auto* bus = owner.getAudioProcessor()->getBus (isInput, currentBus);

    // A side may have no bus yet, in which case the controls stay as they are.
    if (bus == nullptr)
        return;

    busName.setText (bus->getName(), juce::NotificationType::dontSendNotification);

    bool differs = false;

    // Compares the list with what the bus supports now, so that it is rebuilt only after a real
    // difference. Item ids are channel counts, which allows one layout per count: stereo has id 2.
    for (int count = 1; count <= juce::AudioChannelSet::maxChannelsOfNamedLayout; ++count)
    {
        const bool supported = ! bus->supportedLayoutWithChannels (count).isDisabled();
        const bool listed = layouts.indexOfItemId (count) >= 0;

        if (supported != listed)
        {
            differs = true;
            break;
        }
    }

    if (differs)
    {
        layouts.clear (juce::NotificationType::sendNotificationAsync);

        for (int count = 1; count <= juce::AudioChannelSet::maxChannelsOfNamedLayout; ++count)
        {
            const auto set = bus->supportedLayoutWithChannels (count);

            if (! set.isDisabled())
                layouts.addItem (set.getDescription(), count);
        }
    }

    // The last enabled layout is used so that a disabled bus still shows the layout it would
    // return to.
    layouts.setSelectedId (bus->getLastEnabledLayout().size(), juce::NotificationType::sendNotificationAsync);

    const bool canBeDisabled = bus->isNumberOfChannelsSupported (0);

    if (canBeDisabled != enabledToggle.isEnabled())
        enabledToggle.setEnabled (canBeDisabled);

    enabledToggle.setToggleState (bus->isEnabled(), juce::NotificationType::dontSendNotification);
}

void IOConfigurationWindow::InputOutputConfig::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &layouts)
        return;

    auto* bus = owner.getAudioProcessor()->getBus (isInput, currentBus);

    if (bus == nullptr)
        return;

    const auto count = layouts.getSelectedId();

    // Selecting an item from updateBusLayout also ends up here. A stereo bus then has 2 on both
    // sides of the comparison, and the connections are left alone.
    if (count > juce::AudioChannelSet::maxChannelsOfNamedLayout || count == bus->getLastEnabledLayout().size())
        return;

    // A disabled bus takes the new layout but stays disabled.
    if (bus->setCurrentLayoutWithoutEnabling (bus->supportedLayoutWithChannels (count)))
    {
        if (auto* o = other())
            o->updateBusLayout();

        owner.update();
    }
}

void IOConfigurationWindow::InputOutputConfig::buttonStateChanged (juce::Button* button)
{
    if (button != &enabledToggle || ! enabledToggle.isEnabled())
        return;

    auto* bus = owner.getAudioProcessor()->getBus (isInput, currentBus);

    // This callback also comes for hovering and pressing, so the toggle is compared with the bus
    // and equal states are ignored.
    if (bus == nullptr || enabledToggle.getToggleState() == bus->isEnabled())
        return;

    // Enabling brings back the bus's last enabled layout, whereas disabling sets an empty one,
    // which the processor may refuse.
    const bool accepted = enabledToggle.getToggleState() ? bus->enable (true)
                                                          : bus->setCurrentLayout (juce::AudioChannelSet::disabled());

    if (! accepted)
    {
        // Puts the toggle back without a notification, so that the refusal doesn't start another
        // attempt.
        enabledToggle.setToggleState (! enabledToggle.getToggleState(), juce::NotificationType::dontSendNotification);
        return;
    }

    updateBusLayout();

    if (auto* o = other())
        o->updateBusLayout();

    owner.update();
}

void IOConfigurationWindow::InputOutputConfig::addColumn()
{
    auto& processor = *owner.getAudioProcessor();

    if (! processor.canAddBus (isInput))
        return;

    if (processor.addBus (isInput))
    {
        // The selection stays on the current bus; the new one just gets its column.
        updateBusButtons();
        updateBusLayout();

        if (auto* o = other())
        {
            o->updateBusButtons();
            o->updateBusLayout();
        }
    }

    owner.update();
}

void IOConfigurationWindow::InputOutputConfig::removeColumn()
{
    auto& processor = *owner.getAudioProcessor();

    // At least one bus stays on this side. The tests run from left to right, so removeBus is
    // reached only when the first two allow it.
    if (processor.getBusCount (isInput) < 2 || ! processor.canRemoveBus (isInput) || ! processor.removeBus (isInput))
        return;

    // Keeps the index in range: with bus 2 selected out of three, removing one leaves two and
    // moves the selection to bus 1.
    currentBus = juce::jmin (processor.getBusCount (isInput) - 1, currentBus);

    updateBusButtons();
    updateBusLayout();

    // The processor may have changed the other side along with this one, so its columns are
    // rebuilt too.
    if (auto* o = other())
    {
        o->updateBusButtons();
        o->updateBusLayout();
    }

    owner.update();
}

void IOConfigurationWindow::InputOutputConfig::columnSelected (int columnId)
{
    const auto newBus = columnId - 1;

    if (newBus == currentBus)
        return;

    // Has to be set before updateBusLayout, which reads the bus at this index.
    currentBus = newBus;
    busButtons.setSelected (columnId);
    updateBusLayout();
}
} // namespace Solvane::Host
