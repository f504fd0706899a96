#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/**
    One view of a graph node's processor in a desktop window of its own. The graph document owns
    the open windows; each keeps in its node's properties whether it is open and where it stands.
*/
class PluginWindow : public juce::DocumentWindow
{
public:
    enum class Type
    {
        Normal = 0,
        Generic,
        Programs,
        IO,
        Debug,
        NumTypes
    };

    PluginWindow (juce::AudioProcessorGraph::Node* node, Type type, juce::OwnedArray<PluginWindow>& windowList);
    ~PluginWindow() override;

    static juce::AudioProcessorEditor* createProcessorEditor (juce::AudioProcessor& processor, Type type);

    static juce::String getTypeName (Type type);
    static juce::String getLastXProp (Type type) { return "uiLastX_" + getTypeName (type); }
    static juce::String getLastYProp (Type type) { return "uiLastY_" + getTypeName (type); }
    static juce::String getOpenProp (Type type) { return "uiopen_" + getTypeName (type); }

    /** Where a window whose stored corner is given opens: on the displays' area, so that a file
        (or a display that went away) cannot put it out of reach. */
    static juce::Point<int> keepOnScreen (juce::Point<int> topLeft, juce::Rectangle<int> area, juce::Point<int> size);

    juce::AudioProcessorGraph::Node::Ptr getNode() const { return node; }
    Type getType() const { return type; }

    void moved() override;
    void closeButtonPressed() override;
    float getDesktopScaleFactor() const override { return 1.0f; }

private:
    juce::OwnedArray<PluginWindow>& windowList;
    const juce::AudioProcessorGraph::Node::Ptr node;
    const Type type;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWindow)
};
} // namespace Solvane::Host
