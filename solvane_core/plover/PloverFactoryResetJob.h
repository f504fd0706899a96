#pragma once

#include "common/ResetJob.h"

namespace Solvane
{
/**
    The Plover's factory reset: the "Factory Reset..." window stays up, with an endless bar, until the controller
    answers the reset (the reply handling ends it) or a bounded wait runs out, and a box says which.
*/
class PloverFactoryResetJob : public ResetJob
{
public:
    PloverFactoryResetJob (AppEnvironment* environment, Device* device);
};
} // namespace Solvane
