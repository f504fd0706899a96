/*
 * Shows the frames of a Pattern as 48 px rows and edits the pattern's frame list in place. The
 * list draws the rows itself and tests clicks against the same geometry; the RowPart children lie
 * over the rows without drawing, to take keyboard focus and pass clicks and keys back. An edit
 * sets the current index and the selection first and then calls changed, which resizes, repaints
 * and finally runs onSelectionChanged. setPattern does not run that hook itself.
 */
#include "FrameListContent.h"

#include "DeviceLedLayout.h"
#include "KeyFocusRule.h"

namespace Solvane::Beluga
{
FrameListContent::FrameListContent()
{
    addButton.setName ("Add");
    addButton.strokeWidth = 1.5f;
    addButton.onClick = [this] { addFrame(); };
    addAndMakeVisible (addButton);
}

void FrameListContent::setPattern (Pattern* p)
{
    pattern = p;

    if (pattern != nullptr && current >= numFrames())
        current = numFrames() - 1;
    // An empty pattern leaves current at -1 above; it goes back to 0, so the selection still holds
    // a usable index.
    if (current < 0)
        current = 0;

    selection = { current };
    updateSize();
    repaint();
}

void FrameListContent::updateSize()
{
    const int width = getWidth() <= 80 ? 80 : getWidth();
    // Rows of 48 px plus 34 for the add button: 3 frames give 178.
    const int height = 48 * numFrames() + 34;

    // setSize brings no resized call when the size is unchanged, so resized is then called by hand
    // to bring the row parts up to date.
    if (getWidth() != width || getHeight() != height)
        setSize (width, height); // calls resized, which places the add button
    else
        resized();
}

void FrameListContent::resized()
{
    addButton.setBounds ((getWidth() - 32) / 2 + 4, 48 * numFrames() + 5, 24, 24);

    // Rows are only added, never deleted: a part may be the one whose key or click changed the frames.
    const int n = numFrames();
    while (cards.size() < n)
    {
        const int row = cards.size();
        addChildComponent (cards.add (new RowPart (*this, RowPart::Kind::card, row)));
        addChildComponent (removeIcons.add (new RowPart (*this, RowPart::Kind::remove, row)));
        addChildComponent (duplicateIcons.add (new RowPart (*this, RowPart::Kind::duplicate, row)));
    }
    const int w = getWidth();
    for (int i = 0; i < cards.size(); ++i)
    {
        const int top = 48 * i;
        cards[i]->setBounds (4, top + 4, juce::jmax (1, w - 36), 44);
        removeIcons[i]->setBounds (w - 24, top + 9, 15, 15);
        duplicateIcons[i]->setBounds (w - 24, top + 28, 15, 15);
        cards[i]->setVisible (i < n);
        // A lone frame cannot be deleted, so its icon is hidden; removeFrame, mouseDown and
        // drawRow keep the same limit of two.
        removeIcons[i]->setVisible (i < n && n >= 2);
        duplicateIcons[i]->setVisible (i < n);
    }
}

FrameListContent::RowPart::RowPart (FrameListContent& owner, Kind k, int r) : kind (k), row (r), list (owner)
{
    setWantsKeyboardFocus (true);
    setName ((kind == Kind::card ? "Frame " : kind == Kind::remove ? "Delete frame " : "Duplicate frame ") + juce::String (row + 1));
}

void FrameListContent::RowPart::mouseDown (const juce::MouseEvent& e)
{
    // The event is moved into the list's coordinates, as its mouseDown tests against whole rows.
    list.mouseDown (e.getEventRelativeTo (&list));
}

bool FrameListContent::RowPart::keyPressed (const juce::KeyPress& key)
{
    const bool press = key.isKeyCode (juce::KeyPress::spaceKey) || key.isKeyCode (juce::KeyPress::returnKey);
    if (kind == Kind::card && (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey)))
    {
        const int next = row + (key.isKeyCode (juce::KeyPress::upKey) ? -1 : 1);
        if (next >= 0 && next < list.numFrames())
        {
            list.chooseFrame (next, false);
            list.cards[next]->grabKeyboardFocus();
            ferrocast::widgets::KeyFocusRule::scrollIntoView (*list.cards[next]);
        }
        // The arrow key counts as handled even at the first or last row, where nothing moves.
        return true;
    }
    if (! press)
        return false;
    switch (kind)
    {
        case Kind::card: list.chooseFrame (row, key.getModifiers().isShiftDown()); break;
        case Kind::remove: list.removeFrame (row); break;
        case Kind::duplicate: list.duplicateFrame (row); break;
    }
    return true;
}

void FrameListContent::chooseFrame (int i, bool addToSelection)
{
    if (i < 0 || i >= numFrames())
        return;
    if (addToSelection)
    {
        // The last selected frame cannot be taken out, so the selection does not become empty.
        // When the current one goes, the lowest remaining index takes over: { 1, 3 } with current
        // 3 becomes { 1 } with current 1.
        if (selection.count (i) != 0 && selection.size() >= 2)
        {
            selection.erase (i);
            if (current == i)
                current = *selection.begin();
        }
        else if (selection.count (i) == 0)
        {
            selection.insert (i);
            current = i;
        }
    }
    else
    {
        current = i;
        selection = { i };
    }
    changed();
}

void FrameListContent::removeFrame (int i)
{
    // At least one frame stays; asking for two also rules out a null pattern, which counts as 0
    // frames.
    if (numFrames() < 2 || i < 0 || i >= numFrames())
        return;
    pattern->frames.erase (pattern->frames.begin() + i);
    // The frame above becomes current; after deleting the first row that is 0, the frame that
    // moved up.
    current = juce::jmax (i - 1, 0);
    selection = { current };
    changed();
}

void FrameListContent::duplicateFrame (int i)
{
    if (i < 0 || i >= numFrames())
        return;
    pattern->frames.insert (pattern->frames.begin() + i + 1, pattern->frames[(size_t) i]);
    current = i + 1;
    selection = { current };
    changed();
}

void FrameListContent::changed()
{
    updateSize();
    repaint();

    // Runs last, so the listener finds frames, selection and row parts already in step.
    if (onSelectionChanged)
        onSelectionChanged();
}

void FrameListContent::addFrame()
{
    if (pattern == nullptr)
        return;

    // The new frame goes below the current one; in an empty pattern current is 0, and jmin brings
    // 1 down to 0.
    const int at = juce::jmin (current + 1, numFrames());
    pattern->frames.insert (pattern->frames.begin() + at, Frame());
    current = at;
    selection = { current };
    changed();
}

void FrameListContent::mouseDown (const juce::MouseEvent& e)
{
    const int n = numFrames();

    if (n == 0)
        return;

    const auto at = e.getPosition();
    const int w = getWidth();
    const auto in = [at] (int x0, int x1, int y0, int y1) { return at.x >= x0 && at.x < x1 && at.y >= y0 && at.y < y1; };

    for (int i = 0; i < n; ++i)
    {
        const int top = 48 * i;

        // Icons are tested before the card, whose area reaches to w - 4 and covers them. With a
        // single frame, a click where the delete icon would be therefore chooses the frame.
        if (n >= 2 && in (w - 24, w - 9, top + 9, top + 24))
        {
            removeFrame (i);
            return;
        }

        if (in (w - 24, w - 9, top + 28, top + 43))
        {
            duplicateFrame (i);
            return;
        }

        if (in (4, w - 4, top + 4, top + 48))
        {
            chooseFrame (i, e.mods.isShiftDown());
            return;
        }
    }
}

void FrameListContent::paint (juce::Graphics& g)
{
    for (int i = 0; i < numFrames(); ++i)
        drawRow (g, i);
}

void FrameListContent::drawRow (juce::Graphics& g, int i)
{
    const auto& frame = pattern->frames[(size_t) i];
    const float w = (float) getWidth();
    const float top = 48.0f * (float) i;
    const bool isCurrent = i == current, isSelected = selection.count (i) != 0;

    g.setColour (juce::Colour (isCurrent ? 0xFF5A5A5A : isSelected ? 0xFF474747 : 0xFF3A3A3A));
    g.fillRoundedRectangle (4.0f, top + 4.0f, w - 8.0f, 44.0f, 5.0f);

    if (isSelected)
    {
        g.setColour (juce::Colour (isCurrent ? 0xFFFFB608 : 0x99FFB608));
        g.drawRoundedRectangle (5.0f, top + 5.0f, w - 10.0f, 42.0f, 5.0f, isCurrent ? 1.5f : 1.2f);
    }

    const juce::Rectangle<int> thumb (8, 48 * i + 8, 70, 36);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (thumb.toFloat(), 3.0f);
    std::array<juce::Rectangle<int>, DeviceLedLayout::numLeds> leds {};
    layoutDeviceLeds (thumb, leds.data());

    for (int led = 0; led < DeviceLedLayout::numLeds; ++led)
    {
        const auto c = frame.screen[(size_t) DeviceLedLayout::positionForLed (led)];
        g.setColour (c.isOn() ? juce::Colour (widenChannel (c.r), widenChannel (c.g), widenChannel (c.b)) : juce::Colour (0xFF2A2A2A));
        g.fillRect (leds[(size_t) led].toFloat().reduced (0.3f));
    }

    // The text starts at x 82 and stops 4 px short of the icons: a list 200 px wide gives 122 - 32
    // = 90, ending at 172 with the icons from 176. It gets at least 20 px.
    const int textWidth = juce::jmax (getWidth() - 78, 52) - 32;
    g.setColour (juce::Colour (0xFFFFB608));
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText ("Frame " + juce::String (i + 1), 82, 48 * i + 8, textWidth, 18, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xFFBDBDBD));
    g.setFont (juce::Font (11.0f));
    // The clamp keeps a stored step outside 0 .. 9 from reading past the step names.
    g.drawText (juce::String ("Rate: ") + Length::stepName[juce::jlimit (0, 9, frame.time.step)], 82, 48 * i + 26, textWidth, 16,
                juce::Justification::centredLeft, true);

    if (numFrames() >= 2)
    {
        g.setColour (juce::Colour (0xFF8A8A8A));
        g.drawLine (w - 22.0f, top + 11.0f, w - 11.0f, top + 22.0f, 1.6f);
        g.drawLine (w - 22.0f, top + 22.0f, w - 11.0f, top + 11.0f, 1.6f);
    }

    g.setColour (juce::Colour (0xFF8A8A8A));
    g.drawRoundedRectangle (w - 17.94f, top + 29.5f, 7.44f, 7.44f, 1.5f, 1.2f);
    g.setColour (juce::Colour (0xFF3A3A3A));
    // Filled before its outline is drawn, to cover the corner of the rear square so that this one
    // appears in front.
    g.fillRoundedRectangle (w - 22.5f, top + 34.06f, 7.44f, 7.44f, 1.5f);
    g.setColour (juce::Colour (0xFFBDBDBD));
    g.drawRoundedRectangle (w - 22.5f, top + 34.06f, 7.44f, 7.44f, 1.5f, 1.2f);
}
} // namespace Solvane::Beluga
