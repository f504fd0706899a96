/*
 * Draws the controller's 80 lights, lets the user colour them and sends the matching MIDI
 * messages. A click or key press ends in pressLight, which changes the local picture through
 * applyTool and then the device through sendButtonCommand, both reading the current tool, effect
 * and colour set by the panel's callbacks. The buttons array is the page's only record of the
 * lights: calculateDeviceLayout fills in its geometry, and a timer animates it while a lit button
 * flashes or pulses. Saving runs on a worker thread whose job receives the device's reply through
 * processIncomingMidi.
 */
#include "BelugaProgramPageV010000.h"
#include "BelugaPictureFit.h"
#include "lights/DeviceLedLayout.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaMessages.h"
#include "beluga/BelugaProgramSaveJob.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "common/UserPrompts.h"
#include "common/WorkerThread.h"

#include <cmath>

namespace Solvane
{
namespace
{
// The look of an unlit light on screen; the messages switch lights off with 0 instead.
const juce::Colour offColour (0xFF333333);
const juce::Colour amber (0xFFFFB608);

// Scales 0..255 to the 0..127 that fits a MIDI data byte, rounding to nearest: 255 gives 127, and
// 128 gives 63.75, so 64.
juce::uint8 sevenBit (juce::uint8 c) { return (juce::uint8) std::lround (c * 127.0 / 255.0); }
} // namespace

BelugaProgramPageV010000::BelugaProgramPageV010000 (AppEnvironment* environment, Device* deviceToUse)
    : appEnvironment (environment), device (deviceToUse)
{
    addAndMakeVisible (operationPanel);
    addAndMakeVisible (resetButton);
    addAndMakeVisible (padKeys);
    resetButton.setColour (juce::TextButton::textColourOffId, amber);
    resetButton.setColour (juce::TextButton::textColourOnId, amber);

    // These three only remember the choice; nothing is sent until a light is pressed.
    operationPanel.onToolChanged = [this] (BelugaFillTool t) { currentTool = t; };
    operationPanel.onEffectChanged = [this] (BelugaFillEffect e) { currentEffect = e; };
    operationPanel.onColourChanged = [this] (juce::Colour c) { currentColour = c; };
    operationPanel.onBrightnessChanged = [this] (int v) { send (Beluga::setLuminance ((juce::uint8) juce::jlimit (0, 100, v)), "Global Brightness"); };
    operationPanel.onScrollingTextPlay = [this] (const juce::String& text, bool loop) { sendScrollingText (text, loop); };
    operationPanel.onScrollingTextStop = [this]
    {
        // Stopping is an empty text: no bytes, length 0 and no loop.
        send (Beluga::showASCII ((juce::uint8) nearestPaletteIndex (currentColour), nullptr, 0, false), "Scrolling Text Stop");
    };
    operationPanel.onSaveToUser = [this] (int slot) { saveToUser (slot); };
    resetButton.onClick = [this] { resetAllButtons(); };

    // The device outlives its implementations; the page takes the program-mode replies while it exists.
    if (auto* beluga = dynamic_cast<BelugaDevice*> (device))
        beluga->programReplies = [this] (const juce::uint8* data, int size) { processIncomingMidi (data, size); };

    initDevice();
}

BelugaProgramPageV010000::~BelugaProgramPageV010000()
{
    // The worker goes first, while the page's other members still exist. The reply callback
    // captures this, so it must be cleared before the page is gone, as the device lives on.
    saveThread.reset();
    if (auto* beluga = dynamic_cast<BelugaDevice*> (device))
        beluga->programReplies = nullptr;
    stopTimer();
}

// The page's messages go out through here; without an environment they are dropped silently.
void BelugaProgramPageV010000::send (const juce::MidiMessage& message, const juce::String& description)
{
    if (appEnvironment != nullptr)
        appEnvironment->sendToMidiOutputs (message, description);
}

void BelugaProgramPageV010000::saveToUser (int slot)
{
    // One store at a time: a second answer could not be told from the first.
    if (saveThread != nullptr && saveThread->isThreadRunning())
        return;

    saveThread.reset();
    // Slots 1 and 2 become 0 and 1, and other numbers are clamped to the nearer one. The finished
    // thread is kept until the next save or the destructor, so getSaveJob can still return its
    // job.
    saveThread = std::make_unique<WorkerThread> (
        "Saving...", true, std::make_unique<BelugaProgramSaveJob> (appEnvironment, device, (std::uint8_t) juce::jlimit (0, 1, slot - 1)));
    saveThread->launch();
}

// Null before the first save; afterwards the latest job, whether or not it has ended, so callers
// also ask isWaiting.
BelugaProgramSaveJob* BelugaProgramPageV010000::getSaveJob() const
{
    return saveThread != nullptr ? dynamic_cast<BelugaProgramSaveJob*> (&saveThread->getWorkerJob()) : nullptr;
}

void BelugaProgramPageV010000::initDevice()
{
    for (auto& b : buttons)
        b.enabled = true;
}

// Changes the local picture only: the caller repaints, updates the animation and sends. Unlit
// buttons drop to the off colour and Static whatever was passed in, so no old colour or effect
// stays behind.
void BelugaProgramPageV010000::setButton (int index, juce::Colour colour, BelugaFillEffect effect, bool lit)
{
    if (index < 0 || index > 79)
        return;
    auto& b = buttons[index];
    b.lit = lit;
    b.colour = lit ? colour : offColour;
    b.effect = lit ? effect : BelugaFillEffect::Static;
}

// Darkens the picture without telling the device; resetAllButtons adds the message for that.
void BelugaProgramPageV010000::clearButtons()
{
    for (auto& b : buttons)
    {
        b.lit = false;
        b.colour = offColour;
        b.effect = BelugaFillEffect::Static;
    }
    updateAnimationState();
    repaint (deviceArea);
}

void BelugaProgramPageV010000::resetAllButtons()
{
    clearButtons();
    send (Beluga::fillAll (0), "Program Reset");
}

void BelugaProgramPageV010000::sendScrollingText (const juce::String& text, bool loop)
{
    clearButtons();
    const auto index = (juce::uint8) nearestPaletteIndex (currentColour);
    const auto utf8 = text.toRawUTF8();
    // The limit counts UTF-8 bytes, not characters: 20 two-byte letters make 40 bytes, of which
    // 30, or 15 letters, are sent. The pointer belongs to text, which outlives the call.
    const auto length = (juce::uint8) juce::jmin ((int) text.getNumBytesAsUTF8(), 30);
    send (Beluga::showASCII (index, reinterpret_cast<const juce::uint8*> (utf8), length, loop), "Scrolling Text");
}

// Has to run after a change to lit or effect. The timer is touched only when the need for it
// changes, so a running animation keeps its rhythm while more lights are set.
void BelugaProgramPageV010000::updateAnimationState()
{
    bool animated = false;
    for (auto& b : buttons)
        animated = animated || (b.lit && b.effect != BelugaFillEffect::Static);

    if (animated && ! isTimerRunning())
        startTimerHz (30);
    else if (! animated && isTimerRunning())
        stopTimer();
}

// Gathers the enabled lights that a fill started at index covers; for Paint, Pick and Erase the
// list is empty. The index must be 0..79, which the callers check. Rows and columns come from
// calculateDeviceLayout: the top buttons are row 0 and the side buttons column 8, so a row fill
// covers 8 lights in row 0 and 9 in the others.
std::vector<int> BelugaProgramPageV010000::targetsOf (int index) const
{
    std::vector<int> list;
    const auto& clicked = buttons[index];
    for (int i = 0; i < 80; ++i)
    {
        const auto& b = buttons[i];
        if (! b.enabled)
            continue;
        if ((currentTool == BelugaFillTool::FillRow && b.row == clicked.row)
            || (currentTool == BelugaFillTool::FillColumn && b.column == clicked.column)
            || currentTool == BelugaFillTool::FillAll)
            list.push_back (i);
    }
    return list;
}

// Carries out the tool on the local picture, the counterpart of sendButtonCommand. A new tool
// needs a case in both, or picture and device drift apart.
void BelugaProgramPageV010000::applyTool (int index)
{
    if (index < 0 || index > 79)
        return;

    switch (currentTool)
    {
        case BelugaFillTool::Paint:
            setButton (index, currentColour, currentEffect, true);
            break;
        case BelugaFillTool::FillRow:
        case BelugaFillTool::FillColumn:
        case BelugaFillTool::FillAll:
            for (int i : targetsOf (index))
                setButton (i, currentColour, currentEffect, true);
            break;
        case BelugaFillTool::Pick:
            if (buttons[index].lit)
            {
                // setColour makes no callback, so the page's own colour is set here as well. An
                // unlit light is ignored, which keeps its off grey from becoming the drawing
                // colour.
                currentColour = buttons[index].colour;
                operationPanel.content.setColour (currentColour);
            }
            break;
        case BelugaFillTool::Erase:
            setButton (index, offColour, BelugaFillEffect::Static, false);
            break;
    }
    updateAnimationState();
}

// Sends what the tool does to the device, using picture indices directly as light numbers. Pick
// changes nothing on the device and sends nothing.
void BelugaProgramPageV010000::sendButtonCommand (int index)
{
    if (index < 0 || index > 79)
        return;

    const auto paletteIndex = (juce::uint8) nearestPaletteIndex (currentColour);
    switch (currentTool)
    {
        case BelugaFillTool::Paint:
        case BelugaFillTool::FillRow:
        case BelugaFillTool::FillColumn:
        {
            const auto list = currentTool == BelugaFillTool::Paint ? std::vector<int> { index } : targetsOf (index);
            if (list.empty())
                return;
            std::vector<Beluga::ColourSpec> specs;
            for (int led : list)
            {
                // Zeroed first, because flash and pulse fill in r alone and leave g and b at 0.
                Beluga::ColourSpec s {};
                s.led = (juce::uint8) led;
                if (currentEffect == BelugaFillEffect::Static)
                {
                    // A static colour goes out as its own RGB values, 7 bits each.
                    s.type = 3;
                    s.r = sevenBit (currentColour.getRed());
                    s.g = sevenBit (currentColour.getGreen());
                    s.b = sevenBit (currentColour.getBlue());
                }
                else
                {
                    // For types 1 and 2, r carries a palette index rather than a red value, so the
                    // device shows the nearest palette colour while the picture keeps the chosen
                    // one.
                    s.type = currentEffect == BelugaFillEffect::Flash ? 1 : 2;
                    s.r = paletteIndex;
                }
                specs.push_back (s);
            }
            // A column holds at most 9 lights and so does a row, so the count fits the byte;
            // filling everything has its own message.
            send (Beluga::sendColourSpec (specs.data(), (juce::uint8) specs.size()), "Program Colour");
            break;
        }
        case BelugaFillTool::FillAll:
            send (Beluga::fillAll (paletteIndex), "Program Fill All");
            break;
        case BelugaFillTool::Pick:
            break;
        case BelugaFillTool::Erase:
            send (Beluga::setLedColor ((juce::uint8) index, 0), "Program Erase");
            break;
    }
}

// Finds the light under a point in page coordinates, or -1 between lights. Where bounds overlap,
// the lowest index wins.
int BelugaProgramPageV010000::getDeviceButtonIdAt (juce::Point<int> p) const
{
    for (int i = 0; i < 80; ++i)
        if (buttons[i].enabled && buttons[i].bounds.contains (p))
            return i;
    return -1;
}

void BelugaProgramPageV010000::updateHover (juce::Point<int> p)
{
    const int id = getDeviceButtonIdAt (p);
    // Repaints only when the pointer reaches another light, not at each movement.
    if (id != hoveredButton)
    {
        hoveredButton = id;
        repaint();
    }
}

void BelugaProgramPageV010000::mouseMove (const juce::MouseEvent& e) { updateHover (e.getPosition()); }
void BelugaProgramPageV010000::mouseEnter (const juce::MouseEvent& e) { updateHover (e.getPosition()); }

void BelugaProgramPageV010000::mouseExit (const juce::MouseEvent&)
{
    if (hoveredButton != -1)
    {
        hoveredButton = -1;
        repaint();
    }
}

void BelugaProgramPageV010000::mouseDown (const juce::MouseEvent& e)
{
    pressLight (getDeviceButtonIdAt (e.getPosition()));
}

// The common end of mouse and keyboard input. A click between lights arrives as -1 and stops here.
void BelugaProgramPageV010000::pressLight (int index)
{
    if (index < 0 || index > 79)
        return;
    applyTool (index);
    sendButtonCommand (index);
    repaint (deviceArea);
}

// JUCE calls this when the page is added to a parent and also when it is removed. The mode message
// needs both a parent and a ready device, but the picture is cleared in either case.
void BelugaProgramPageV010000::parentHierarchyChanged()
{
    if (getParentComponent() != nullptr && device != nullptr && device->getStatus() == DEVICE_READY)
        send (Beluga::programMode (true), "Enter Program Mode");
    clearButtons();
}

void BelugaProgramPageV010000::timerCallback()
{
    // Counts nominal frame time of about 33.3 ms rather than reading a clock, so late timer calls
    // slow the animation instead of making it jump. The wrap at 1e9 ms comes after roughly 11.6
    // days.
    animationTimeMs += 1000.0 / 30.0;
    if (animationTimeMs > 1e9)
        animationTimeMs = 0.0;
    repaint (deviceArea);
}

juce::Colour BelugaProgramPageV010000::computeDisplayColour (const ButtonState& b) const
{
    // A light lit in pure black is drawn like an unlit one, so it stays visible on the black
    // device.
    if (! b.lit || (b.colour.getRed() == 0 && b.colour.getGreen() == 0 && b.colour.getBlue() == 0))
        return offColour;
    const double t = animationTimeMs;
    switch (b.effect)
    {
        case BelugaFillEffect::Pulse:
            // The brightness factor swings between 0.2 and 1.0 over 1600 ms: 0.6 at t = 0, 1.0 at
            // 400 and 0.2 at 1200.
            return b.colour.withMultipliedBrightness ((float) (0.2 + 0.8 * (0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * t / 1600.0))));
        case BelugaFillEffect::Flash:
            // Full colour for the first 350 ms of each 700, then 12 % brightness: t = 800 leaves
            // 100, so full.
            return std::fmod (t, 700.0) < 350.0 ? b.colour : b.colour.withMultipliedBrightness (0.12f);
        case BelugaFillEffect::Static:
            break;
    }
    return b.colour;
}

// Chooses between the panel beside the picture and the panel below it, then sets deviceArea.
// calculateDeviceLayout has to follow, because drawing and hit testing use the bounds it derives
// from that area.
void BelugaProgramPageV010000::resized()
{
    auto area = getLocalBounds().reduced (10);
    const int panelWidth = juce::jmin (340, area.getWidth());

    // Beside a narrow picture the pads are too small to aim at: the tool panel (which scrolls) then
    // goes below the picture, which takes the whole width.
    if (area.getWidth() - panelWidth - 10 < minimumPictureWidth)
    {
        // The panel keeps a few rows; the picture never shrinks below the size its pads need.
        deviceArea = BelugaPictureFit::atTop (area, 44 + minimumPanelHeight, minimumPictureWidth);
        area.removeFromTop (juce::jmin (deviceArea.getHeight(), area.getHeight()));
        resetButton.setBounds (area.removeFromTop (juce::jmin (44, area.getHeight())).withSizeKeepingCentre (100, 28));
        operationPanel.setBounds (area);
        calculateDeviceLayout();
        padKeys.setBounds (deviceArea);
        return;
    }

    operationPanel.setBounds (area.removeFromRight (panelWidth));
    area.removeFromRight (juce::jmin (10, area.getWidth()));
    auto strip = area.removeFromBottom (juce::jmin (44, area.getHeight()));
    resetButton.setBounds (strip.withSizeKeepingCentre (100, 28));

    const int w = area.getWidth(), h = area.getHeight();
    // Too tall an area lets the width decide and centres the picture vertically; otherwise the
    // height decides and it is centred horizontally.
    if ((double) h > w / pictureAspect)
    {
        const int ph = (int) (w / pictureAspect);
        deviceArea = { area.getX(), area.getY() + (h - ph) / 2, w, ph };
    }
    else
    {
        const int pw = (int) (h * pictureAspect);
        deviceArea = { area.getX() + (w - pw) / 2, area.getY(), pw, h };
    }
    calculateDeviceLayout();
    // The key layer covers the picture exactly, so it receives the pointer events there and hands
    // them back to the page.
    padKeys.setBounds (deviceArea);
}

int BelugaProgramPageV010000::glowWidth() const
{
    // The frame's glow stays inside the margin around the pads however small the picture is.
    return juce::jlimit (1, 10, (int) (0.0655f * (float) deviceArea.getHeight() * 0.5f));
}

void BelugaProgramPageV010000::calculateDeviceLayout()
{
    // With no area the earlier bounds stay as they were; paint stops early for an empty picture
    // too.
    if (deviceArea.getWidth() < 1 || deviceArea.getHeight() < 1)
        return;

    auto r = deviceArea.toFloat();
    // All sizes are multiples of u, so the layout scales with the height. At a height of 400, u is
    // 26.2, a pad is about 69.7 wide, a top or side button 48.7 and a gap 13.1.
    const float u = 0.0655f * r.getHeight();
    const float s = 2.66f * u, t = 1.86f * u, g = 0.5f * u;

    auto store = [this] (int index, juce::Rectangle<float> rect, int row, int column)
    {
        // Bounds reach 2 pixels beyond the light on each side, which widens the target for the
        // pointer; drawDeviceButton takes this off again.
        const float w = juce::jmax (0.0f, rect.getWidth()) + 4.0f, h = juce::jmax (0.0f, rect.getHeight()) + 4.0f;
        buttons[index].bounds = { juce::roundToInt (rect.getX() - 2.0f), juce::roundToInt (rect.getY() - 2.0f),
                                  juce::roundToInt (w), juce::roundToInt (h) };
        buttons[index].row = row;
        buttons[index].column = column;
    };

    r.removeFromLeft (juce::jmin (1.2f * u, r.getWidth()));
    r.removeFromTop (juce::jmin (u, r.getHeight()));
    auto top = r.removeFromTop (juce::jmin (u, r.getHeight()));
    for (int i = 0; i < 8; ++i)
    {
        auto slot = top.removeFromLeft (juce::jmin (s, top.getWidth()));
        top.removeFromLeft (juce::jmin (g, top.getWidth()));
        // Top buttons are narrower than the pads, so each is centred over its column with 0.4 u
        // free on both sides.
        const float inset = (s - t) / 2.0f;
        store (i, { slot.getX() + inset, slot.getY(), juce::jmax (0.0f, slot.getWidth() - 2.0f * inset), slot.getHeight() }, 0, i);
    }
    r.removeFromTop (juce::jmin (0.68f * u, r.getHeight()));

    // Eight pads and 8.18 gaps: with 7 gaps between the pads, 1.18 gaps remain before the side
    // buttons, which start at the grid's right edge.
    auto grid = r.removeFromLeft (juce::jmin (8.0f * s + 8.18f * g, r.getWidth()));
    const float sideWidth = juce::jmin (t, r.getWidth());
    float columnX[8], columnW[8];
    {
        // Column positions are worked out once on a copy, so the eight rows share the same x
        // values and grid stays whole for its right edge.
        auto cols = grid;
        for (int c = 0; c < 8; ++c)
        {
            auto col = cols.removeFromLeft (juce::jmin (s, cols.getWidth()));
            cols.removeFromLeft (juce::jmin (g, cols.getWidth()));
            columnX[c] = col.getX();
            columnW[c] = col.getWidth();
        }
    }
    auto rows = grid;
    for (int row = 1; row <= 8; ++row)
    {
        auto band = rows.removeFromTop (juce::jmin (u, rows.getHeight()));
        rows.removeFromTop (juce::jmin (g, rows.getHeight()));
        for (int c = 0; c < 8; ++c)
            store (9 * row - 1 + c, { columnX[c], band.getY(), columnW[c], band.getHeight() }, row, c);
        store (9 * row + 7, { grid.getRight(), band.getY(), sideWidth, band.getHeight() }, row, 8);
    }
}

void BelugaProgramPageV010000::drawDeviceButton (juce::Graphics& g, int index) const
{
    const auto& b = buttons[index];
    g.setColour (computeDisplayColour (b));
    // Taking 3 pixels off bounds that were widened by 2 draws the light 1 pixel inside its
    // computed place.
    g.fillRoundedRectangle (b.bounds.reduced (3).toFloat(), 3.0f);
    if (index == hoveredButton)
    {
        g.setColour (juce::Colour (0xFFFFEB3B));
        g.drawRoundedRectangle (b.bounds.reduced (1).toFloat(), 4.0f, 2.0f);
    }
}

void BelugaProgramPageV010000::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF605E5F));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
    if (deviceArea.isEmpty())
        return;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (deviceArea.toFloat(), 20.0f);
    const int glow = glowWidth();
    // The rings fade inwards: with 10 of them the opacity falls from 0.25 at the edge to 0.025.
    // The lights are drawn afterwards, on top.
    for (int i = 0; i < glow; ++i)
    {
        const auto frame = juce::Rectangle<int> (deviceArea.getX() + i, deviceArea.getY() + i, juce::jmax (0, deviceArea.getWidth() - 2 * i),
                                                 juce::jmax (0, deviceArea.getHeight() - 2 * i));
        g.setColour (juce::Colours::white.withAlpha (0.25f * (1.0f - (float) i / (float) glow)));
        g.drawRoundedRectangle (frame.toFloat(), 20.0f - (float) i, 2.0f);
    }
    for (int i = 0; i < 80; ++i)
        drawDeviceButton (g, i);
}

//==============================================================================
BelugaProgramPageV010000::PadKeys::PadKeys (BelugaProgramPageV010000& owner) : page (owner)
{
    setWantsKeyboardFocus (true);
}

// The picture is the page's: its pointer events are the page's, in the page's coordinates where it draws.
void BelugaProgramPageV010000::PadKeys::mouseMove (const juce::MouseEvent& e) { page.mouseMove (e.getEventRelativeTo (&page)); }
void BelugaProgramPageV010000::PadKeys::mouseEnter (const juce::MouseEvent& e) { page.mouseEnter (e.getEventRelativeTo (&page)); }
void BelugaProgramPageV010000::PadKeys::mouseExit (const juce::MouseEvent& e) { page.mouseExit (e.getEventRelativeTo (&page)); }

void BelugaProgramPageV010000::PadKeys::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getEventRelativeTo (&page);
    // A click between lights leaves the keyboard cursor where it was.
    if (const int index = page.getDeviceButtonIdAt (at.getPosition()); index >= 0)
        cursor = index;
    page.mouseDown (at);
    repaint();
}

bool BelugaProgramPageV010000::PadKeys::keyPressed (const juce::KeyPress& key)
{
    juce::Rectangle<int> lights[Beluga::DeviceLedLayout::numLeds];
    // The bounds are gathered anew for each key, so they match the latest layout; buttons must
    // hold at least numLeds entries. A light chosen by key goes through pressLight, just like a
    // click.
    for (int i = 0; i < Beluga::DeviceLedLayout::numLeds; ++i)
        lights[i] = page.buttons[i].bounds;
    return Beluga::ledCursorKey (key, lights, cursor, *this, [this] (int light) { page.pressLight (light); });
}

void BelugaProgramPageV010000::PadKeys::paint (juce::Graphics& g)
{
    // The cursor frame shows only while this component itself has the focus, and a cursor outside
    // 0..79 draws nothing.
    if (! hasKeyboardFocus (false) || ! juce::isPositiveAndBelow (cursor, 80))
        return;
    g.setColour (juce::Colours::white);
    // Button bounds are in page coordinates and must be converted to this component's own before
    // drawing.
    g.drawRoundedRectangle (getLocalArea (&page, page.buttons[cursor].bounds).toFloat().expanded (1.0f), 3.0f, 2.0f);
}

void BelugaProgramPageV010000::processIncomingMidi (const juce::uint8* data, int size)
{
    // The size test must come before data[7] is read, as a shorter message may not have that byte.
    if (data == nullptr || size < 9 || data[7] != 0x73)
        return;

    // The save that waits for it says how it ended once it has; an answer nobody waits for is dropped.
    if (auto* job = getSaveJob(); job != nullptr && job->isWaiting())
        job->answer (data, size);
}
} // namespace Solvane
