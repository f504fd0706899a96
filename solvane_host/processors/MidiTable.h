#pragma once

#include "MidiListModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Host
{
/** The logged messages as a three-column table, newest first. */
class MidiTable : public juce::Component,
                  private juce::TableListBoxModel
{
public:
    enum ColumnIds
    {
        messageColumn = 1,
        channelColumn,
        dataColumn
    };

    explicit MidiTable (MidiListModel& model);
    ~MidiTable() override;

    void resized() override;

    static juce::String getEventString (const juce::MidiMessage& message);
    static juce::String getDataString (const juce::MidiMessage& message);

    juce::TableListBox& getTableBox() { return tableBox; }

    /** The cell's text as the table shows it; empty for a row the list does not hold. */
    juce::String getCellText (int rowNumber, int columnId) const;

    int getNumRows() override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool, juce::Component* existing) override;

private:
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}

    MidiListModel& messages;
    juce::TableListBox tableBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTable)
};
} // namespace Solvane::Host
