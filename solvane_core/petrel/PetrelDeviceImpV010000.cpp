#include "PetrelDeviceImpV010000.h"
#include "PetrelModelV010000.h"

namespace Solvane
{
namespace
{
    using ElemType = PetrelDevSetV010000Types::PetrelDevSetV010000ElemType;

    float volts (int raw)
    {
        return (float) raw * 10.0f / 65535.0f;
    }
} // namespace

PetrelDeviceImpV010000::PetrelDeviceImpV010000 (AppEnvironment* environmentToUse)
    : CompactDeviceImp (environmentToUse, petrelModelV010000())
{
}

PetrelDeviceImpV010000::~PetrelDeviceImpV010000() = default;

PetrelDeviceSettingsV010000& PetrelDeviceImpV010000::getSettingsPage()
{
    return static_cast<PetrelDeviceSettingsV010000&> (getCompactPage());
}

PetrelSyncThreadV010000* PetrelDeviceImpV010000::getSyncThread() const noexcept
{
    return static_cast<PetrelSyncThreadV010000*> (getCompactSyncThread());
}

PetrelFirmwareUpdateThreadV010000* PetrelDeviceImpV010000::getFirmwareThread() const noexcept
{
    return static_cast<PetrelFirmwareUpdateThreadV010000*> (getCompactFirmwareThread());
}

PetrelBootloaderThreadV010000* PetrelDeviceImpV010000::getBootloaderThread() const noexcept
{
    return static_cast<PetrelBootloaderThreadV010000*> (getCompactBootloaderThread());
}

std::unique_ptr<CompactSettingsPage> PetrelDeviceImpV010000::createPage()
{
    return std::make_unique<PetrelDeviceSettingsV010000> (environment, device);
}

std::unique_ptr<CompactWorkerThread> PetrelDeviceImpV010000::createSyncThread (bool readMode)
{
    return std::make_unique<PetrelSyncThreadV010000> (environment, device, readMode);
}

std::unique_ptr<CompactWorkerThread> PetrelDeviceImpV010000::createBootloaderThread()
{
    return std::make_unique<PetrelBootloaderThreadV010000> (environment, device);
}

std::unique_ptr<CompactWorkerThread> PetrelDeviceImpV010000::createFirmwareThread (const juce::String& path)
{
    return std::make_unique<PetrelFirmwareUpdateThreadV010000> (environment, device, path, "Firmware Update");
}

//==============================================================================
void PetrelDeviceImpV010000::handleReport (int command, const juce::uint8* body, int size)
{
    auto* page = static_cast<PetrelDeviceSettingsV010000*> (getCompactPageIfMade());
    if (page == nullptr)
        return;

    if (command == keybedReport)
        showKeybedNote (page->getPanel().keyboardState, body);
    else if (command == monitorReport)
        showMonitorReport (body, size);
    // A clock-source report (0x70) carries nothing the page shows.
}

void PetrelDeviceImpV010000::showMonitorReport (const juce::uint8* body, int size)
{
    unsigned char data[reportBufferSize];
    if (! unpackReport (body, size, monitorDataBytes, data))
        return;

    // Quantized A, quantized B and sequencer A are 16-bit levels; sequencer B is one byte, repeated.
    const std::pair<ElemType, int> levels[] = {
        { ElemType::elemQuantizedOutA, (data[0] << 8) | data[1] },
        { ElemType::elemQuantizedOutB, (data[2] << 8) | data[3] },
        { ElemType::elemSequencerOutA, (data[4] << 8) | data[5] },
        { ElemType::elemSequencerOutB, (data[6] << 8) | data[6] },
    };

    auto& panel = getSettingsPage().getPanel();

    for (auto [element, raw] : levels)
        panel.getSlider (element)->setValue (volts (raw), juce::sendNotificationAsync);
}
} // namespace Solvane
