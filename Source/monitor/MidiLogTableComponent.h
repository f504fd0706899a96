#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The MIDI monitor's table: one row per logged event in the columns "ID",
    "direction", "data" and "description", sortable by any column. Rows are kept as
    "ITEM" elements of a "DATA" element; a new row always goes to the end.
*/
class MidiLogTableComponent : public juce::Component,
                              public juce::TableListBoxModel
{
public:
    MidiLogTableComponent();
    ~MidiLogTableComponent() override;

    /** Appends a row. Past the row limit the table is emptied first; IDs keep running. */
    void log (const juce::String& direction, const juce::String& data, const juce::String& description);

    /** Deletes every row; the next row gets ID 1. */
    void clear();

    juce::String getText (int columnId, int rowNumber) const;
    void setText (int columnId, int rowNumber, const juce::String& text);

    /** The row attribute a column shows; empty for an unknown column. */
    juce::String getAttributeNameForColumnId (int columnId) const;

    const juce::XmlElement& getDataList() const { return *dataList; }
    juce::TableListBox& getTable() { return table; }

    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    int getColumnAutoSizeWidth (int columnId) override;

    void resized() override;

    static constexpr int rowLimit = 1000;

    /** Orders rows by one attribute with natural comparison, then by ID. */
    struct TutorialDataSorter
    {
        TutorialDataSorter (const juce::String& attributeToSortBy, bool forwards);
        int compareElements (juce::XmlElement* first, juce::XmlElement* second) const;

        juce::String attributeToSort;
        int direction;
    };

private:
    void contentChanged();

    std::unique_ptr<juce::XmlElement> dataList;
    juce::TableListBox table;
    juce::Font font { 14.0f };
    std::unique_ptr<juce::XmlElement> columnList;
    int numRows = 0;
    int nextId = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLogTableComponent)
};
