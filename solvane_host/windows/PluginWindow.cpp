/*
 * Opens one view of a node's processor, places it within reach and records its state in the node's
 * properties. The constructor makes the content first, because its size decides where the window
 * fits, then reads the stored corner, corrects it and marks the view as open. moved() keeps the
 * corner up to date, and closeButtonPressed() clears the mark and deletes the window through its
 * list. The property names carry the type, so the views of one node do not overwrite each other.
 */
#include "PluginWindow.h"
#include "format/InternalPlugin.h"
#include "IOConfigurationWindow.h"
#include "PluginDebugWindow.h"
#include "ProgramAudioProcessorEditor.h"

namespace Solvane::Host
{
PluginWindow::PluginWindow (juce::AudioProcessorGraph::Node* n, Type t, juce::OwnedArray<PluginWindow>& windows)
    : juce::DocumentWindow (n->getProcessor()->getName(),
                            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton),
      windowList (windows),
      node (n),
      type (t)
{
    // This size stays if no editor is made; otherwise setContentOwned fits the window to the
    // editor.
    setSize (400, 300);

    if (auto* editor = createProcessorEditor (*node->getProcessor(), type))
        setContentOwned (editor, true);

    auto& random = juce::Random::getSystemRandom();
    const int x = node->properties.getWithDefault (getLastXProp (type), random.nextInt (500));
    const int y = node->properties.getWithDefault (getLastYProp (type), random.nextInt (500));
    // Onto the displays' joint area first, then onto the display nearest that corner, so that a
    // corner in a gap between displays of different sizes is brought onto one of them.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const juce::Point<int> size { getWidth(), getHeight() };
    const auto onDisplays = keepOnScreen ({ x, y }, displays.getTotalBounds (true), size);
    const auto* nearest = displays.getDisplayForPoint (onDisplays);
    // Moving the window runs moved(), so the corrected corner replaces the stored one.
    setTopLeftPosition (nearest != nullptr ? keepOnScreen (onDisplays, nearest->userArea, size) : onDisplays);

    node->properties.set (getOpenProp (type), true);
    setVisible (true);
}

PluginWindow::~PluginWindow()
{
    // Deletes the editor while the node is still held. The base class would do it only after the
    // node member is gone, and perhaps the processor with it.
    clearContentComponent();
}

// With an area of 1920 by 1040 at the origin and a window of 400 by 300, a corner at (3000, -50)
// becomes (1520, 0). jmax puts a window wider than the area at its left edge and keeps the upper
// limit from falling below the lower one.
juce::Point<int> PluginWindow::keepOnScreen (juce::Point<int> topLeft, juce::Rectangle<int> area, juce::Point<int> size)
{
    // With no display area to fit into, the corner is left as it was.
    if (area.isEmpty())
        return topLeft;

    // The title bar is what the person drags: keep all of it reachable where the window fits.
    const auto maxX = juce::jmax (area.getX(), area.getRight() - size.x);
    const auto maxY = juce::jmax (area.getY(), area.getBottom() - juce::jmin (size.y, 40));
    return { juce::jlimit (area.getX(), maxX, topLeft.x), juce::jlimit (area.getY(), maxY, topLeft.y) };
}

// These texts are part of the property names: change one, and what was stored under the old name
// is no longer found.
juce::String PluginWindow::getTypeName (Type type)
{
    switch (type)
    {
        case Type::Normal:   return "Normal";
        case Type::Generic:  return "Generic";
        case Type::Programs: return "Programs";
        case Type::IO:       return "IO";
        case Type::Debug:    return "Debug";
        case Type::NumTypes: break;
    }

    return {};
}

juce::AudioProcessorEditor* PluginWindow::createProcessorEditor (juce::AudioProcessor& processor, Type type)
{
    // The buses are the node's; parameters, programs and the editor are the built-in's own.
    auto& shown = InternalPlugin::getShownProcessor (processor);

    switch (type)
    {
        case Type::Normal:
            // Null means that the processor has no editor of its own, so the generic one takes its
            // place.
            if (auto* editor = shown.createEditorIfNeeded())
                return editor;
            return new juce::GenericAudioProcessorEditor (shown);
        case Type::Generic:  return new juce::GenericAudioProcessorEditor (shown);
        case Type::Programs: return new ProgramAudioProcessorEditor (shown);
        case Type::IO:       return new IOConfigurationWindow (processor);
        case Type::Debug:    return new PluginDebugWindow (shown);
        case Type::NumTypes: break;
    }

    return nullptr;
}

void PluginWindow::moved()
{
    node->properties.set (getLastXProp (type), getX());
    node->properties.set (getLastYProp (type), getY());
}

void PluginWindow::closeButtonPressed()
{
    // The destructor leaves this mark alone, so a window deleted in another way still counts as
    // open.
    node->properties.set (getOpenProp (type), false);
    // This deletes the window itself, so nothing may follow it.
    windowList.removeObject (this);
}
} // namespace Solvane::Host
