/*
 * Turns the Dunlin's keybed and output monitor reports into what the panel shows, leaving the
 * sorting of reports to the shared helper.
 */
#include "DunlinDeviceImpV010000.h"
#include "DunlinModelV010000.h"

namespace Solvane
{
namespace
{
    using ElemType = DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;

    // Full scale is 8 V before scaling: raw 65535 gives 8 V, with code 2 it gives 5 V, with 4 it
    // gives 2 V and with 8 it gives 1 V. Other codes leave the value unscaled.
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
    : CompactModelImp (environmentToUse, dunlinModelV010000())
{
}

void DunlinDeviceImpV010000::handleReport (int command, const juce::uint8* body, int size)
{
    showKeybedOrMonitor (command, body, size, keybedReport, monitorReport, monitorDataBytes);
}

void DunlinDeviceImpV010000::showMonitor (DunlinDeviceSettingsV010000::Panel& panel, const unsigned char* data)
{
    // Each output: a scale code, then a 16-bit level.
    const ElemType outputs[] = { ElemType::elemVoltageOutA, ElemType::elemVoltageOutB, ElemType::elemVoltageOutC };

    for (int i = 0; i < 3; ++i)
    {
        // High byte first: 0x80, 0x00 becomes 32768, about 4 V unscaled.
        const int raw = (data[3 * i + 1] << 8) | data[3 * i + 2];
        panel.getSlider (outputs[i])->setValue (volts (data[3 * i], raw), juce::sendNotificationAsync);
    }

    // The tenth byte follows three groups of three, hence monitorDataBytes is 10.
    panel.currentStep = data[9];
    panel.repaint();
}
} // namespace Solvane
