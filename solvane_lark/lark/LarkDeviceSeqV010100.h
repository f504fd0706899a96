#pragma once

#include "sequencer/SequencerPage.h"

namespace Solvane
{
/** The Lark's "Sequences" page: the shared sequencer page on the Lark's tables. */
class LarkDeviceSeqV010100 : public SequencerPage
{
public:
    LarkDeviceSeqV010100 (AppEnvironment* environment, Device* device);
    ~LarkDeviceSeqV010100() override;
};
} // namespace Solvane
