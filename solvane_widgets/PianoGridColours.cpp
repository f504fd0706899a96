/*
 * Resolves a colour identifier through three levels: the component and its ancestors, the look and
 * feel, then a constant table. The first level that has the identifier specified wins, so the
 * later ones are not consulted. Nothing is cached, so a changed colour shows at the next paint.
 */
#include "PianoGridColours.h"
#include "MidiGrid.h"

namespace ferrocast::widgets
{

namespace
{
    struct DefaultColour
    {
        int colourId;
        juce::uint32 argb;
    };

    // The dark theme the application's look and feel uses as well.
    constexpr DefaultColour defaultColours[] =
    {
        { MidiGrid::blackKeyRowColourId,        0xff202020 },
        { MidiGrid::blackKeyRowLineColourId,    0xff000000 },
        { MidiGrid::whiteKeyRowColourId,        0xff2a2828 },
        { MidiGrid::whiteKeyRowLineColourId,    0xffe6e6f6 },
        { MidiGrid::barLineColourId,            0xff909090 },
        { MidiGrid::headerBackgroundColourId,   0xffd2d2e2 },
        { MidiGrid::indicatorColourId,          0xffff0000 },
        { MidiGrid::noteColourId,               0xffffb608 },
        { MidiGrid::legatoNoteColourId,         0xff00b608 },
        { MidiGrid::tiedNoteColourId,           0xff1987b2 },
        { MidiGrid::noteOutlineColourId,        0xffffb608 },
        { MidiGrid::barNumberColourId,          0xff716e6e },
    };
}

juce::Colour PianoGridColours::getDefault (int colourId)
{
    for (const auto& entry : defaultColours)
        if (entry.colourId == colourId)
            return juce::Colour (entry.argb);

    return juce::Colours::transparentBlack;
}

juce::Colour PianoGridColours::find (const juce::Component& component, int colourId)
{
    // Asks isColourSpecified first because a component's findColour goes on to the look and feel
    // by itself, which would hide that this level has no value.
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (c->isColourSpecified (colourId))
            return c->findColour (colourId);

    auto& lookAndFeel = component.getLookAndFeel();

    // JUCE's look and feel asserts in debug builds when asked for an unknown identifier, so it is
    // queried only after this check.
    if (lookAndFeel.isColourSpecified (colourId))
        return lookAndFeel.findColour (colourId);

    return getDefault (colourId);
}

} // namespace ferrocast::widgets
