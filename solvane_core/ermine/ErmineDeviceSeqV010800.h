#pragma once

#include "sequencer/SequencerPage.h"

namespace Solvane
{
/** The Ermine's "Sequencer" page: the shared sequencer page on the Ermine's tables, fetching one sequence at a time. */
class ErmineDeviceSeqV010800 : public SequencerPage
{
public:
    ErmineDeviceSeqV010800 (AppEnvironment* environment, Device* device);
    ~ErmineDeviceSeqV010800() override;
};
} // namespace Solvane
