#pragma once

#include "sequencer/SequencerPage.h"

namespace Solvane
{
/** The "Seq" page of the Lark's first protocol: the shared sequencer page on that protocol's table. */
class LarkDeviceSeqV010000 : public SequencerPage
{
public:
    LarkDeviceSeqV010000 (AppEnvironment* environment, Device* device);
    ~LarkDeviceSeqV010000() override;
};
} // namespace Solvane
