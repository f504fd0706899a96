#pragma once

#include "SimController.h"

/** A controller known only by its port name (and USB product id): it stays silent or echoes. */
class SimGenericController : public SimController
{
public:
    enum class Mode
    {
        silent,
        echo
    };

    SimGenericController (const juce::File& portFolder, const juce::String& portName, int usbProductId = -1, Mode mode = Mode::silent);
    ~SimGenericController() override;

    void setMode (Mode newMode) noexcept { mode = newMode; }

protected:
    void handleMessage (const juce::MidiMessage& message) override;

private:
    std::atomic<Mode> mode;
};
