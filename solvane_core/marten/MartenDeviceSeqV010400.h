#pragma once

#include "sequencer/SequencerPage.h"

namespace Solvane
{
/** The Marten's "Sequencer" page: the shared sequencer page on the Marten's tables. */
class MartenDeviceSeqV010400 : public SequencerPage
{
public:
    MartenDeviceSeqV010400 (AppEnvironment* environment, Device* device);
    ~MartenDeviceSeqV010400() override;
};
} // namespace Solvane
