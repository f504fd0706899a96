/*
 * Sets up the shared sequencer upload for the Ermine, handing the base class the worker model, the
 * message header and a thread name; nothing in the upload's course is overridden here.
 */
#include "ErmineFirmwareUpdateJobV010800.h"
#include "ErmineMessages.h"
#include "ErmineModelV010800.h"

namespace Solvane
{
ErmineFirmwareUpdateJobV010800::ErmineFirmwareUpdateJobV010800 (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                                const juce::String& pathToUse)
    : SequencerFirmwareUpdateJob (environmentToUse, deviceToUse, ermineWorkerModelV010800(), Ermine::messages(),
                                  "ErmineFirmwareUpdateThreadV010800", pathToUse)
{
}

ErmineFirmwareUpdateJobV010800::~ErmineFirmwareUpdateJobV010800() = default;
} // namespace Solvane
