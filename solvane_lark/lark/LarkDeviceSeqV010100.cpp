/*
 * Ties the shared sequencer page to protocol 1.1.0 by passing that protocol's model to the base
 * constructor.
 */
#include "LarkDeviceSeqV010100.h"
#include "LarkModelV010100.h"

namespace Solvane
{
LarkDeviceSeqV010100::LarkDeviceSeqV010100 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : SequencerPage (environmentToUse, deviceToUse, larkSequencerModelV010100())
{
}

LarkDeviceSeqV010100::~LarkDeviceSeqV010100() = default;
} // namespace Solvane
