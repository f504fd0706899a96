/*
 * Collects log rows from whatever thread reports them and shows them at a limited rate. log() and
 * clear() change the XML row list under dataLock and trigger an async update; on the message
 * thread handleAsyncUpdate then refreshes the table at once or sets a timer for the rest of the
 * interval, and both ways end in updateShownRows. Painting, sorting and measuring take the same
 * lock, since rows can come and go meanwhile. The column list is filled in the constructor and
 * afterwards only read, so looking up a heading needs no lock.
 */
#include "MidiLogTableComponent.h"

namespace
{
struct Column
{
    int id;
    // Also the name of the row attribute that log() writes, so the two must match.
    const char* name;
    int width;
};

constexpr Column columns[] = {
    { 1, "ID", 40 },
    { 2, "direction", 80 },
    { 3, "data", 400 },
    { 4, "description", 400 },
};

constexpr int minimumColumnWidth = 30;
} // namespace

MidiLogTableComponent::MidiLogTableComponent()
    : dataList (std::make_unique<juce::XmlElement> ("DATA")),
      table ({}, this),
      columnList (std::make_unique<juce::XmlElement> ("HEADERS"))
{
    for (const auto& c : columns)
    {
        auto* column = columnList->createNewChildElement ("COLUMN");
        column->setAttribute ("columnId", c.id);
        column->setAttribute ("name", c.name);
        column->setAttribute ("width", c.width);

        table.getHeader().addColumn (c.name, c.id, c.width, minimumColumnWidth);
    }

    table.getHeader().setSortColumnId (1, true);
    table.setColour (juce::ListBox::outlineColourId, juce::Colours::grey);
    table.setOutlineThickness (1);
    table.setMultipleSelectionEnabled (true);
    addAndMakeVisible (table);
}

MidiLogTableComponent::~MidiLogTableComponent()
{
    // Cancelled before the timer is stopped, because a pending update could start it again.
    cancelPendingUpdate();
    stopTimer();
    table.setModel (nullptr);
}

void MidiLogTableComponent::log (const juce::String& direction, const juce::String& data, const juce::String& description)
{
    {
        const juce::ScopedLock sl (dataLock);

        auto item = std::make_unique<juce::XmlElement> ("ITEM");
        // Numbering runs on when the row limit empties the table; clear() sets it back to 1.
        item->setAttribute ("ID", juce::String (nextId++));
        item->setAttribute ("direction", direction);
        item->setAttribute ("data", data);
        item->setAttribute ("description", description);

        // The table is bounded: the row past the limit starts a fresh table.
        if (dataList->getNumChildElements() > rowLimit)
        {
            // The count is tested before the new row is added: with a limit of 100, the call that
            // finds 101 rows deletes them and leaves one.
            dataList->deleteAllChildElements();
            rowsReplaced = true;
        }

        dataList->addChildElement (item.release());
        numRows = dataList->getNumChildElements();
    }

    // Whatever thread logged it, the list box is told on the message thread, once per burst.
    triggerAsyncUpdate();
}

void MidiLogTableComponent::clear()
{
    {
        const juce::ScopedLock sl (dataLock);
        dataList->deleteAllChildElements();
        nextId = 1;
        numRows = 0;
        rowsReplaced = true;
    }

    triggerAsyncUpdate();
}

void MidiLogTableComponent::handleAsyncUpdate()
{
    // A burst whose rows arrive one by one between frames is shown a frame at a time.
    const auto sinceLast = juce::Time::getMillisecondCounter() - lastUpdateMs;
    // Too early for another refresh: with an interval of 40 ms and 15 ms gone, the timer is set to
    // the remaining 25. Updates that arrive while it runs return at once, as its refresh will show
    // their rows too.
    if (sinceLast < (juce::uint32) minUpdateIntervalMs)
    {
        if (! isTimerRunning())
            startTimer (minUpdateIntervalMs - (int) sinceLast);
        return;
    }

    updateShownRows();
}

void MidiLogTableComponent::timerCallback()
{
    // Makes the timer a one-shot; it would otherwise fire again after each interval.
    stopTimer();
    updateShownRows();
}

void MidiLogTableComponent::updateShownRows()
{
    lastUpdateMs = juce::Time::getMillisecondCounter();
    // A copy, so that the test and the scroll below use one number even if a row is logged in
    // between.
    numRowsShown = numRows;
    table.updateContent();

    if (numRowsShown > 0)
        table.scrollToEnsureRowIsOnscreen (numRowsShown - 1);

    // Rows that kept their index but not their text (after the table emptied itself) repaint too;
    // rows appended only repaint what changed.
    if (rowsReplaced.exchange (false))
        table.repaint();
}

juce::String MidiLogTableComponent::getAttributeNameForColumnId (int columnId) const
{
    for (auto* column : columnList->getChildIterator())
        if (column->getIntAttribute ("columnId") == columnId)
            return column->getStringAttribute ("name");
    return {};
}

juce::String MidiLogTableComponent::getText (int columnId, int rowNumber) const
{
    const juce::ScopedLock sl (dataLock);
    if (auto* row = dataList->getChildElement (rowNumber))
        return row->getStringAttribute (getAttributeNameForColumnId (columnId));
    return {};
}

void MidiLogTableComponent::setText (int columnId, int rowNumber, const juce::String& text)
{
    // An unknown column has an empty name, and the write is then dropped.
    const auto name = table.getHeader().getColumnName (columnId);
    const juce::ScopedLock sl (dataLock);
    if (auto* row = dataList->getChildElement (rowNumber); row != nullptr && name.isNotEmpty())
        row->setAttribute (name, text);
}

// Answers without the lock, so the count can be out of date by the time a row is painted; the null
// check in paintCell covers a row that has gone.
int MidiLogTableComponent::getNumRows()
{
    return numRows;
}

void MidiLogTableComponent::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    const auto background = getLookAndFeel().findColour (juce::ListBox::backgroundColourId);
    const auto text = getLookAndFeel().findColour (juce::ListBox::textColourId);

    if (rowIsSelected)
        g.fillAll (juce::Colours::lightblue);
    else if (rowNumber % 2 != 0)
        g.fillAll (background.interpolatedWith (text, 0.03f));
}

void MidiLogTableComponent::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height,
                                       bool rowIsSelected)
{
    g.setColour (rowIsSelected ? juce::Colours::darkblue : getLookAndFeel().findColour (juce::ListBox::textColourId));
    g.setFont (font);

    // Held while drawing, because another thread may empty the list and delete the row being read.
    const juce::ScopedLock sl (dataLock);
    if (auto* row = dataList->getChildElement (rowNumber))
        g.drawText (row->getStringAttribute (getAttributeNameForColumnId (columnId)), 2, 0, width - 4, height,
                    juce::Justification::centredLeft, true);

    g.setColour (getLookAndFeel().findColour (juce::ListBox::backgroundColourId));
    g.fillRect (width - 1, 0, 1, height);
}

void MidiLogTableComponent::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    // Id 0 means that no column is sorted, so the rows stay as they are.
    if (newSortColumnId == 0)
        return;

    TutorialDataSorter sorter (getAttributeNameForColumnId (newSortColumnId), isForwards);
    {
        const juce::ScopedLock sl (dataLock);
        // Moves the elements themselves. Rows logged later are added at the end, out of order,
        // until the next sort.
        dataList->sortChildElements (sorter);
    }
    table.updateContent();
    table.repaint(); // every row may show another one now
}

int MidiLogTableComponent::getColumnAutoSizeWidth (int columnId)
{
    if (columnId == 9)
        return 50;

    // With no text the result is 32 + 8 = 40 pixels; a widest text of 200 gives 208.
    int widest = 32;
    const auto name = getAttributeNameForColumnId (columnId);
    const juce::ScopedLock sl (dataLock);

    for (int i = getNumRows(); --i >= 0;)
        if (auto* row = dataList->getChildElement (i))
            widest = juce::jmax (widest, font.getStringWidth (row->getStringAttribute (name)));

    return widest + 8;
}

void MidiLogTableComponent::resized()
{
    table.setBoundsInset (juce::BorderSize<int> (8));
}

//==============================================================================
MidiLogTableComponent::TutorialDataSorter::TutorialDataSorter (const juce::String& attribute, bool forwards)
    : attributeToSort (attribute), direction (forwards ? 1 : -1)
{
}

int MidiLogTableComponent::TutorialDataSorter::compareElements (juce::XmlElement* first, juce::XmlElement* second) const
{
    // Compares digits as numbers, so ID 9 comes before 10. Rows with the same direction, for
    // instance, are then ordered by ID, and a backward sort reverses that order too.
    auto result = first->getStringAttribute (attributeToSort).compareNatural (second->getStringAttribute (attributeToSort));

    if (result == 0)
        result = first->getStringAttribute ("ID").compareNatural (second->getStringAttribute ("ID"));

    return direction * result;
}
