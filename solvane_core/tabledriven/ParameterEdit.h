#pragma once

#include "KnownValues.h"
#include "ParameterEngine.h"
#include "common/AppEnvironment.h"
#include "common/ChangeNotSent.h"
#include "common/UserPrompts.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::TableDriven
{
/**
    The one path from an edit on a table-driven page to the controller: a widget's value becomes
    the parameter's (through the parameter's combo map), is stored in the state, and the
    parameter's value message goes out with the state's current values, also when the value did
    not change. The pages, the name dialog and every model share it.

    A widget names its parameter by its component ID; one with an empty or unknown ID, or a combo
    box without a selected item, edits nothing. A value is kept within what a message can carry
    for its parameter (ParameterEngine::wireMaximum), so no edit puts a byte above 7F on the wire.

    With the device's values origin, an edit marks its value set by the person, and a message goes
    only when every value it carries is known: one that would carry a value never read (a default
    standing in for what the controller holds) is not sent: the person is told, and the log says which.

    Model adds to the engine's tables storedOnlyParameter: a parameter that is stored but never
    sent on its own (-1 for none). Message thread only.
*/
template <typename Model>
class ParameterEdit
{
public:
    using Parameter = typename Model::Parameter;
    using State = ParameterState<Model>;
    using Engine = ParameterEngine<Model>;
    /** The parameter's value message with the state's current values. */
    using MessageMaker = std::function<juce::MidiMessage (Parameter, const State&)>;
    using Known = KnownValues<Model>;

    /** carried: the values the maker's message of a parameter carries (the engine's form when none). */
    ParameterEdit (AppEnvironment* environmentToUse, State* stateToUse, MessageMaker makerToUse = {},
                   ValuesOrigin* originToUse = nullptr, typename Known::Carried carriedToUse = {})
        : environment (environmentToUse), state (stateToUse), makeMessage (std::move (makerToUse)), origin (originToUse),
          carried (std::move (carriedToUse))
    {
        if (! makeMessage)
            makeMessage = [] (Parameter p, const State& s) { return Engine::makeParamCommand (p, &s, false); };
        if (! carried)
            carried = Known::carriedByCommand;
    }

    /** The selected item stands for the value: its position, or the map's entry at it. */
    void comboChanged (const juce::ComboBox& box)
    {
        const auto index = box.getSelectedItemIndex();

        if (index >= 0)
            setFromWidget (box, index);
    }

    /** The slider's value truncated toward zero. */
    void sliderChanged (const juce::Slider& slider) { setFromWidget (slider, (int) slider.getValue()); }

    /** A widget's value (a combo index goes through the map) stored and sent. */
    void setFromWidget (Parameter p, int widgetValue)
    {
        if (isParameter ((int) p))
            set (p, fromWidget (p, widgetValue));
    }

    /** The value as it is, stored and sent (the stored-only parameter is only stored). */
    void set (Parameter p, int value)
    {
        if (! store (p, value) || (int) p == Model::storedOnlyParameter)
            return;

        send (p);
    }

    /** Stores the value, kept within what a message can carry; false for no parameter or no state. */
    bool store (Parameter p, int value)
    {
        if (state == nullptr || ! isParameter ((int) p))
            return false;

        state->setValue (p, (std::uint16_t) juce::jlimit (0, (int) Engine::wireMaximum (p), value));
        if (origin != nullptr)
            origin->markSet (Known::keyOf (p));
        return true;
    }

    /** Sends the parameter's value message with the state's current values, unless it would carry a
        value that is not known. False when nothing went. */
    bool send (Parameter p)
    {
        if (environment == nullptr || state == nullptr || ! isParameter ((int) p))
            return false;

        if (origin != nullptr)
            if (const auto notKnown = Known::notKnownOf (*origin, carried (p)); ! notKnown.isEmpty())
            {
                // The control shows the person's value: they are told it did not reach the controller.
                ChangeNotSent::tell ("ParameterEdit: " + Known::keyOf (p), notKnown);
                return false;
            }

        environment->sendToMidiOutputs (makeMessage (p, *state), {});
        return true;
    }

    /** The value a widget's value stands for: the combo map's entry at it, where the parameter has one. */
    static int fromWidget (Parameter p, int widgetValue)
    {
        const auto& spec = Model::paramTable()[(int) p];

        if (spec.uiMap != nullptr && widgetValue >= 0 && (size_t) widgetValue < spec.uiMapCount)
            return spec.uiMap[widgetValue];

        return widgetValue;
    }

    static bool isParameter (int p) noexcept { return p >= 0 && p < Model::numParameters; }

private:
    void setFromWidget (const juce::Component& widget, int widgetValue)
    {
        const auto id = widget.getComponentID();

        if (id.isNotEmpty() && id.containsOnly ("0123456789") && isParameter (id.getIntValue()))
            setFromWidget ((Parameter) id.getIntValue(), widgetValue);
    }

    AppEnvironment* environment; // not owned; null sends nothing
    State* state;                // not owned; null edits nothing
    MessageMaker makeMessage;
    ValuesOrigin* origin;        // not owned; null: every value counts as known
    typename Known::Carried carried;
};
} // namespace Solvane::TableDriven
