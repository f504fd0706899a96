#pragma once

#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <utility>

namespace Solvane
{
/**
    One of a family's shared classes on one model's table: where the models of a family differ in
    their tables alone, a model's class is this, named in the model's folder. `model` is the
    function that returns the model's table; it goes to the shared class after the environment and
    the device.
*/
template <typename Shared, auto model>
class ModelBound : public Shared
{
public:
    template <typename... Rest>
    ModelBound (AppEnvironment* environment, Device* device, Rest&&... rest)
        : Shared (environment, device, model(), std::forward<Rest> (rest)...)
    {
    }
};
} // namespace Solvane
