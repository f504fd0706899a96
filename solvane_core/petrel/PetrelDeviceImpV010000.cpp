/*
 * Turns the Petrel's incoming reports into what its page shows. handleReport passes each report,
 * with the keybed and monitor codes and the monitor's data size, to the inherited
 * showKeybedOrMonitor, and showMonitor scales the four levels of a monitor report to volts and
 * sets them on the panel's sliders.
 */
#include "PetrelDeviceImpV010000.h"
#include "PetrelModelV010000.h"

namespace Solvane
{
namespace
{
    using ElemType = PetrelDevSetV010000Types::PetrelDevSetV010000ElemType;

    // Full scale, 65535, gives 10 V; a single byte 0x80 repeated as 0x8080 (32896) gives about
    // 5.02 V.
    float volts (int raw)
    {
        return (float) raw * 10.0f / 65535.0f;
    }
} // namespace

PetrelDeviceImpV010000::PetrelDeviceImpV010000 (AppEnvironment* environmentToUse)
    : CompactModelImp (environmentToUse, petrelModelV010000())
{
}

void PetrelDeviceImpV010000::handleReport (int command, const juce::uint8* body, int size)
{
    showKeybedOrMonitor (command, body, size, keybedReport, monitorReport, monitorDataBytes);
}

// Reads data[0] to data[6], so data must hold at least monitorDataBytes (7) bytes.
void PetrelDeviceImpV010000::showMonitor (PetrelDeviceSettingsV010000::Panel& panel, const unsigned char* data)
{
    // Quantized A, quantized B and sequencer A are 16-bit levels; sequencer B is one byte, repeated.
    const std::pair<ElemType, int> levels[] = {
        { ElemType::elemQuantizedOutA, (data[0] << 8) | data[1] },
        { ElemType::elemQuantizedOutB, (data[2] << 8) | data[3] },
        { ElemType::elemSequencerOutA, (data[4] << 8) | data[5] },
        { ElemType::elemSequencerOutB, (data[6] << 8) | data[6] },
    };

    for (auto [element, raw] : levels)
        panel.getSlider (element)->setValue (volts (raw), juce::sendNotificationAsync);
}
} // namespace Solvane
