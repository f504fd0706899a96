/*
 * Runs the shared sequencer upload with the Marten's SysEx header and its own thread name; the
 * transfer itself is inherited. The header object is a function static, so it outlives the job.
 */
#include "MartenFirmwareUpdateJobV010400.h"
#include "MartenMessages.h"

namespace Solvane
{
MartenFirmwareUpdateJobV010400::MartenFirmwareUpdateJobV010400 (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                                const CompactModel& modelToUse, const juce::String& pathToUse)
    : SequencerFirmwareUpdateJob (environmentToUse, deviceToUse, modelToUse, MARTEN::messages(), "MartenFirmwareUpdateThreadV010400",
                                  pathToUse)
{
}

MartenFirmwareUpdateJobV010400::~MartenFirmwareUpdateJobV010400() = default;
} // namespace Solvane
