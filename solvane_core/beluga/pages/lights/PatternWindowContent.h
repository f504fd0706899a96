#pragma once

#include "ClickToWheelSlider.h"
#include "ColorHistory.h"
#include "ColorPickerHSV.h"
#include "FrameListContent.h"
#include "PatternGrid.h"
#include "RootKeyGrid.h"
#include "beluga/lights/Pattern.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace Solvane::Beluga
{
class LightOutput;

/** Where a Pattern is made: paint frames, manage the frame list, set the playback settings and preview
    frames on the controller. Closes itself once its Pattern is destroyed. */
class PatternWindowContent : public juce::Component, private juce::Timer
{
public:
    explicit PatternWindowContent (Pattern* patternToEdit);
    ~PatternWindowContent() override;

    Pattern* pattern;
    PatternGrid grid;
    ColorPickerHSV picker;
    ColorHistory recentColours;
    ColorHistory frameColours;
    RootKeyGrid rootKeyGrid;
    juce::Viewport frameViewport;
    FrameListContent frameList;
    juce::ComboBox modeBox;
    ferrocast::widgets::ClickToWheelSlider repeatsSlider, gateSlider, pinchSlider, rateSlider;
    juce::Label modeLabel, repeatsLabel, gateLabel, pinchLabel, rateLabel;
    juce::Label infoLabel;
    juce::Label rootKeyLabel;
    juce::ToggleButton bilateralToggle, infiniteToggle, wrapToggle;
    juce::TextButton playButton { "Play" }, fireButton { "Fire" }, clearButton { "Clear" }, invertButton { "Invert" };

    bool previewing = false;
    bool previewAllowed = true;
    std::vector<int> previewFrames;
    int previewPos = 0;

    void syncFrame();
    void updateFrameColors();
    void forEachSelectedFrame (std::function<void (Frame&)> fn);
    void startPreview (std::vector<int> list);
    void showPreview();
    void sendFrameToDevice (const std::array<Color, 101>& screen);

    /** False once the Pattern is gone; the window then lets go of it and closes. */
    bool checkPatternAlive();

    void resized() override;
    void paint (juce::Graphics&) override;
    bool hitTest (int x, int y) override;

    /** The preview's step; public so that tests step it instead of waiting. */
    void timerCallback() override;

    /** Ends a running preview before its end: no further frame is sent, and what it lit goes dark
        while its output still reaches the controller (its page leaving the screen halts it first). */
    void haltPreview();
    bool isPreviewing() const { return previewing; }

    /** Play and Fire work only while the Light Effects page shows; otherwise they are disabled and
        the window says why. Forbidding halts a running preview. */
    void setPreviewAllowed (bool allowed);
    bool isPreviewAllowed() const { return previewAllowed; }
    static constexpr const char* previewHint = "Play and Fire work while the Light Effects page is shown.";
    int previewInterval() const { return getTimerInterval(); }

private:
    /** The constructor's parts: the grid, colours and frame list; mode, sliders and toggles; play, rate and frame edits. */
    void addPainting();
    void addPatternControls();
    void addFrameTools();
    void stopPreview();
    /** Switches off what the preview lit through the output it last sent to, while that output lives. */
    void darkenPreviewOutput();
    int numFrames() const { return pattern != nullptr ? (int) pattern->frames.size() : 0; }

    /** Watches the Pattern's alive token while the window is open. */
    struct AliveWatch : public juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override { onTick(); }
    };

    std::weak_ptr<bool> patternAlive;
    // The preview's output is held apart from the Pattern: its LEDs must go dark when the operator goes.
    LightOutput* previewOutput = nullptr;
    std::weak_ptr<bool> previewOutputAlive;
    AliveWatch aliveWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternWindowContent)
};
} // namespace Solvane::Beluga
