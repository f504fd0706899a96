#pragma once

#include "ParameterListener.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Solvane::TableDriven
{
/**
    The current value of every parameter of one connected controller, and who
    wants to hear of changes. Model gives the parameter enumeration, the number of
    slots and table rows, and the parameter table with the defaults.

    Listeners hear changes from the most recently registered to the first; one
    that unregisters itself or another during a call neither breaks the walk nor
    is called after its removal. Message thread only.
*/
template <typename Model>
class ParameterState
{
public:
    using Parameter = typename Model::Parameter;
    using Listener = ParameterListener<Parameter>;

    ParameterState()
    {
        values.fill (0);

        for (int p = 0; p < Model::numParameters; ++p)
            values[(size_t) p] = Model::paramTable()[p].defaultValue;
    }

    std::uint16_t getValue (Parameter p) const noexcept
    {
        return isSlot (p) ? values[(size_t) p] : 0;
    }

    /** Stores and reports a value that differs from the slot's; an equal one changes nothing. */
    void setValue (Parameter p, std::uint16_t value)
    {
        if (! isSlot (p) || values[(size_t) p] == value)
            return;

        values[(size_t) p] = value;
        notify (p, value);
    }

    void addListener (Listener* listener)
    {
        if (listener != nullptr && std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back (listener);
    }

    void removeListener (Listener* listener)
    {
        const auto found = std::find (listeners.begin(), listeners.end(), listener);

        if (found != listeners.end())
            listeners.erase (found);
    }

    int getNumListeners() const noexcept { return (int) listeners.size(); }

    /** Every table parameter back to its default; with notify, the ones that changed are reported in order. */
    void resetToDefaults (bool notifyListeners)
    {
        std::array<std::uint16_t, (size_t) Model::numParameters> previous {};

        for (int p = 0; p < Model::numParameters; ++p)
            previous[(size_t) p] = values[(size_t) p];

        values.fill (0);

        for (int p = 0; p < Model::numParameters; ++p)
            values[(size_t) p] = Model::paramTable()[p].defaultValue;

        if (! notifyListeners)
            return;

        for (int p = 0; p < Model::numParameters; ++p)
            if (previous[(size_t) p] != values[(size_t) p])
                notify ((Parameter) p, values[(size_t) p]);
    }

    static constexpr bool isSlot (int p) noexcept { return p >= 0 && p < Model::numSlots; }

private:
    void notify (Parameter p, std::uint16_t value)
    {
        for (int i = (int) listeners.size() - 1; i >= 0;)
        {
            listeners[(size_t) i]->onParameterChanged (p, value);
            i = std::min (i, (int) listeners.size()) - 1;
        }
    }

    std::array<std::uint16_t, (size_t) Model::numSlots> values {};
    std::vector<Listener*> listeners; // not owned, in order of registration
};
} // namespace Solvane::TableDriven
