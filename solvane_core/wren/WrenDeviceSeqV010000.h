#pragma once

#include "sequencer/SequencerPage.h"

namespace Solvane
{
/** The Wren's "Sequencer" page: the shared sequencer page on the Wren's tables. */
class WrenDeviceSeqV010000 : public SequencerPage
{
public:
    WrenDeviceSeqV010000 (AppEnvironment* environment, Device* device);
    ~WrenDeviceSeqV010000() override;
};
} // namespace Solvane
