#pragma once

#include "CloseButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Solvane::Beluga
{
/** An operator's card in a chain row: title, close button, title menu, activity dot, collapse state
    and the operator's editor as its body. It never touches the engine; the owner wires the callbacks. */
class DeviceControl : public juce::Component, private juce::Timer
{
public:
    explicit DeviceControl (const juce::String& title);
    ~DeviceControl() override;

    virtual int preferredWidth() const;
    virtual int preferredHeight() const;
    virtual void paintBody (juce::Graphics&, juce::Rectangle<int>) {}
    virtual void resizedBody (juce::Rectangle<int>) {}

    /** Shows the title menu; a chosen entry reaches `onMenuAction` with its text while the card exists. */
    void showTitleMenu (juce::Point<int> screenPosition);

    /** The operator's activity hook: lights the dot, which then fades over nine ticks. */
    void pulseActivity();

    void setCollapsed (bool shouldCollapse);
    void setMuted (bool shouldMute);

    /** The entries of the title menu in order (separators left out). */
    static juce::StringArray titleMenuEntries (bool muted);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    std::function<void()> onClose;
    std::function<void (bool)> onCollapse;
    std::function<void()> onSizeChanged;
    std::function<void (const juce::String&)> onMenuAction;

    juce::String title;
    juce::Label titleLabel;
    CloseButton closeButton;
    std::unique_ptr<juce::Component> editor;
    int editorWidth = 160;
    int editorHeight = 90;
    bool collapsed = false;
    bool muted = false;
    float activity = 0.0f;

    /** The body rectangle of the last layout. */
    juce::Rectangle<int> bodyBounds;

    static constexpr int titleStrip = 26;

    /** Lowers the activity by one step; public so tests can step it. */
    void timerCallback() override;

    bool isActivityTimerRunning() const { return isTimerRunning(); }

protected:
    bool isPopupClick (const juce::MouseEvent&) const;
    void updateTitleColour();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceControl)
};
} // namespace Solvane::Beluga
