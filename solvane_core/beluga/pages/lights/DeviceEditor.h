#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Solvane::Beluga
{
/** The body of an operator's card. Holds a plain pointer to its operator, which the chain owns;
    the card (and with it the editor) is rebuilt whenever the chain's order changes. */
class DeviceEditor : public juce::Component
{
public:
    DeviceEditor() = default;

    virtual int preferredWidth() const { return 180; }
    virtual int preferredHeight() const { return 90; }

    /** Called after the editor's preferred size changed; the card re-reads it. */
    std::function<void()> onSizeChanged;

protected:
    /** Keeps a size just laid out as the preferred one and tells the card when it changed. */
    void keepPreferredSize (int& width, int& height, int newWidth, int newHeight)
    {
        if (newWidth == width && newHeight == height)
            return;
        width = newWidth;
        height = newHeight;
        if (onSizeChanged)
            onSizeChanged();
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceEditor)
};
} // namespace Solvane::Beluga
