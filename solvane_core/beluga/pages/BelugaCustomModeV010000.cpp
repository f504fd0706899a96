/*
 * Lets the user edit a preset of 64 pads and 16 edge buttons on a drawn picture of the device and
 * start a thread that is given the result. Pointer, key and drag events are turned into a pad or
 * button id, the change is made in the preset held by dataAdapter, mostly through layout, and
 * showLayout copies the outcome into the button states that the sheet paints. Open settings views
 * keep raw pointers into the preset's pads, so closePadSettings has to run before the preset is
 * replaced and initDeviceFromAdapter after it. Edits set hasUnsavedChanges, and the -1 value of
 * the hover, selection and drop fields means none.
 */
#include "BelugaCustomModeV010000.h"
#include "BelugaCCButtonSettingsViewV010000.h"
#include "BelugaColorOptions.h"
#include "BelugaCustomLayout.h"
#include "BelugaFaderSettingsViewV010000.h"
#include "BelugaKeyStrokeSettingsViewV010000.h"
#include "BelugaMidiNoteSettingsViewV010000.h"
#include "BelugaPictureFit.h"
#include "BelugaPCButtonSettingsViewV010000.h"
#include "ChromaticKeyboardSettingsViewV010000.h"
#include "DrumGridSettingsViewV010000.h"
#include "ScaleKeyboardSettingsViewV010000.h"
#include "beluga/BelugaCustomThreadV010000.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaMessages.h"
#include "beluga/BelugaPresets.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "common/SaveFileChooser.h"
#include "common/FileJobLog.h"
#include "common/UserPrompts.h"

namespace Solvane
{
using Beluga::PadData;
using Layout = BelugaCustomLayout;

namespace
{
constexpr juce::uint32 emptyColour = 0xFF333333;
constexpr juce::uint32 modeOnColour = 0xFF80D0FF;
const juce::Colour hoverColour (0xFFFFEB3B);
const juce::Colour selectionColour (0xFF1976D2);
const juce::Colour dropColour (0xFF4CAF50);

int rowOf (int p) { return Layout::rowOf (p); }
int columnOf (int p) { return Layout::columnOf (p); }

// A drag carries nothing but text: "pad_move:12" moves pad 12 of this page, while other text is
// looked up by Toolbar::functionOf as a new function.
const juce::String moveprefix ("pad_move:");

/** The pad a "pad_move:" drag moves, or -1 for a new function or a number naming no pad. */
int moveSource (const juce::String& d)
{
    // "pad_move:12" gives 12; "pad_move:64" parses to 64, which the range check below turns into
    // -1.
    const int s = d.startsWith (moveprefix) ? d.substring (moveprefix.length()).getIntValue() : -1;
    return s >= 0 && s < Layout::numPads ? s : -1;
}
} // namespace

// layout is built from dataAdapter->pads, so dataAdapter has to be declared before layout in the
// class: members are initialised in declaration order, not in the order written here.
BelugaCustomModeV010000::BelugaCustomModeV010000 (AppEnvironment* environment, Device* deviceToUse)
    : appEnvironment (environment), device (deviceToUse), dataAdapter (Beluga::createPreset (0)), layout (dataAdapter->pads)
{
    initDeviceFromAdapter();

    scroller.setName ("CustomModeScroller");
    scroller.setScrollBarsShown (true, false, true, false);
    // The false keeps ownership of the sheet with the page, as the sheet is a member and must not
    // be deleted by the viewport.
    scroller.setViewedComponent (&sheet, false);
    addAndMakeVisible (scroller);

    sheet.addAndMakeVisible (toolbar);
    toolbar.onPresetSelected = [this] (int i) { onPresetSelected (i); };
    toolbar.onResetClicked = [this] { onReset(); };
    toolbar.onExportClicked = [this] { runExportFlow(); };
    toolbar.onImportClicked = [this] { onImport(); };
    toolbar.onColourClicked = [this] { onColour(); };

    sheet.addAndMakeVisible (padLayout);
    sheet.addAndMakeVisible (padSettingsPanel);
    padSettingsPanel.onLuminanceChanged = [this] (int v) { onLuminance (v); };

    sheet.addAndMakeVisible (globalSettings);
    globalSettings.saveButton.onClick = [this] { onSave(); };
}

BelugaCustomModeV010000::~BelugaCustomModeV010000()
{
    // The viewport may own a view that points into the preset: it goes first.
    padSettingsPanel.viewport.setViewedComponent (nullptr, false);
    scroller.setViewedComponent (nullptr, false);
}

//==============================================================================
void BelugaCustomModeV010000::initDeviceFromAdapter()
{
    if (dataAdapter == nullptr)
        return;

    // buttons[0] to buttons[7] are the mode buttons (ids 64 to 71) and buttons[8] to buttons[15]
    // the function buttons (ids 72 to 79). The rest of the page relies on this split when it
    // subtracts 64 from an id.
    for (int i = 0; i < 8; ++i)
    {
        buttons[i].enabled = dataAdapter->modes[(size_t) i].enabled;
        buttons[i].colour = juce::Colour (dataAdapter->modes[(size_t) i].function == 1 ? modeOnColour : emptyColour);
        buttons[8 + i].enabled = dataAdapter->funcs[(size_t) i].enabled;
        buttons[8 + i].colour = juce::Colour (dataAdapter->funcs[(size_t) i].colour);
    }
    // The preset may have just been replaced, so the layout is pointed at the present pads before
    // it reads them. showLayout comes last because it copies what the layout has worked out.
    layout.use (dataAdapter->pads);
    layout.showRecords();
    showLayout();

    globalSettings.channelSelector.setSelectedItemIndex (dataAdapter->getDefaultChannel(), juce::sendNotificationAsync);
    // Pad 0 stands for the whole preset here, since onColour writes one on colour to all pads. If
    // the pads differ, the button shows the colour of pad 0.
    toolbar.colourButton.colour = dataAdapter->pads[0].onColour;
    toolbar.colourButton.repaint();
}

void BelugaCustomModeV010000::showLayout()
{
    // Copies type, colour and enabled state but not the bounds, which calculateDeviceLayout sets.
    // It therefore has to run after a layout change, but not after a resize.
    for (int p = 0; p < Layout::numPads; ++p)
    {
        const auto& shown = layout.shown (p);
        padButton (p).type = shown.type;
        padButton (p).colour = juce::Colour (shown.colour);
        padButton (p).enabled = shown.on;
    }
}

//==============================================================================
void BelugaCustomModeV010000::resized()
{
    scroller.setBounds (getLocalBounds());
    // The side by side arrangement uses just the page's own size, so nothing scrolls there. The
    // stacked one may enlarge the sheet further down.
    sheet.setSize (getWidth(), getHeight());
    if (placeSideBySide (sheet.getLocalBounds().reduced (10)))
        return;

    // Beside the side panels the picture's pads would be too small to aim at: the panels go below the
    // picture, which keeps the size its pads need, and the page scrolls where that is taller than the window.
    int height = placeStacked (getWidth(), getHeight());
    // A page taller than the window gets a vertical scroll bar, which takes width. Everything is
    // placed again in the narrower width, and the sheet takes the height of that second pass,
    // because a narrower toolbar or picture can change it.
    if (height > getHeight())
    {
        const int width = juce::jmax (0, getWidth() - scroller.getScrollBarThickness());
        height = placeStacked (width, getHeight());
        sheet.setSize (width, height);
    }
}

// Puts the toolbar and picture on the left and the two panels on the right. It returns false
// before it has set bounds on any component, so placeStacked can take over from there. An area
// without width or height is accepted and simply gives empty bounds.
bool BelugaCustomModeV010000::placeSideBySide (juce::Rectangle<int> area)
{
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));
    // In a narrow window the side panels give up width (they scroll) before the picture's pads get
    // too small to aim at.
    const int rw = juce::jmin (area.getWidth(), juce::jlimit (minimumSideWidth, 240, area.getWidth() - 10 - minimumPictureWidth));
    // The gap shrinks before the width could go negative: if the side column leaves 6 pixels, the
    // gap takes all 6 and lw is 0.
    const int lw = (area.getWidth() - rw) - juce::jmin (area.getWidth() - rw, 10);
    const int th = juce::jmin (area.getHeight(), toolbar.getHeightForWidth (lw));
    const int ah = area.getHeight() - th;
    // The picture is bounded by the column's width or by the height under the toolbar, whichever
    // allows less. That smaller width is the one compared with the minimum.
    const int pictureWidth = juce::jmin (lw, (int) ((double) ah * BelugaPictureFit::aspect));
    if (pictureWidth < minimumPictureWidth && area.getWidth() > 0 && area.getHeight() > 0)
        return false;

    // The global settings sit at the bottom of the side column with at most 170 pixels of height.
    // The pad settings get the rest above them, less a gap of up to 10.
    const int gh = juce::jmin (area.getHeight(), 170);
    globalSettings.setBounds (area.getRight() - rw, area.getBottom() - gh, rw, gh);
    const int ph = (area.getHeight() - gh) - juce::jmin (area.getHeight() - gh, 10);
    padSettingsPanel.setBounds (area.getRight() - rw, area.getY(), rw, ph);
    toolbar.setBounds (area.getX(), area.getY(), lw, th);

    if ((float) lw / 1.95f < (float) ah)
    {
        // The width is the limit, so the picture is centred vertically. With lw 800 and ah 500, dh
        // is 410 and d is 45, giving a height of 500 - 90 = 410. An odd remainder makes the
        // picture one pixel taller: with ah 501, d is still 45 and the height 411.
        const int dh = (int) ((float) lw / 1.95f);
        const int d = (ah - dh) / 2;
        deviceArea = { area.getX(), area.getY() + th + d, juce::jmax (lw, 0), juce::jmax (ah - 2 * d, 0) };
    }
    else
    {
        // The height is the limit, so the picture is centred horizontally. With lw 800 and ah 300,
        // dw is 585, d is 215 / 2 = 107 and the final width 800 - 214 = 586.
        const int dw = (int) ((float) ah * 1.95f);
        const int d = (lw - dw) / 2;
        deviceArea = { area.getX() + d, area.getY() + th, juce::jmax (lw - 2 * d, 0), juce::jmax (ah, 0) };
    }
    // The button boxes are derived from deviceArea, so this has to follow each change of it.
    calculateDeviceLayout();
    padLayout.setBounds (deviceArea);
    return true;
}

// Places toolbar, picture and panels from top to bottom and returns the sheet height they need,
// including the margin of 10 below. The caller compares that with the height it passed in to learn
// whether the page must scroll.
int BelugaCustomModeV010000::placeStacked (int width, int height)
{
    auto area = juce::Rectangle<int> (0, 0, width, height).reduced (10);
    area.setWidth (juce::jmax (0, area.getWidth()));
    const int th = toolbar.getHeightForWidth (area.getWidth());
    toolbar.setBounds (area.getX(), area.getY(), area.getWidth(), th);

    // The picture takes what the panels leave, never less than its pads need nor more than the width holds.
    deviceArea = BelugaPictureFit::atTop (area.withTrimmedTop (th + 10), 10 + minimumPanelsHeight, minimumPictureWidth);
    const int top = deviceArea.getY(), pictureHeight = deviceArea.getHeight();
    calculateDeviceLayout();
    padLayout.setBounds (deviceArea);

    // Below it the pad's settings, and the user mode, channel and Save beside them.
    const int panelsTop = top + pictureHeight + 10;
    // The panels stretch to the bottom of the area when there is room. With height 900 the area
    // ends at 890; if panelsTop is 600, they take 290 and the result is 600 + 290 + 10 = 900, so
    // nothing scrolls. When minimumPanelsHeight is more than the room left, the result exceeds the
    // height passed in.
    const int panelsHeight = juce::jmax (minimumPanelsHeight, area.getBottom() - panelsTop);
    const int rw = juce::jmin (area.getWidth(), juce::jlimit (minimumSideWidth, 240, area.getWidth() / 2));
    globalSettings.setBounds (area.getRight() - rw, panelsTop, rw, juce::jmin (panelsHeight, 170));
    padSettingsPanel.setBounds (area.getX(), panelsTop, juce::jmax (0, area.getWidth() - rw - 10), panelsHeight);
    return panelsTop + panelsHeight + 10;
}

void BelugaCustomModeV010000::calculateDeviceLayout()
{
    // The picture is cut up from the outside in, and each cut starts where the one before it
    // stopped, so the order of the removeFrom calls is the layout. Every cut is capped at what
    // remains, so a tiny picture gives empty slots rather than negative sizes.
    auto r = deviceArea.toFloat();
    // All distances are multiples of u, so the picture scales as a whole. At a height of 400, u is
    // 26.2, and a pad is 2.66 u, about 70 pixels, wide and 26 high.
    const float u = 0.0655f * r.getHeight();
    auto store = [] (ButtonState& b, juce::Rectangle<float> rect)
    {
        // Boxes are stored 2 pixels larger on every side than their slot, for hit tests and
        // outlines; drawnArea shrinks them again for filling. A slot squeezed to nothing still
        // gets a box of 4 by 4.
        const float w = juce::jmax (0.0f, rect.getWidth()) + 4.0f, h = juce::jmax (0.0f, rect.getHeight()) + 4.0f;
        b.bounds = { juce::roundToInt (rect.getX() - 2.0f), juce::roundToInt (rect.getY() - 2.0f), juce::roundToInt (w), juce::roundToInt (h) };
    };

    r.removeFromLeft (juce::jmin (1.2f * u, r.getWidth()));
    r.removeFromTop (juce::jmin (u, r.getHeight()));
    auto top = r.removeFromTop (juce::jmin (u, r.getHeight()));
    for (int i = 0; i < 8; ++i)
    {
        auto slot = top.removeFromLeft (juce::jmin (2.66f * u, top.getWidth()));
        top.removeFromLeft (juce::jmin (0.5f * u, top.getWidth()));
        // Trimming 0.4 u from both sides leaves 2.66 - 0.8 = 1.86 u, the same width as the buttons
        // right of the grid. The second trim is capped by what the first has left.
        store (buttons[i], slot.withTrimmedLeft (juce::jmin (0.4f * u, slot.getWidth())).withTrimmedRight (juce::jmin (0.4f * u, juce::jmax (0.0f, slot.getWidth() - 0.4f * u))));
    }
    r.removeFromTop (juce::jmin (0.68f * u, r.getHeight()));

    // Eight pads and eight gaps take 8 * (2.66 + 0.5) = 25.28 u, which just fits into 25.37 u.
    // What stays in r is the strip to the right, used for the function buttons.
    auto grid = r.removeFromLeft (juce::jmin (25.37f * u, r.getWidth()));
    auto rows = grid;
    for (int row = 0; row < 8; ++row)
    {
        auto band = rows.removeFromTop (juce::jmin (u, rows.getHeight()));
        rows.removeFromTop (juce::jmin (0.5f * u, rows.getHeight()));
        auto cells = band;
        for (int c = 0; c < 8; ++c)
        {
            auto cell = cells.removeFromLeft (juce::jmin (2.66f * u, cells.getWidth()));
            cells.removeFromLeft (juce::jmin (0.5f * u, cells.getWidth()));
            store (padButton (8 * row + c), cell);
        }
        // The function button shares the vertical position of its pad row, so it is placed inside
        // the row loop from the same band.
        store (buttons[8 + row], { r.getX(), band.getY(), juce::jmin (r.getWidth(), 1.86f * u), band.getHeight() });
    }
}

//==============================================================================
int BelugaCustomModeV010000::getDeviceButtonIdAt (juce::Point<int> p) const
{
    // Finds what can be pressed: disabled buttons and empty pads are passed over, so a point on an
    // empty pad gives -1, as the background does. Pads have ids 0 to 63, the edge buttons 64 to
    // 79.
    for (int i = 0; i < 16; ++i)
        if (buttons[i].enabled && buttons[i].bounds.contains (p))
            return 64 + i;
    for (int pad = 0; pad < 64; ++pad)
        if (padButton (pad).enabled && padButton (pad).type != Beluga::Empty && padButton (pad).bounds.contains (p))
            return pad;
    return -1;
}

int BelugaCustomModeV010000::getPadButtonIdAt (juce::Point<int> p) const
{
    // Unlike getDeviceButtonIdAt, this also finds empty and disabled pads, because those are
    // places where a function may be dropped and where the key cursor may stand.
    for (int pad = 0; pad < 64; ++pad)
        if (padButton (pad).bounds.contains (p))
            return pad;
    return -1;
}

void BelugaCustomModeV010000::updateHover (juce::Point<int> p)
{
    const int id = getDeviceButtonIdAt (p);
    // Mouse moves arrive constantly, so the page is repainted just when the pointer crosses from
    // one target to another.
    if (id != hoveredButton)
    {
        hoveredButton = id;
        repaint();
    }
}

void BelugaCustomModeV010000::mouseMove (const juce::MouseEvent& e) { updateHover (e.getPosition()); }
void BelugaCustomModeV010000::mouseEnter (const juce::MouseEvent& e) { updateHover (e.getPosition()); }

void BelugaCustomModeV010000::mouseExit (const juce::MouseEvent&)
{
    if (hoveredButton != -1)
    {
        hoveredButton = -1;
        repaint();
    }
}

void BelugaCustomModeV010000::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.getPosition());
}

void BelugaCustomModeV010000::pressAt (juce::Point<int> position)
{
    const int id = getDeviceButtonIdAt (position);
    if (id >= 64 && id <= 71)
    {
        auto& modes = dataAdapter->modes;
        const int m = id - 64;
        // Modes with the same nonzero group switch together, while group 0 means the mode stands
        // alone. If modes 2 and 5 share group 3 and mode 2 is off, pressing it sets both to 1;
        // pressing either again sets both to 0.
        const int group = modes[(size_t) m].group;
        const int value = modes[(size_t) m].function == 0 ? 1 : 0;
        const auto colour = juce::Colour (value == 1 ? modeOnColour : emptyColour);
        for (int k = 0; k < 8; ++k)
        {
            if (k == m || (group != 0 && modes[(size_t) k].group == group))
            {
                modes[(size_t) k].function = value;
                buttons[k].colour = colour;
            }
        }
        hasUnsavedChanges = true;
        repaint();
    }
    else if (id >= 0 && id < 64)
    {
        selectedPad = id;
        repaint();
        openPadSettings (id);
    }
    else if (id == -1 && deviceArea.contains (position))
    {
        // Reached for the background and for empty pads, since both give -1. A press outside the
        // picture leaves the open settings alone, and so does one on a function button, whose id
        // is 72 or more.
        closePadSettings();
        repaint();
    }
}

void BelugaCustomModeV010000::mouseDrag (const juce::MouseEvent& e)
{
    // Below 8 pixels the movement still counts as a press. The second test stops the drag events
    // that follow from starting the same drag again.
    if (e.getDistanceFromDragStart() < 8 || isDragAndDropActive())
        return;
    // The pad is taken from where the button went down, because the pointer may already be over a
    // neighbour once the threshold is passed.
    const int pad = getDeviceButtonIdAt (e.getMouseDownPosition());
    if (pad < 0 || pad > 63 || layout.typeAt (pad) == Beluga::Empty)
        return;
    // The drag holds just the pad's number and changes no pad. The move happens in dropAt, so a
    // drag given up halfway leaves the layout as it was.
    startDragging (juce::var (moveprefix + juce::String (pad)), this,
                   juce::ScaledImage (makeDragImage (padButton (pad).type, padButton (pad).colour), 1.0), false);
}

//==============================================================================
BelugaCustomModeV010000::PadLayoutKeys::PadLayoutKeys (BelugaCustomModeV010000& owner) : page (owner)
{
    // Without this the component would not take the keyboard focus, and both keyPressed and the
    // cursor ring in paint depend on it.
    setWantsKeyboardFocus (true);
}

// The picture is the page's: its pointer events are the page's, in the sheet's coordinates where it draws.
void BelugaCustomModeV010000::PadLayoutKeys::mouseMove (const juce::MouseEvent& e) { page.mouseMove (e.getEventRelativeTo (&page.sheet)); }
void BelugaCustomModeV010000::PadLayoutKeys::mouseEnter (const juce::MouseEvent& e) { page.mouseEnter (e.getEventRelativeTo (&page.sheet)); }
void BelugaCustomModeV010000::PadLayoutKeys::mouseExit (const juce::MouseEvent& e) { page.mouseExit (e.getEventRelativeTo (&page.sheet)); }
void BelugaCustomModeV010000::PadLayoutKeys::mouseDrag (const juce::MouseEvent& e) { page.mouseDrag (e.getEventRelativeTo (&page.sheet)); }

void BelugaCustomModeV010000::PadLayoutKeys::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getEventRelativeTo (&page.sheet);
    // The key cursor follows the pointer, to empty pads too, so arrow keys continue from the last
    // place clicked. Function buttons do not move it, since the cursor knows just pads and mode
    // buttons.
    const int pad = page.getPadButtonIdAt (at.getPosition());
    if (pad >= 0)
        cursor = pad;
    for (int i = 0; i < 8; ++i)
        if (page.buttons[i].bounds.contains (at.getPosition()))
            cursor = 64 + i;
    page.mouseDown (at);
    repaint();
}

bool BelugaCustomModeV010000::PadLayoutKeys::keyPressed (const juce::KeyPress& key)
{
    // Rows: the mode buttons (64 to 71) above the 8 x 8 pads, row by row from the top.
    const bool onModes = cursor >= 64;
    // The mode buttons count as row -1, which lets up and down pass between them and the pads.
    // From cursor 66, column 2, the down key gives row 0 and so cursor 2; the up key stays at row
    // -1.
    const int row = onModes ? -1 : rowOf (cursor), column = onModes ? cursor - 64 : columnOf (cursor);
    const auto place = [this] (int r, int c)
    {
        // The arrow keys below clamp row and column before calling this, so the cursor stops at
        // the edges and stays within 0 to 71.
        cursor = r < 0 ? 64 + c : 8 * r + c;
        repaint();
        return true;
    };
    if (key.isKeyCode (juce::KeyPress::leftKey))
        return place (row, juce::jmax (0, column - 1));
    if (key.isKeyCode (juce::KeyPress::rightKey))
        return place (row, juce::jmin (7, column + 1));
    if (key.isKeyCode (juce::KeyPress::upKey))
        return place (juce::jmax (-1, row - 1), column);
    if (key.isKeyCode (juce::KeyPress::downKey))
        return place (juce::jmin (7, row + 1), column);
    // Returning false hands the key on, so other components can still use keys that mean nothing
    // here.
    if (! key.isKeyCode (juce::KeyPress::spaceKey) && ! key.isKeyCode (juce::KeyPress::returnKey))
        return false;

    // Keys act through the centre of the cursor's box, so they pass the same hit tests as a click.
    // Space on an empty pad therefore closes the settings unless a tool is picked.
    const auto centre = (onModes ? page.buttons[cursor - 64] : page.padButton (cursor)).bounds.getCentre();
    if (const auto tool = page.toolbar.pickedTool(); tool.isNotEmpty() && ! onModes)
    {
        // A picked tool serves for one drop and is then put down. With the cursor on a mode button
        // the tool is ignored and the button is pressed instead.
        page.toolbar.putDownTools();
        page.dropAt (tool, centre);
    }
    else
        page.pressAt (centre);
    repaint();
    return true;
}

void BelugaCustomModeV010000::PadLayoutKeys::paint (juce::Graphics& g)
{
    if (! hasKeyboardFocus (false))
        return;
    const auto& button = cursor >= 64 ? page.buttons[cursor - 64] : page.padButton (cursor);
    g.setColour (juce::Colours::white);
    // The button boxes are in the sheet's coordinates, while this component draws in its own,
    // hence the conversion.
    g.drawRoundedRectangle (getLocalArea (&page.sheet, button.bounds).toFloat().expanded (1.0f), 3.0f, 2.0f);
}

juce::Image BelugaCustomModeV010000::makeDragImage (int type, juce::Colour colour)
{
    const bool drumGrid = type == Beluga::DrumGrid, keyboard = type == Beluga::ChromaticKeyboard || type == Beluga::ScaleKeyboard;
    // The image hints at the shape of the function: 80 by 80 for a drum grid, 80 by 32 for
    // keyboards and horizontal types, 32 by 80 for vertical types and 32 by 32 for a single pad.
    const int w = drumGrid || keyboard || Layout::isHorizontal (type) ? 80 : 32;
    const int h = drumGrid || Layout::isVertical (type) ? 80 : 32;
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    const juce::Colour grey (0xFFB0B0B0);
    if (drumGrid)
    {
        g.setColour (colour);
        // Squares of 16.25 at steps of 19.25 fill the image evenly: the fourth starts at 3 + 57.75
        // = 60.75 and ends at 77, which leaves a margin of 3 as on the other side.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                g.fillRoundedRectangle (3.0f + 19.25f * (float) j, 3.0f + 19.25f * (float) i, 16.25f, 16.25f, 2.0f);
    }
    else if (keyboard)
    {
        for (int i = 0; i < 8; ++i)
        {
            const juce::Rectangle<float> cell (10.0f * (float) i, 4.0f, 9.75f, 24.0f);
            g.setColour (grey);
            // A scale keyboard shows filled cells at both ends and outlines between them, which
            // tells it apart from the chromatic one.
            if (type == Beluga::ScaleKeyboard && i > 0 && i < 7)
                g.drawRect (cell, 1.0f);
            else
                g.fillRect (cell);
            // Cells 1, 2 and 4, 5, 6 are painted over in dark, in the two and three pattern of
            // black piano keys; cells 0, 3 and 7 stay grey.
            if (type == Beluga::ChromaticKeyboard && (i == 1 || i == 2 || i == 4 || i == 5 || i == 6))
            {
                g.setColour (juce::Colour (emptyColour));
                g.fillRect (cell);
            }
        }
    }
    else
    {
        g.setColour (colour);
        g.fillRoundedRectangle (image.getBounds().toFloat().reduced (2.0f), 3.0f);
    }
    return image;
}

void BelugaCustomModeV010000::parentHierarchyChanged()
{
    // JUCE calls this for changes anywhere above the page, so the message may go out more than
    // once. The parent test skips the call made when the page itself is taken out of its parent.
    if (getParentComponent() != nullptr && device != nullptr && device->getStatus() == DEVICE_READY && appEnvironment != nullptr)
        appEnvironment->sendToMidiOutputs (Beluga::programMode (false), "Exit Program Mode");
}

//==============================================================================
void BelugaCustomModeV010000::drawGroupOutline (juce::Graphics& g, const std::vector<int>& pads, juce::Colour colour) const
{
    // Draws one frame round the union of the pads' boxes. An empty list draws nothing, so callers
    // need not check for pads without a group.
    juce::Rectangle<int> area;
    for (int p : pads)
        if (! padButton (p).bounds.isEmpty())
            area = area.isEmpty() ? padButton (p).bounds : area.getUnion (padButton (p).bounds);
    if (area.isEmpty())
        return;
    g.setColour (colour);
    g.drawRoundedRectangle (area.reduced (1).toFloat(), 4.0f, 2.0f);
}

void BelugaCustomModeV010000::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF605E5F));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
}

void BelugaCustomModeV010000::Sheet::paint (juce::Graphics& g)
{
    // The picture is painted by the sheet and not by the page, so it scrolls together with the
    // components laid over it and shares their coordinates.
    page.paintPicture (g);
}

juce::Rectangle<int> BelugaCustomModeV010000::drawnArea (juce::Rectangle<int> box)
{
    // The margin is a tenth of the shorter side, kept between 1 and 3: a box 24 high loses 2 on
    // each side, one 8 high loses 1 and one 60 high loses 3.
    return box.reduced (juce::jlimit (1, 3, juce::jmin (box.getWidth(), box.getHeight()) / 10));
}

void BelugaCustomModeV010000::paintPicture (juce::Graphics& g)
{
    if (deviceArea.getWidth() < 1 || deviceArea.getHeight() < 1)
        return;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (deviceArea.toFloat(), 20.0f);
    // Ten nested frames, each one pixel further in, fade from an opacity of 0.25 to 0.025 and give
    // the device a soft lit edge.
    for (int i = 0; i < 10; ++i)
    {
        g.setColour (juce::Colours::white.withAlpha (0.25f * (1.0f - (float) i / 10.0f)));
        const juce::Rectangle<int> frame (deviceArea.getX() + i, deviceArea.getY() + i, juce::jmax (deviceArea.getWidth() - 2 * i, 0),
                                          juce::jmax (deviceArea.getHeight() - 2 * i, 0));
        g.drawRoundedRectangle (frame.toFloat(), 20.0f - (float) i, 2.0f);
    }

    for (int id = 64; id < 72; ++id)
        drawDeviceButton (g, buttons[id - 64], id);

    // Hovering a mode button frames all enabled modes of its group, because a press changes them
    // together. drawDeviceButton leaves out the hover outline for modes, so one with group 0 shows
    // none.
    if (hoveredButton >= 64 && hoveredButton < 72 && dataAdapter != nullptr)
    {
        const int group = dataAdapter->modes[(size_t) (hoveredButton - 64)].group;
        if (group != 0)
        {
            juce::Rectangle<int> area;
            for (int k = 0; k < 8; ++k)
                if (buttons[k].enabled && dataAdapter->modes[(size_t) k].group == group)
                    area = area.isEmpty() ? buttons[k].bounds : area.getUnion (buttons[k].bounds);
            g.setColour (hoverColour);
            g.drawRoundedRectangle (area.expanded (2).toFloat(), 4.0f, 2.0f);
        }
    }

    for (int id = 72; id < 80; ++id)
        drawDeviceButton (g, buttons[id - 64], id);
    for (int pad = 0; pad < 64; ++pad)
        drawDeviceButton (g, padButton (pad), pad);

    // Comes after the pads so that group frames lie on top of them instead of being painted over.
    paintGroupOverlays (g);
}

void BelugaCustomModeV010000::paintGroupOverlays (juce::Graphics& g) const
{
    using T = Beluga::PadFunctionType;
    const int hoveredPad = hoveredButton >= 0 && hoveredButton < 64 ? hoveredButton : -1;
    // Selection before hover, so a hovered group's outline lies on top.
    auto outlineGroups = [&] (std::initializer_list<T> types)
    {
        for (auto [pad, colour] : { std::pair<int, juce::Colour> { selectedPad, selectionColour }, { hoveredPad, hoverColour } })
            if (std::find (types.begin(), types.end(), layout.typeAt (pad)) != types.end())
                drawGroupOutline (g, layout.groupOf (pad), colour);
    };

    outlineGroups ({ Beluga::VerticalFader, Beluga::VerticalBipolarFader, Beluga::HorizontalFader, Beluga::HorizontalBipolarFader });
    outlineGroups ({ Beluga::DrumGrid });
    outlineGroups ({ Beluga::ChromaticKeyboard });
    // The anchor is rounded down to the first pad of its row: 19 / 8 * 8 gives 16. The scale
    // keyboard below uses its anchor as it stands.
    if (dropChromaticAnchor >= 0)
        drawGroupOutline (g, Layout::footprint (Beluga::ChromaticKeyboard, dropChromaticAnchor / 8 * 8), dropColour);
    outlineGroups ({ Beluga::ScaleKeyboard });
    if (dropScaleAnchor >= 0)
        drawGroupOutline (g, Layout::footprint (Beluga::ScaleKeyboard, dropScaleAnchor), dropColour);
    // A footprint is named by its first pad. For a column that is the column number itself, and
    // for a row it is 8 times the row, so row 3 starts at pad 24.
    if (dropColumn != -1)
        drawGroupOutline (g, Layout::footprint (Beluga::VerticalFader, dropColumn), dropColour);
    if (dropRow != -1)
        drawGroupOutline (g, Layout::footprint (Beluga::HorizontalFader, 8 * dropRow), dropColour);

    g.setColour (juce::Colour (0x80FF3333));
    std::vector<int> blocked;
    if (blockedColumn != -1)
        blocked = Layout::footprint (Beluga::VerticalFader, blockedColumn);
    if (blockedRow != -1)
        for (int p : Layout::footprint (Beluga::HorizontalFader, 8 * blockedRow))
            blocked.push_back (p);
    // Just the occupied pads of the refused row or column are tinted, which shows the user what is
    // in the way.
    for (int p : blocked)
        if (layout.typeAt (p) != Beluga::Empty)
            g.fillRoundedRectangle (drawnArea (padButton (p).bounds).toFloat(), 3.0f);

    drawGroupOutline (g, Layout::footprint (Beluga::DrumGrid, dropDrumGridAnchor), dropColour);
}

void BelugaCustomModeV010000::drawDeviceButton (juce::Graphics& g, const ButtonState& state, int id) const
{
    g.setColour (state.colour);
    g.fillRoundedRectangle (drawnArea (state.bounds).toFloat(), 3.0f);

    if (id < 64)
    {
        // Pads in a column or row about to take a fader, or in the hovered or selected group, get
        // no outline of their own, because paintGroupOverlays frames them as a whole.
        if ((dropColumn == columnOf (id) && state.enabled) || (dropRow == rowOf (id) && state.enabled)
            || layout.inSameGroup (id, hoveredButton) || layout.inSameGroup (id, selectedPad))
            return;
    }

    juce::Colour outline;
    // One outline is drawn at most: the drop target wins over hover, and hover wins over
    // selection.
    if (id == dropPad)
        outline = dropColour;
    else if (id == hoveredButton && ! (id >= 64 && id < 72))
        outline = hoverColour;
    else if (id == selectedPad)
        outline = selectionColour;
    else
        return;
    g.setColour (outline);
    g.drawRoundedRectangle (state.bounds.reduced (1).toFloat(), 4.0f, 2.0f);
}

//==============================================================================
bool BelugaCustomModeV010000::isInterestedInDragSource (const SourceDetails& details)
{
    const auto d = details.description.toString();
    return Toolbar::functionOf (d) != Beluga::Empty || d.startsWith (moveprefix);
}

void BelugaCustomModeV010000::itemDragMove (const SourceDetails& details)
{
    // The drag position is relative to the page, but the pad boxes belong to the sheet, which may
    // be scrolled. Without the conversion a scrolled page would pick the wrong pad.
    previewDrop (details.description.toString(), sheet.getLocalPoint (this, details.localPosition));
}

void BelugaCustomModeV010000::itemDragExit (const SourceDetails&)
{
    // These are all the drop markers of the page. A new marker has to be added here, in
    // previewDrop and in dropAt, or it would stay on screen after the drag.
    int* fields[] = { &dropPad, &dropColumn, &blockedColumn, &dropRow, &blockedRow, &dropDrumGridAnchor, &dropChromaticAnchor, &dropScaleAnchor };
    bool changed = false;
    for (auto* f : fields)
    {
        changed = changed || *f != -1;
        *f = -1;
    }
    if (changed)
        repaint();
}

void BelugaCustomModeV010000::itemDropped (const SourceDetails& details)
{
    dropAt (details.description.toString(), sheet.getLocalPoint (this, details.localPosition));
}

void BelugaCustomModeV010000::previewDrop (const juce::String& d, juce::Point<int> position)
{
    // A moved pad previews the function it already has; a drag from the toolbar names its function
    // in the text.
    const int s = moveSource (d);
    const auto v = layout.preview (s >= 0 ? layout.typeAt (s) : Toolbar::functionOf (d), getPadButtonIdAt (position), s);

    // Fields and values are matched by position, so both lists must keep the same order and
    // length.
    int* fields[] = { &dropPad, &dropColumn, &blockedColumn, &dropRow, &blockedRow, &dropDrumGridAnchor, &dropChromaticAnchor, &dropScaleAnchor };
    const int values[] = { v.pad, v.column, v.blockedColumn, v.row, v.blockedRow, v.drumGridAnchor, v.chromaticAnchor, v.scaleAnchor };
    bool changed = false;
    for (size_t i = 0; i < std::size (fields); ++i)
    {
        // Preview::keep leaves a marker as the last preview set it. Equal values are skipped too,
        // so moving within one pad causes no repaint.
        if (values[i] == Layout::Preview::keep || *fields[i] == values[i])
            continue;
        *fields[i] = values[i];
        changed = true;
    }
    if (changed)
        repaint();
}

void BelugaCustomModeV010000::dropAt (const juce::String& d, juce::Point<int> position)
{
    // The drag has ended, so the markers go first, whether or not the drop is accepted.
    for (int* f : { &dropPad, &dropColumn, &blockedColumn, &dropRow, &blockedRow, &dropDrumGridAnchor, &dropChromaticAnchor, &dropScaleAnchor })
        *f = -1;

    const int p = getPadButtonIdAt (position);
    int selected = -1;
    // Both calls return the pad to select, or a negative number when nothing was placed. A drop
    // beside the pads never gets here and keeps the -1 from above.
    if (p >= 0 && dataAdapter != nullptr)
        selected = d.startsWith (moveprefix) ? layout.move (moveSource (d), p) : layout.drop (Toolbar::functionOf (d), p);
    showLayout();
    repaint();
    // A refused drop neither marks the preset as changed nor touches the selection or the open
    // settings.
    if (selected < 0)
        return;

    hasUnsavedChanges = true;
    selectedPad = selected;
    openPadSettings (selected);
}

//==============================================================================
void BelugaCustomModeV010000::openPadSettings (int pad)
{
    if (pad < 0 || pad > 63 || dataAdapter == nullptr)
        return;
    const auto t = layout.typeAt (pad);
    // For functions that cover several pads, the settings belong to an anchor pad, so a press on
    // any of them opens the same view.
    const int a = layout.settingsAnchorOf (pad);
    if (t <= Beluga::Empty || t >= Beluga::numPadFunctionTypes || a < 0)
        return;

    // The views edit these records in place through raw pointers. They must be closed before
    // dataAdapter is given another preset.
    auto* pads = dataAdapter->pads.data();
    std::unique_ptr<BelugaDeviceSideView> view;
    switch (t)
    {
        // The keyboard and drum views get pads at fixed offsets from the anchor. For anchor 16 the
        // chromatic view gets pads 17 and 24, the next pad and the one a row below.
        case Beluga::ChromaticKeyboard:   view = std::make_unique<ChromaticKeyboardSettingsViewV010000> (a, pads + a + 1, pads + a + 8); break;
        case Beluga::ScaleKeyboard:       view = std::make_unique<ScaleKeyboardSettingsViewV010000> (a, pads + a + 1, pads + a); break;
        // Adding 24 goes three rows down from the anchor: for anchor 0 the record passed is that
        // of pad 24.
        case Beluga::DrumGrid:            view = std::make_unique<DrumGridSettingsViewV010000> (a, pads + a + 24); break;
        case Beluga::MidiNote:            view = std::make_unique<BelugaMidiNoteSettingsViewV010000> (pad, pads + pad); break;
        case Beluga::ControlChangeButton: view = std::make_unique<BelugaCCButtonSettingsViewV010000> (pad, pads + pad); break;
        case Beluga::ProgramChangeButton: view = std::make_unique<BelugaPCButtonSettingsViewV010000> (pad, pads + pad); break;
        case Beluga::KeyStroke:           view = std::make_unique<BelugaKeyStrokeSettingsViewV010000> (pad, pads + pad); break;
        // Types not named above get the fader view, so a new function type needs its own case here
        // if that view does not suit it.
        default:                          view = std::make_unique<BelugaFaderSettingsViewV010000> (pad, pads + pad); break;
    }

    view->onPadChanged = [this] (int p, PadData* d) { padChanged (p, d); };
    view->onPadRemoved = [this] { padRemoved(); };

    padSettingsPanel.placeHolder.setVisible (false);
    // currentView does not own the view. It has to be read with get() before release() empties the
    // pointer and hands the view to the viewport, which deletes it when it is replaced.
    padSettingsPanel.currentView = view.get();
    padSettingsPanel.viewport.setViewedComponent (view.release(), true);
    // The panel's own size has not changed, so JUCE would not lay out the new view by itself.
    padSettingsPanel.resized();
}

void BelugaCustomModeV010000::closePadSettings()
{
    selectedPad = -1;
    // The pointer is cleared before the next call, in which the viewport deletes the view it owns.
    // The placeholder is passed with false because the panel keeps it.
    padSettingsPanel.currentView = nullptr;
    padSettingsPanel.viewport.setViewedComponent (&padSettingsPanel.placeHolder, false);
    padSettingsPanel.placeHolder.setVisible (true);
    padSettingsPanel.resized();
}

void BelugaCustomModeV010000::padChanged (int pad, PadData* record)
{
    // An edit the layout refuses (no such pad, no record, a group edited off its anchor) changes and marks nothing.
    if (! layout.applyEdit (pad, record))
        return;
    hasUnsavedChanges = true;
    // One edit can change how several pads look when they form a group, so all of them are copied
    // again.
    showLayout();
    repaint();
}

void BelugaCustomModeV010000::padRemoved()
{
    hasUnsavedChanges = true;
    // The view is still inside its own click handler: it is closed once that has returned.
    juce::Component::SafePointer<BelugaCustomModeV010000> self (this);
    // The old pointer is compared and not followed. If another view was opened before the callback
    // runs, the two differ and the new view stays open.
    auto* view = padSettingsPanel.currentView;
    juce::MessageManager::callAsync ([self, view]
    {
        if (self != nullptr && self->padSettingsPanel.currentView == view)
        {
            self->closePadSettings();
            self->repaint();
        }
    });
}

//==============================================================================
bool BelugaCustomModeV010000::mayReplaceLayout (const juce::String& doing)
{
    if (! holdsWorkKeptNowhereElse())
        return true;

    const int answer = UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, "Unsaved Changes",
                                                              "You have unsaved changes. Do you want to save before " + doing + "?",
                                                              "Save", "Don't Save", "Cancel");
    // The box gives 1 for Save, 2 for Don't Save and 0 for Cancel. Saving permits the replacement
    // just when the export succeeds, so backing out of the file chooser or a failed write keeps
    // the current layout.
    return answer == 2 || (answer == 1 && runExportFlow());
}

void BelugaCustomModeV010000::onPresetSelected (int index)
{
    // On a refusal the selector already shows the new choice, so it is set back to the old one. It
    // does so without a notification, which would otherwise lead back into this method.
    if (mayReplaceLayout ("switching presets"))
        applyPreset (index);
    else
        toolbar.presetSelector.setSelectedItemIndex (currentPresetIndex, juce::dontSendNotification);
}

void BelugaCustomModeV010000::applyPreset (int index)
{
    if (index < 0 || index > 8)
        return;
    // The order matters: the open view points into the old preset and must go before that is
    // replaced, and layout refers to the old pads until initDeviceFromAdapter points it at the new
    // ones.
    closePadSettings();
    dataAdapter = Beluga::createPreset (index);
    currentPresetIndex = index;
    toolbar.presetSelector.setSelectedItemIndex (index, juce::dontSendNotification);
    hasUnsavedChanges = false;
    initDeviceFromAdapter();
    repaint();
}

void BelugaCustomModeV010000::onReset()
{
    if (dataAdapter == nullptr)
        return;
    closePadSettings();
    // The data is restored inside the same preset object, and no question about unsaved changes is
    // asked first.
    dataAdapter->restoreData();
    hasUnsavedChanges = false;
    initDeviceFromAdapter();
    repaint();
}

void BelugaCustomModeV010000::onImport()
{
    // An import replaces the layout as a preset switch does.
    if (! mayReplaceLayout ("importing a preset"))
        return;

    const auto file = UserPrompts::get().chooseFileToOpen ("Import Beluga Preset",
                                                           SaveFileChooser::existingFolder (BelugaDevice::presetFolder()), "*.beluga");
    // An empty File means the chooser was cancelled.
    if (file == juce::File())
        return;
    if (dataAdapter == nullptr)
    {
        dataAdapter = Beluga::createPreset (0);
        layout.use (dataAdapter->pads);
    }

    juce::String problem;
    if (! dataAdapter->importFromFile (file, &problem))
    {
        const auto message = "The preset \"" + file.getFileName() + "\" was not loaded: " + problem + "\nThe layout is unchanged.";
        FileJobLog::ended ("Import Beluga Preset", file, "refused, nothing was loaded", "Import Failed", message);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Import Failed", message, "OK");
        return;
    }
    FileJobLog::ended ("Import Beluga Preset", file, "finished");
    // Reached after a successful import. A refused one returns above with the settings view still
    // open and the unsaved mark unchanged.
    closePadSettings();
    hasUnsavedChanges = false;
    initDeviceFromAdapter();
    repaint();
}

bool BelugaCustomModeV010000::runExportFlow()
{
    if (dataAdapter == nullptr)
        return false;
    const auto start = SaveFileChooser::startIn (BelugaDevice::presetFolder(), toolbar.presetSelector.getText(), ".beluga");
    const auto file = SaveFileChooser::choose ("Export Beluga Preset", start, ".beluga", SaveFileChooser::Naming::replaceAny, "preset");
    if (file == juce::File())
        return false;
    if (const auto written = dataAdapter->exportToFile (file); written.failed())
    {
        const auto message = "The preset could not be written to \"" + file.getFullPathName() + "\": " + written.getErrorMessage() + ".";
        FileJobLog::ended ("Export Beluga Preset", file, "refused, nothing was saved", "Export Failed", message);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Export Failed", message, "OK");
        return false;
    }
    FileJobLog::ended ("Export Beluga Preset", file, "finished");
    // Cleared once the file is written. The returns above leave the mark set and give false, on
    // which mayReplaceLayout relies.
    hasUnsavedChanges = false;
    return true;
}

void BelugaCustomModeV010000::onColour()
{
    // The dialog stays open after this method returns and may outlast the page, so the callback
    // checks the pointer before using it.
    juce::Component::SafePointer<BelugaCustomModeV010000> self (this);
    auto chosen = [self] (int v)
    {
        if (self == nullptr || self->dataAdapter == nullptr)
            return;
        const auto colour = Beluga::BelugaColorOptions::colourForIndex (v);
        self->toolbar.colourButton.colour = colour.getARGB();
        self->toolbar.colourButton.repaint();
        // The on colour applies to the preset as a whole and is written to all pads, which is why
        // initDeviceFromAdapter can read it back from pad 0.
        for (auto& pad : self->dataAdapter->pads)
            pad.onColour = colour.getARGB();
        // The on colour is part of the layout a switch would drop.
        self->hasUnsavedChanges = true;
    };
    UserPrompts::get().showDialogAsync (std::make_unique<Beluga::BelugaColorOptions> (nullptr, chosen, 0), "Select Color",
                                        "Choose the colour pads show while pressed.", "Confirm", nullptr);
}

void BelugaCustomModeV010000::onLuminance (int value)
{
    // Keeps the low eight bits, so 127 passes unchanged while 300 would become 44.
    if (appEnvironment != nullptr)
        appEnvironment->sendToMidiOutputs (Beluga::setLuminance ((juce::uint8) (value & 0xFF)), {});
}

void BelugaCustomModeV010000::onSave()
{
    if (dataAdapter == nullptr)
        return;
    if (customThread != nullptr && customThread->isThreadRunning())
        customThread->signalThreadShouldExit();
    // The old thread object is destroyed before the new one is built. With the assignment alone,
    // the new one would be constructed while the old still existed.
    customThread.reset();
    customThread = std::make_unique<BelugaCustomThreadV010000> (appEnvironment, device, dataAdapter.get());
    // With nothing selected the index is -1, which as an unsigned byte would become 255; the lower
    // limit makes it 0. User mode and channel are both set before launch, so the thread starts
    // with them in place.
    customThread->setUserMode ((std::uint8_t) juce::jmax (0, globalSettings.userModeSelector.getSelectedItemIndex()));
    customThread->setGlobalChannel ((std::uint8_t) juce::jmax (0, globalSettings.channelSelector.getSelectedItemIndex()));
    customThread->launch();
}
} // namespace Solvane
