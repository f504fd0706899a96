/*
 * Shows one graph node as a movable box and carries out the actions of its menu. The box keeps
 * only the node's id and looks the node up on each use, so it copes with a node that has left the
 * graph. Its place lives in the graph as fractions of the panel: a drag writes them, and update
 * reads them back into pixels, sizes the box and rebuilds the pins if their number changed. Bypass
 * state comes from the processor's bypass parameter if it has one, else from the node.
 */
#include "PluginComponent.h"
#include "PinComponent.h"

#include "Velmont_PluginRes.h"

namespace Solvane::Host
{
// Builds no pins: both built counts start at 0, and the first update adds them.
GraphEditorPanel::PluginComponent::PluginComponent (GraphEditorPanel& p, NodeID id)
    : panel (p), graph (p.graph), nodeId (id)
{
    shadow.setShadowProperties (juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 3, { 0, 1 }));
    setComponentEffect (&shadow);

    if (auto* node = getNode())
    {
        if (auto* processor = node->getProcessor())
        {
            // Listening to the parameter repaints the box when bypass is changed from elsewhere,
            // such as the plug-in's own editor.
            if (auto* bypass = processor->getBypassParameter())
                bypass->addListener (this);

            if (processor->getName().equalsIgnoreCase ("Velmont"))
            {
                // Raises the smallest size from 100 x 60 to 200 x 100 to give the picture room;
                // update keeps to these minimums.
                minimumWidth += 100;
                minimumHeight += 40;
                artwork = getVelmontArtwork();
                hasArtwork = true;
            }
        }
    }

    setSize (minimumWidth, minimumHeight);
}

GraphEditorPanel::PluginComponent::~PluginComponent()
{
    if (auto* node = getNode())
        if (auto* processor = node->getProcessor())
            if (auto* bypass = processor->getBypassParameter())
                bypass->removeListener (this);
}

juce::Image GraphEditorPanel::PluginComponent::getVelmontArtwork()
{
    // The 72-dpi picture of the embedded artwork, decoded once.
    static const auto image = juce::ImageFileFormat::loadFrom (Velmont_PluginRes::Velmont_plugin_serigraphy_background_72_png,
                                                              (size_t) Velmont_PluginRes::Velmont_plugin_serigraphy_background_72_pngSize);
    return image;
}

bool GraphEditorPanel::PluginComponent::isBypassed() const
{
    if (auto* node = getNode())
    {
        // The parameter takes precedence over the node's flag. Any value that is not practically 0
        // counts as bypassed, so 0.3 does too.
        if (auto* bypass = node->getProcessor()->getBypassParameter())
            return ! (std::abs (bypass->getValue()) <= std::numeric_limits<float>::min());

        return node->isBypassed();
    }

    return false;
}

void GraphEditorPanel::PluginComponent::update()
{
    auto* node = getNode();

    if (node == nullptr)
        return;

    auto& processor = *node->getProcessor();

    // The counts are set before setSize, which may call resized, where the pins are spaced by
    // them. MIDI adds one pin to a side.
    inputPinCount = processor.getTotalNumInputChannels() + (processor.acceptsMidi() ? 1 : 0);
    outputPinCount = processor.getTotalNumOutputChannels() + (processor.producesMidi() ? 1 : 0);

    const auto textWidth = nameFont.getStringWidth (processor.getName());
    // The widest need wins: an 80 pixel name asks for 96, the plain minimum is 100 and 8 pins ask
    // for 180, so the box is 180 wide. A name counts for 300 pixels at most; a longer one gets a
    // taller box, where it can wrap to two lines.
    const auto w = juce::jmax (juce::jmin (textWidth, 300) + 16, minimumWidth,
                               juce::jmax (inputPinCount, outputPinCount) * 20 + 20);
    const auto h = textWidth > 300 ? 100 : minimumHeight;
    setSize (w, h);
    setName (processor.getName());

    const auto position = graph.getNodePosition (nodeId);
    // The stored position is the centre of the box, not its corner.
    setCentreRelative ((float) position.x, (float) position.y);

    // Update runs on every graph change and drag step, so pins are replaced only when a count
    // differs. Otherwise a pin could be deleted while a wire is being dragged from it.
    if (inputPinCount != builtInputPins || outputPinCount != builtOutputPins)
    {
        builtInputPins = inputPinCount;
        builtOutputPins = outputPinCount;
        pins.clear();

        auto addPin = [this] (int channel, bool isInput)
        {
            addAndMakeVisible (pins.add (new PinComponent (panel, { nodeId, channel }, isInput)));
        };

        for (int i = 0; i < processor.getTotalNumInputChannels(); ++i)
            addPin (i, true);

        if (processor.acceptsMidi())
            addPin (juce::AudioProcessorGraph::midiChannelIndex, true);

        for (int i = 0; i < processor.getTotalNumOutputChannels(); ++i)
            addPin (i, false);

        if (processor.producesMidi())
            addPin (juce::AudioProcessorGraph::midiChannelIndex, false);

        // setSize ran before these pins existed, and does not call resized for an unchanged size,
        // so they are placed here.
        resized();
    }
}

void GraphEditorPanel::PluginComponent::resized()
{
    auto* node = getNode();

    if (node == nullptr || node->getProcessor() == nullptr)
        return;

    auto& processor = *node->getProcessor();

    for (auto* pin : pins)
    {
        const bool isInput = pin->isInput;
        const auto channel = pin->pinAddress.channelIndex;
        int busIndex = 0;
        processor.getOffsetInBusBufferForAbsoluteChannelIndex (isInput, channel, busIndex);

        const auto total = isInput ? inputPinCount : outputPinCount;
        // The MIDI pin's channel number is no position in the row; it takes the last place.
        const auto index = pin->pinAddress.isMIDI() ? (total - 1) : channel;
        const auto buses = (float) juce::jmax (1, processor.getBusCount (isInput));

        // Each further bus adds a gap of half a pin. Two stereo buses on a box 110 wide divide it
        // by 5.5, which puts the pins at 20, 40, 70 and 90.
        const auto x = proportionOfWidth (((float) index + 0.5f * (float) busIndex + 1.0f)
                                          / ((float) total + 0.5f * (buses - 1.0f) + 1.0f));
        pin->setBounds (x - pinSize / 2, isInput ? 0 : (getHeight() - pinSize), pinSize, pinSize);
    }
}

// In the top and bottom rows only the pins themselves count, so a click between them reaches what
// lies beneath. Without the pin test findPinAt would miss them, as they lie outside the body. A
// 100 x 60 box has its body at x 3 to 93 and y 16 to 43.
bool GraphEditorPanel::PluginComponent::hitTest (int x, int y)
{
    for (auto* pin : pins)
        if (pin->getBounds().contains (x, y))
            return true;

    return x >= 3 && x < getWidth() - 6 && y >= pinSize && y < getHeight() - pinSize;
}

void GraphEditorPanel::PluginComponent::paint (juce::Graphics& g)
{
    const auto body = getLocalBounds().reduced (4, pinSize).toFloat();
    auto colour = findColour (juce::TextEditor::backgroundColourId);

    if (getNode() != nullptr && isBypassed())
        colour = colour.brighter();

    if (hasArtwork)
    {
        g.drawImage (artwork, body, juce::RectanglePlacement::stretchToFit, false);
        return;
    }

    g.setColour (colour);
    g.fillRect (body);
    g.setColour (findColour (juce::TextEditor::textColourId));
    g.setFont (nameFont);
    g.drawFittedText (getName(), body.toNearestInt(), juce::Justification::centred, 2, 0.0f);
}

void GraphEditorPanel::PluginComponent::mouseDown (const juce::MouseEvent& e)
{
    // Kept in screen coordinates, since the box moves under the mouse. Measuring the whole drag
    // from this one point keeps rounding errors from adding up.
    dragStartPosition = localPointToGlobal (juce::Point<int>());
    toFront (true);

    if (isOnTouchDevice())
        startTimer (750);
    else if (e.mods.isPopupMenu())
        showPopupMenu();
}

void GraphEditorPanel::PluginComponent::mouseDrag (const juce::MouseEvent& e)
{
    auto* node = getNode();

    if (node == nullptr)
        return;

    const auto name = node->getProcessor()->getName();

    // Nodes with these names stay where they are.
    if (name.equalsIgnoreCase ("Midi input") || name.equalsIgnoreCase ("Audio output"))
        return;

    if (isOnTouchDevice() && e.getDistanceFromDragStart() >= 6)
        stopTimer();

    if (e.mods.isPopupMenu())
        return;

    auto topLeft = dragStartPosition + e.getOffsetFromDragStart();

    if (auto* parent = getParentComponent())
    {
        // Back from screen to panel coordinates, then from corner to centre: a 100 x 60 box
        // dragged to (150, 120) in an 800 x 600 panel is stored as (0.25, 0.25).
        topLeft = parent->getLocalPoint (nullptr, topLeft);
        const auto centre = topLeft + juce::Point<int> (getWidth() / 2, getHeight() / 2);
        graph.setNodePosition (nodeId, { (double) centre.x / (double) parent->getWidth(),
                                         (double) centre.y / (double) parent->getHeight() });
        // Refreshes at once, so that the box and its wires follow the mouse.
        panel.updateComponents();
    }
}

void GraphEditorPanel::PluginComponent::mouseUp (const juce::MouseEvent& e)
{
    if (isOnTouchDevice())
    {
        stopTimer();
        juce::Timer::callAfterDelay (250, [] { juce::PopupMenu::dismissAllActiveMenus(); });
    }

    // The changed flag is set once, on release, and a drag is not also taken for a double-click.
    if (e.mouseWasDraggedSinceMouseDown())
        graph.setChangedFlag (true);
    else if (e.getNumberOfClicks() == 2)
        openWindow (PluginWindow::Type::Normal);
}

void GraphEditorPanel::PluginComponent::timerCallback()
{
    stopTimer();
    showPopupMenu();
}

void GraphEditorPanel::PluginComponent::showPopupMenu()
{
    nodeMenu = std::make_unique<juce::PopupMenu>();
    nodeMenu->addItem (1, "Delete this filter");
    nodeMenu->addItem (2, "Disconnect all pins");
    nodeMenu->addItem (3, "Toggle Bypass");
    nodeMenu->addSeparator();
    nodeMenu->addItem (10, "Show plugin GUI");
    nodeMenu->addItem (11, "Show all programs");
    nodeMenu->addItem (12, "Show all parameters");
    nodeMenu->addItem (13, "Show debug log");
    nodeMenu->addSeparator();
    nodeMenu->addItem (20, "Configure Audio I/O");
    nodeMenu->addItem (21, "Test state save/load");

    // The menu answers later, when the box may have been deleted with its node.
    nodeMenu->showMenuAsync ({}, [safe = juce::Component::SafePointer<PluginComponent> (this)] (int result)
    {
        if (safe != nullptr)
            safe->handleMenuResult (result);
    });
}

void GraphEditorPanel::PluginComponent::handleMenuResult (int result)
{
    // The numbers must match the item ids in showPopupMenu; 0, for a menu closed without a choice,
    // falls to the default.
    switch (result)
    {
        // The box stays for now; updateComponents deletes it once the graph no longer knows the
        // id.
        case 1:  graph.graph.removeNode (nodeId, juce::AudioProcessorGraph::UpdateKind::sync); break;
        case 2:  graph.graph.disconnectNode (nodeId, juce::AudioProcessorGraph::UpdateKind::sync); break;
        case 3:  toggleBypass(); break;
        case 10: openWindow (PluginWindow::Type::Normal); break;
        case 11: openWindow (PluginWindow::Type::Programs); break;
        case 12: openWindow (PluginWindow::Type::Generic); break;
        case 13: openWindow (PluginWindow::Type::Debug); break;
        case 20: openWindow (PluginWindow::Type::IO); break;
        case 21: testStateSaveLoad(); break;
        default: break;
    }
}

void GraphEditorPanel::PluginComponent::toggleBypass()
{
    if (auto* node = getNode())
    {
        const auto bypassed = ! isBypassed();

        // Parameter and node flag are given the same state, so they agree whichever one is read.
        if (auto* bypass = node->getProcessor()->getBypassParameter())
            bypass->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);

        node->setBypassed (bypassed);
    }

    repaint();
}

void GraphEditorPanel::PluginComponent::testStateSaveLoad()
{
    if (auto* node = getNode())
    {
        if (auto* processor = node->getProcessor())
        {
            // A round trip through the processor's own state: what it saves is handed straight
            // back to it.
            juce::MemoryBlock state;
            processor->getStateInformation (state);
            processor->setStateInformation (state.getData(), (int) state.getSize());
        }
    }
}

void GraphEditorPanel::PluginComponent::openWindow (PluginWindow::Type type)
{
    if (auto* node = getNode())
        if (auto* window = graph.getOrCreateWindowFor (node, type))
            window->toFront (true);
}
} // namespace Solvane::Host
