#include "BelugaCustomModeV010000.h"
#include "BelugaCCButtonSettingsViewV010000.h"
#include "BelugaColorOptions.h"
#include "BelugaFaderSettingsViewV010000.h"
#include "BelugaKeyStrokeSettingsViewV010000.h"
#include "BelugaMidiNoteSettingsViewV010000.h"
#include "BelugaPCButtonSettingsViewV010000.h"
#include "BelugaPadGroupTables.h"
#include "ChromaticKeyboardSettingsViewV010000.h"
#include "DrumGridSettingsViewV010000.h"
#include "ScaleKeyboardSettingsViewV010000.h"
#include "beluga/BelugaCustomThreadV010000.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaMessages.h"
#include "beluga/BelugaPresets.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "common/UserPrompts.h"

namespace Solvane
{
using Beluga::PadData;

namespace
{
constexpr juce::uint32 emptyColour = 0xFF333333;
constexpr juce::uint32 modeOnColour = 0xFF80D0FF;
const juce::Colour hoverColour (0xFFFFEB3B);
const juce::Colour selectionColour (0xFF1976D2);
const juce::Colour dropColour (0xFF4CAF50);

int rowOf (int p) { return p / 8; }
int columnOf (int p) { return p % 8; }

std::vector<int> columnPads (int c) { std::vector<int> v; for (int r = 0; r < 8; ++r) v.push_back (c + 8 * r); return v; }
std::vector<int> rowPads (int r) { std::vector<int> v; for (int c = 0; c < 8; ++c) v.push_back (8 * r + c); return v; }

/** The pads of a block of rows x columns at an anchor; pads past the grid's edges are left out. */
std::vector<int> blockPads (int anchor, int rows, int columns)
{
    std::vector<int> v;
    if (anchor < 0 || anchor > 63)
        return v;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (rowOf (anchor) + i < 8 && columnOf (anchor) + j < 8)
                v.push_back (anchor + 8 * i + j);
    return v;
}

/** Whether a stored anchor can be the first pad of its function's block. */
bool isValidAnchor (int anchor, int type)
{
    if (anchor < 0 || anchor > 63)
        return false;
    switch (type)
    {
        case Beluga::ChromaticKeyboard: return columnOf (anchor) == 0 && rowOf (anchor) <= 6;
        case Beluga::ScaleKeyboard:     return columnOf (anchor) == 0;
        case Beluga::DrumGrid:          return columnOf (anchor) <= 4 && rowOf (anchor) <= 4;
        default: break;
    }
    return false;
}

struct ToolDescription
{
    const char* description;
    int type;
    juce::uint32 colour;
};

const ToolDescription toolDescriptions[] = {
    { "fader_v", 1, 0xFF50B0FF }, { "fader_v_bi", 2, 0xFF80D0FF }, { "fader_h", 3, 0xFF90FF90 }, { "fader_h_bi", 4, 0xFFB0FF50 },
    { "chromatic_keyboard", 5, 0 }, { "scale_keyboard", 6, 0 }, { "drum_grid", 7, 0xFFFF7060 }, { "midi_note", 8, 0xFFFF4040 },
    { "cc_button", 9, 0xFFFF80C0 }, { "pc_button", 10, 0xFFB8B0FF }, { "key_stroke", 11, 0xFFF0E4C0 },
};

const ToolDescription* findTool (const juce::String& d)
{
    for (auto& t : toolDescriptions)
        if (d == t.description)
            return &t;
    return nullptr;
}

const juce::String moveprefix ("pad_move:");
} // namespace

BelugaCustomModeV010000::BelugaCustomModeV010000 (AppEnvironment* environment, Device* deviceToUse)
    : appEnvironment (environment), device (deviceToUse), dataAdapter (Beluga::createPreset (0))
{
    initDeviceFromAdapter();

    addAndMakeVisible (toolbar);
    toolbar.onPresetSelected = [this] (int i) { onPresetSelected (i); };
    toolbar.onResetClicked = [this] { onReset(); };
    toolbar.onExportClicked = [this] { runExportFlow(); };
    toolbar.onImportClicked = [this] { onImport(); };
    toolbar.onColourClicked = [this] { onColour(); };

    addAndMakeVisible (padSettingsPanel);
    padSettingsPanel.onLuminanceChanged = [this] (int v) { onLuminance (v); };

    addAndMakeVisible (globalSettings);
    globalSettings.saveButton.onClick = [this] { onSave(); };
}

BelugaCustomModeV010000::~BelugaCustomModeV010000()
{
    // The viewport may own a view that points into the preset: it goes first.
    padSettingsPanel.viewport.setViewedComponent (nullptr, false);
}

//==============================================================================
void BelugaCustomModeV010000::initDeviceFromAdapter()
{
    if (dataAdapter == nullptr)
        return;

    for (int i = 0; i < 8; ++i)
    {
        buttons[i].enabled = dataAdapter->modes[(size_t) i].enabled;
        buttons[i].colour = juce::Colour (dataAdapter->modes[(size_t) i].function == 1 ? modeOnColour : emptyColour);
        buttons[8 + i].enabled = dataAdapter->funcs[(size_t) i].enabled;
        buttons[8 + i].colour = juce::Colour (dataAdapter->funcs[(size_t) i].colour);
    }
    for (int p = 0; p < 64; ++p)
        mirrorPad (p);

    globalSettings.channelSelector.setSelectedItemIndex (dataAdapter->getDefaultChannel(), juce::sendNotificationAsync);
    toolbar.colourButton.colour = dataAdapter->pads[0].onColour;
    toolbar.colourButton.repaint();
}

void BelugaCustomModeV010000::mirrorPad (int p)
{
    const auto& d = dataAdapter->pads[(size_t) p];
    padButton (p).enabled = d.enabled;
    padButton (p).colour = juce::Colour (d.colour);
    padButton (p).type = d.type;
}

//==============================================================================
void BelugaCustomModeV010000::resized()
{
    auto area = getLocalBounds().reduced (10);
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));
    // In a narrow window the side panels give up width (they scroll) before the picture's pads get
    // too small to aim at.
    const int rw = juce::jmin (area.getWidth(), juce::jlimit (minimumSideWidth, 240, area.getWidth() - 10 - minimumPictureWidth));
    const int gh = juce::jmin (area.getHeight(), 170);
    globalSettings.setBounds (area.getRight() - rw, area.getBottom() - gh, rw, gh);
    const int ph = (area.getHeight() - gh) - juce::jmin (area.getHeight() - gh, 10);
    padSettingsPanel.setBounds (area.getRight() - rw, area.getY(), rw, ph);

    const int lw = (area.getWidth() - rw) - juce::jmin (area.getWidth() - rw, 10);
    const int th = juce::jmin (area.getHeight(), toolbar.getHeightForWidth (lw));
    toolbar.setBounds (area.getX(), area.getY(), lw, th);

    const int ah = area.getHeight() - th;
    if ((float) lw / 1.95f < (float) ah)
    {
        const int dh = (int) ((float) lw / 1.95f);
        const int d = (ah - dh) / 2;
        deviceArea = { area.getX(), area.getY() + th + d, juce::jmax (lw, 0), juce::jmax (ah - 2 * d, 0) };
    }
    else
    {
        const int dw = (int) ((float) ah * 1.95f);
        const int d = (lw - dw) / 2;
        deviceArea = { area.getX() + d, area.getY() + th, juce::jmax (lw - 2 * d, 0), juce::jmax (ah, 0) };
    }
    calculateDeviceLayout();
}

void BelugaCustomModeV010000::calculateDeviceLayout()
{
    auto r = deviceArea.toFloat();
    const float u = 0.0655f * r.getHeight();
    auto store = [] (ButtonState& b, juce::Rectangle<float> rect)
    {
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
        store (buttons[i], slot.withTrimmedLeft (juce::jmin (0.4f * u, slot.getWidth())).withTrimmedRight (juce::jmin (0.4f * u, juce::jmax (0.0f, slot.getWidth() - 0.4f * u))));
    }
    r.removeFromTop (juce::jmin (0.68f * u, r.getHeight()));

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
        store (buttons[8 + row], { r.getX(), band.getY(), juce::jmin (r.getWidth(), 1.86f * u), band.getHeight() });
    }
}

//==============================================================================
int BelugaCustomModeV010000::getDeviceButtonIdAt (juce::Point<int> p) const
{
    for (int i = 0; i < 16; ++i)
        if (buttons[i].enabled && buttons[i].bounds.contains (p))
            return 64 + i;
    for (int pad = 0; pad < 64; ++pad)
        if (padButton (pad).enabled && padButton (pad).type != 0 && padButton (pad).bounds.contains (p))
            return pad;
    return -1;
}

int BelugaCustomModeV010000::getPadButtonIdAt (juce::Point<int> p) const
{
    for (int pad = 0; pad < 64; ++pad)
        if (padButton (pad).bounds.contains (p))
            return pad;
    return -1;
}

void BelugaCustomModeV010000::updateHover (juce::Point<int> p)
{
    const int id = getDeviceButtonIdAt (p);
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
    const int id = getDeviceButtonIdAt (e.getPosition());
    if (id >= 64 && id <= 71)
    {
        auto& modes = dataAdapter->modes;
        const int m = id - 64;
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
    else if (id == -1 && deviceArea.contains (e.getPosition()))
    {
        closePadSettings();
        repaint();
    }
}

void BelugaCustomModeV010000::mouseDrag (const juce::MouseEvent& e)
{
    if (e.getDistanceFromDragStart() < 8 || isDragAndDropActive())
        return;
    const int pad = getDeviceButtonIdAt (e.getMouseDownPosition());
    if (pad < 0 || pad > 63 || padButton (pad).type == 0)
        return;
    startDragging (juce::var (moveprefix + juce::String (pad)), this,
                   juce::ScaledImage (makeDragImage (padButton (pad).type, padButton (pad).colour), 1.0), false);
}

juce::Image BelugaCustomModeV010000::makeDragImage (int type, juce::Colour colour)
{
    const bool vertical = type == 1 || type == 2, horizontal = type == 3 || type == 4;
    const int w = type == 7 || horizontal || type == 5 || type == 6 ? 80 : 32;
    const int h = type == 7 || vertical ? 80 : 32;
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    const juce::Colour grey (0xFFB0B0B0);
    if (type == 7)
    {
        g.setColour (colour);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                g.fillRoundedRectangle (3.0f + 19.25f * (float) j, 3.0f + 19.25f * (float) i, 16.25f, 16.25f, 2.0f);
    }
    else if (type == 5 || type == 6)
    {
        for (int i = 0; i < 8; ++i)
        {
            const juce::Rectangle<float> cell (10.0f * (float) i, 4.0f, 9.75f, 24.0f);
            g.setColour (grey);
            if (type == 6 && i > 0 && i < 7)
                g.drawRect (cell, 1.0f);
            else
                g.fillRect (cell);
            if (type == 5 && (i == 1 || i == 2 || i == 4 || i == 5 || i == 6))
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
    if (getParentComponent() != nullptr && device != nullptr && device->getStatus() == DEVICE_READY && appEnvironment != nullptr)
        appEnvironment->sendToMidiOutputs (Beluga::programMode (false), "Exit Program Mode");
}

//==============================================================================
void BelugaCustomModeV010000::drawGroupOutline (juce::Graphics& g, const std::vector<int>& pads, juce::Colour colour) const
{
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
    if (deviceArea.getWidth() < 1 || deviceArea.getHeight() < 1)
        return;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (deviceArea.toFloat(), 20.0f);
    for (int i = 0; i < 10; ++i)
    {
        g.setColour (juce::Colours::white.withAlpha (0.25f * (1.0f - (float) i / 10.0f)));
        const juce::Rectangle<int> frame (deviceArea.getX() + i, deviceArea.getY() + i, juce::jmax (deviceArea.getWidth() - 2 * i, 0),
                                          juce::jmax (deviceArea.getHeight() - 2 * i, 0));
        g.drawRoundedRectangle (frame.toFloat(), 20.0f - (float) i, 2.0f);
    }

    for (int id = 64; id < 72; ++id)
        drawDeviceButton (g, buttons[id - 64], id);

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

    auto typeOf = [this] (int pad) { return pad >= 0 && pad < 64 ? padButton (pad).type : 0; };
    auto anchor = [this] (int pad) { return dataAdapter != nullptr ? (int) dataAdapter->pads[(size_t) pad].param1 : 64; };
    const int hoveredPad = hoveredButton >= 0 && hoveredButton < 64 ? hoveredButton : -1;

    for (auto [pad, colour] : { std::pair<int, juce::Colour> { selectedPad, selectionColour }, { hoveredPad, hoverColour } })
    {
        const int t = typeOf (pad);
        if (t == 1 || t == 2)
            drawGroupOutline (g, columnPads (columnOf (pad)), colour);
        else if (t == 3 || t == 4)
            drawGroupOutline (g, rowPads (rowOf (pad)), colour);
    }
    for (auto [pad, colour] : { std::pair<int, juce::Colour> { selectedPad, selectionColour }, { hoveredPad, hoverColour } })
        if (typeOf (pad) == 7 && anchor (pad) <= 63)
            drawGroupOutline (g, blockPads (anchor (pad), 4, 4), colour);
    for (auto [pad, colour] : { std::pair<int, juce::Colour> { selectedPad, selectionColour }, { hoveredPad, hoverColour } })
        if (typeOf (pad) == 5 && anchor (pad) <= 63)
            drawGroupOutline (g, blockPads (anchor (pad) / 8 * 8, 2, 8), colour);
    if (dropChromaticAnchor >= 0)
        drawGroupOutline (g, blockPads (dropChromaticAnchor / 8 * 8, 2, 8), dropColour);
    for (auto [pad, colour] : { std::pair<int, juce::Colour> { selectedPad, selectionColour }, { hoveredPad, hoverColour } })
        if (typeOf (pad) == 6)
            drawGroupOutline (g, rowPads (rowOf (pad)), colour);
    if (dropScaleAnchor >= 0)
        drawGroupOutline (g, rowPads (rowOf (dropScaleAnchor)), dropColour);
    if (dropColumn != -1)
        drawGroupOutline (g, columnPads (dropColumn), dropColour);
    if (dropRow != -1)
        drawGroupOutline (g, rowPads (dropRow), dropColour);

    g.setColour (juce::Colour (0x80FF3333));
    std::vector<int> blocked;
    if (blockedColumn != -1)
        blocked = columnPads (blockedColumn);
    if (blockedRow != -1)
        for (int p : rowPads (blockedRow))
            blocked.push_back (p);
    for (int p : blocked)
        if (padButton (p).type != 0)
            g.fillRoundedRectangle (padButton (p).bounds.reduced (3).toFloat(), 3.0f);

    if (dropDrumGridAnchor >= 0 && dropDrumGridAnchor <= 63)
        drawGroupOutline (g, blockPads (dropDrumGridAnchor, 4, 4), dropColour);
}

void BelugaCustomModeV010000::drawDeviceButton (juce::Graphics& g, const ButtonState& state, int id) const
{
    g.setColour (state.colour);
    g.fillRoundedRectangle (state.bounds.reduced (3).toFloat(), 3.0f);

    if (id < 64)
    {
        auto sameGroup = [this, id, &state] (int other)
        {
            if (other < 0 || other > 63)
                return false;
            const int t = padButton (other).type, own = state.type;
            if ((own == 1 || own == 2) && (t == 1 || t == 2))
                return columnOf (other) == columnOf (id);
            if ((own == 3 || own == 4 || own == 6) && (t == 3 || t == 4 || t == 6))
                return rowOf (other) == rowOf (id);
            if ((own == 5 || own == 7) && t == own && dataAdapter != nullptr)
                return dataAdapter->pads[(size_t) other].param1 == dataAdapter->pads[(size_t) id].param1;
            return false;
        };
        if ((dropColumn == columnOf (id) && state.enabled) || (dropRow == rowOf (id) && state.enabled)
            || sameGroup (hoveredButton) || sameGroup (selectedPad))
            return;
    }

    juce::Colour outline;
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
    return findTool (d) != nullptr || d.startsWith (moveprefix);
}

void BelugaCustomModeV010000::itemDragMove (const SourceDetails& details)
{
    previewDrop (details.description.toString(), details.localPosition);
}

void BelugaCustomModeV010000::itemDragExit (const SourceDetails&)
{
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
    dropAt (details.description.toString(), details.localPosition);
}

void BelugaCustomModeV010000::previewDrop (const juce::String& d, juce::Point<int> position)
{
    int h = getPadButtonIdAt (position);
    const bool isMove = d.startsWith (moveprefix);
    const int s = isMove ? d.substring (moveprefix.length()).getIntValue() : -1;
    const int t = isMove && s >= 0 && s <= 63 ? padButton (s).type : 0;
    const int sourceAnchor = isMove && s >= 0 && s <= 63 ? (int) dataAdapter->pads[(size_t) s].param1 : -1;

    int next[8] = { dropPad, dropColumn, blockedColumn, dropRow, blockedRow, dropDrumGridAnchor, dropChromaticAnchor, dropScaleAnchor };
    auto set = [&next] (int i, int v) { next[i] = v; };
    enum { pad, column, bColumn, row, bRow, drum, chromatic, scale };

    if (d == "scale_keyboard" || t == 6)
    {
        if (t == 6 && h >= 0 && rowOf (h) == rowOf (s))
            h = -1;
        for (int i = 0; i < 8; ++i)
            set (i, -1);
        set (scale, h < 0 ? -1 : rowOf (h) * 8);
    }
    else if (d == "chromatic_keyboard" || t == 5)
    {
        int a = h < 0 ? -1 : 8 * juce::jmin (rowOf (h), 6);
        if (t == 5 && a == sourceAnchor)
            a = -1;
        for (int i : { (int) pad, (int) column, (int) bColumn, (int) row, (int) bRow, (int) drum })
            set (i, -1);
        set (chromatic, a);
    }
    else if (d == "drum_grid" || t == 7)
    {
        int a = h < 0 ? -1 : juce::jmin (columnOf (h), 4) + 8 * juce::jmin (rowOf (h), 4);
        if (t == 7 && a == sourceAnchor)
            a = -1;
        for (int i : { (int) pad, (int) column, (int) bColumn, (int) row, (int) bRow })
            set (i, -1);
        set (drum, a);
    }
    else
    {
        const bool vertical = d == "fader_v" || d == "fader_v_bi" || t == 1 || t == 2;
        const bool horizontal = d == "fader_h" || d == "fader_h_bi" || t == 3 || t == 4;
        if (isMove && h >= 0)
        {
            if ((vertical && columnOf (h) == columnOf (s)) || (horizontal && rowOf (h) == rowOf (s)) || (! vertical && ! horizontal && h == s))
                h = -1;
        }
        auto anyIn = [this] (const std::vector<int>& pads) { for (int p : pads) if (padButton (p).type != 0) return true; return false; };
        set (pad, h);
        set (column, h >= 0 && vertical ? columnOf (h) : -1);
        set (row, h >= 0 && horizontal ? rowOf (h) : -1);
        if (h < 0)
        {
            set (bColumn, -1);
            set (bRow, -1);
        }
        else
        {
            const int ht = padButton (h).type;
            set (bColumn, vertical ? (anyIn (columnPads (columnOf (h))) ? columnOf (h) : -1) : ((ht == 1 || ht == 2) ? columnOf (h) : -1));
            set (bRow, horizontal ? (anyIn (rowPads (rowOf (h))) ? rowOf (h) : -1) : ((ht == 3 || ht == 4) ? rowOf (h) : -1));
        }
    }

    int* fields[] = { &dropPad, &dropColumn, &blockedColumn, &dropRow, &blockedRow, &dropDrumGridAnchor, &dropChromaticAnchor, &dropScaleAnchor };
    bool changed = false;
    for (int i = 0; i < 8; ++i)
    {
        changed = changed || *fields[i] != next[i];
        *fields[i] = next[i];
    }
    if (changed)
        repaint();
}

//==============================================================================
void BelugaCustomModeV010000::writeEmpty (int p)
{
    auto& d = dataAdapter->pads[(size_t) p];
    d.colour = emptyColour;
    d.onColour = 0xFF00FF00;
    d.type = Beluga::Empty;
    d.note = d.octaves = d.mode = d.channel = d.param1 = d.param2 = 0;
    padButton (p).type = 0;
    padButton (p).colour = juce::Colour (emptyColour);
}

void BelugaCustomModeV010000::clearFunctionAt (int q)
{
    if (q < 0 || q > 63 || padButton (q).type == 0)
        return;

    auto clearAll = [this] (const std::vector<int>& pads)
    {
        for (int p : pads)
        {
            writeEmpty (p);
            padButton (p).enabled = false;
        }
    };

    const int t = padButton (q).type;
    if (t == 1 || t == 2)
    {
        if (! clearedColumns[columnOf (q)])
            clearAll (columnPads (columnOf (q)));
        clearedColumns[columnOf (q)] = true;
    }
    else if (t == 3 || t == 4 || t == 6)
    {
        if (! clearedRows[rowOf (q)])
            clearAll (rowPads (rowOf (q)));
        clearedRows[rowOf (q)] = true;
    }
    else if (t == 5 || t == 7)
    {
        const int a = dataAdapter->pads[(size_t) q].param1;
        if (a > 63 || padButton (a).type != t || clearedAnchors[a])
            return;
        clearedAnchors[a] = true;
        // An anchor read from elsewhere may sit where its block would run past the grid: only pads inside are touched.
        clearAll (t == 5 ? blockPads (a / 8 * 8, 2, 8) : blockPads (a, 4, 4));
    }
    else
    {
        clearAll ({ q });
    }
}

void BelugaCustomModeV010000::writeKeyboardRow (int a, bool chromatic)
{
    static const int scaleNotes[8] = { 0, 2, 3, 5, 7, 8, 10, 0 };
    auto writeNote = [this, a] (int p, int note, int octave, bool root, int type)
    {
        auto& d = dataAdapter->pads[(size_t) p];
        d.enabled = true;
        d.type = type;
        d.note = (juce::uint8) note;
        d.octaves = (juce::uint8) octave;
        d.colour = root ? 0xFFC000C0 : 0xFF80D0FF;
        d.onColour = 0xFF00FF00;
        d.mode = 0;
        d.channel = 0;
        d.param1 = (juce::uint8) a;
        d.param2 = 0;
    };

    if (! chromatic)
    {
        for (int k = 0; k < 8; ++k)
            writeNote (a + k, scaleNotes[k], k == 7 ? 6 : 5, k == 0 || k == 7, Beluga::ScaleKeyboard);
        return;
    }

    for (int k = 0; k < 8; ++k)
    {
        if (k == 0 || k == 3 || k == 7)
        {
            auto& d = dataAdapter->pads[(size_t) (a + k)];
            d.enabled = false;
            d.type = Beluga::ChromaticKeyboard;
            d.colour = emptyColour;
            d.onColour = 0xFF00FF00;
            d.note = d.octaves = d.mode = d.channel = 0;
            d.param1 = (juce::uint8) a;
            d.param2 = 1;
        }
        else
        {
            writeNote (a + k, Beluga::blackNote[(size_t) k], 5, false, Beluga::ChromaticKeyboard);
        }
        writeNote (a + 8 + k, Beluga::whiteNote[(size_t) k], k == 7 ? 6 : 5, k == 0 || k == 7, Beluga::ChromaticKeyboard);
    }
}

void BelugaCustomModeV010000::dropAt (const juce::String& d, juce::Point<int> position)
{
    int* fields[] = { &dropPad, &dropColumn, &blockedColumn, &dropRow, &blockedRow, &dropDrumGridAnchor, &dropChromaticAnchor, &dropScaleAnchor };
    for (auto* f : fields)
        *f = -1;
    std::fill (std::begin (clearedColumns), std::end (clearedColumns), false);
    std::fill (std::begin (clearedRows), std::end (clearedRows), false);
    std::fill (std::begin (clearedAnchors), std::end (clearedAnchors), false);

    const int p = getPadButtonIdAt (position);
    if (p < 0 || dataAdapter == nullptr)
    {
        repaint();
        return;
    }

    auto& pads = dataAdapter->pads;
    int selected = -1;
    auto writeFresh = [&] (int q, int type, juce::uint32 colour, int channel)
    {
        auto& r = pads[(size_t) q];
        r.enabled = true;
        r.type = type;
        r.colour = colour;
        r.onColour = 0xFF00FF00;
        r.note = r.octaves = r.mode = r.param1 = r.param2 = 0;
        r.channel = (juce::uint8) channel;
    };

    if (auto* tool = findTool (d))
    {
        const int type = tool->type;
        if (type == 1 || type == 2 || type == 3 || type == 4)
        {
            const auto group = type <= 2 ? columnPads (columnOf (p)) : rowPads (rowOf (p));
            for (int q : group)
                clearFunctionAt (q);
            for (int q : group)
                writeFresh (q, type, tool->colour, 16);
            selected = group.front();
        }
        else if (type == 5)
        {
            const int a = 8 * juce::jmin (rowOf (p), 6);
            for (int q = a; q < a + 16; ++q)
                clearFunctionAt (q);
            writeKeyboardRow (a, true);
            selected = a;
        }
        else if (type == 6)
        {
            const int a = rowOf (p) * 8;
            for (int q : rowPads (rowOf (p)))
                clearFunctionAt (q);
            writeKeyboardRow (a, false);
            selected = a;
        }
        else if (type == 7)
        {
            const int a = juce::jmin (columnOf (p), 4) + 8 * juce::jmin (rowOf (p), 4);
            const auto block = blockPads (a, 4, 4);
            for (int q : block)
                clearFunctionAt (q);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                {
                    const int q = a + 8 * i + j;
                    writeFresh (q, 7, tool->colour, 16);
                    const int n = 48 - 4 * i + j;
                    pads[(size_t) q].note = (juce::uint8) (n % 12);
                    pads[(size_t) q].octaves = (juce::uint8) juce::jmin (n / 12, 9);
                    pads[(size_t) q].param1 = (juce::uint8) a;
                }
            selected = a;
        }
        else
        {
            clearFunctionAt (p);
            auto& r = pads[(size_t) p];
            r.enabled = true;
            r.type = type;
            r.colour = tool->colour;
            if (type == 8)
                r.octaves = 2;
            else if (type == 9)
            {
                r.mode = 0;
                r.channel = 16;
                r.param1 = 0;
                r.param2 = 127;
            }
            else if (type == 10)
            {
                r.channel = 16;
                r.param1 = 0;
            }
            selected = p;
        }
        for (int q = 0; q < 64; ++q)
            if (pads[(size_t) q].type != padButton (q).type || juce::Colour (pads[(size_t) q].colour) != padButton (q).colour || q == p)
                mirrorPad (q);
    }
    else if (d.startsWith (moveprefix))
    {
        const int s = d.substring (moveprefix.length()).getIntValue();
        if (s < 0 || s > 63)
        {
            repaint();
            return;
        }
        const int t = padButton (s).type;
        auto moveGroup = [&] (const std::vector<int>& from, const std::vector<int>& to, bool newAnchor, int anchor)
        {
            std::vector<PadData> saved;
            for (int q : from)
                saved.push_back (pads[(size_t) q]);
            for (int q : from)
            {
                writeEmpty (q);
                padButton (q).enabled = false;
            }
            for (int q : to)
                clearFunctionAt (q);
            for (size_t i = 0; i < to.size() && i < saved.size(); ++i)
            {
                pads[(size_t) to[i]] = saved[i];
                if (newAnchor)
                    pads[(size_t) to[i]].param1 = (juce::uint8) anchor;
                mirrorPad (to[i]);
            }
        };

        if (t == 1 || t == 2)
        {
            if (columnOf (p) == columnOf (s))
            {
                repaint();
                return;
            }
            moveGroup (columnPads (columnOf (s)), columnPads (columnOf (p)), false, 0);
            selected = columnOf (p);
        }
        else if (t == 3 || t == 4 || t == 6)
        {
            if (rowOf (p) == rowOf (s))
            {
                repaint();
                return;
            }
            moveGroup (rowPads (rowOf (s)), rowPads (rowOf (p)), t == 6, rowOf (p) * 8);
            selected = rowOf (p) * 8;
        }
        else if (t == 5 || t == 7)
        {
            const int a = pads[(size_t) s].param1;
            const int b = t == 5 ? 8 * juce::jmin (rowOf (p), 6) : juce::jmin (columnOf (p), 4) + 8 * juce::jmin (rowOf (p), 4);
            if (! isValidAnchor (a, t) || a == b)
            {
                repaint();
                return;
            }
            const auto from = t == 5 ? blockPads (a, 2, 8) : blockPads (a, 4, 4);
            const auto to = t == 5 ? blockPads (b, 2, 8) : blockPads (b, 4, 4);
            moveGroup (from, to, true, b);
            selected = b;
        }
        else
        {
            if (p == s)
            {
                repaint();
                return;
            }
            const auto saved = pads[(size_t) s];
            clearFunctionAt (p);
            pads[(size_t) p] = saved;
            mirrorPad (p);
            writeEmpty (s);
            selected = p;
        }
    }
    else
    {
        repaint();
        return;
    }

    hasUnsavedChanges = true;
    selectedPad = selected;
    repaint();
    openPadSettings (selected);
}

//==============================================================================
int BelugaCustomModeV010000::anchorOf (int pad, int type) const
{
    const int a = dataAdapter->pads[(size_t) pad].param1;
    if (a < 64 && padButton (a).type == type && isValidAnchor (a, type))
        return a;
    // An anchor that names no block of this function (a file may hold one) falls back to the block the pad can head.
    switch (type)
    {
        case Beluga::ChromaticKeyboard: return 8 * juce::jmin (rowOf (pad), 6);
        case Beluga::ScaleKeyboard:     return rowOf (pad) * 8;
        default: break;
    }
    return juce::jmin (columnOf (pad), 4) + 8 * juce::jmin (rowOf (pad), 4);
}

void BelugaCustomModeV010000::openPadSettings (int pad)
{
    if (pad < 0 || pad > 63 || dataAdapter == nullptr)
        return;
    const int t = padButton (pad).type;
    if (t < 1 || t > 11)
        return;

    auto& pads = dataAdapter->pads;
    // A keyboard or drum grid whose anchor names no block of its own (a file may hold one) opens nothing:
    // its settings would land on pads of another function.
    if ((t == 5 || t == 6 || t == 7) && padButton (anchorOf (pad, t)).type != t)
        return;

    std::unique_ptr<BelugaDeviceSideView> view;
    switch (t)
    {
        case 1: case 2: case 3: case 4:
            view = std::make_unique<BelugaFaderSettingsViewV010000> (pad, &pads[(size_t) pad]);
            break;
        case 5:
        {
            const int a = anchorOf (pad, t);
            view = std::make_unique<ChromaticKeyboardSettingsViewV010000> (a, &pads[(size_t) (a + 1)], &pads[(size_t) (a + 8)]);
            break;
        }
        case 6:
        {
            const int a = anchorOf (pad, t);
            view = std::make_unique<ScaleKeyboardSettingsViewV010000> (a, &pads[(size_t) (a + 1)], &pads[(size_t) a]);
            break;
        }
        case 7:
        {
            const int a = anchorOf (pad, t);
            view = std::make_unique<DrumGridSettingsViewV010000> (a, &pads[(size_t) (a + 24)]);
            break;
        }
        case 8: view = std::make_unique<BelugaMidiNoteSettingsViewV010000> (pad, &pads[(size_t) pad]); break;
        case 9: view = std::make_unique<BelugaCCButtonSettingsViewV010000> (pad, &pads[(size_t) pad]); break;
        case 10: view = std::make_unique<BelugaPCButtonSettingsViewV010000> (pad, &pads[(size_t) pad]); break;
        default: view = std::make_unique<BelugaKeyStrokeSettingsViewV010000> (pad, &pads[(size_t) pad]); break;
    }

    view->onPadChanged = [this] (int p, PadData* d) { padChanged (p, d); };
    view->onPadRemoved = [this] { padRemoved(); };

    padSettingsPanel.placeHolder.setVisible (false);
    padSettingsPanel.currentView = view.get();
    padSettingsPanel.viewport.setViewedComponent (view.release(), true);
    padSettingsPanel.resized();
}

void BelugaCustomModeV010000::closePadSettings()
{
    selectedPad = -1;
    padSettingsPanel.currentView = nullptr;
    padSettingsPanel.viewport.setViewedComponent (&padSettingsPanel.placeHolder, false);
    padSettingsPanel.placeHolder.setVisible (true);
    padSettingsPanel.resized();
}

void BelugaCustomModeV010000::resetPad (int p)
{
    writeEmpty (p);
    padButton (p).enabled = false;
}

void BelugaCustomModeV010000::padChanged (int pad, PadData* record)
{
    hasUnsavedChanges = true;
    if (record == nullptr || pad < 0 || pad > 63)
        return;
    auto& pads = dataAdapter->pads;
    const PadData d = *record;
    const int buttonType = padButton (pad).type;

    auto copyInto = [&] (int p)
    {
        auto& r = pads[(size_t) p];
        r.enabled = d.enabled;
        r.colour = d.colour;
        r.type = d.type;
        r.channel = d.channel;
        r.param1 = d.param1;
        padButton (p).colour = juce::Colour (d.colour);
        padButton (p).type = d.type;
    };

    if (buttonType == 1 || buttonType == 2)
        for (int p : columnPads (columnOf (pad)))
            copyInto (p);
    else if (buttonType == 3 || buttonType == 4)
        for (int p : rowPads (rowOf (pad)))
            copyInto (p);
    else if (buttonType == 7)
    {
        const int a = pad;
        if (d.type == 0)
            for (int p : blockPads (a, 4, 4))
                resetPad (p);
        else
        {
            const int base = d.octaves * 12 + d.note;
            for (int k = 0; k < 4; ++k)
                for (int j = 0; j < 4; ++j)
                {
                    const int p = a + 8 * k + j;
                    const int n = base + 4 * (3 - k) + j;
                    auto& r = pads[(size_t) p];
                    r.note = (juce::uint8) (n % 12);
                    r.octaves = (juce::uint8) juce::jmin (n / 12, 9);
                    r.channel = d.channel;
                    r.colour = d.colour;
                    r.type = 7;
                    r.enabled = true;
                    r.param1 = (juce::uint8) a;
                    padButton (p).colour = juce::Colour (d.colour);
                    padButton (p).type = 7;
                }
        }
    }
    else if (buttonType == 5)
    {
        const int a = pad, row = a / 8;
        if (d.type == 0)
            for (int p : blockPads (row * 8, 2, 8))
                resetPad (p);
        else
        {
            const auto kc = pads[(size_t) (a + 1)].colour, rc = pads[(size_t) (a + 8)].colour;
            const int o = pads[(size_t) (a + 8)].octaves;
            for (int j = 0; j < 8; ++j)
            {
                auto& upper = pads[(size_t) (8 * row + j)];
                upper.type = 5;
                upper.param1 = (juce::uint8) a;
                if (j == 0 || j == 3 || j == 7)
                {
                    upper.enabled = false;
                    upper.colour = 0xFF1E1E2E;
                }
                else
                {
                    upper.note = (juce::uint8) Beluga::blackNote[(size_t) j];
                    upper.octaves = (juce::uint8) juce::jmin (o, 9);
                    upper.enabled = true;
                    upper.colour = kc;
                }
                auto& lower = pads[(size_t) (8 * row + 8 + j)];
                lower.type = 5;
                lower.param1 = (juce::uint8) a;
                lower.enabled = true;
                lower.note = (juce::uint8) Beluga::whiteNote[(size_t) j];
                lower.octaves = (juce::uint8) juce::jmin (j == 7 ? o + 1 : o, 9);
                lower.colour = (j == 0 || j == 7) ? rc : kc;
                for (int p : { 8 * row + j, 8 * row + 8 + j })
                {
                    padButton (p).type = 5;
                    padButton (p).colour = juce::Colour (pads[(size_t) p].colour);
                    padButton (p).enabled = pads[(size_t) p].enabled;
                }
            }
        }
    }
    else if (buttonType == 6)
    {
        const int a = pad, row = a / 8;
        if (d.type == 0)
            for (int p : rowPads (row))
                resetPad (p);
        else
        {
            auto& root = pads[(size_t) a];
            const int s = juce::jmin ((int) root.mode, 15);
            root.mode = (juce::uint8) s;
            const int rootNote = root.note, o = root.octaves, ch = root.channel;
            const auto rc = root.colour, kc = pads[(size_t) (a + 1)].colour;
            for (int j = 0; j < 8; ++j)
            {
                const int p = 8 * row + j;
                const int i = Beluga::kScaleIntervals[(size_t) s][(size_t) j];
                auto& r = pads[(size_t) p];
                r.type = 6;
                r.param1 = (juce::uint8) a;
                r.enabled = true;
                r.mode = (juce::uint8) s;
                r.channel = (juce::uint8) ch;
                const int n = rootNote + i;
                r.note = (juce::uint8) (n % 12);
                r.octaves = (juce::uint8) juce::jlimit (0, 9, n / 12 + o);
                if (j > 0 && i == 0)
                {
                    r.colour = emptyColour;
                    r.param2 = 1;
                }
                else
                {
                    r.param2 = 0;
                    r.colour = (i == 0 || i == 12) ? rc : kc;
                }
                padButton (p).type = 6;
                padButton (p).colour = juce::Colour (r.colour);
                padButton (p).enabled = true;
            }
        }
    }
    else
    {
        padButton (pad).colour = juce::Colour (d.colour);
        padButton (pad).type = d.type;
    }
    repaint();
}

void BelugaCustomModeV010000::padRemoved()
{
    hasUnsavedChanges = true;
    // The view is still inside its own click handler: it is closed once that has returned.
    juce::Component::SafePointer<BelugaCustomModeV010000> self (this);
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
void BelugaCustomModeV010000::onPresetSelected (int index)
{
    if (! hasUnsavedChanges)
    {
        applyPreset (index);
        return;
    }

    const int answer = UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, "Unsaved Changes",
                                                              "You have unsaved changes. Do you want to save before switching presets?",
                                                              "Save", "Don't Save", "Cancel");
    if (answer == 2 || (answer == 1 && runExportFlow()))
        applyPreset (index);
    else
        toolbar.presetSelector.setSelectedItemIndex (currentPresetIndex, juce::dontSendNotification);
}

void BelugaCustomModeV010000::applyPreset (int index)
{
    if (index < 0 || index > 8)
        return;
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
    dataAdapter->restoreData();
    hasUnsavedChanges = false;
    initDeviceFromAdapter();
    repaint();
}

void BelugaCustomModeV010000::onImport()
{
    const auto file = UserPrompts::get().chooseFileToOpen ("Import Beluga Preset",
                                                           BelugaDevice::presetFolder(), "*.beluga");
    if (file == juce::File())
        return;
    if (dataAdapter == nullptr)
        dataAdapter = Beluga::createPreset (0);

    juce::String problem;
    if (! dataAdapter->importFromFile (file, &problem))
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Import Failed",
                                                "The preset \"" + file.getFileName() + "\" was not loaded: " + problem
                                                    + "\nThe layout is unchanged.", "OK");
        return;
    }
    closePadSettings();
    hasUnsavedChanges = false;
    initDeviceFromAdapter();
    repaint();
}

bool BelugaCustomModeV010000::runExportFlow()
{
    if (dataAdapter == nullptr)
        return false;
    auto file = UserPrompts::get().chooseFileToSave ("Export Beluga Preset",
                                                     BelugaDevice::presetFolder(), "*.beluga");
    if (file == juce::File())
        return false;
    file = file.withFileExtension (".beluga");
    if (! dataAdapter->exportToFile (file))
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Export Failed",
                                                "The preset could not be written to \"" + file.getFullPathName() + "\".", "OK");
        return false;
    }
    hasUnsavedChanges = false;
    return true;
}

void BelugaCustomModeV010000::onColour()
{
    juce::Component::SafePointer<BelugaCustomModeV010000> self (this);
    auto chosen = [self] (int v)
    {
        if (self == nullptr || self->dataAdapter == nullptr)
            return;
        const auto colour = Beluga::BelugaColorOptions::colourForIndex (v);
        self->toolbar.colourButton.colour = colour.getARGB();
        self->toolbar.colourButton.repaint();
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
    if (appEnvironment != nullptr)
        appEnvironment->sendToMidiOutputs (Beluga::setLuminance ((juce::uint8) (value & 0xFF)), {});
}

void BelugaCustomModeV010000::onSave()
{
    if (dataAdapter == nullptr)
        return;
    if (customThread != nullptr && customThread->isThreadRunning())
        customThread->signalThreadShouldExit();
    customThread.reset();
    customThread = std::make_unique<BelugaCustomThreadV010000> (appEnvironment, device, dataAdapter.get());
    customThread->setUserMode ((std::uint8_t) juce::jmax (0, globalSettings.userModeSelector.getSelectedItemIndex()));
    customThread->setGlobalChannel ((std::uint8_t) juce::jmax (0, globalSettings.channelSelector.getSelectedItemIndex()));
    customThread->launch();
}
} // namespace Solvane
