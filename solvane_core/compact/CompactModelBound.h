#pragma once

#include "CompactModel.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <utility>

namespace Solvane
{
/**
    One of the compact models' shared jobs or threads on one model's table: the models differ
    in their tables alone, so a model's job or thread is this, named in the model's folder.
*/
template <typename Shared, const CompactModel& (*model)()>
class CompactModelBound : public Shared
{
public:
    template <typename... Rest>
    CompactModelBound (AppEnvironment* environment, Device* device, Rest&&... rest)
        : Shared (environment, device, model(), std::forward<Rest> (rest)...)
    {
    }
};
} // namespace Solvane
