/*
 * Builds the shared sequencer page on the Ermine's sequencer model and adds no behaviour of its
 * own.
 */
#include "ErmineDeviceSeqV010800.h"
#include "ErmineModelV010800.h"

namespace Solvane
{
ErmineDeviceSeqV010800::ErmineDeviceSeqV010800 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : SequencerPage (environmentToUse, deviceToUse, ermineSequencerModelV010800())
{
}

ErmineDeviceSeqV010800::~ErmineDeviceSeqV010800() = default;
} // namespace Solvane
