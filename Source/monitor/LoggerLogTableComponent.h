#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The log window's table: rows with an "ID", a "direction" and a "description",
    sortable by any column. Rows live in an XML list ("DATA" of "ITEM" elements);
    the column list ("HEADERS" of "COLUMN" elements) maps each column to the row
    attribute it shows. Message thread only.
*/
class LoggerLogTableComponent : public juce::Component,
                                public juce::TableListBoxModel
{
public:
    /** Columns that would show an editable text or a selection toggle; the log's own
        columns are 1 to 3, so its cells are all painted text. */
    static constexpr int editableTextColumnId = 8;
    static constexpr int selectionColumnId = 9;

    LoggerLogTableComponent();
    ~LoggerLogTableComponent() override;

    /** Appends a row numbered one past the current number of rows. */
    void log (const juce::String& direction, const juce::String& description);

    /** Deletes every row. */
    void clear();

    /** The row's value of the column's attribute; empty for an unknown column or row. */
    juce::String getText (int columnId, int rowNumber) const;

    /** Writes into the row's attribute named by the column's header name. */
    void setText (int columnId, int rowNumber, const juce::String& text);

    juce::TableListBox& getTable() { return table; }

    void resized() override;

    // TableListBoxModel
    int getNumRows() override { return numRows; }
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    int getColumnAutoSizeWidth (int columnId) override;

    /** Orders rows by one attribute, naturally, with the "ID" as tie-break. */
    class TutorialDataSorter
    {
    public:
        TutorialDataSorter (const juce::String& attributeToSortBy, bool forwards);
        int compareElements (juce::XmlElement* first, juce::XmlElement* second) const;

    private:
        juce::String attributeToSort;
        int direction;
    };

    /** A cell label edited by double-click that writes its text back into the row. */
    class EditableTextCustomComponent : public juce::Label
    {
    public:
        explicit EditableTextCustomComponent (LoggerLogTableComponent& owner);
        void mouseDown (const juce::MouseEvent&) override;
        void textWasEdited() override;
        void setRowAndColumn (int newRow, int newColumn);

    private:
        LoggerLogTableComponent& owner;
        int row = 0, columnId = 0;
    };

    /** A cell toggle that stores its state in the row's "Select" attribute. */
    class SelectionColumnCustomComponent : public juce::Component
    {
    public:
        explicit SelectionColumnCustomComponent (LoggerLogTableComponent& owner);
        ~SelectionColumnCustomComponent() override;
        void resized() override;
        void setRowAndColumn (int newRow, int newColumn);

    private:
        LoggerLogTableComponent& owner;
        juce::ToggleButton toggleButton;
        int row = 0, columnId = 0;
    };

private:
    juce::String getAttributeNameForColumnId (int columnId) const;
    int getSelection (int rowNumber) const;
    void setSelection (int rowNumber, int newSelection);
    void refreshRows();

    std::unique_ptr<juce::XmlElement> dataList;
    juce::TableListBox table { {}, this };
    juce::Font font { 14.0f };
    std::unique_ptr<juce::XmlElement> columnList;
    int numRows = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoggerLogTableComponent)
};
