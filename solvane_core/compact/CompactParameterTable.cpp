/*
 * Indexes the parameters once, in the constructor, by command and by element, so that a lookup is
 * a range check and an array read.
 */
#include "CompactParameterTable.h"

namespace Solvane
{
CompactParameterTable::CompactParameterTable (std::vector<const CompactParameter*> parametersInElementOrder)
    : parameters (std::move (parametersInElementOrder))
{
    for (const auto* p : parameters)
    {
        jassert (juce::isPositiveAndBelow (p->command, 128));
        // The mask keeps the index within the 128 entries in builds without assertions; a repeated
        // command replaces the earlier parameter.
        byCommand[p->command & 0x7F] = p;

        if (p->element > 0)
        {
            // Element 5 grows an empty list to 6 entries; numbers skipped stay null, which
            // forElement() returns.
            if ((int) byElement.size() <= p->element)
                byElement.resize ((size_t) p->element + 1, nullptr);

            byElement[(size_t) p->element] = p;
        }

        if (p->isStored())
            keyed.push_back (p);
    }
}

const CompactParameter* CompactParameterTable::forCommand (int command) const
{
    return juce::isPositiveAndBelow (command, 128) ? byCommand[command] : nullptr;
}

const CompactParameter* CompactParameterTable::forElement (int element) const
{
    return element > 0 && element < (int) byElement.size() ? byElement[(size_t) element] : nullptr;
}

bool CompactParameterTable::isDisplayOnly (int command) const
{
    const auto* p = forCommand (command);
    return p != nullptr && p->isDisplayOnly();
}
} // namespace Solvane
