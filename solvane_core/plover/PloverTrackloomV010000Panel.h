#pragma once

#include "PloverPanel.h"

namespace Solvane
{
/**
    The widgets of the Plover's Trackloom page: the preset actions, synchronisation, scale,
    quantisation and the four tracks, each track on two lines. The eight value sliders start
    hidden; the page shows one when the controller reports its MIDI control as "CC".
*/
class PloverTrackloomV010000Panel : public PloverPanel
{
public:
    explicit PloverTrackloomV010000Panel (PloverPanelListener& pageCallbacks);
    ~PloverTrackloomV010000Panel() override;

    /** One widget of the table: a section title, a group (caption, empty for none), a line break,
        a combo box, a slider or a button. */
    struct Row
    {
        enum class Kind { title, group, lineBreak, combo, slider, button };
        Kind kind;
        const char* name;       // component name (a button's text)
        const char* text;       // a title's or caption's text; a button's tooltip
        const char* choices;    // combo boxes
        const char* initial;    // combo boxes
    };

    /** The widget table in member order; "#" in a name or text stands for the track number. */
    static const std::vector<Row>& getRows();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverTrackloomV010000Panel)
};
} // namespace Solvane
