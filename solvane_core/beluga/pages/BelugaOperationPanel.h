#pragma once

#include "BelugaOperationContent.h"

namespace Solvane
{
/** The scrolling tool panel at the right of the Program Mode page; it forwards its content's callbacks. */
class BelugaOperationPanel : public juce::Component
{
public:
    BelugaOperationPanel();

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void (BelugaFillTool)> onToolChanged;
    std::function<void (BelugaFillEffect)> onEffectChanged;
    std::function<void (juce::Colour)> onColourChanged;
    std::function<void (int)> onBrightnessChanged;
    std::function<void (const juce::String&, bool)> onScrollingTextPlay;
    std::function<void()> onScrollingTextStop;
    std::function<void (int)> onSaveToUser;

    juce::Viewport viewport;
    BelugaOperationContent content;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaOperationPanel)
};
} // namespace Solvane
