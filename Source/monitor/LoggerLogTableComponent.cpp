/*
 * Keeps log rows as XML elements and shows them in a table whose model is this component. Row
 * attributes are named after the column headings, so a cell is found by turning its column id into
 * a heading through the column list and reading that attribute from the child at the row number.
 * Sorting moves the XML children themselves, so a row number stands for another row after a sort.
 * Whatever adds or removes rows must call refreshRows, because the table is given a cached count.
 */
#include "LoggerLogTableComponent.h"

namespace
{
struct LogColumn
{
    // Must not be 0, which the header uses for "no column", and must differ from the two ids that
    // get cell components.
    int id;
    // Both the heading and the attribute name that log() writes, so the two must match exactly.
    const char* name;
    int width;
};

const LogColumn logColumns[] = {
    { 1, "ID", 40 },
    { 2, "direction", 80 },
    { 3, "description", 400 },
};

constexpr int minimumColumnWidth = 30;
} // namespace

LoggerLogTableComponent::LoggerLogTableComponent()
    : dataList (std::make_unique<juce::XmlElement> ("DATA")),
      columnList (std::make_unique<juce::XmlElement> ("HEADERS"))
{
    for (auto& column : logColumns)
    {
        auto* element = columnList->createNewChildElement ("COLUMN");
        element->setAttribute ("columnId", column.id);
        element->setAttribute ("name", column.name);
        element->setAttribute ("width", column.width);

        // The header and columnList must agree on id and name: setText asks the header, the
        // reading methods ask the list. The -1 sets no maximum width.
        table.getHeader().addColumn (column.name, column.id, column.width, minimumColumnWidth, -1,
                                     juce::TableHeaderComponent::defaultFlags);
    }

    table.getHeader().setSortColumnId (1, true);
    table.setColour (juce::ListBox::outlineColourId, juce::Colours::grey);
    table.setOutlineThickness (1);
    table.setMultipleSelectionEnabled (true);
    addAndMakeVisible (table);
}

LoggerLogTableComponent::~LoggerLogTableComponent()
{
    // columnList is declared after the table and so destroyed before it; without its model the
    // table cannot call back into a half-destroyed component.
    table.setModel (nullptr);
}

void LoggerLogTableComponent::log (const juce::String& direction, const juce::String& description)
{
    // Rows leave only all together, through clear(), so the count gives the next number: after
    // three rows comes 4, after clear() 1 again. The row goes to the end whatever the sort order,
    // and stays there until the next sort.
    const int id = dataList->getNumChildElements() + 1;
    auto* item = dataList->createNewChildElement ("ITEM");
    item->setAttribute ("ID", juce::String (id));
    item->setAttribute ("direction", direction);
    item->setAttribute ("description", description);
    refreshRows();
}

void LoggerLogTableComponent::clear()
{
    dataList->deleteAllChildElements();
    refreshRows();
}

void LoggerLogTableComponent::refreshRows()
{
    // Set before updateContent, which asks getNumRows for this copy.
    numRows = dataList->getNumChildElements();
    table.updateContent();
}

juce::String LoggerLogTableComponent::getAttributeNameForColumnId (int columnId) const
{
    for (auto* column : columnList->getChildIterator())
        if (column->getIntAttribute ("columnId") == columnId)
            return column->getStringAttribute ("name");

    return {};
}

juce::String LoggerLogTableComponent::getText (int columnId, int rowNumber) const
{
    const auto attribute = getAttributeNameForColumnId (columnId);
    if (attribute.isEmpty())
        return {};

    if (auto* row = dataList->getChildElement (rowNumber))
        return row->getStringAttribute (attribute);

    return {};
}

void LoggerLogTableComponent::setText (int columnId, int rowNumber, const juce::String& text)
{
    // An unknown column has an empty name, which is not a valid XML name, so the write is dropped.
    const auto attribute = table.getHeader().getColumnName (columnId);
    auto* row = dataList->getChildElement (rowNumber);
    if (row != nullptr && juce::XmlElement::isValidXmlName (attribute))
        row->setAttribute (attribute, text);
}

int LoggerLogTableComponent::getSelection (int rowNumber) const
{
    // This mark is separate from the list box's own row selection. log() does not set it, so a new
    // row reads as 0.
    if (auto* row = dataList->getChildElement (rowNumber))
        return row->getIntAttribute ("Select");
    return 0;
}

void LoggerLogTableComponent::setSelection (int rowNumber, int newSelection)
{
    if (auto* row = dataList->getChildElement (rowNumber))
        row->setAttribute ("Select", newSelection);
}

void LoggerLogTableComponent::resized()
{
    table.setBoundsInset (juce::BorderSize<int> (8));
}

void LoggerLogTableComponent::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    auto& laf = getLookAndFeel();
    // Three percent of the text colour mixed into the background, so the stripes follow the look
    // and feel. Even rows are left unpainted and show the list box behind them.
    const auto alternateColour = laf.findColour (juce::ListBox::backgroundColourId)
                                     .interpolatedWith (laf.findColour (juce::ListBox::textColourId), 0.03f);
    if (rowIsSelected)
        g.fillAll (juce::Colours::lightblue);
    else if (rowNumber % 2 != 0)
        g.fillAll (alternateColour);
}

void LoggerLogTableComponent::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height,
                                         bool rowIsSelected)
{
    auto& laf = getLookAndFeel();
    g.setColour (rowIsSelected ? juce::Colours::darkblue : laf.findColour (juce::ListBox::textColourId));
    g.setFont (font);

    // In an 80 pixel column the text gets x 2 to 78 and is cut with an ellipsis if longer; the
    // pixel column at 79 becomes the separator below.
    if (auto* row = dataList->getChildElement (rowNumber))
        g.drawText (row->getStringAttribute (getAttributeNameForColumnId (columnId)), 2, 0, width - 4, height,
                    juce::Justification::centredLeft, true);

    g.setColour (laf.findColour (juce::ListBox::backgroundColourId));
    g.fillRect (width - 1, 0, 1, height);
}

void LoggerLogTableComponent::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    // Id 0 means that no column is sorted; the rows then keep their present order.
    if (newSortColumnId == 0)
        return;

    TutorialDataSorter sorter (getAttributeNameForColumnId (newSortColumnId), isForwards);
    dataList->sortChildElements (sorter);
    table.updateContent();
}

juce::Component* LoggerLogTableComponent::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                                   juce::Component* existingComponentToUpdate)
{
    // A component of another kind is deleted by the table when a different one is returned.
    if (columnId == selectionColumnId)
    {
        // The cast gives null both when the cell has no component yet and when it has one of
        // another kind, and a new one is made. The table owns what is returned.
        auto* toggle = dynamic_cast<SelectionColumnCustomComponent*> (existingComponentToUpdate);
        if (toggle == nullptr)
            toggle = new SelectionColumnCustomComponent (*this);
        // Needed on reuse too, since a recycled component still holds the row it last served.
        toggle->setRowAndColumn (rowNumber, columnId);
        return toggle;
    }

    if (columnId == editableTextColumnId)
    {
        auto* label = dynamic_cast<EditableTextCustomComponent*> (existingComponentToUpdate);
        if (label == nullptr)
            label = new EditableTextCustomComponent (*this);
        label->setRowAndColumn (rowNumber, columnId);
        return label;
    }

    // The log's own columns end here; null makes the table draw the cell through paintCell.
    return nullptr;
}

int LoggerLogTableComponent::getColumnAutoSizeWidth (int columnId)
{
    if (columnId == selectionColumnId)
        return 50;

    const auto attribute = getAttributeNameForColumnId (columnId);
    // An empty column comes out at 32 + 8 = 40 pixels, a widest text of 120 at 128. The heading's
    // own width is not counted.
    int widest = 32;
    for (auto* row : dataList->getChildIterator())
        widest = juce::jmax (widest, font.getStringWidth (row->getStringAttribute (attribute)));

    return widest + 8;
}

//==============================================================================
LoggerLogTableComponent::TutorialDataSorter::TutorialDataSorter (const juce::String& attributeToSortBy, bool forwards)
    : attributeToSort (attributeToSortBy), direction (forwards ? 1 : -1)
{
}

int LoggerLogTableComponent::TutorialDataSorter::compareElements (juce::XmlElement* first, juce::XmlElement* second) const
{
    // Natural comparison reads digits as numbers, so "9" comes before "10". Rows with equal values
    // fall back to the ID, because the sort is not asked to keep the order of equals. The
    // direction applies to that as well: sorted backwards, the later of two equal rows comes
    // first.
    auto result = first->getStringAttribute (attributeToSort).compareNatural (second->getStringAttribute (attributeToSort));
    if (result == 0)
        result = first->getStringAttribute ("ID").compareNatural (second->getStringAttribute ("ID"));
    return direction * result;
}

//==============================================================================
LoggerLogTableComponent::EditableTextCustomComponent::EditableTextCustomComponent (LoggerLogTableComponent& o)
    : owner (o)
{
    // No editing on a single click, editing on a double click, and typed text is kept when the
    // focus is lost.
    setEditable (false, true, false);
}

void LoggerLogTableComponent::EditableTextCustomComponent::mouseDown (const juce::MouseEvent& event)
{
    // The label gets the click instead of the row beneath it, so the row selection has to be
    // passed on by hand.
    owner.table.selectRowsBasedOnModifierKeys (row, event.mods, false);
    juce::Label::mouseDown (event);
}

void LoggerLogTableComponent::EditableTextCustomComponent::textWasEdited()
{
    owner.setText (columnId, row, getText());
}

void LoggerLogTableComponent::EditableTextCustomComponent::setRowAndColumn (int newRow, int newColumn)
{
    row = newRow;
    columnId = newColumn;
    // This is the label's own setText; listeners are not notified, as the row already holds the
    // text.
    setText (owner.getText (columnId, row), juce::dontSendNotification);
}

//==============================================================================
LoggerLogTableComponent::SelectionColumnCustomComponent::SelectionColumnCustomComponent (LoggerLogTableComponent& o)
    : owner (o)
{
    addAndMakeVisible (toggleButton);
    // Reads row at the time of the click, so a reused toggle writes to the row it shows now.
    toggleButton.onClick = [this] { owner.setSelection (row, toggleButton.getToggleState() ? 1 : 0); };
}

LoggerLogTableComponent::SelectionColumnCustomComponent::~SelectionColumnCustomComponent()
{
    toggleButton.onClick = nullptr;
}

void LoggerLogTableComponent::SelectionColumnCustomComponent::resized()
{
    toggleButton.setBoundsInset (juce::BorderSize<int> (2));
}

void LoggerLogTableComponent::SelectionColumnCustomComponent::setRowAndColumn (int newRow, int newColumn)
{
    row = newRow;
    columnId = newColumn;
    // A notification here would run onClick and write the state back as if the user had clicked.
    toggleButton.setToggleState (owner.getSelection (row) != 0, juce::dontSendNotification);
}
