/*
 * Ties the painting grid, colour tools, frame list and playback controls to one Pattern it does
 * not own, writing edits straight into it. The Pattern can be destroyed while the window is open,
 * so the edit handlers go through checkPatternAlive first; the first failure drops the pointers
 * into it and asks the window to close. syncFrame brings the grid, rate and info text in line with
 * the frame list's current frame. A preview alternates between showPreview and timerCallback, one
 * timer interval per frame with painting locked, until its list runs out or something halts it.
 */
#include "PatternWindowContent.h"

#include "EditorControls.h"
#include "PatternWindow.h"
#include "beluga/lights/LightOutput.h"
#include "beluga/lights/LightRuntime.h"

#include <cmath>

namespace Solvane::Beluga
{
using namespace EditorControls;

// The Pattern must not be null here: its alive token is fetched in the initialiser list, and the
// controls read their starting values from it.
PatternWindowContent::PatternWindowContent (Pattern* patternToEdit)
    : pattern (patternToEdit), patternAlive (patternToEdit->aliveToken())
{
    // In this order: the children's order is the order they were added in.
    addPainting();
    addPatternControls();
    addFrameTools();

    // A window opened while its output cannot reach the controller starts with Play and Fire off.
    auto* output = pattern->runtime != nullptr && pattern->runtime->outputLookup != nullptr ? pattern->runtime->outputLookup (0) : nullptr;
    // A missing output counts as allowed; sendFrameToDevice then simply sends nothing. This call
    // also ends in syncFrame, which gives the grid its first frame.
    setPreviewAllowed (output == nullptr || output->isReachingController());

    // Polling catches a Pattern that goes while no click or repaint would notice. The callback is
    // set before the timer starts because the tick calls it without a check.
    aliveWatch.onTick = [this] { checkPatternAlive(); };
    aliveWatch.startTimer (50);

    // Comes last because a size change runs resized(), which lays out all the children added
    // above.
    setSize (780, 540);
}

void PatternWindowContent::addPainting()
{
    grid.paintColour = { 63, 0, 0 };
    grid.onEdited = [this] {
        if (! checkPatternAlive())
            return;
        recentColours.add (grid.paintColour);
        updateFrameColors();
        frameList.repaint();
    };
    grid.onCellPainted = [this] (int position, Color colour) {
        // The grid has already written the current frame, so the loop copies the cell to the other
        // selected frames alone. A screen has 101 entries, making 100 the last valid position.
        if (! checkPatternAlive() || position > 100)
            return;
        for (int index : frameList.selection)
            if (index != frameList.current && index >= 0 && index < numFrames())
                pattern->frames[(size_t) index].screen[(size_t) position] = colour;
    };
    addAndMakeVisible (grid);

    // Full red, to agree with the paint colour of { 63, 0, 0 } given to the grid above.
    picker.hue = 0.0;
    picker.saturation = 1.0;
    picker.value = 1.0;
    picker.updateHexText();
    picker.onChange = [this] (Color c) { grid.paintColour = c; };
    addAndMakeVisible (picker);

    const auto pick = [this] (Color c) {
        grid.paintColour = c;
        picker.setColour (c);
    };
    recentColours.onPick = pick;
    frameColours.onPick = pick;
    addAndMakeVisible (recentColours);
    addAndMakeVisible (frameColours);

    frameList.onSelectionChanged = [this] {
        if (! checkPatternAlive())
            return;
        // Choosing a frame ends a running preview, so the grid leaves the previewed frame and can
        // be painted on again.
        if (previewing)
            stopPreview();
        syncFrame();
    };
    frameList.setPattern (pattern);
    // The false keeps the viewport from deleting the list, which is a member of this class.
    frameViewport.setViewedComponent (&frameList, false);
    frameViewport.setScrollBarsShown (true, false);
    frameViewport.setScrollBarThickness (8);
    addAndMakeVisible (frameViewport);
}

void PatternWindowContent::addPatternControls()
{
    // Combo ids start at 1 because JUCE keeps 0 for "nothing selected": a mode of value 2 is shown
    // as id 3 and stored back as 3 - 1.
    initCombo (*this, modeBox, { "Mono", "Poly", "Loop" }, (int) pattern->mode + 1, [this] (int id) {
        if (checkPatternAlive())
            pattern->mode = (PlaybackType) (id - 1);
    });

    initLabel (*this, modeLabel, "Mode");
    initLabel (*this, repeatsLabel, "Repeats");
    initLabel (*this, gateLabel, "Gate");
    initLabel (*this, pinchLabel, "Pinch");
    initLabel (*this, rateLabel, "Rate");

    initSlider (*this, repeatsSlider, 1.0, 128.0, 1.0, (double) pattern->repeats, 0xFFFFB608, 44, [this] (double v) {
        if (checkPatternAlive())
            pattern->repeats = (int) v;
    });
    gateSlider.textFromValueFunction = [] (double v) { return gateText (v); };
    gateSlider.valueFromTextFunction = [] (const juce::String& t) { return gateFromText (t); };
    initSlider (*this, gateSlider, 0.01, 4.0, 0.01, pattern->gate, 0xFF1AA3FF, 44, [this] (double v) {
        if (checkPatternAlive())
            pattern->gate = v;
    });
    initSlider (*this, pinchSlider, -2.0, 2.0, 0.05, pattern->pinch, 0xFFFFB608, 44, [this] (double v) {
        if (checkPatternAlive())
            pattern->pinch = v;
    });
    for (auto* s : { &repeatsSlider, &gateSlider, &pinchSlider })
    {
        s->setTextBoxStyle (juce::Slider::TextBoxRight, false, 44, 18);
        s->updateText();
    }

    initToggle (*this, bilateralToggle, "Bilateral", pattern->bilateral, [this] (bool on) {
        if (checkPatternAlive())
            pattern->bilateral = on;
    });
    initToggle (*this, infiniteToggle, "Infinite", pattern->infinite, [this] (bool on) {
        if (checkPatternAlive())
            pattern->infinite = on;
    });
    initToggle (*this, wrapToggle, "Wrap", pattern->wrap, [this] (bool on) {
        if (checkPatternAlive())
            pattern->wrap = on;
    });
}

void PatternWindowContent::addFrameTools()
{
    playButton.onClick = [this] {
        if (! checkPatternAlive())
            return;
        // Play ignores the selection: with three frames the list is 0, 1, 2. Fire goes the same
        // way with a list of one.
        std::vector<int> all;
        for (int i = 0; i < numFrames(); ++i)
            all.push_back (i);
        startPreview (all);
    };
    fireButton.onClick = [this] {
        if (checkPatternAlive())
            startPreview ({ frameList.current });
    };
    addAndMakeVisible (playButton);
    addAndMakeVisible (fireButton);

    rateSlider.textFromValueFunction = [] (double v) { return stepText (v); };
    rateSlider.valueFromTextFunction = [this] (const juce::String& t) {
        const int step = stepFromText (t);
        // If the text gives a negative step, the slider's present value is returned, so the entry
        // changes nothing.
        return (double) (step >= 0 ? step : (int) rateSlider.getValue());
    };
    initSlider (*this, rateSlider, 0.0, 9.0, 1.0, 5.0, 0xFFFF7A1A, 48, [this] (double v) {
        forEachSelectedFrame ([v] (Frame& f) {
            // Moving the rate switches the frame to stepped timing; otherwise showPreview would go
            // on using time.free and ignore the step.
            f.time.mode = true;
            if (const int step = (int) v; step >= 0 && step <= 9)
                f.time.step = step;
        });
    });
    rateSlider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 48, 18);

    infoLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFFFB608));
    infoLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    addAndMakeVisible (infoLabel);

    clearButton.onClick = [this] { forEachSelectedFrame ([] (Frame& f) { f.screen.fill (Color()); }); };
    invertButton.onClick = [this] {
        forEachSelectedFrame ([] (Frame& f) {
            // Swaps 0 with 99, 1 with 98 and so on to 49 with 50. Running on to 99 would swap each
            // pair back. Position 100 stays as it is.
            for (size_t i = 0; i < 50; ++i)
                std::swap (f.screen[i], f.screen[99 - i]);
        });
    };
    addAndMakeVisible (clearButton);
    addAndMakeVisible (invertButton);
    initLabel (*this, rootKeyLabel, "Root Key");

    // Both grids point at the same integer inside the Pattern, so a new root key needs no copying,
    // just a repaint of the painting grid.
    rootKeyGrid.rootKey = &pattern->rootKey;
    rootKeyGrid.repaint();
    rootKeyGrid.onChange = [this] { grid.repaint(); };
    addAndMakeVisible (rootKeyGrid);
    grid.rootKey = &pattern->rootKey;
}

PatternWindowContent::~PatternWindowContent()
{
    // Closing the window ends a running preview as its end would: the LEDs it lit go dark.
    if (previewing)
        darkenPreviewOutput();
    stopTimer();
    aliveWatch.stopTimer();
}

bool PatternWindowContent::checkPatternAlive()
{
    // Asks the weak token and does not touch the Pattern itself, which may already be freed
    // memory.
    if (pattern != nullptr && ! patternAlive.expired())
        return true;

    // Runs once: with pattern set to null first, a callback that re-enters during this clean-up
    // gets false at once.
    if (pattern != nullptr)
    {
        // Let go of everything that points into the destroyed operator; its runtime may be gone too.
        pattern = nullptr;
        if (previewing)
            darkenPreviewOutput();
        previewing = false;
        stopTimer();
        aliveWatch.stopTimer();
        grid.frame = nullptr;
        grid.rootKey = nullptr;
        grid.editable = false;
        rootKeyGrid.rootKey = nullptr;
        frameList.setPattern (nullptr);

        if (auto* window = findParentComponentOfClass<PatternWindow>())
            window->closeSoon();
    }

    return false;
}

bool PatternWindowContent::hitTest (int x, int y)
{
    // A window whose Pattern is gone takes no more clicks, not even on its children.
    return checkPatternAlive() && Component::hitTest (x, y);
}

void PatternWindowContent::paint (juce::Graphics&)
{
    // Runs before the children paint: a dead Pattern is let go of before anything reads it.
    checkPatternAlive();
}

void PatternWindowContent::syncFrame()
{
    if (! checkPatternAlive())
        return;

    const int c = frameList.current;

    if (c >= 0 && c < numFrames())
    {
        grid.frame = &pattern->frames[(size_t) c].screen;
        grid.repaint();
        // Sent without notification, since the slider's handler would otherwise write this frame's
        // rate into every selected frame and turn their free timing off.
        rateSlider.setValue ((double) juce::jlimit (0, 9, pattern->frames[(size_t) c].time.step), juce::dontSendNotification);
    }

    juce::String info = "Frame " + juce::String (c + 1);
    // The selection count includes the current frame, so three selected frames read "(+2
    // selected)".
    if (const auto k = (int) frameList.selection.size(); k >= 2)
        info << "  (+" << (k - 1) << " selected)";
    if (! previewAllowed)
        info << "   " << previewHint;
    infoLabel.setText (info, juce::dontSendNotification);

    updateFrameColors();
}

void PatternWindowContent::updateFrameColors()
{
    frameColours.colours.clear();
    const int c = frameList.current;

    if (pattern != nullptr && c >= 0 && c < numFrames())
    {
        for (const auto& colour : pattern->frames[(size_t) c].screen)
        {
            // Keeps the first 12 different lit colours in position order; later ones are left out.
            if (frameColours.colours.size() == 12)
                break;
            if (colour.isOn() && std::find (frameColours.colours.begin(), frameColours.colours.end(), colour) == frameColours.colours.end())
                frameColours.colours.push_back (colour);
        }
    }

    frameColours.coloursChanged();
}

void PatternWindowContent::forEachSelectedFrame (std::function<void (Frame&)> fn)
{
    if (! checkPatternAlive())
        return;

    // Indices outside the frame list are skipped, so a selection that has fallen behind the frames
    // does no harm here.
    for (int index : frameList.selection)
        if (index >= 0 && index < numFrames())
            fn (pattern->frames[(size_t) index]);

    grid.repaint();
    frameList.repaint();
    updateFrameColors();
}

void PatternWindowContent::setPreviewAllowed (bool allowed)
{
    // Halting comes before the flag changes; the syncFrame at the end then reads the new flag and
    // adds or removes the hint.
    if (! allowed)
        haltPreview();

    previewAllowed = allowed;
    for (auto* button : { &playButton, &fireButton })
    {
        button->setEnabled (allowed);
        button->setTooltip (allowed ? juce::String() : juce::String (previewHint));
    }
    syncFrame();
}

void PatternWindowContent::startPreview (std::vector<int> list)
{
    if (! previewAllowed)
        return;

    // showPreview indexes the frames without a range check, so bad indices must go here. Fire can
    // pass one, as it takes the list's current index as it stands.
    list.erase (std::remove_if (list.begin(), list.end(), [this] (int i) { return i < 0 || i >= numFrames(); }), list.end());

    if (list.empty())
        return;

    // Must precede the lines below: stopPreview clears previewing and unlocks the grid, which
    // would undo the new preview's state.
    if (previewing)
        stopPreview();

    previewFrames = std::move (list);
    previewPos = 0;
    previewing = true;
    grid.editable = false;
    showPreview();
}

void PatternWindowContent::showPreview()
{
    if (! checkPatternAlive())
        return;

    auto& frame = pattern->frames[(size_t) previewFrames[(size_t) previewPos]];
    grid.frame = &frame.screen;
    grid.repaint();
    sendFrameToDevice (frame.screen);

    // Without a runtime the tempo is taken as 120.
    const int bpm = pattern->runtime != nullptr ? pattern->runtime->bpm : 120;
    // 240000 / bpm is four beats in milliseconds. At 120 bpm step 7 lasts 2000 ms and step 5 a
    // quarter of that, 500 ms. Step 0 gives 15, which the next line raises to the 20 ms minimum.
    const int d = frame.time.mode ? (int) (std::pow (2.0, frame.time.step - 7) * 240000.0 / bpm) : frame.time.free;
    startTimer (d <= 20 ? 20 : d);
}

void PatternWindowContent::timerCallback()
{
    // JUCE timers repeat, so this one is stopped first; showPreview starts it again with the next
    // frame's own length.
    stopTimer();

    if (! previewing || ! checkPatternAlive())
        return;

    ++previewPos;

    if (previewPos < (int) previewFrames.size())
        showPreview();
    else
        stopPreview();
}

// Unlike stopPreview, this does nothing when no preview runs, and it darkens the output last sent
// to instead of looking output 0 up again.
void PatternWindowContent::haltPreview()
{
    if (! previewing)
        return;

    previewing = false;
    stopTimer();
    darkenPreviewOutput();
    // Painting is unlocked only while there is still a Pattern to paint on.
    grid.editable = pattern != nullptr;
    syncFrame();
}

void PatternWindowContent::stopPreview()
{
    previewing = false;
    stopTimer();

    // Each link may be missing: the runtime, its lookup function, or the output the lookup
    // returns.
    if (pattern != nullptr && pattern->runtime != nullptr && pattern->runtime->outputLookup != nullptr)
        if (auto* output = pattern->runtime->outputLookup (0))
            output->clearAll();

    grid.editable = true;
    // Points the grid back at the current frame, as showPreview had aimed it at the previewed one.
    syncFrame();
}

void PatternWindowContent::sendFrameToDevice (const std::array<Color, 101>& screen)
{
    if (pattern == nullptr || pattern->runtime == nullptr || pattern->runtime->outputLookup == nullptr)
        return;

    auto* output = pattern->runtime->outputLookup (0);

    if (output == nullptr)
        return;

    std::vector<RawUpdate> updates;
    updates.reserve (screen.size());

    // Unlit positions are sent too, so that a light left on by the previous frame is overwritten.
    // Positions run from 0 to 100 and fit the byte.
    for (size_t p = 0; p < screen.size(); ++p)
        updates.push_back ({ (std::uint8_t) p, screen[p].r, screen[p].g, screen[p].b });

    output->send (updates);
    // Remembered with its token so the lights can be darkened later without going through the
    // Pattern or its runtime.
    previewOutput = output;
    previewOutputAlive = output->aliveToken();
}

void PatternWindowContent::darkenPreviewOutput()
{
    // The token is tested before the pointer is used, because the output can be destroyed before
    // the preview ends. Both are then dropped, so a second call does nothing.
    if (previewOutput != nullptr && ! previewOutputAlive.expired())
        previewOutput->clearAll();
    previewOutput = nullptr;
    previewOutputAlive.reset();
}

void PatternWindowContent::resized()
{
    // Each removeFrom call cuts a strip off what remains, so the order of the calls is the layout.
    // At 780 by 540 the left column is 170 wide and the painting grid gets 580 by 288.
    auto inner = getLocalBounds().reduced (10);

    auto left = inner.removeFromLeft (170);
    auto buttons = left.removeFromBottom (30);
    // Half of 170 less 3 is 82, which with the 6 pixel gap leaves 82 for Fire as well.
    playButton.setBounds (buttons.removeFromLeft (left.getWidth() / 2 - 3));
    buttons.removeFromLeft (6);
    fireButton.setBounds (buttons);
    left.removeFromBottom (8);
    // Six rows of 24 and four gaps of 2 take 152 of these 156 pixels; a row added here needs a
    // larger block.
    auto block = left.removeFromBottom (156);
    const auto row = [&block] (juce::Component& first, int firstWidth, juce::Component* second, bool gap) {
        auto r = block.removeFromTop (24);
        first.setBounds (r.removeFromLeft (firstWidth));
        if (second != nullptr)
            second->setBounds (r);
        if (gap)
            block.removeFromTop (2);
    };
    row (modeLabel, 52, &modeBox, true);
    row (repeatsLabel, 52, &repeatsSlider, true);
    row (gateLabel, 52, &gateSlider, true);
    row (pinchLabel, 52, &pinchSlider, true);
    row (bilateralToggle, 96, &infiniteToggle, false);
    row (wrapToggle, 96, nullptr, false);
    left.removeFromBottom (8);
    frameViewport.setBounds (left);

    inner.removeFromLeft (10);
    auto right = inner;
    auto top = right.removeFromTop (26);
    invertButton.setBounds (top.removeFromRight (64));
    top.removeFromRight (6);
    clearButton.setBounds (top.removeFromRight (64));
    top.removeFromRight (8);
    infoLabel.setBounds (top);

    right.removeFromTop (8);
    auto bottom = right.removeFromBottom (190);
    picker.setBounds (bottom.removeFromRight (200));
    bottom.removeFromRight (8);
    frameColours.setBounds (bottom.removeFromRight (30));
    bottom.removeFromRight (8);
    recentColours.setBounds (bottom.removeFromRight (30));
    bottom.removeFromRight (12);
    auto rateRow = bottom.removeFromTop (24);
    rateLabel.setBounds (rateRow.removeFromLeft (52));
    rateSlider.setBounds (rateRow);
    bottom.removeFromTop (12);
    rootKeyLabel.setBounds (bottom.removeFromTop (18));
    rootKeyGrid.setBounds (bottom);

    right.removeFromBottom (8);
    grid.setBounds (right);

    // Needs the viewport's bounds set above for its width. Each frame takes 48 pixels plus 34 at
    // the end, so three frames make 178, and at the starting size the list outgrows its 318 pixel
    // view from six frames on.
    frameList.setSize (frameViewport.getMaximumVisibleWidth(), 48 * frameList.numFrames() + 34);
}
} // namespace Solvane::Beluga
