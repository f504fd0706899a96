#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

/** A label of at most 120 pixels on the left and a held component filling the rest. */
class LabeledPanelViewport : public juce::Component
{
public:
    /** Takes ownership of the held component (it may be null). */
    LabeledPanelViewport (juce::Component* componentToHold, const juce::String& labelText);
    ~LabeledPanelViewport() override;

    void resized() override;

    juce::Component* getHeldComponent() const noexcept { return held.get(); }
    juce::Label& getLabel() noexcept { return label; }

    static constexpr int maxLabelWidth = 120;

private:
    std::unique_ptr<juce::Component> held;
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabeledPanelViewport)
};

} // namespace ferrocast::widgets
