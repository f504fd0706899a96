#include "DunlinDeviceImpV010000.h"
#include "DunlinModelV010000.h"

namespace Solvane
{
namespace
{
    using ElemType = DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;

    float volts (int scaleCode, int raw)
    {
        auto v = (float) raw * 8.0f / 65535.0f;

        switch (scaleCode)
        {
            case 2: return v / 1.6f;
            case 4: return v * 0.25f;
            case 8: return v * 0.125f;
            default: return v;
        }
    }
} // namespace

DunlinDeviceImpV010000::DunlinDeviceImpV010000 (AppEnvironment* environmentToUse)
    : CompactDeviceImp (environmentToUse, dunlinModelV010000())
{
}

DunlinDeviceImpV010000::~DunlinDeviceImpV010000() = default;

DunlinDeviceSettingsV010000& DunlinDeviceImpV010000::getSettingsPage()
{
    return static_cast<DunlinDeviceSettingsV010000&> (getCompactPage());
}

DunlinSyncThreadV010000* DunlinDeviceImpV010000::getSyncThread() const noexcept
{
    return static_cast<DunlinSyncThreadV010000*> (getCompactSyncThread());
}

DunlinFirmwareUpdateThreadV010000* DunlinDeviceImpV010000::getFirmwareThread() const noexcept
{
    return static_cast<DunlinFirmwareUpdateThreadV010000*> (getCompactFirmwareThread());
}

DunlinBootloaderThreadV010000* DunlinDeviceImpV010000::getBootloaderThread() const noexcept
{
    return static_cast<DunlinBootloaderThreadV010000*> (getCompactBootloaderThread());
}

std::unique_ptr<CompactSettingsPage> DunlinDeviceImpV010000::createPage()
{
    return std::make_unique<DunlinDeviceSettingsV010000> (environment, device);
}

std::unique_ptr<CompactWorkerThread> DunlinDeviceImpV010000::createSyncThread (bool readMode)
{
    return std::make_unique<DunlinSyncThreadV010000> (environment, device, readMode);
}

std::unique_ptr<CompactWorkerThread> DunlinDeviceImpV010000::createBootloaderThread()
{
    return std::make_unique<DunlinBootloaderThreadV010000> (environment, device);
}

std::unique_ptr<CompactWorkerThread> DunlinDeviceImpV010000::createFirmwareThread (const juce::String& path)
{
    return std::make_unique<DunlinFirmwareUpdateThreadV010000> (environment, device, path, "Firmware Update");
}

//==============================================================================
void DunlinDeviceImpV010000::handleReport (int command, const juce::uint8* body, int size)
{
    auto* page = static_cast<DunlinDeviceSettingsV010000*> (getCompactPageIfMade());
    if (page == nullptr)
        return;

    if (command == keybedReport)
        showKeybedNote (page->getPanel().keyboardState, body);
    else if (command == monitorReport)
        showMonitorReport (body, size);
    // A clock-source report (0x70) carries nothing the page shows.
}

void DunlinDeviceImpV010000::showMonitorReport (const juce::uint8* body, int size)
{
    unsigned char data[reportBufferSize];
    if (! unpackReport (body, size, monitorDataBytes, data))
        return;

    auto& panel = getSettingsPage().getPanel();
    const ElemType outputs[] = { ElemType::elemVoltageOutA, ElemType::elemVoltageOutB, ElemType::elemVoltageOutC };

    for (int i = 0; i < 3; ++i)
    {
        const int raw = (data[3 * i + 1] << 8) | data[3 * i + 2];
        panel.getSlider (outputs[i])->setValue (volts (data[3 * i], raw), juce::sendNotificationAsync);
    }

    panel.currentStep = data[9];
    panel.repaint();
}
} // namespace Solvane
