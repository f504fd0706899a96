#include "LarkDeviceImpV010000.h"
#include "LarkDeviceImpV010100.h"
#include "LarkDeviceMidiHandlerV010000.h"
#include "LarkModelV010000.h"
#include "compact/CompactFirmwareUpdateJob.h"

namespace Solvane
{
namespace
{
    using Handler = LarkDeviceMidiHandlerV010000;
    constexpr int firstSettingCommand = 0x07, lastSettingCommand = 0x67;
} // namespace

LarkDeviceImpV010000::LarkDeviceImpV010000 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "LarkDeviceImpV010000", "Lark")
{
}

LarkDeviceImpV010000::~LarkDeviceImpV010000()
{
    // The threads stop first; the sequencer page goes before the settings page.
    stopThread (firmwareThread, CompactWorkerThread::destroyTimeoutMs);
    stopThreads();
    sequencerPage.reset();
}

//==============================================================================
const SequencerModel& LarkDeviceImpV010000::sequencerModel() const { return larkSequencerModelV010000(); }
const CompactModel& LarkDeviceImpV010000::workerModel() const { return larkWorkerModelV010000(); }

void LarkDeviceImpV010000::applySettingsDefaults (LarkDeviceSettingsV010000& page)
{
    page.setGuiDefaultValues (0);
}

juce::MidiMessage LarkDeviceImpV010000::getDeviceStorePrmCmd()
{
    return Handler::Store (false);
}

bool LarkDeviceImpV010000::setDeviceValues (juce::ValueTree* tree)
{
    // Both pages are made first, so a tree with a sequence reaches its grid.
    getSettingsPage();
    getSequencerPage();
    return SequencerDeviceImp::setDeviceValues (tree);
}

//==============================================================================
void LarkDeviceImpV010000::showSetting (int command, unsigned char value)
{
    // Only the settings commands reach the page: a firmware block's acknowledgement carries a value too.
    if (command >= firstSettingCommand && command <= lastSettingCommand)
        getSettingsPage().updateGuiElementValWithMidiCmd (command, value, juce::dontSendNotification);
}

void LarkDeviceImpV010000::handleStatusReport (const juce::uint8* body, int size)
{
    const auto report = LarkDeviceImpV010100::readStatusReport (body, size);

    if (report.clockSource >= 0)
        getSettingsPage().showClockSource (report.clockSource);
    else if (report.hasTempo)
        getSettingsPage().showTempo (report.bpm);
}

//==============================================================================
void LarkDeviceImpV010000::requestBootloaderMode()
{
    // The hub asks for a restart when an upload's first block goes unanswered; this protocol has none,
    // so the upload has failed rather than waiting for a bootloader that never comes.
    stopThread (firmwareThread, CompactWorkerThread::stopTimeoutMs);
    juce::Logger::writeToLog ("LarkDeviceImpV010000 firmware update failed: the controller did not acknowledge the first block");

    if (device != nullptr)
        device->setStatus (FIRMWARE_UPDATE_FAILED);
}

void LarkDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), {});
}

void LarkDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    firmwareThread.reset();
    firmwareThread = std::make_unique<CompactWorkerThread> (
        "Firmware Update", false, std::make_unique<CompactFirmwareUpdateJob> (environment, device, workerModel(), path));
    firmwareThread->launch();
}

void LarkDeviceImpV010000::stopFirmwareUpdate()
{
    stopThread (firmwareThread, CompactWorkerThread::stopTimeoutMs);
}
} // namespace Solvane
