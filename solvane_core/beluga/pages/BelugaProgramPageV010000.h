#pragma once

#include "BelugaOperationPanel.h"
#include "BelugaPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
class AppEnvironment;
class BelugaProgramSaveJob;
class Device;
class WorkerThread;

/**
    "Program Mode": the user lights the controller's 80 LEDs directly. A click applies the
    panel's tool to the page's own picture of the LEDs and sends the matching message at once;
    the controller's LEDs are never read back.
*/
class BelugaProgramPageV010000 : public juce::Component, private juce::Timer
{
public:
    BelugaProgramPageV010000 (AppEnvironment* environment, Device* device);
    ~BelugaProgramPageV010000() override;

    struct ButtonState
    {
        juce::Rectangle<int> bounds;
        bool enabled = true;
        bool lit = false;
        juce::Colour colour { 0xFF333333 };
        BelugaFillEffect effect = BelugaFillEffect::Static;
        int row = -1;
        int column = -1;
    };

    /** A reply of the controller (the body without F0: header, command, arguments). */
    void processIncomingMidi (const juce::uint8* data, int size);

    void initDevice();
    void setButton (int index, juce::Colour colour, BelugaFillEffect effect, bool lit);
    void clearButtons();
    void resetAllButtons();
    void sendScrollingText (const juce::String& text, bool loop);
    /** "Save to USER1" (1) or "USER2" (2): a job that waits for the controller's answer. */
    void saveToUser (int slot);
    /** The running or last save; null before the first. */
    BelugaProgramSaveJob* getSaveJob() const;
    WorkerThread* getSaveThread() const noexcept { return saveThread.get(); }
    void updateAnimationState();
    void applyTool (int index);
    void sendButtonCommand (int index);
    /** What a click on a light does: the tool applied to it, the message sent, the picture redrawn. */
    void pressLight (int index);
    int getDeviceButtonIdAt (juce::Point<int> p) const;
    void updateHover (juce::Point<int> p);
    juce::Colour computeDisplayColour (const ButtonState& state) const;
    void calculateDeviceLayout();
    void drawDeviceButton (juce::Graphics& g, int index) const;
    /** How far the picture's glowing frame reaches in from its edge. */
    int glowWidth() const;

    /** The picture of the controller's lights as a control: it takes the picture's pointer events (handed to the
        page, which draws the picture) and the keys: the arrows move a white cursor from light to light, Space or
        Return does to the light under it what a click does. */
    class PadKeys : public juce::Component
    {
    public:
        explicit PadKeys (BelugaProgramPageV010000& owner);
        void paint (juce::Graphics&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void focusGained (FocusChangeType) override { repaint(); }
        void focusLost (FocusChangeType) override { repaint(); }
        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;

        /** The light the cursor is on (0 to 79, as the page numbers them). */
        int cursor = 0;

    private:
        BelugaProgramPageV010000& page;
    };

    static constexpr double pictureAspect = 1.95;
    /** The narrowest picture whose pads can be aimed at (about 30 x 15 pixels a pad). */
    static constexpr int minimumPictureWidth = 420;
    static constexpr int minimumPanelHeight = 120;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Whether the animation timer runs; tests step it with stepAnimation. */
    bool isAnimating() const { return isTimerRunning(); }
    void stepAnimation() { timerCallback(); }

private:
    void timerCallback() override;
    void send (const juce::MidiMessage& message, const juce::String& description);
    std::vector<int> targetsOf (int index) const;

    AppEnvironment* appEnvironment;
    Device* device;
    std::unique_ptr<WorkerThread> saveThread;

public:
    ButtonState buttons[80];
    int hoveredButton = -1;
    juce::Rectangle<int> deviceArea;
    double animationTimeMs = 0.0;
    BelugaOperationPanel operationPanel;
    juce::TextButton resetButton { "Reset" };
    PadKeys padKeys { *this };
    BelugaFillTool currentTool = BelugaFillTool::Paint;
    BelugaFillEffect currentEffect = BelugaFillEffect::Static;
    juce::Colour currentColour { 0xFFFF0000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaProgramPageV010000)
};
} // namespace Solvane
