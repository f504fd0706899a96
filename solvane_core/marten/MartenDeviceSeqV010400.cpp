/*
 * Builds the sequencer page by handing the Marten's sequencer model to the shared page, adding
 * nothing else.
 */
#include "MartenDeviceSeqV010400.h"
#include "MartenModelV010400.h"

namespace Solvane
{
MartenDeviceSeqV010400::MartenDeviceSeqV010400 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : SequencerPage (environmentToUse, deviceToUse, martenSequencerModelV010400())
{
}

MartenDeviceSeqV010400::~MartenDeviceSeqV010400() = default;
} // namespace Solvane
