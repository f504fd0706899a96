/*
 * Shows the list model as a table with the newest message in row 0. A change in the model makes
 * the table box update its content; the box then asks for the number of rows and has
 * refreshComponentForCell() build a label for each cell it shows. The static functions put a
 * message's kind and data into words.
 */
#include "MidiTable.h"

namespace Solvane::Host
{
MidiTable::MidiTable (MidiListModel& model)
    : messages (model)
{
    addAndMakeVisible (tableBox);
    tableBox.setModel (this);
    tableBox.setClickingTogglesRowSelection (false);

    auto header = std::make_unique<juce::TableHeaderComponent>();
    const auto flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                       | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    // The numbers are the starting width, the minimum width and -1 for no maximum. Column ids
    // start at 1 because the header does not accept 0.
    header->addColumn ("Message", messageColumn, 200, 30, -1, flags);
    header->addColumn ("Channel", channelColumn, 100, 30, -1, flags);
    header->addColumn ("Data", dataColumn, 200, 30, -1, flags);
    tableBox.setHeader (std::move (header));

    // The model has room for one callback, so a second table on the same model would take the
    // updates away from this one.
    messages.changeCallback = [this] { tableBox.updateContent(); };
}

MidiTable::~MidiTable()
{
    // The callback holds this table's address, and the model can outlive the table.
    messages.changeCallback = nullptr;
}

void MidiTable::resized()
{
    tableBox.setBounds (getLocalBounds());
}

int MidiTable::getNumRows()
{
    return (int) messages.size();
}

juce::String MidiTable::getEventString (const juce::MidiMessage& m)
{
    // By default a note-on with velocity 0 fails isNoteOn() and passes isNoteOff(), so it is
    // listed as "Note off".
    if (m.isNoteOn())
        return "Note on";
    if (m.isNoteOff())
        return "Note off";
    if (m.isProgramChange())
        return "Program change";
    if (m.isPitchWheel())
        return "Pitch wheel";
    if (m.isAftertouch())
        return "Aftertouch";
    if (m.isChannelPressure())
        return "Channel pressure";
    // This message and the next are controller messages too, so both must be tested before
    // isController().
    if (m.isAllNotesOff())
        return "All notes off";
    if (m.isAllSoundOff())
        return "All sound off";
    if (m.isMetaEvent())
        return "Meta event";

    if (m.isController())
    {
        // Controllers without a standard name give a null pointer and are shown by number.
        const auto* name = juce::MidiMessage::getControllerName (m.getControllerNumber());
        return "Controller " + (name != nullptr ? juce::String (name) : juce::String (m.getControllerNumber()));
    }

    // What is left, such as system exclusive data, is shown as its raw bytes in hex, separated by
    // spaces.
    return juce::String::toHexString (m.getRawData(), m.getRawDataSize(), 1);
}

juce::String MidiTable::getDataString (const juce::MidiMessage& m)
{
    // The last argument puts middle C in octave 3, so note 60 with velocity 100 reads "C3 Velocity
    // 100".
    if (m.isNoteOn() || m.isNoteOff())
        return juce::MidiMessage::getMidiNoteName (m.getNoteNumber(), true, true, 3) + " Velocity " + juce::String (m.getVelocity());
    if (m.isProgramChange())
        return juce::String (m.getProgramChangeNumber());
    if (m.isPitchWheel())
        return juce::String (m.getPitchWheelValue());
    if (m.isAftertouch())
        return juce::MidiMessage::getMidiNoteName (m.getNoteNumber(), true, true, 3) + ": " + juce::String (m.getAfterTouchValue());
    if (m.isChannelPressure())
        return juce::String (m.getChannelPressureValue());
    if (m.isController())
        return juce::String (m.getControllerValue());

    return {};
}

juce::String MidiTable::getCellText (int rowNumber, int columnId) const
{
    // The table may ask for a row the list no longer holds: such a cell stays empty.
    if (! juce::isPositiveAndBelow (rowNumber, (int) messages.size()))
        return {};

    // Turns the order round: of 5 messages, row 0 shows index 4 and row 4 shows index 0.
    const auto& message = messages[messages.size() - 1 - (size_t) rowNumber];

    switch (columnId)
    {
        case messageColumn: return getEventString (message);
        // Messages that belong to no channel show 0.
        case channelColumn: return juce::String (message.getChannel());
        case dataColumn:    return getDataString (message);
        default:            return {};
    }
}

juce::Component* MidiTable::refreshComponentForCell (int rowNumber, int columnId, bool, juce::Component* existing)
{
    // The table hands over the old component and takes ownership of the returned one. The label is
    // made anew because a row's message changes as others arrive; deleting null does nothing.
    delete existing;

    if (! juce::isPositiveAndBelow (rowNumber, (int) messages.size()))
        return nullptr;

    return new juce::Label ({}, getCellText (rowNumber, columnId));
}
} // namespace Solvane::Host
