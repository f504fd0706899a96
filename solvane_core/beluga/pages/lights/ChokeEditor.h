#pragma once

#include "ActivityDot.h"
#include "ChainEditor.h"
#include "DeviceEditor.h"

namespace Solvane::Beluga
{
class Choke;

/** A Choke's card body: its choke group and its one chain. */
class ChokeEditor : public DeviceEditor
{
public:
    explicit ChokeEditor (Choke* choke);
    ~ChokeEditor() override;

    void wireChainDot();
    void relayout();
    void showChainMenu (juce::Point<int> screenPosition);
    /** After a chain-menu command that changed the chain: shows it again. */
    void chainReplaced();

    static juce::StringArray chainMenuEntries (bool chainEnabled);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    int preferredWidth() const override { return prefWidth; }
    int preferredHeight() const override { return prefHeight; }

    Choke* choke = nullptr;
    juce::Label targetLabel;
    juce::ComboBox targetBox;
    ActivityDot chainDot;
    ChainEditor chainEditor { nullptr };
    int prefWidth = 160;
    int prefHeight = 120;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChokeEditor)
};

/** A command of the Choke's chain menu; true when its chain was replaced or its mute state changed. */
bool chokeChainMenuAction (Choke* choke, const juce::String& item);
} // namespace Solvane::Beluga
