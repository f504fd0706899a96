/*
 * Hands the Wren's sequencer model to the shared sequencer page, which supplies the behaviour;
 * nothing is added here.
 */
#include "WrenDeviceSeqV010000.h"
#include "WrenModelV010000.h"

namespace Solvane
{
WrenDeviceSeqV010000::WrenDeviceSeqV010000 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : SequencerPage (environmentToUse, deviceToUse, wrenSequencerModelV010000())
{
}

WrenDeviceSeqV010000::~WrenDeviceSeqV010000() = default;
} // namespace Solvane
