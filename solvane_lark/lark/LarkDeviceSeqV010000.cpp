/*
 * The constructor only hands the first protocol's sequencer model to the shared page, which
 * supplies the behaviour.
 */
#include "LarkDeviceSeqV010000.h"
#include "LarkModelV010000.h"

namespace Solvane
{
LarkDeviceSeqV010000::LarkDeviceSeqV010000 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : SequencerPage (environmentToUse, deviceToUse, larkSequencerModelV010000())
{
}

LarkDeviceSeqV010000::~LarkDeviceSeqV010000() = default;
} // namespace Solvane
