#pragma once

#include <atomic>
#include <juce_gui_basics/juce_gui_basics.h>

/**
    The MIDI monitor's table: one row per logged event in the columns "ID",
    "direction", "data" and "description", sortable by any column. Rows are kept as
    "ITEM" elements of a "DATA" element; a new row always goes to the end.

    Rows may be logged from any thread. The rows themselves change at once under a lock;
    the list box learns of them on the message thread, once per burst and at most once a
    display frame, and repaints.
*/
class MidiLogTableComponent : public juce::Component,
                              public juce::TableListBoxModel,
                              private juce::AsyncUpdater,
                              private juce::Timer
{
public:
    MidiLogTableComponent();
    ~MidiLogTableComponent() override;

    /** Appends a row; any thread. Past the row limit the table is emptied first; IDs keep running. */
    void log (const juce::String& direction, const juce::String& data, const juce::String& description);

    /** Deletes every row; the next row gets ID 1. */
    void clear();

    /** The number of rows the list box has been given, which lags the rows while an update is pending. */
    int getNumRowsShown() const noexcept { return numRowsShown; }

    juce::String getText (int columnId, int rowNumber) const;
    void setText (int columnId, int rowNumber, const juce::String& text);

    /** The row attribute a column shows; empty for an unknown column. */
    juce::String getAttributeNameForColumnId (int columnId) const;

    /** The rows; read them only while holding getLock(). */
    const juce::XmlElement& getDataList() const { return *dataList; }
    const juce::CriticalSection& getLock() const noexcept { return dataLock; }
    juce::TableListBox& getTable() { return table; }

    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    int getColumnAutoSizeWidth (int columnId) override;

    void resized() override;

    static constexpr int rowLimit = 1000;

    /** The shortest time between two updates of the list box: one display frame. */
    static constexpr int minUpdateIntervalMs = 16;

    /** Orders rows by one attribute with natural comparison, then by ID. */
    struct TutorialDataSorter
    {
        TutorialDataSorter (const juce::String& attributeToSortBy, bool forwards);
        int compareElements (juce::XmlElement* first, juce::XmlElement* second) const;

        juce::String attributeToSort;
        int direction;
    };

private:
    void handleAsyncUpdate() override;
    void timerCallback() override;
    void updateShownRows();

    juce::CriticalSection dataLock;
    std::unique_ptr<juce::XmlElement> dataList;
    juce::TableListBox table;
    juce::Font font { 14.0f };
    std::unique_ptr<juce::XmlElement> columnList;
    std::atomic<int> numRows { 0 };
    std::atomic<bool> rowsReplaced { false };
    int numRowsShown = 0;
    juce::uint32 lastUpdateMs = 0;
    int nextId = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLogTableComponent)
};
