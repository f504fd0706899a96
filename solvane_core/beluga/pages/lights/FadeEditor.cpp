/*
 * Edits a Fade in place: stops are drawn as markers over a gradient bar, and changes are written
 * straight into the object passed in, which must outlive the editor. Colours and positions are
 * parallel arrays, so a stop is inserted or erased in both at one index. Positions are expected in
 * ascending order, which dragging keeps by holding a stop between its neighbours. selectedStop
 * ties the bar to the picker: selectStop loads a stop's colour, and the picker's callback writes
 * to the selected stop.
 */
#include "FadeEditor.h"

#include "EditorControls.h"

#include <cmath>

namespace Solvane::Beluga
{
using namespace EditorControls;

namespace
{
    juce::Colour widened (Color c)
    {
        // Multiplying before the integer division keeps the value when 0..63 is widened to 0..255:
        // 32 gives 8160 / 63 = 129, where 32 / 63 would already be 0.
        return juce::Colour ((juce::uint8) (c.r * 255 / 63), (juce::uint8) (c.g * 255 / 63), (juce::uint8) (c.b * 255 / 63));
    }
} // namespace

FadeEditor::FadeEditor (Fade* operatorToEdit) : fade (operatorToEdit)
{
    initCombo (*this, modeBox, { "Mono", "Loop" }, fade->playMode == FadePlaybackType::Loop ? 2 : 1,
               [this] (int id) { fade->playMode = id == 2 ? FadePlaybackType::Loop : FadePlaybackType::Mono; });
    initDurationSlider (*this, durationSlider, fade->time);
    initGateSlider (*this, gateSlider, fade->gate);
    picker.onChange = [this] (Color c) {
        if (selectedStop >= 0 && selectedStop < numStops())
            fade->colors[(size_t) selectedStop] = c;
        repaint();
    };
    addAndMakeVisible (picker);
    selectStop (0);
}

int FadeEditor::numStops() const
{
    return (int) juce::jmin (fade->colors.size(), fade->positions.size());
}

void FadeEditor::selectStop (int index)
{
    // The inner jmax keeps the range valid with no stops: the index becomes 0, and the test below
    // then leaves the picker alone.
    selectedStop = juce::jlimit (0, juce::jmax (0, numStops() - 1), index);

    if (selectedStop < numStops())
        picker.setColour (fade->colors[(size_t) selectedStop]);

    repaint();
}

// Finds the first pair of neighbours enclosing p and mixes them linearly: between red 0 at 0.0 and
// red 63 at 1.0, p = 0.5 gives 31.5, truncated to 31. A position outside the pairs takes the last
// colour, and an empty list gives full white.
Color FadeEditor::sampleColour (double p) const
{
    const int n = numStops();
    const auto& c = fade->colors;
    const auto& pos = fade->positions;

    for (int k = 1; k < n; ++k)
    {
        if (pos[(size_t) k - 1] <= p && p <= pos[(size_t) k])
        {
            const double span = pos[(size_t) k] - pos[(size_t) k - 1];
            // Two stops at the same position have no span, so the earlier colour is taken instead
            // of dividing by zero.
            const double t = span > 0.0 ? (p - pos[(size_t) k - 1]) / span : 0.0;
            const auto mix = [t] (int a, int b) { return juce::jmin (63, (int) (a + (b - a) * t)); };
            const auto& a = c[(size_t) k - 1];
            const auto& b = c[(size_t) k];
            return { mix (a.r, b.r), mix (a.g, b.g), mix (a.b, b.b) };
        }
    }

    return c.empty() ? Color (63, 63, 63) : c.back();
}

void FadeEditor::addStop (double position)
{
    const double p = juce::jlimit (0.001, 0.999, position);
    const int n = numStops();
    int i = 0;

    // Ends at the first position not below p, so inserting there keeps the order: 0.25 into { 0.0,
    // 1.0 } gets index 1.
    while (i < n && p > fade->positions[(size_t) i])
        ++i;

    // Sampled before the inserts, while colours and positions still match, so the new stop starts
    // with the mix of its neighbours.
    const auto colour = sampleColour (p);
    fade->colors.insert (fade->colors.begin() + i, colour);
    fade->positions.insert (fade->positions.begin() + i, p);
    // The types may be fewer than the stops, so the index is capped at their size, where an insert
    // is still valid.
    const auto typeAt = i == 0 ? 0 : juce::jmin ((size_t) i - 1, fade->types.size());
    fade->types.insert (fade->types.begin() + (std::ptrdiff_t) typeAt, 0);
    selectStop (i);
}

void FadeEditor::removeStop (int i)
{
    // The end stops stay, and the -1 that stopAt returns for a miss is turned away here too, so
    // mouseDown can pass on its hit unchecked.
    if (i < 1 || i > numStops() - 2)
        return;

    fade->colors.erase (fade->colors.begin() + i);
    fade->positions.erase (fade->positions.begin() + i);

    if (! fade->types.empty())
        fade->types.erase (fade->types.begin() + juce::jmin ((std::ptrdiff_t) i - 1, (std::ptrdiff_t) fade->types.size() - 1));

    selectStop (i - 1);
}

int FadeEditor::stopAt (juce::Point<int> p) const
{
    if (p.y > bar.getBottom())
        return -1;

    // A marker is hit within 7 px on either side; where markers overlap, the lowest index wins.
    // With the bar at x 6 and 228 px wide, a stop at 0.5 sits at x 120 and takes 113 to 127.
    for (int i = 0; i < numStops(); ++i)
        if (std::abs (p.x - (bar.getX() + (int) (fade->positions[(size_t) i] * bar.getWidth()))) < 8)
            return i;

    return -1;
}

void FadeEditor::mouseDown (const juce::MouseEvent& e)
{
    const int hit = stopAt (e.getPosition());

    if (e.mods.isPopupMenu())
    {
        removeStop (hit);
        return;
    }

    if (hit >= 0)
    {
        selectStop (hit);
        dragStop = hit;
    }
}

void FadeEditor::mouseDrag (const juce::MouseEvent& e)
{
    const int d = dragStop;

    if (d < 1 || d > numStops() - 2)
        return;

    const double width = bar.getWidth() < 2 ? 1.0 : bar.getWidth();
    const double p = (e.getPosition().x - bar.getX()) / width;
    // A gap of 0.001 to each neighbour keeps the positions in order: between 0.2 and 0.6 the stop
    // moves within 0.201 .. 0.599.
    const double lo = fade->positions[(size_t) d - 1] + 0.001;
    const double hi = fade->positions[(size_t) d + 1] - 0.001;
    fade->positions[(size_t) d] = p < lo ? lo : juce::jmin (p, hi);
    repaint();
}

void FadeEditor::mouseUp (const juce::MouseEvent&)
{
    dragStop = -1;
}

void FadeEditor::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto at = e.getPosition();
    const int hit = stopAt (at);

    if (hit >= 1 && hit <= numStops() - 2)
    {
        removeStop (hit);
        return;
    }

    if (at.x >= bar.getX() && at.x < bar.getRight() && at.y >= markerStrip.getY() && at.y < bar.getBottom())
        addStop ((at.x - bar.getX()) / (bar.getWidth() < 2 ? 1.0 : (double) bar.getWidth()));
}

void FadeEditor::resized()
{
    auto area = getLocalBounds();
    markerStrip = area.removeFromTop (16);
    bar = area.removeFromTop (24);
    // Inset by 6 px, half a marker's width, so the markers at 0.0 and 1.0 are not cut off at the
    // edges.
    bar = { bar.getX() + 6, bar.getY(), juce::jmax (0, bar.getWidth() - 12), bar.getHeight() };
    area.removeFromTop (2);
    auto row = area.removeFromTop (22);
    const int boxWidth = juce::jmin (90, row.getWidth());
    modeBox.setBounds (row.getRight() - boxWidth, row.getY() + 1, boxWidth, juce::jmax (0, row.getHeight() - 2));
    positionArea = row.withWidth (juce::jmax (0, row.getWidth() - 90 - 6));
    area.removeFromTop (6);
    durationRow = area.removeFromTop (22);
    durationSlider.setBounds (durationRow.withTrimmedLeft (juce::jmin (60, durationRow.getWidth())));
    gateRow = area.removeFromTop (22);
    gateSlider.setBounds (gateRow.withTrimmedLeft (juce::jmin (60, gateRow.getWidth())));
    area.removeFromTop (6);
    picker.setBounds (area);
}

void FadeEditor::paint (juce::Graphics& g)
{
    const int n = numStops();

    if (n < 2)
        return;

    const auto barF = bar.toFloat();
    // The last colour is read at n - 1 rather than from back(), as the colours may outnumber the
    // positions.
    juce::ColourGradient gradient (widened (fade->colors.front()), barF.getX(), barF.getY(),
                                   widened (fade->colors[(size_t) n - 1]), barF.getRight(), barF.getY(), false);
    for (int i = 1; i < n - 1; ++i)
        gradient.addColour (juce::jlimit (0.0, 1.0, fade->positions[(size_t) i]), widened (fade->colors[(size_t) i]));
    g.setGradientFill (gradient);
    g.fillRect (barF);
    g.setColour (juce::Colour (0xFF444444));
    g.drawRect (bar, 1);

    const float top = (float) markerStrip.getY();
    for (int i = 0; i < n; ++i)
    {
        const float x = barF.getX() + (float) fade->positions[(size_t) i] * barF.getWidth();
        juce::Path marker;
        marker.startNewSubPath (x - 6.0f, top);
        marker.lineTo (x + 6.0f, top);
        marker.lineTo (x + 6.0f, top + 9.0f);
        marker.lineTo (x, top + 16.0f);
        marker.lineTo (x - 6.0f, top + 9.0f);
        marker.closeSubPath();
        g.setColour (i == selectedStop ? juce::Colour (0xFFFFB608) : juce::Colours::white);
        g.fillPath (marker);
        g.setColour (juce::Colours::black);
        g.strokePath (marker, juce::PathStrokeType (1.0f));
    }

    const auto percent = selectedStop >= 0 && selectedStop < n ? std::llround (fade->positions[(size_t) selectedStop] * 100.0) : 0LL;
    g.setColour (juce::Colour (textGrey));
    g.setFont (13.0f);
    g.drawFittedText ("Position: " + juce::String (percent) + "%", positionArea, juce::Justification::centredLeft, 1, 1.0f);

    g.setColour (juce::Colour (0xFF555555));
    const float lineY = (float) durationRow.getY() - 4.0f;
    g.drawLine ((float) getLocalBounds().getX() + 2.0f, lineY, (float) getLocalBounds().getRight() - 2.0f, lineY, 1.0f);

    g.setColour (juce::Colour (textGrey));
    g.setFont (12.0f);
    g.drawText ("Duration", durationRow.withWidth (juce::jmin (58, durationRow.getWidth())), juce::Justification::centredLeft, false);
    g.drawText ("Gate", gateRow.withWidth (juce::jmin (58, gateRow.getWidth())), juce::Justification::centredLeft, false);
}
} // namespace Solvane::Beluga
