/*
 * Shows one row of numbered buttons and turns clicks on them into calls on the listener.
 * refreshComponentForCell makes or reuses a cell's button, and from then on the button's text says
 * what it is: buttonClicked acts on "+" and "-", buttonStateChanged on a number that is switched
 * on. The two flags remember what may be clicked, so a button made later starts in the right
 * state.
 */
#include "NumberedBoxes.h"

namespace Solvane::Host
{
NumberedBoxes::NumberedBoxes (Listener& l, bool canAdd, bool canRemove)
    : juce::TableListBox ("NumberedBoxes", this), listener (l), canAddColumn (canAdd), canRemoveColumn (canRemove)
{
    auto& header = getHeader();

    for (int i = 1; i <= 16; ++i)
        header.addColumn (juce::String (i), i, 40);

    setMinimumContentWidth (20);
    setRowHeight (40);
    // The header still serves as the list of columns; a height of 0 only hides its strip.
    setHeaderHeight (0);
    getHorizontalScrollBar().setAutoHide (false);
}

// Switches the number on without notifying, so the owner can show its own choice without getting
// columnSelected back. A column that has no button is passed over.
void NumberedBoxes::setSelected (int columnId)
{
    if (auto* button = dynamic_cast<juce::TextButton*> (getCellComponent (columnId, 0)))
        button->setToggleState (true, juce::NotificationType::dontSendNotification);
}

void NumberedBoxes::setCanAddColumn (bool canAdd)
{
    if (canAdd != canAddColumn)
    {
        canAddColumn = canAdd;

        if (auto* button = getCellComponent (plusButtonColumnId, 0))
            button->setEnabled (canAdd);
    }
}

void NumberedBoxes::setCanRemoveColumn (bool canRemove)
{
    if (canRemove != canRemoveColumn)
    {
        canRemoveColumn = canRemove;

        if (auto* button = getCellComponent (minusButtonColumnId, 0))
            button->setEnabled (canRemove);
    }
}

juce::Component* NumberedBoxes::refreshComponentForCell (int, int columnId, bool, juce::Component* existing)
{
    auto* button = dynamic_cast<juce::TextButton*> (existing);

    if (button == nullptr)
    {
        // The table hands over the old component, and one that is not returned must be deleted
        // here; deleting null does nothing.
        delete existing;
        button = new juce::TextButton();
    }

    button->setButtonText (columnId == minusButtonColumnId ? "-" : (columnId == plusButtonColumnId ? "+" : juce::String (columnId)));
    button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                               | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);

    if (columnId == plusButtonColumnId)
    {
        button->setEnabled (canAddColumn);
    }
    else if (columnId == minusButtonColumnId)
    {
        button->setEnabled (canRemoveColumn);
    }
    else
    {
        button->setRadioGroupId (1, juce::NotificationType::dontSendNotification);
        button->setClickingTogglesState (true);

        // A fifth of a turn per column, so the hues repeat every five: 6 has the hue of 1.
        const auto colour = juce::Colours::green.withRotatedHue ((float) columnId / 5.0f);
        button->setColour (juce::TextButton::buttonColourId, colour);
        button->setColour (juce::TextButton::buttonOnColourId, colour.withMultipliedBrightness (2.0f));
    }

    // Removing first keeps a single registration, however often the cell is refreshed.
    button->removeListener (this);
    button->addListener (this);
    return button;
}

void NumberedBoxes::buttonClicked (juce::Button* button)
{
    if (button->getButtonText() == "+")
        listener.addColumn();
    else if (button->getButtonText() == "-")
        listener.removeColumn();
}

// Hovering and pressing also count as state changes, so columnSelected can come again for the
// number already on.
void NumberedBoxes::buttonStateChanged (juce::Button* button)
{
    const auto text = button->getButtonText();

    if (text != "+" && text != "-" && button->getToggleState())
        listener.columnSelected (text.getIntValue());
}
} // namespace Solvane::Host
