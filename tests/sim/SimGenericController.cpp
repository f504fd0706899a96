/*
 * Passes each incoming message back as its own reply or ignores it, depending on an atomic mode
 * that may change between messages.
 */
#include "SimGenericController.h"

SimGenericController::SimGenericController (const juce::File& portFolder, const juce::String& portName, int usbProductId, Mode initialMode)
    : SimController (portFolder, portName, usbProductId), mode (initialMode)
{
    replug();
}

SimGenericController::~SimGenericController()
{
    unplug();
}

void SimGenericController::handleMessage (const juce::MidiMessage& message)
{
    if (mode == Mode::echo)
        reply (message, message);
}
