/*
 * Sets up the Marten's settings panel from static tables and measures rows of wrapping items. The
 * tables are built on first use and shared by all panels; the controls themselves come from the
 * shared base class.
 */
#include "MartenDevSetV010400Panel.h"
#include "MartenDeviceSettingsV010400.h"
#include "MartenSettingsTableV010400.h"
#include "sequencer/SequencerSettingsSections.h"

namespace Solvane
{
namespace
{
    using Table = MartenSettingsTableV010400;
    using Panel = SequencerSettingsPanel;

    /** The sections in the order of the layout; a combo box without choices takes its setting's. */
    const std::vector<Panel::SectionRow>& sections()
    {
        using Sections = SequencerSettingsSections;

        static const std::vector<Panel::SectionRow> table {
            Sections::controller ({}),
            Sections::synchronization ("Clock"),
            Sections::sequencer (""),
            Sections::cvSignals(),
            Sections::transport(),
            Sections::programmableKnobs ({}, Table::channels17()),
            Sections::reset(),
        };

        return table;
    }

    const Panel::Table& panelTable()
    {
        static const Panel::Table table { sections(), {}, juce::Slider::RotaryHorizontalVerticalDrag, SequencerSettingsSections::settingChoices<Table> };
        return table;
    }
} // namespace

// The base is constructed while the owner is still being constructed, so the owner must declare
// its callbacks before its panel.
MartenDevSetV010400Panel::MartenDevSetV010400Panel (MartenDeviceSettingsV010400& owner)
    : SequencerSettingsPanel (panelTable(), owner.getCallbacks(), owner.getCallbacks(), owner.getCallbacks())
{
}

//==============================================================================
float MartenDevSetV010400Panel::getRowHeight (juce::FlexBox& box, float availableWidth)
{
    float lineWidth = 0.0f, total = 0.0f, lineHeight = 0.0f;
    bool first = true;

    for (auto& item : box.items)
    {
        const float itemW = item.width + item.margin.right + item.margin.left;
        // Heights are cut to whole pixels, margins included, while widths keep their fractions.
        const float itemH = (float) (int) (item.height + item.margin.top + item.margin.bottom);

        // With 100 available and items of 60x20, 50x30 and 40x10 without margins, the second item
        // wraps (110 > 100) and the third fits (90), giving 20 + 30 = 50.
        if (! first && lineWidth + itemW > availableWidth)
        {
            total += lineHeight; // the finished line counts with its tallest item
            lineWidth = 0.0f;
            lineHeight = 0.0f;
        }

        first = false;
        lineWidth += itemW;
        lineHeight = juce::jmax (lineHeight, itemH);
    }

    // The last line never reaches the wrap branch, so it is added here; an empty box gives 0.
    return total + lineHeight;
}
} // namespace Solvane
