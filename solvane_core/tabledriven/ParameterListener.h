#pragma once

#include <cstdint>

namespace Solvane::TableDriven
{
/** Hears every change of a model's parameter state; Parameter is the model's enumeration. */
template <typename Parameter>
class ParameterListener
{
public:
    virtual ~ParameterListener() = default;
    virtual void onParameterChanged (Parameter parameter, std::uint16_t value) = 0;
};
} // namespace Solvane::TableDriven
