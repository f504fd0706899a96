#include "LarkDeviceImpV010100.h"
#include "LarkDeviceMidiHandlerV010100.h"
#include "LarkModelV010100.h"
#include "common/SevenInEight.h"
#include "compact/CompactBootloaderJob.h"
#include "common/FirmwareFailure.h"
#include "compact/CompactFirmwareUpdateJob.h"

#include <cstring>

namespace Solvane
{
namespace
{
    using Handler = LarkDeviceMidiHandlerV010100;
    constexpr int firstSettingCommand = 0x07, lastSettingCommand = 0x67;
    constexpr int payloadByte = 6; // after the header and the command
} // namespace

LarkDeviceImpV010100::LarkDeviceImpV010100 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "LarkDeviceImpV010100", "Lark")
{
}

LarkDeviceImpV010100::~LarkDeviceImpV010100()
{
    // The threads stop first; the sequencer page goes before the settings page.
    stopThread (firmwareThread, CompactWorkerThread::destroyTimeoutMs);
    stopThreads();
    sequencerPage.reset();
}

//==============================================================================
const SequencerModel& LarkDeviceImpV010100::sequencerModel() const { return larkSequencerModelV010100(); }
const CompactModel& LarkDeviceImpV010100::workerModel() const { return larkWorkerModelV010100(); }

void LarkDeviceImpV010100::applySettingsDefaults (LarkDeviceSettingsV010100& page)
{
    page.setGuiDefaultValues (0);
}

juce::MidiMessage LarkDeviceImpV010100::getDeviceStorePrmCmd()
{
    return Handler::Store (false);
}

bool LarkDeviceImpV010100::setDeviceValues (juce::ValueTree* tree)
{
    // The settings page and the grids are made first, so a tree with a sequence reaches its grid.
    getSettingsPage();
    getSequencerPage();
    return SequencerDeviceImp::setDeviceValues (tree);
}

//==============================================================================
void LarkDeviceImpV010100::showSetting (int command, unsigned char value)
{
    // Only the settings commands reach the page: a firmware block's acknowledgement carries a value too.
    if (command >= firstSettingCommand && command <= lastSettingCommand)
        getSettingsPage().updateGuiElementValWithMidiCmd (command, value, juce::dontSendNotification);
}

void LarkDeviceImpV010100::handleStatusReport (const juce::uint8* body, int size)
{
    const auto report = readStatusReport (body, size);

    if (report.clockSource >= 0)
        getSettingsPage().showClockSource (report.clockSource);
    else if (report.hasTempo)
        getSettingsPage().showTempo (report.bpm);
}

LarkDeviceImpV010100::StatusReport LarkDeviceImpV010100::readStatusReport (const juce::uint8* body, int size)
{
    StatusReport report;
    const int packedLength = size - payloadByte;

    // The report is unpacked into statusReportSize bytes; one that carries more is none the controller sends.
    if (packedLength < 2 || packedLength > 255 || SevenInEight::unpackedSize (packedLength) > statusReportSize)
        return report;

    unsigned char data[statusReportSize] = {};
    SevenInEight::unpack (body + payloadByte, packedLength, data, statusReportSize);

    constexpr int clockSourceReport = 0, tempoReport = 4;

    if (data[0] == clockSourceReport)
        report.clockSource = data[1];
    else if (data[0] == tempoReport)
        report.hasTempo = SequencerReplyHandler::readTempoReport (body, size, report.bpm, payloadByte);

    return report;
}

//==============================================================================
void LarkDeviceImpV010100::requestBootloaderMode()
{
    // The hub asks for a restart when an upload's first block goes unanswered. One restart per upgrade:
    // a controller that still does not take the first block would otherwise be restarted for ever.
    if (uploadFollowsRestart)
    {
        uploadFollowsRestart = false;
        stopThread (bootloaderThread, CompactWorkerThread::stopTimeoutMs);
        juce::Logger::writeToLog ("LarkDeviceImpV010100 firmware update failed: the controller did not acknowledge the "
                                  "first block, even after restarting into its bootloader");

        if (device != nullptr)
        {
            device->setFirmwareFailure (FirmwareFailure::stoppedAnswering (device->getFirmwareBlock(), device->getFirmwareBlockCount()));
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }

        return;
    }

    bootloaderThread.reset();
    bootloaderThread = std::make_unique<CompactWorkerThread> (
        workerModel().bootloaderWindowTitle(), true, std::make_unique<CompactBootloaderJob> (environment, device, workerModel()));
    bootloaderThread->launch();
}

void LarkDeviceImpV010100::stopBootloaderMode()
{
    stopThread (bootloaderThread, CompactWorkerThread::stopTimeoutMs);
}

void LarkDeviceImpV010100::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), "Product Info Request");
}

void LarkDeviceImpV010100::startFirmwareUpdate (const juce::String& path)
{
    // An upload that a restart into the bootloader led to; the restart job has done its part.
    auto* restart = bootloaderThread != nullptr ? dynamic_cast<CompactBootloaderJob*> (&bootloaderThread->getJob()) : nullptr;
    uploadFollowsRestart = restart != nullptr && restart->hasReachedBootloader();
    stopThread (bootloaderThread, CompactWorkerThread::stopTimeoutMs);

    firmwareThread.reset();
    firmwareThread = std::make_unique<CompactWorkerThread> (
        "Firmware Update", false, std::make_unique<CompactFirmwareUpdateJob> (environment, device, workerModel(), path));
    firmwareThread->launch();
}

void LarkDeviceImpV010100::stopFirmwareUpdate()
{
    stopThread (firmwareThread, CompactWorkerThread::stopTimeoutMs);
}
} // namespace Solvane
