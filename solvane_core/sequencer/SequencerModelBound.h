#pragma once

#include "SequencerModel.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <utility>

namespace Solvane
{
/**
    One of the sequencer models' shared classes on one model's table: the models differ
    in their tables alone, so a model's page is this, named in the model's folder.
*/
template <typename Shared, const SequencerModel& (*model)()>
class SequencerModelBound : public Shared
{
public:
    template <typename... Rest>
    SequencerModelBound (AppEnvironment* environment, Device* device, Rest&&... rest)
        : Shared (environment, device, model(), std::forward<Rest> (rest)...)
    {
    }
};
} // namespace Solvane
