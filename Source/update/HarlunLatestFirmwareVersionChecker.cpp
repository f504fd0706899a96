#include "HarlunLatestFirmwareVersionChecker.h"
#include "HarlunVersionInfo.h"
#include "hub/DeviceTable.h"
#include "hub/SolvanePanel.h"

namespace
{
// A controller in its bootloader is looked up as its model.
std::pair<juce::String, juce::String> namesOf (ConnectedDevice& d)
{
    return d.device != nullptr ? Solvane::DeviceTable::updateServiceNames (d.device->getName(), d.device->getFamilyName())
                               : std::pair<juce::String, juce::String>();
}
} // namespace

HarlunLatestFirmwareVersionChecker::HarlunLatestFirmwareVersionChecker (ConnectedDevice& d, SolvanePanel& p)
    : juce::Thread ("FirmwareVersionChecker"),
      device (&d),
      panel (&p),
      name (namesOf (d).first),
      family (namesOf (d).second),
      version (HarlunVersionInfo::versionTextFromPacked (d.firmwareVersion))
{
}

HarlunLatestFirmwareVersionChecker::~HarlunLatestFirmwareVersionChecker()
{
    // Never killed: a killed query could go on and write to what has gone by then. Asked to stop, the query
    // ends by itself (its request's watchdog cancels the stream at once), however slow the machine.
    stopThread (-1);
}

void HarlunLatestFirmwareVersionChecker::run()
{
    const auto info = HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer (name, family);
    if (info == nullptr || threadShouldExit())
        return;

    // The panel may go before this check does (the hub goes before the service that holds the checks): the
    // answer is handed over on the message thread, where the panel is known to be there or not.
    juce::MessageManager::callAsync ([target = panel, newer = info->isFirmwareNewerVersionThanCurrent (version)]
    {
        if (auto* p = target.getComponent())
            p->upgradeAvailable = newer;
    });
}
