/*
 * Declares a one-row table whose cells are buttons, and the listener that hears of clicks and
 * selections.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Host
{
/** One row of numbered toggle buttons (one per bus) followed by "+" and "-". */
class NumberedBoxes : public juce::TableListBox,
                      private juce::TableListBoxModel,
                      private juce::Button::Listener
{
public:
    // Implemented by the owner; columnSelected may be called again for a column that is already
    // selected.
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void addColumn() = 0;
        virtual void removeColumn() = 0;
        virtual void columnSelected (int columnId) = 0;
    };

    NumberedBoxes (Listener& listener, bool canAddColumn, bool canRemoveColumn);

    void setSelected (int columnId);
    void setCanAddColumn (bool canAdd);
    void setCanRemoveColumn (bool canRemove);

    // Both ids lie outside 1 to 16, the numbered columns, so a bus number can serve as its own
    // column id.
    static constexpr int plusButtonColumnId = 128;
    static constexpr int minusButtonColumnId = 129;

private:
    int getNumRows() override { return 1; }
    // Nothing to paint, since refreshComponentForCell returns a button for whatever column it is
    // asked for.
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
    void paintRowBackground (juce::Graphics& g, int, int, int, bool) override { g.fillAll (juce::Colours::grey); }
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void buttonClicked (juce::Button* button) override;
    void buttonStateChanged (juce::Button* button) override;

    // Held by reference, so the listener must outlive the table.
    Listener& listener;
    bool canAddColumn, canRemoveColumn;
};
} // namespace Solvane::Host
