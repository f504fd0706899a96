#pragma once

#include "CompactParameter.h"

#include <vector>

namespace Solvane
{
/** A compact model's parameters in element order, and lookups into them. */
class CompactParameterTable
{
public:
    /** The parameters stay where they are; the table only points at them. */
    explicit CompactParameterTable (std::vector<const CompactParameter*> parametersInElementOrder);

    /** A table over rows that live for the whole run (a model's static row list). */
    template <typename Row>
    static CompactParameterTable over (const std::vector<Row>& rows)
    {
        std::vector<const CompactParameter*> pointers;
        for (auto& row : rows)
            pointers.push_back (&row);
        return CompactParameterTable (std::move (pointers));
    }

    const std::vector<const CompactParameter*>& all() const noexcept { return parameters; }

    /** Null for an identifier or element that is no parameter. */
    const CompactParameter* forCommand (int command) const;
    const CompactParameter* forElement (int element) const;

    /** The parameters that have a value-tree key, in key order. */
    const std::vector<const CompactParameter*>& stored() const noexcept { return keyed; }

    bool isDisplayOnly (int command) const;

private:
    std::vector<const CompactParameter*> parameters, keyed;
    const CompactParameter* byCommand[128] = {};
    std::vector<const CompactParameter*> byElement;
};
} // namespace Solvane
