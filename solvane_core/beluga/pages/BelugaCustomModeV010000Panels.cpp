// The Custom Mode page's toolbar, pad settings panel and global settings.
#include "BelugaCustomModeV010000.h"
#include "BelugaDeviceSideView.h"

namespace Solvane
{
namespace
{
// The picked-up highlight in PadToolButton::paint spells this colour out again as 0x80FFB608, the
// same amber at half opacity, so a new shade has to be entered in both places.
const juce::Colour amber (0xFFFFB608);
const juce::Colour panelColour (0xFF505050);

// Sets the text colour for both toggle states, so it stays amber whichever state the button is in.
void amberText (juce::TextButton& b)
{
    b.setColour (juce::TextButton::textColourOffId, amber);
    b.setColour (juce::TextButton::textColourOnId, amber);
}

// One draggable tool. The description does three jobs: it is the payload of the drag, the key
// functionOf() looks up, and the key drawToolIcon() chooses a picture by. The group number is only
// compared with that of neighbouring rows, to decide between a plain gap and a separator.
struct ToolRow
{
    const char* label;
    const char* description;
    Beluga::PadFunctionType type;
    int group;
};

// The Toolbar constructor creates its tools in this order, and the placement code reads
// toolRows[i] for tools[i], so both must keep the same order and length. Rows of one group must
// stay adjacent, or the group is split by separators. A new row also needs a branch in
// drawToolIcon(), without which its button shows no icon.
const ToolRow toolRows[] = {
    { "Vertical Fader", "fader_v", Beluga::VerticalFader, 1 },
    { "Vertical Bipolar Fader", "fader_v_bi", Beluga::VerticalBipolarFader, 1 },
    { "Horizontal Fader", "fader_h", Beluga::HorizontalFader, 1 },
    { "Horizontal Bipolar Fader", "fader_h_bi", Beluga::HorizontalBipolarFader, 1 },
    { "Chromatic Keyboard", "chromatic_keyboard", Beluga::ChromaticKeyboard, 2 },
    { "Scale Keyboard", "scale_keyboard", Beluga::ScaleKeyboard, 2 },
    { "Drum Grid", "drum_grid", Beluga::DrumGrid, 2 },
    { "Midi Note", "midi_note", Beluga::MidiNote, 2 },
    { "Control Change", "cc_button", Beluga::ControlChangeButton, 3 },
    { "Program Change", "pc_button", Beluga::ProgramChangeButton, 3 },
    { "Key Stroke", "key_stroke", Beluga::KeyStroke, 4 },
};

constexpr int buttonWidth = 80, buttonGap = 10, fullSide = 40, toolGap = 4, separatorGap = 5, colourLabelWidth = 70;
// Selector of 160 plus three buttons of 80, each preceded by a gap of 10: 430 pixels.
constexpr int topRowWidth = 160 + 3 * (buttonGap + buttonWidth);

/** Width of the tool row at full size: the tools, the separators between groups and after the last, the on colour. */
int toolRowWidth()
{
    // With the current table: 11 tools of 40 make 440, three group changes of 5 make 15 and seven
    // gaps inside groups of 4 make 28, so 483. The last separator, label and colour button add 5 +
    // 70 + 40, giving 598.
    int width = 0;
    for (size_t i = 0; i < std::size (toolRows); ++i)
        width += fullSide + (i == 0 ? 0 : (toolRows[i].group != toolRows[i - 1].group ? separatorGap : toolGap));
    return width + separatorGap + colourLabelWidth + fullSide;
}

// Draws the icon by matching the description, with most measures taken as fractions of the width,
// so r is expected to be square. PadToolButton::paint passes the button's square less 20 pixels,
// so a 40 pixel tool gets a 20 pixel icon. An unknown description draws nothing.
void drawToolIcon (juce::Graphics& g, const juce::String& d, juce::Rectangle<float> r)
{
    g.setColour (juce::Colours::white);
    const float w = r.getWidth();
    const auto c = r.getCentre();
    if (d == "fader_v" || d == "fader_h")
    {
        const bool vertical = d == "fader_v";
        auto slot = vertical ? r.withSizeKeepingCentre (w * 0.2f, w) : r.withSizeKeepingCentre (w, w * 0.2f);
        g.drawRoundedRectangle (slot, w * 0.1f, 1.5f);
        // The cap sits off centre, at 65% of the slot's length, and lies across it: with w = 20 a
        // vertical fader has a 4 x 20 slot and a 10 x 3.6 cap centred 13 pixels from the top.
        auto cap = vertical ? juce::Rectangle<float> (w * 0.5f, w * 0.18f).withCentre ({ c.x, r.getY() + w * 0.65f })
                            : juce::Rectangle<float> (w * 0.18f, w * 0.5f).withCentre ({ r.getX() + w * 0.65f, c.y });
        g.fillRoundedRectangle (cap, 2.0f);
    }
    else if (d == "fader_v_bi" || d == "fader_h_bi")
    {
        const bool vertical = d == "fader_v_bi";
        if (vertical)
        {
            // Both lines stop 3 pixels from the centre, the radius of the circle drawn below, so
            // the ring stays hollow.
            g.drawLine (c.x, r.getY(), c.x, c.y - 3.0f, 2.0f);
            g.drawLine (c.x, c.y + 3.0f, c.x, r.getBottom(), 2.0f);
        }
        else
        {
            g.drawLine (r.getX(), c.y, c.x - 3.0f, c.y, 2.0f);
            g.drawLine (c.x + 3.0f, c.y, r.getRight(), c.y, 2.0f);
        }
        g.drawEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (c), 2.0f);
    }
    else if (d == "chromatic_keyboard" || d == "scale_keyboard")
    {
        const float kw = w / 7.0f;
        auto keys = r.withSizeKeepingCentre (w, w * 0.7f);
        for (int i = 0; i < 7; ++i)
            g.drawRect (keys.getX() + (float) i * kw, keys.getY(), kw, keys.getHeight(), 1.0f);
        // Black keys are drawn after the white outlines so that they cover them. Each straddles
        // the right edge of white key i; keys 2 and 6 have none, which gives the usual
        // two-and-three pattern of an octave. The scale keyboard keeps only the white keys.
        if (d == "chromatic_keyboard")
            for (int i : { 0, 1, 3, 4, 5 })
                g.fillRect (keys.getX() + (float) (i + 1) * kw - kw * 0.3f, keys.getY(), kw * 0.6f, keys.getHeight() * 0.6f);
    }
    else if (d == "drum_grid")
    {
        // Four cells and three gaps fill the width exactly: for w = 20 the gap is 1.2 and the cell
        // (20 - 3.6) / 4 = 4.1.
        const float gap = 0.06f * w, cell = (w - 3.0f * gap) / 4.0f;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                g.drawRect (r.getX() + (float) j * (cell + gap), r.getY() + (float) i * (cell + gap), cell, cell, 1.0f);
    }
    else if (d == "midi_note")
    {
        g.fillEllipse (juce::Rectangle<float> (w * 0.4f, w * 0.3f).withCentre ({ r.getX() + w * 0.35f, r.getY() + w * 0.8f }));
        // The stem stands at 0.55 w, the right edge of the note head, which is centred at 0.35 w
        // and is 0.4 w wide.
        g.drawLine (r.getX() + w * 0.55f, r.getY() + w * 0.8f, r.getX() + w * 0.55f, r.getY() + w * 0.1f, 2.0f);
        g.drawLine (r.getX() + w * 0.55f, r.getY() + w * 0.1f, r.getX() + w * 0.85f, r.getY() + w * 0.3f, 2.0f);
    }
    else if (d == "cc_button" || d == "pc_button")
    {
        g.setFont (juce::Font (w * 0.85f, juce::Font::bold));
        // Two bold letters are wider than the square: they are squeezed, never cut.
        g.drawFittedText (d == "cc_button" ? "CC" : "PC", r.expanded (4.0f, 0.0f).toNearestInt(), juce::Justification::centred, 1, 0.4f);
    }
    else if (d == "key_stroke")
    {
        auto body = r.withSizeKeepingCentre (w, w * 0.6f);
        g.drawRoundedRectangle (body, 2.0f, 1.5f);
        // The body is divided into six units for five keys, starting half a unit in. The last key
        // ends at 5.1 units, which leaves a margin on the right as well.
        const float k = body.getWidth() / 6.0f;
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 5; ++i)
                g.fillRect (body.getX() + k * 0.5f + (float) i * k, body.getY() + body.getHeight() * (0.2f + 0.3f * (float) row), k * 0.6f, body.getHeight() * 0.2f);
        g.fillRect (body.getX() + k, body.getBottom() - body.getHeight() * 0.25f, body.getWidth() - 2.0f * k, body.getHeight() * 0.12f);
    }
}
} // namespace

//==============================================================================
BelugaCustomModeV010000::Toolbar::Toolbar()
{
    presetSelector.setName ("PresetSelector");
    const char* names[] = { "Custom Mode", "Factory Mode 1", "Factory Mode 2", "Factory Mode 3", "Bongo Mode",
                            "Bass Performer", "Beats Glitcher", "Logic Keys", "Logic Drum Grid" };
    // Item ids start at 1 because a ComboBox uses id 0 for "nothing selected". The callback below
    // passes on the zero-based item index instead, so "Custom Mode" is preset 0. The loop bound
    // must match the number of names.
    for (int i = 0; i < 9; ++i)
        presetSelector.addItem (names[i], i + 1);
    // Selected without a notification, so that building the toolbar doesn't count as choosing a
    // preset.
    presetSelector.setSelectedId (1, juce::dontSendNotification);
    presetSelector.onChange = [this]
    {
        if (onPresetSelected != nullptr)
            onPresetSelected (presetSelector.getSelectedItemIndex());
    };
    addAndMakeVisible (presetSelector);

    for (auto* b : { &resetButton, &importButton, &exportButton })
    {
        amberText (*b);
        addAndMakeVisible (*b);
    }
    resetButton.onClick = [this] { if (onResetClicked != nullptr) onResetClicked(); };
    importButton.onClick = [this] { if (onImportClicked != nullptr) onImportClicked(); };
    exportButton.onClick = [this] { if (onExportClicked != nullptr) onExportClicked(); };

    for (auto& row : toolRows)
    {
        auto* tool = tools.add (new PadToolButton (row.label, row.description));
        // One tool at a time is picked up.
        tool->onToggle = [this, tool]
        {
            // The wanted state is read before putDownTools(), which clears this tool's flag too.
            // Read afterwards, it would always be true, and a second key press could not put the
            // tool down.
            const bool pick = ! tool->picked;
            putDownTools();
            tool->picked = pick;
            tool->repaint();
        };
        addAndMakeVisible (tool);
    }

    onColourLabel.setName ("OnColour");
    onColourLabel.setText ("On Colour", juce::dontSendNotification);
    onColourLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (onColourLabel);
    colourButton.onClick = [this] { if (onColourClicked != nullptr) onColourClicked(); };
    addAndMakeVisible (colourButton);
}

void BelugaCustomModeV010000::Toolbar::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
    g.setColour (juce::Colour (0xFF707070));
    for (auto& s : separators)
        g.fillRect (s);
}

// Uses the same placeControls() as getHeightForWidth(), so the height asked for and the actual
// layout agree. The separators are kept because they aren't components: paint() fills them.
void BelugaCustomModeV010000::Toolbar::resized()
{
    const auto placement = placeControls (getLocalBounds());
    presetSelector.setBounds (placement.selector);
    resetButton.setBounds (placement.buttons[0]);
    importButton.setBounds (placement.buttons[1]);
    exportButton.setBounds (placement.buttons[2]);
    for (int i = 0; i < tools.size(); ++i)
        tools[i]->setBounds (placement.tools[(size_t) i]);
    onColourLabel.setBounds (placement.label);
    colourButton.setBounds (placement.colour);
    separators = placement.separators;
}

// The names of the dragged tools come from the same table, so whatever a PadToolButton puts in its
// drag is found here.
Beluga::PadFunctionType BelugaCustomModeV010000::Toolbar::functionOf (const juce::String& description)
{
    for (auto& row : toolRows)
        if (description == row.description)
            return row.type;
    return Beluga::Empty;
}

// Lays the controls out in a trial area of standard height and keeps only the resulting height.
// Nothing is moved, so it may be called for any width before the toolbar is resized.
int BelugaCustomModeV010000::Toolbar::getHeightForWidth (int width) const
{
    return placeControls ({ 0, 0, width, standardHeight }).height;
}

// Computes every rectangle without touching a component, which lets the height query and resized()
// share it. The height starts as the given one, and only placeWrapped() replaces it.
BelugaCustomModeV010000::Toolbar::Placement BelugaCustomModeV010000::Toolbar::placeControls (juce::Rectangle<int> b) const
{
    Placement p;
    p.tools.resize ((size_t) tools.size());
    p.height = b.getHeight();
    // The margin is 10 pixels on each side. As the tool row needs 598 pixels, a toolbar 618 wide
    // gets two rows and one 617 wide wraps.
    const int innerWidth = juce::jmax (b.getWidth() - 20, 0);
    if (innerWidth >= topRowWidth && innerWidth >= toolRowWidth())
        placeInTwoRows (p, b);
    else
        placeWrapped (p, b);
    return p;
}

// Fits both rows into the height it is given rather than asking for more. At the standard 85,
// usable is 75, the top row takes y 5 to 35 and the tools take y 40 to 80. In a lower toolbar the
// top row keeps its height first and the tools shrink.
void BelugaCustomModeV010000::Toolbar::placeInTwoRows (Placement& p, juce::Rectangle<int> b) const
{
    const int left = b.getX() + 10, innerWidth = juce::jmax (b.getWidth() - 20, 0);
    const int right = left + innerWidth;
    // Wide enough: the selector and its buttons on top, every tool in one row at the bottom.
    const int usable = juce::jmax (b.getHeight() - 10, 0);
    const int rowHeight = juce::jmin (usable, 30);
    int x = left;
    // Places a control at x and advances x past it. The width is cut to what is left before the
    // right margin, and gap() stops there too, so x never passes it.
    auto place = [&] (juce::Rectangle<int>& r, int width, int y, int height)
    {
        const int w = juce::jlimit (0, juce::jmax (0, right - x), width);
        r = { x, y, w, height };
        x += w;
    };
    auto gap = [&] (int width) { x = juce::jmin (right, x + width); };

    // Three pixels lower and six less high than the buttons, so the selector is centred on their
    // row: y 8 to 32 beside 5 to 35.
    place (p.selector, juce::jmin (innerWidth, 160), b.getY() + 8, rowHeight < 7 ? 0 : rowHeight - 6);
    for (auto& button : p.buttons)
    {
        gap (buttonGap);
        place (button, buttonWidth, b.getY() + 5, rowHeight);
    }

    const int toolSide = juce::jmax (0, juce::jmin (usable - rowHeight, fullSide));
    const int toolTop = b.getY() + b.getHeight() - 5 - toolSide;
    // The gaps and the line add up to 2 + 1 + 2 = 5 pixels, which must equal separatorGap for
    // toolRowWidth() to predict this row correctly.
    auto separator = [&]
    {
        gap (2);
        p.separators.push_back ({ x, toolTop + (toolSide - 32) / 2, juce::jmin (1, juce::jmax (0, right - x)), 32 });
        gap (1);
        gap (2);
    };

    x = left;
    for (size_t i = 0; i < p.tools.size(); ++i)
    {
        if (i > 0 && toolRows[i].group != toolRows[i - 1].group)
            separator();
        else if (i > 0)
            gap (toolGap);
        place (p.tools[i], toolSide, toolTop, toolSide);
    }
    separator();
    place (p.label, colourLabelWidth, toolTop, toolSide);
    place (p.colour, fullSide, toolTop, toolSide);
}

// Row sizes are fixed here and the height follows from them. Example for a width of 400: the
// selector and buttons take two rows, the tools start at y 75 with the first two groups (ending at
// x 359), the other groups and the on colour go to a row at y 120, and the height is 165.
void BelugaCustomModeV010000::Toolbar::placeWrapped (Placement& p, juce::Rectangle<int> b) const
{
    const int left = b.getX() + 10, innerWidth = juce::jmax (b.getWidth() - 20, 0);
    const int right = left + innerWidth;
    // Narrower: nothing is cut off. The buttons go under the selector when they do not fit beside
    // it, and the tools wrap group by group (a group wider than the row tool by tool); the
    // toolbar grows to hold the rows.
    int y = b.getY() + 5;
    constexpr int rowHeight = 30;
    p.selector = { left, y + 3, juce::jmin (innerWidth, 160), rowHeight - 6 };

    int x = left;
    if (innerWidth >= topRowWidth)
    {
        x = left + 160 + buttonGap;
    }
    else
    {
        y += rowHeight + 5;
        x = left;
    }

    // Below 430 pixels the three buttons share their own row: an inner width of 180 gives (180 -
    // 20) / 3 = 53 each. The limits stop them growing past 80 or going negative.
    const int shownButtonWidth = innerWidth >= topRowWidth ? buttonWidth
                                                           : juce::jlimit (0, buttonWidth, (innerWidth - 2 * buttonGap) / 3);
    for (auto& button : p.buttons)
    {
        button = { x, y, shownButtonWidth, rowHeight };
        x += shownButtonWidth + buttonGap;
    }

    int rowTop = y + rowHeight + 5;
    x = left;
    auto newRow = [&]
    {
        x = left;
        rowTop += fullSide + 5;
    };

    // The units that stay together on a row: each group of tools, then the on colour label and button.
    auto unitWidth = [&] (size_t first, size_t end)
    {
        return (int) (end - first) * fullSide + (int) (end - first - 1) * toolGap;
    };

    size_t i = 0;
    while (i < p.tools.size())
    {
        size_t end = i + 1;
        while (end < p.tools.size() && toolRows[end].group == toolRows[i].group)
            ++end;

        const int width = unitWidth (i, end);
        // A separator is added only when the group follows another on the same row, so no row
        // begins with one. At the start of a row the group is placed even if it is too wide, and
        // the loop below breaks it up.
        if (x > left && x + separatorGap + width > right)
            newRow();
        else if (x > left)
        {
            p.separators.push_back ({ x + 2, rowTop + (fullSide - 32) / 2, 1, 32 });
            x += separatorGap;
        }

        for (size_t t = i; t < end; ++t)
        {
            if (t > i)
            {
                // Only has an effect for a group wider than the row: with an inner width of 150,
                // three tools reach 128 and the fourth, needing 172, starts the next row.
                if (x + toolGap + fullSide > right)
                    newRow();
                else
                    x += toolGap;
            }
            p.tools[t] = { x, rowTop, fullSide, fullSide };
            x += fullSide;
        }
        i = end;
    }

    // The label and its button are tested as one unit, so the label is never left on a row without
    // the button it names.
    if (x > left && x + separatorGap + colourLabelWidth + fullSide > right)
        newRow();
    else if (x > left)
    {
        p.separators.push_back ({ x + 2, rowTop + (fullSide - 32) / 2, 1, 32 });
        x += separatorGap;
    }
    p.label = { x, rowTop, colourLabelWidth, fullSide };
    p.colour = { x + colourLabelWidth, rowTop, fullSide, fullSide };

    // The last row's bottom plus a 5 pixel margin, measured from the top of the area, so the
    // result doesn't depend on where the area lies.
    p.height = rowTop + fullSide + 5 - b.getY();
}

BelugaCustomModeV010000::Toolbar::PadToolButton::PadToolButton (const juce::String& labelText, const juce::String& descriptionText)
    : label (labelText), description (descriptionText)
{
    // Without this the button could not take keyboard focus, and keyPressed() would not be reached
    // by tabbing to it.
    setWantsKeyboardFocus (true);
    setTooltip (label);
    setName (label);
}

// Returning the first match is enough, since the onToggle handlers put down every tool before
// picking one up.
juce::String BelugaCustomModeV010000::Toolbar::pickedTool() const
{
    for (auto* tool : tools)
        if (tool->picked)
            return tool->description;
    return {};
}

void BelugaCustomModeV010000::Toolbar::putDownTools()
{
    for (auto* tool : tools)
        if (tool->picked)
        {
            tool->picked = false;
            tool->repaint();
        }
}

// Other keys are reported as unused so that they can travel on to the parent components.
bool BelugaCustomModeV010000::Toolbar::PadToolButton::keyPressed (const juce::KeyPress& key)
{
    if (! key.isKeyCode (juce::KeyPress::spaceKey) && ! key.isKeyCode (juce::KeyPress::returnKey))
        return false;
    if (onToggle != nullptr)
        onToggle();
    return true;
}

void BelugaCustomModeV010000::Toolbar::PadToolButton::paint (juce::Graphics& g)
{
    const float s = (float) juce::jmin (getWidth(), getHeight());
    const auto centre = getLocalBounds().toFloat().getCentre();
    if (isMouseOver() || picked)
    {
        g.setColour (juce::Colour (picked ? 0x80FFB608 : 0x40FFFFFF));
        g.fillEllipse (juce::Rectangle<float> (s, s).withCentre (centre));
    }
    // The icon needs a margin of 10 pixels on each side, so below 21 there would be no room for
    // it. The hover or picked disc has already been drawn by then.
    if (s < 21.0f)
        return;
    drawToolIcon (g, description, juce::Rectangle<float> (s - 20.0f, s - 20.0f).withCentre (centre));
}

// Called for every mouse movement while the button is held, so a drag already under way must not
// be started again. The container found is the nearest DragAndDropContainer above the tool, the
// role the page fills.
void BelugaCustomModeV010000::Toolbar::PadToolButton::mouseDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // The image is cleared to transparent and painted by the button's own paint(), so the dragged
    // picture matches the tool, highlight included. An image needs at least one pixel each way.
    juce::Image snapshot (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    {
        juce::Graphics g (snapshot);
        paint (g);
    }
    container->startDragging (juce::var (description), this, juce::ScaledImage (snapshot, 1.0), false);
}

void BelugaCustomModeV010000::Toolbar::ColorButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto disc = getLocalBounds().toFloat().reduced (8.0f);
    g.setColour (juce::Colour (colour));
    g.fillEllipse (disc);
    if (highlighted || down)
    {
        g.setColour (juce::Colours::black);
        // The black ring covers 0 to 3 pixels outside the disc and the white one, drawn over it, 0
        // to 1.5. What remains is white inside black, visible against both light and dark colours.
        g.drawEllipse (disc.expanded (1.5f), 3.0f);
        g.setColour (juce::Colours::white);
        g.drawEllipse (disc.expanded (0.75f), 1.5f);
    }
}

//==============================================================================
BelugaCustomModeV010000::PadSettingsPanel::PadSettingsPanel()
{
    viewport.setScrollBarsShown (true, false);
    // False leaves ownership with the panel: the placeholder is a member, and the viewport must
    // not delete it.
    viewport.setViewedComponent (&placeHolder, false);
    placeHolder.onLuminanceChanged = [this] (int v)
    {
        if (onLuminanceChanged != nullptr)
            onLuminanceChanged (v);
    };
    addAndMakeVisible (viewport);
}

void BelugaCustomModeV010000::PadSettingsPanel::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
}

void BelugaCustomModeV010000::PadSettingsPanel::resized()
{
    const auto b = getLocalBounds();
    const juce::Rectangle<int> inner (b.getX(), b.getY() + 10, juce::jmax (b.getWidth(), 0), juce::jmax (b.getHeight() - 20, 0));
    // The viewport is sized first because the settings view below takes its width from the
    // viewport's visible area.
    viewport.setBounds (inner);
    placeHolder.setBounds (inner.withZeroOrigin());
    // The pointer must be null or refer to a live view whenever the panel is resized. The view is
    // at least as high as the visible area and scrolls when its content is higher: in a panel 300
    // high, content of 500 scrolls while content of 200 is stretched to 280.
    if (currentView != nullptr)
        currentView->setSize (juce::jmax (0, viewport.getMaximumVisibleWidth()), juce::jmax (currentView->getContainerHeight(), b.getHeight() - 20));
}

//==============================================================================
BelugaCustomModeV010000::GlobalSettings::GlobalSettings()
{
    userModeLabel.setName ("User Mode");
    userModeLabel.setText ("User Mode", juce::dontSendNotification);
    channelLabel.setName ("Channel");
    channelLabel.setText ("Channel", juce::dontSendNotification);
    userModeSelector.setName ("UserModeSelector");
    BelugaDeviceSideView::setComboChoices (&userModeSelector, "User 1,User 2", "User 1");
    channelSelector.setName ("ChannelSelector");
    BelugaDeviceSideView::setComboChoices (&channelSelector, "ALL,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "ALL");
    amberText (saveButton);
    // The casts give all the list's elements one type, which the loop needs to deduce an
    // initializer list from pointers to different classes.
    for (juce::Component* c : { (juce::Component*) &userModeLabel, (juce::Component*) &userModeSelector, (juce::Component*) &channelLabel,
                                (juce::Component*) &channelSelector, (juce::Component*) &saveButton })
        addAndMakeVisible (c);
}

void BelugaCustomModeV010000::GlobalSettings::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
}

void BelugaCustomModeV010000::GlobalSettings::resized()
{
    auto area = getLocalBounds().reduced (10);
    // Cuts the next strip off the top, limited to the height left, so the calls must run from top
    // to bottom. The strips add up to 150 pixels, and with the margins the panel needs 170 to show
    // them all in full. Calls whose result is dropped are just spacing.
    auto take = [&area] (int h) { return area.removeFromTop (juce::jmin (h, area.getHeight())); };
    userModeLabel.setBounds (take (25));
    userModeSelector.setBounds (take (25));
    take (5);
    channelLabel.setBounds (take (25));
    channelSelector.setBounds (take (25));
    take (20);
    saveButton.setBounds (take (25));
}
} // namespace Solvane
